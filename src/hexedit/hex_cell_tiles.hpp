#pragma once

// Pictures of the hex editor's cells, each drawn once and then copied into place.
// Laying a text out costs the toolkit far more than copying its pixels, and the data
// area shows only a few hundred different cells: 256 byte values, 16 half-typed digits
// and the empty cell in the hex column, 95 characters, "." and the empty cell in the
// ASCII column, each in three looks and in the few widths that the cells of a row
// have (the group gap and the row's end make two cells of each column wider). So the
// cache holds at most those tiles, whatever the data and however often it is painted:
// under 2 MB for all three looks at the default font.
//
// A tile holds the device pixels that its cell's fill covers. At a scale of 2 the fill's
// 1-pixel outline reaches a device pixel before the cell's left and top edge and stops
// a device pixel short of its right and bottom edge, so a tile is cut there (Lead), not
// at the cell's edges, and the cells still meet without a seam.

#include <wx/colour.h>
#include <wx/font.h>

#include <cstddef>
#include <vector>

class wxDC;
class wxImage;

namespace hexedit {

/// Every fill of the editor: a brush and a 1-pixel pen of the same colour.
void fillArea(wxDC& dc, const wxColour& colour, int x, int y, int width, int height);

enum class CellKind
{
    hex,
    ascii
};

/// The colours of a cell: its text on its fill.
enum class CellLook
{
    plain,    ///< black on the background
    selected, ///< black on the selection blue
    twin,     ///< green on the background: the inactive column's selection and caret
};

/// Text indexes of the hex column's tiles: the byte values, then the half-typed digits.
constexpr int kPendingTile = 256;
constexpr int kEmptyHexTile = kPendingTile + 16;
/// Text indexes of the ASCII column's tiles: the printable characters, then ".".
constexpr int kDotTile = 95;
constexpr int kEmptyAsciiTile = kDotTile + 1;
/// The ASCII tile of a byte: its character when printable, else ".".
int asciiTile(unsigned char value);

/// What the tiles are drawn for; any change draws them anew.
struct CellSetting
{
    static constexpr int kCells = 32; ///< 16 hex cells, then 16 ASCII cells

    wxFont font;
    wxColour background;
    int rowHeight = 0;
    int cellWidth[kCells] = {}; ///< each cell's step: the cell, its gap, any group gap
    int scale = 1;              ///< device pixels per pixel

    bool operator==(const CellSetting& other) const;
};

class CellTiles
{
public:
    /// Drops every tile drawn for another setting.
    void Use(const CellSetting& setting);
    /// Drops every tile (a theme or resolution change may draw the same font anew).
    void Clear();

    /// Copies `width` pixels of the rows of cell `cell`'s tile, from `skip` pixels into
    /// it, into the RGB picture at (x, y); all in pixels, which the scale turns into
    /// device pixels. Draws the tiles of that look and width on first use.
    void Paste(int cell, CellLook look, int text, wxImage& picture, int x, int y, int skip, int width);

    /// Bytes held by the tiles drawn so far.
    std::size_t MemoryUsed() const;

    /// Device pixels by which a fill reaches left of and above its cell at the scale in
    /// use: a tile's first pixel lies that far left of and above the cell's corner.
    int Lead() const { return m_lead; }

private:
    static constexpr int kLooks = 3;

    /// The tiles of one kind in one look and one width, one after the other, RGB rows.
    struct TileSet
    {
        std::vector<unsigned char> pixels;
    };

    TileSet& Set(int cell, CellLook look);
    void Draw(CellKind kind, CellLook look, int width, TileSet& set) const;

    CellSetting m_setting;
    int m_lead = 0;
    int m_leadScale = 0; ///< the scale m_lead was found for; 0 = none yet
    /// For each cell, the first cell of its column with the same width: cells of one
    /// width share that cell's tile sets.
    int m_owner[CellSetting::kCells] = {};
    /// The tile sets, by owning cell and look; most stay empty.
    TileSet m_sets[CellSetting::kCells][kLooks];
};

} // namespace hexedit
