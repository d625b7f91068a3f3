#include "hexedit/hex_cell_tiles.hpp"

#include "hexedit/hex_edit_constants.hpp"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <cstring>

namespace hexedit {

namespace {

constexpr int kTilesPerLine = 16;
constexpr int kRgb = 3;
constexpr char kDigits[] = "0123456789ABCDEF";

int tileCount(CellKind kind)
{
    return kind == CellKind::hex ? kEmptyHexTile + 1 : kEmptyAsciiTile + 1;
}

wxString tileText(CellKind kind, int text)
{
    if (kind == CellKind::hex) {
        if (text < kPendingTile) {
            const char pair[] = {kDigits[text >> 4], kDigits[text & 15], 0};
            return wxString::FromAscii(pair);
        }
        if (text < kEmptyHexTile) {
            const char halfTyped[] = {kDigits[text - kPendingTile], ' ', 0};
            return wxString::FromAscii(halfTyped);
        }
        return wxString();
    }
    if (text < kDotTile)
        return wxString(static_cast<wxChar>(kFirstPrintable + text));
    return text == kDotTile ? wxString(wxS(".")) : wxString();
}

/// Where a fill's outline begins, in device pixels before the fill's logical corner,
/// as the toolkit draws it at `scale`: the first device pixel it covers more than half.
int fillLead(int scale)
{
    constexpr int kAt = 2;   // the probe fill's corner, in pixels
    constexpr int kSize = 3; // its width and height
    wxBitmap bitmap;
    bitmap.CreateWithDIPSize(wxSize(2 * kAt + kSize, 2 * kAt + kSize), scale, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        fillArea(dc, *wxBLACK, kAt, kAt, kSize, kSize);
    }
    const wxImage image = bitmap.ConvertToImage();
    const int middle = (kAt * 2 + kSize) * scale / 2;
    constexpr unsigned char kHalf = 128;
    int first = 0;
    while (first < image.GetWidth() && image.GetRed(first, middle) >= kHalf)
        ++first;
    return std::max(kAt * scale - first, 0);
}

void lookColours(CellLook look, const wxColour& background, wxColour& text, wxColour& fillColour)
{
    text = look == CellLook::twin ? twinTextColour() : textColour();
    fillColour = look == CellLook::selected ? selectionColour() : background;
}

} // namespace

void fillArea(wxDC& dc, const wxColour& colour, int x, int y, int width, int height)
{
    dc.SetBrush(wxBrush(colour));
    dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(x, y, width, height);
}

int asciiTile(unsigned char value)
{
    return value >= kFirstPrintable && value <= kLastPrintable ? value - kFirstPrintable : kDotTile;
}

bool CellSetting::operator==(const CellSetting& other) const
{
    return font == other.font && background == other.background && rowHeight == other.rowHeight &&
           std::equal(cellWidth, cellWidth + kCells, other.cellWidth) && scale == other.scale;
}

void CellTiles::Use(const CellSetting& setting)
{
    if (setting == m_setting)
        return;
    if (setting.scale != m_leadScale) {
        m_lead = fillLead(setting.scale);
        m_leadScale = setting.scale;
    }
    m_setting = setting;
    Clear();
    constexpr int kColumnCells = CellSetting::kCells / 2;
    for (int cell = 0; cell < CellSetting::kCells; ++cell) {
        int owner = cell - cell % kColumnCells;
        while (setting.cellWidth[owner] != setting.cellWidth[cell])
            ++owner;
        m_owner[cell] = owner;
    }
}

void CellTiles::Clear()
{
    for (auto& looks : m_sets)
        for (TileSet& set : looks)
            std::vector<unsigned char>().swap(set.pixels);
}

std::size_t CellTiles::MemoryUsed() const
{
    std::size_t bytes = 0;
    for (const auto& looks : m_sets)
        for (const TileSet& set : looks)
            bytes += set.pixels.capacity();
    return bytes;
}

CellTiles::TileSet& CellTiles::Set(int cell, CellLook look)
{
    const int owner = m_owner[cell];
    TileSet& set = m_sets[owner][static_cast<int>(look)];
    if (set.pixels.empty())
        Draw(owner < CellSetting::kCells / 2 ? CellKind::hex : CellKind::ascii, look,
             m_setting.cellWidth[owner], set);
    return set;
}

void CellTiles::Draw(CellKind kind, CellLook look, int width, TileSet& set) const
{
    const int count = tileCount(kind);
    const int height = m_setting.rowHeight;
    // Each tile gets a slot with a margin of a row's height, so that a text reaching out
    // of its cell cannot touch a neighbour; in the data area the next cell's fill covers
    // such pixels too. The fill starts a pixel into the slot, leaving room for its lead.
    constexpr int kInset = 1;
    const int pitchX = width + height;
    const int pitchY = 2 * height;
    const int lines = (count + kTilesPerLine - 1) / kTilesPerLine;
    wxBitmap bitmap;
    bitmap.CreateWithDIPSize(wxSize(kTilesPerLine * pitchX, lines * pitchY), m_setting.scale, 24);
    wxColour text, fillColour;
    lookColours(look, m_setting.background, text, fillColour);
    {
        // The very calls the data area makes for a cell, one cell at a time. A fill's
        // outline covers three of its corner pixels only in part, blending them with
        // what was there: each tile is drawn over the background, as the cell is on a
        // cleared data area, so it looks the same however often it is painted.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(m_setting.background));
        dc.Clear();
        dc.SetFont(m_setting.font);
        for (int i = 0; i < count; ++i) {
            const int x = (i % kTilesPerLine) * pitchX + kInset;
            const int y = (i / kTilesPerLine) * pitchY + kInset;
            fillArea(dc, fillColour, x, y, width, height);
            dc.SetTextForeground(text);
            dc.SetTextBackground(fillColour);
            const wxString label = tileText(kind, i);
            if (!label.empty())
                dc.DrawText(label, x + kTextLeft, y + kTextTop);
        }
    }
    const wxImage image = bitmap.ConvertToImage();
    const int scale = m_setting.scale;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * scale * kRgb;
    const std::size_t imageRowBytes = static_cast<std::size_t>(image.GetWidth()) * kRgb;
    set.pixels.resize(rowBytes * height * scale * count);
    unsigned char* out = set.pixels.data();
    for (int i = 0; i < count; ++i) {
        const std::size_t left =
            static_cast<std::size_t>(((i % kTilesPerLine) * pitchX + kInset) * scale - m_lead) * kRgb;
        const std::size_t top = static_cast<std::size_t>(((i / kTilesPerLine) * pitchY + kInset) * scale - m_lead);
        for (int row = 0; row < height * scale; ++row, out += rowBytes)
            std::memcpy(out, image.GetData() + (top + row) * imageRowBytes + left, rowBytes);
    }
}

void CellTiles::Paste(int cell, CellLook look, int text, wxImage& picture, int x, int y, int skip,
                      int width)
{
    const TileSet& set = Set(cell, look);
    const int scale = m_setting.scale;
    const std::size_t rowBytes = static_cast<std::size_t>(m_setting.cellWidth[cell]) * scale * kRgb;
    const int rows = m_setting.rowHeight * scale;
    const unsigned char* tile = set.pixels.data() + rowBytes * rows * text +
                                static_cast<std::size_t>(skip) * scale * kRgb;
    const std::size_t pictureRowBytes = static_cast<std::size_t>(picture.GetWidth()) * kRgb;
    unsigned char* out = picture.GetData() + static_cast<std::size_t>(y) * scale * pictureRowBytes +
                         static_cast<std::size_t>(x) * scale * kRgb;
    const std::size_t bytes = static_cast<std::size_t>(width) * scale * kRgb;
    for (int row = 0; row < rows; ++row, tile += rowBytes, out += pictureRowBytes)
        std::memcpy(out, tile, bytes);
}

} // namespace hexedit
