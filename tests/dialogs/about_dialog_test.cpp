/*
 * Tests the _About dialog built with no parent. Its children must be one picture with the same
 * pixels as splashPicture, the name-and-version and date texts in that order, and one OK button;
 * it must not be resizable and must block event propagation. GetBitmapResource answers only the
 * exact name "splash.xpm", and GetIconResource does not answer that name. The last test runs the
 * dialog modal and ends it with OK or with the close box. Both ways ShowModal returns wxID_OK, and
 * afterwards no _About is shown.
 */
#include "modal_steps.hpp"

#include "resources/pictures.hpp"
#include "ui/wx/about_dialog.hpp"

#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace vantrel::korvex::gui;
using dialogs_test::duringModal;
using dialogs_test::findShown;
using dialogs_test::press;
using korvex_test::DialogHook;
using ui::wx::_::_About;

namespace {

// Compares RGB bytes, 3 per pixel, so 300 x 200 is 180000 bytes. Sizes are compared first, so
// memcmp never reads past the smaller buffer; alpha is not compared.
bool samePixels(const wxBitmap& a, const wxBitmap& b)
{
    const wxImage left = a.ConvertToImage();
    const wxImage right = b.ConvertToImage();
    return left.GetSize() == right.GetSize() && std::memcmp(left.GetData(), right.GetData(), 3u * left.GetWidth() * left.GetHeight()) == 0;
}

TEST(AboutDialog, ShowsTheSplashPictureTheNameWithVersionAndTheDate)
{
    _About about(nullptr, _About::ID_ABOUT_DIALOG, "About Korvex");

    std::vector<wxStaticBitmap*> pictures;
    std::vector<std::string> texts;
    std::vector<wxButton*> buttons;
    // Children are sorted by their dynamic type while keeping child order, so comparing texts as a
    // vector also checks that the name line comes before the date.
    for (wxWindow* child : about.GetChildren()) {
        if (auto* picture = dynamic_cast<wxStaticBitmap*>(child))
            pictures.push_back(picture);
        else if (auto* text = dynamic_cast<wxStaticText*>(child))
            texts.push_back(text->GetLabel().utf8_string());
        else if (auto* button = dynamic_cast<wxButton*>(child))
            buttons.push_back(button);
    }

    ASSERT_EQ(pictures.size(), 1u);
    const wxBitmap shown = pictures[0]->GetBitmap();
    ASSERT_TRUE(shown.IsOk());
    EXPECT_EQ(shown.GetSize(), wxSize(300, 200));
    EXPECT_TRUE(samePixels(shown, ui::wx::_::splashPicture())) << "the splash screen's picture";

    EXPECT_EQ(texts, (std::vector<std::string>{"Korvex Deskora - v1.11", "2013-07-23"}));
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->GetId(), wxID_OK);
    EXPECT_EQ(buttons[0]->GetLabelText(), "OK");

    EXPECT_EQ(about.gui, nullptr);
    EXPECT_FALSE(about.GetWindowStyleFlag() & wxRESIZE_BORDER);
    EXPECT_TRUE(about.GetExtraStyle() & wxWS_EX_BLOCK_EVENTS);
}

TEST(AboutDialog, FindsOnlyTheExactPictureName)
{
    _About about(nullptr, _About::ID_ABOUT_DIALOG, "About Korvex");

    const wxBitmap splash = about.GetBitmapResource("splash.xpm");
    ASSERT_TRUE(splash.IsOk());
    EXPECT_EQ(splash.GetSize(), wxSize(300, 200));

    // Case changes, leading or trailing spaces, a missing extension, the empty name and another
    // picture's name all fail.
    for (const char* name : {"Splash.xpm", "SPLASH.XPM", "splash.xpm ", " splash.xpm", "splash", "", "vantrel.xpm"})
        EXPECT_FALSE(about.GetBitmapResource(name).IsOk()) << '"' << name << '"';
    EXPECT_FALSE(about.GetIconResource("splash.xpm").IsOk());
}

TEST(AboutDialog, OkAndTheCloseBoxEndIt)
{
    DialogHook hook;
    hook.passUnanswered(true);
    // With no Cancel button the toolkit answers the close box as OK; either way the
    // modal loop ends (the safety net of duringModal fails the test otherwise).
    const std::function<void(_About&)> ways[] = {
        [](_About& dialog) { press(dialog, wxID_OK); },
        [](_About& dialog) { dialog.Close(); },
    };
    for (const auto& leave : ways) {
        _About about(nullptr, _About::ID_ABOUT_DIALOG, "About Korvex");
        // Each iteration schedules its step before ShowModal, so the step runs inside that
        // dialog's modal loop.
        duringModal<_About>(leave);
        EXPECT_EQ(about.ShowModal(), wxID_OK);
    }
    EXPECT_EQ(findShown<_About>(), nullptr);
}

} // namespace
