/*
 * Checks the built-in pictures looked up by name (frame pictures, the splash, the frame icon) by
 * converting each bitmap to a wxImage and probing its size, mask and chosen pixel colours, so each
 * drawing is pinned down without comparing whole files. Name lookups must match exactly, and an
 * unknown name must give a bitmap that is not ok. The tests share only the constant tables below.
 * The frame test destroys its frame and waits until it is gone before ending.
 */
#include "resources/pictures.hpp"

#include "gui_waits.hpp"
#include "wx_test_support.hpp"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/image.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {

using namespace vantrel::korvex::gui::ui::wx::_;

struct PictureSize
{
    const char* name;
    int width;
    int height;
};

// Every name shellPicture must resolve, with the picture's exact width and height in pixels.
const PictureSize kShellPictureSizes[] = {
    {"vantrel.xpm", 200, 41},
    {"rate_enter_on.xpm", 12, 12},
    {"rate_enter_off.xpm", 12, 12},
    {"rate_reset_on.xpm", 12, 12},
    {"rate_reset_off.xpm", 12, 12},
    {"spi_mode0.xpm", 100, 100},
    {"spi_mode1.xpm", 100, 100},
    {"spi_mode2.xpm", 100, 100},
    {"spi_mode3.xpm", 100, 100},
};

TEST(Pictures, EveryFramePictureHasItsSize)
{
    for (const PictureSize& expected : kShellPictureSizes) {
        // The trace names the picture in any failure; ASSERT_TRUE inside the loop ends the whole
        // test at the first picture that is missing.
        SCOPED_TRACE(expected.name);
        const wxBitmap picture = shellPicture(expected.name);
        ASSERT_TRUE(picture.IsOk());
        EXPECT_EQ(picture.GetWidth(), expected.width);
        EXPECT_EQ(picture.GetHeight(), expected.height);
    }
}

TEST(Pictures, SplashPictureIsThreeHundredByTwoHundredEverywhere)
{
    // Both routes to the splash must give a 300 x 200 picture. The comparison after the loop
    // covers 300 * 200 * 3 bytes, the whole RGB data of a wxImage that size, so the two are
    // identical pixel for pixel.
    for (const wxBitmap& picture : {aboutPicture("splash.xpm"), splashPicture()}) {
        ASSERT_TRUE(picture.IsOk());
        EXPECT_EQ(picture.GetSize(), wxSize(300, 200));
    }
    const wxImage about = aboutPicture("splash.xpm").ConvertToImage();
    const wxImage splash = splashPicture().ConvertToImage();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(about.GetData()), 300 * 200 * 3),
              std::string(reinterpret_cast<const char*>(splash.GetData()), 300 * 200 * 3));
}

TEST(Pictures, NamesAreMatchedExactly)
{
    // Near misses of real names: changed case, a leading or trailing space, a missing extension, a
    // mode past 3, and names only the about or icon lookups know. Each must give the null bitmap,
    // not a fallback picture.
    const char* const unknownToFrame[] = {
        "", "spi_mode4.xpm", "spi_mode9.xpm", "SPI_MODE0.xpm", "Vantrel.xpm",
        "spi_mode0.XPM", "spi_mode0.xpm ", " vantrel.xpm", "spi_mode0", "splash.xpm", "vtlogo"};
    for (const char* name : unknownToFrame) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(shellPicture(name).IsOk());
        EXPECT_TRUE(shellPicture(name).IsSameAs(wxNullBitmap));
    }
    // aboutPicture accepts only the exact splash name; a frame picture's name is refused as well.
    for (const char* name : {"", "Splash.xpm", "splash.xpm ", "SPLASH.XPM", "vantrel.xpm"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(aboutPicture(name).IsOk());
    }
}

TEST(Pictures, EveryLookupMakesANewBitmap)
{
    const wxBitmap first = shellPicture("spi_mode1.xpm");
    const wxBitmap second = shellPicture("spi_mode1.xpm");
    // IsSameAs compares shared bitmap data, so false means each lookup returns its own bitmap
    // rather than one shared instance.
    EXPECT_FALSE(first.IsSameAs(second));
    EXPECT_FALSE(aboutPicture("splash.xpm").IsSameAs(aboutPicture("splash.xpm")));
}

