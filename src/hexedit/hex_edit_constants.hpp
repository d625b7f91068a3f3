#pragma once

// Geometry, colours and limits of wxHexEditCtrl, shared by its source files.

#include <wx/colour.h>

namespace hexedit {

// Pixel spacing of a row (all widths of text come from the fonts).
constexpr int kHexCellGap = 4;      ///< added to the width of "00" for the hex cell step
constexpr int kHexGroupGap = 5;     ///< extra gap between the 8th and 9th hex cell
constexpr int kAsciiColumnGap = 10; ///< between the last hex cell step and the ASCII cells
constexpr int kAsciiCellGap = 2;    ///< added to the width of "." for the ASCII cell step
constexpr int kAsciiGroupGap = 4;   ///< extra gap between the 8th and 9th ASCII cell
constexpr int kRowEndGap = 8;       ///< closes the row after the last ASCII cell step
constexpr int kTextLeft = 2;        ///< text inset from a cell's left edge
constexpr int kTextTop = 1;         ///< text inset from a row's top
constexpr int kRowExtraHeight = 2;  ///< row height = height of "0" + this
constexpr int kBeyondEdge = 1;      ///< a fill that must reach a window's edge passes it by this
constexpr int kMinOffsetDigits = 5; ///< the offset column never has fewer digits
constexpr int kMinVisibleRows = 5;  ///< minimum height hint: 5 rows + 1 pixel
constexpr int kFontPointSize = 10;
constexpr int kScrollRateX = 20; ///< pixels per horizontal scroll unit
constexpr int kGroupSize = 8;    ///< bytes before the extra group gap

constexpr int kHexColumn = 0;
constexpr int kAsciiColumn = 1;
constexpr int kOffsetColumnCell = -1; ///< hit-test column of the offset column
constexpr int kPastCellsColumn = 32;  ///< hit-test column right of the ASCII cells

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kLastPrintable = 0x7E;

inline wxColour greyColour() { return wxColour(208, 208, 208); }
inline wxColour lightGreyColour() { return wxColour(240, 240, 240); }
inline wxColour selectionColour() { return wxColour(94, 122, 183); }
inline wxColour twinTextColour() { return wxColour(0, 160, 0); }
inline wxColour textColour() { return wxColour(0, 0, 0); }

} // namespace hexedit