// Pixel tests work on the image form, where colours and the mask can be read per pixel.
wxImage imageOf(const char* name)
{
    return shellPicture(name).ConvertToImage();
}

// Alpha is dropped: only red, green and blue take part in the comparisons.
wxColour colourAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// The enabled picture's name, its ink colour as a colour string, and the disabled picture's name,
// whose ink must be the grey.
struct ButtonPair
{
    const char* enabled;
    const char* enabledColour;
    const char* disabled;
};

// The enabled and the disabled picture of a bit-rate button: one shape, two colours.
TEST(Pictures, ButtonPairsShareOneShapeInTheirOwnColours)
{
    const ButtonPair pairs[] = {{"rate_enter_on.xpm", "#00C300", "rate_enter_off.xpm"},
                                {"rate_reset_on.xpm", "#CE0000", "rate_reset_off.xpm"}};
    const wxColour grey("#A0A0A0");
    for (const ButtonPair& pair : pairs) {
        SCOPED_TRACE(pair.enabled);
        const wxImage on = imageOf(pair.enabled);
        const wxImage off = imageOf(pair.disabled);
        // Both pictures need a mask, since the shape comparison rests on IsTransparent.
        ASSERT_TRUE(on.HasMask());
        ASSERT_TRUE(off.HasMask());
        int inked = 0;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                // Pixel for pixel the two pictures are transparent in the same places, so they
                // share one outline.
                ASSERT_EQ(on.IsTransparent(x, y), off.IsTransparent(x, y)) << x << "," << y;
                if (on.IsTransparent(x, y))
                    continue;
                ++inked;
                EXPECT_EQ(colourAt(on, x, y), wxColour(pair.enabledColour));
                EXPECT_EQ(colourAt(off, x, y), grey);
            }
        // Between 21 and 123 of the 144 pixels inked: neither an empty picture nor a filled square
        // passes.
        EXPECT_GT(inked, 20);
        EXPECT_LT(inked, 12 * 12 - 20);
    }
}

TEST(Pictures, CheckMarkAndCrossHaveTheirShapes)
{
    const wxImage tick = imageOf("rate_enter_on.xpm");
    // Short stroke: from the left edge a little above the middle down to the bottom
    // about a third across; long stroke: from there up to the top right corner.
    EXPECT_FALSE(tick.IsTransparent(0, 6));
    EXPECT_FALSE(tick.IsTransparent(4, 11));
    EXPECT_FALSE(tick.IsTransparent(11, 0));
    // The corners away from the strokes stay clear, so a filled block would fail.
    EXPECT_TRUE(tick.IsTransparent(0, 0));
    EXPECT_TRUE(tick.IsTransparent(0, 11));
    EXPECT_TRUE(tick.IsTransparent(11, 11));

    const wxImage cross = imageOf("rate_reset_on.xpm");
    // The cross reaches all four corners and meets in the centre, while the edge midpoints lie in
    // the gaps between its arms.
    for (const wxPoint corner : {wxPoint(0, 0), wxPoint(11, 0), wxPoint(0, 11), wxPoint(11, 11)})
        EXPECT_FALSE(cross.IsTransparent(corner.x, corner.y));
    EXPECT_FALSE(cross.IsTransparent(5, 5));
    for (const wxPoint edgeMiddle : {wxPoint(5, 0), wxPoint(0, 5), wxPoint(11, 6), wxPoint(6, 11)})
        EXPECT_TRUE(cross.IsTransparent(edgeMiddle.x, edgeMiddle.y));
    // Strokes three to four pixels wide: a diagonal stroke of that width crosses a row
    // in 4 to 6 pixels (the width times the square root of 2).
    for (int row : {2, 9}) {
        // Only the left half of rows 2 and 9 is counted, where a single diagonal crosses the row.
        // A stroke 3 to 4 pixels wide gives about 4.2 to 5.7 pixels, so the bound is 4 to 6.
        int run = 0;
        for (int x = 0; x < 6; ++x)
            run += cross.IsTransparent(x, row) ? 0 : 1;
        EXPECT_GE(run, 4) << row;
        EXPECT_LE(run, 6) << row;
    }
}

const int kSpiSize = 100;
const wxColour kSpiFrame("#898989");
const wxColour kSpiMarker("#A3D8A3");
const wxColour kBlack("#000000");

// Pixels where two pictures differ, as a predicate that must hold for each of them.
void expectDifferencesOnlyWhere(const wxImage& a, const wxImage& b,
                                const std::function<bool(int, int)>& allowed, int& differing)
{
    // Reset on each call; the callers then require a count above zero, so two identical pictures
    // fail as well.
    differing = 0;
    for (int y = 0; y < kSpiSize; ++y)
        for (int x = 0; x < kSpiSize; ++x)
            if (colourAt(a, x, y) != colourAt(b, x, y)) {
                ++differing;
                EXPECT_TRUE(allowed(x, y)) << "differs at " << x << "," << y;
            }
}

// Accepts x from 21 to 29 or from 71 to 79.
bool inMarkerColumns(int x, int)
{
    // A 4-pixel bar at about a quarter or three quarters of the width.
    return std::abs(x - 25) <= 4 || std::abs(x - 75) <= 4;
}

// Accepts rows 29 to 70, the band holding the trace's rising and falling edges.
bool betweenTraceLevels(int, int y)
{
    // The trace runs at about one third (high) or two thirds (low), 3 pixels thick.
    return y >= 33 - 4 && y <= 66 + 4;
}

TEST(Pictures, SpiPicturesDifferOnlyInIdleLevelAndMarkerSide)
{
    wxImage mode[4];
    for (int m = 0; m < 4; ++m) {
        mode[m] = imageOf(("spi_mode" + std::to_string(m) + ".xpm").c_str());
        // The SPI pictures are fully opaque, so every pixel's colour counts in the comparisons.
        ASSERT_FALSE(mode[m].HasMask()) << "opaque";
    }
    int differing = 0;
    // Same idle level, marker on the other edge.
    expectDifferencesOnlyWhere(mode[0], mode[1], inMarkerColumns, differing);
    EXPECT_GT(differing, 0);
    expectDifferencesOnlyWhere(mode[2], mode[3], inMarkerColumns, differing);
    EXPECT_GT(differing, 0);
    // Same marker side, the other idle level.
    expectDifferencesOnlyWhere(mode[0], mode[2], betweenTraceLevels, differing);
    EXPECT_GT(differing, 0);
    expectDifferencesOnlyWhere(mode[1], mode[3], betweenTraceLevels, differing);
    EXPECT_GT(differing, 0);
}

TEST(Pictures, SpiPicturesShowTheirModes)
{
    for (int m = 0; m < 4; ++m) {
        SCOPED_TRACE(m);
        const wxImage image = imageOf(("spi_mode" + std::to_string(m) + ".xpm").c_str());
        for (int i = 0; i < kSpiSize; ++i) {
            // A one-pixel frame colour runs along all four outer edges.
            EXPECT_EQ(colourAt(image, i, 0), kSpiFrame);
            EXPECT_EQ(colourAt(image, i, kSpiSize - 1), kSpiFrame);
            EXPECT_EQ(colourAt(image, 0, i), kSpiFrame);
            EXPECT_EQ(colourAt(image, kSpiSize - 1, i), kSpiFrame);
        }
        // Modes 2 and 3 idle high: for m = 2, idleRow is 33 and activeRow is 66; for m = 0, the
        // other way round.
        const bool idleHigh = m >= 2;
        const int idleRow = idleHigh ? 33 : 66;
        const int activeRow = idleHigh ? 66 : 33;
        // Idle level at both edges, the other level across the middle.
        for (int x : {3, 96}) {
            EXPECT_EQ(colourAt(image, x, idleRow), kBlack) << x;
            EXPECT_NE(colourAt(image, x, activeRow), kBlack) << x;
        }
        EXPECT_EQ(colourAt(image, 50, activeRow), kBlack);
        EXPECT_NE(colourAt(image, 50, idleRow), kBlack);

        // The marker from about a sixth to about four fifths of the height.
        const bool onSecondEdge = m % 2 == 1;
        const int markerX = onSecondEdge ? 75 : 25;
        const int otherX = onSecondEdge ? 25 : 75;
        // Rows clear of the trace, above its high and below its low level.
        for (int y : {18, 25, 75, 79}) {
            EXPECT_EQ(colourAt(image, markerX, y), kSpiMarker) << y;
            EXPECT_NE(colourAt(image, otherX, y), kSpiMarker) << y;
        }
        EXPECT_NE(colourAt(image, markerX, 10), kSpiMarker);
        EXPECT_NE(colourAt(image, markerX, 88), kSpiMarker);

        // Light grey ground, slightly darker at the bottom.
        const wxColour top = colourAt(image, 50, 2);
        const wxColour bottom = colourAt(image, 50, 97);
        // The red channel must be within 3 of 0xE6 at the top and of 0xDA at the bottom.
        EXPECT_NEAR(top.Red(), 0xE6, 3);
        EXPECT_NEAR(bottom.Red(), 0xDA, 3);
        EXPECT_GT(top.Green(), bottom.Green());
    }
}

TEST(Pictures, LogoBannerIsFramedAndDarkensDownward)
{
    const wxImage banner = imageOf("vantrel.xpm");
    ASSERT_FALSE(banner.HasMask());
    // The border colour is taken from the corner. Rows 0 and 40 and columns 0 and 199 are the
    // outermost pixels of the 200 x 41 banner.
    const wxColour line = colourAt(banner, 0, 0);
    for (int x = 0; x < 200; ++x) {
        EXPECT_EQ(colourAt(banner, x, 0), line);
        EXPECT_EQ(colourAt(banner, x, 40), line);
    }
    for (int y = 0; y < 41; ++y) {
        EXPECT_EQ(colourAt(banner, 0, y), line);
        EXPECT_EQ(colourAt(banner, 199, y), line);
    }
    // Background at the right end, clear of the lettering.
    const wxColour top = colourAt(banner, 196, 2);
    const wxColour bottom = colourAt(banner, 196, 38);
    // The red channel alone shows the ground darkening downward, and both ground samples are
    // lighter than the border.
    EXPECT_GT(top.Red(), bottom.Red());
    EXPECT_GT(top.Red(), line.Red());
    EXPECT_GT(bottom.Red(), line.Red());
}

TEST(Pictures, FrameIconHoldsTheEmblemAtThreeSizes)
{
    const wxIconBundle icons = iconResource("vtlogo");
    ASSERT_EQ(icons.GetIconCount(), 3u);
    for (int size : {16, 32, 48}) {
        SCOPED_TRACE(size);
        const wxIcon icon = icons.GetIcon(wxSize(size, size), wxIconBundle::FALLBACK_NONE);
        ASSERT_TRUE(icon.IsOk());
        EXPECT_EQ(icon.GetWidth(), size);
        EXPECT_EQ(icon.GetHeight(), size);
        wxBitmap bitmap;
        bitmap.CopyFromIcon(icon);
        const wxImage image = bitmap.ConvertToImage();
        // The emblem on a transparent ground.
        ASSERT_TRUE(image.HasMask() || image.HasAlpha());
        EXPECT_TRUE(image.IsTransparent(0, 0));
        EXPECT_TRUE(image.IsTransparent(size - 1, size - 1));
        EXPECT_FALSE(image.IsTransparent(size / 2, size / 2));
    }
    // The icon name is case-sensitive, and an empty name gives an empty bundle.
    EXPECT_TRUE(iconResource("VTLOGO").IsEmpty());
    EXPECT_TRUE(iconResource("").IsEmpty());
}

TEST(Pictures, SetFrameIconGivesTheFrameAllThreeSizes)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "icon");
    setFrameIcon(frame);
    EXPECT_EQ(frame->GetIcons().GetIconCount(), 3u);
    frame->Destroy();
    // A null frame must be accepted without a crash. Waiting until the destroyed frame is gone
    // keeps it from reaching later tests.
    setFrameIcon(nullptr);
    korvex_test::waitUntilGone(frame);
}

} // namespace
