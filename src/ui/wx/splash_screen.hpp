#pragma once

#include <wx/bitmap.h>
#include <wx/timer.h>

class wxFrame;
class wxPaintEvent;
class wxWindowDestroyEvent;

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

class _Gui;

/// The start-up picture in a borderless window. It goes only when both the minimum
/// time is over and the view has reported the main frame ready; then it closes its
/// window and asks the view to show the main frame, exactly once.
class _SplashScreen : public wxTimer
{
public:
    /// Builds the hidden splash window sized to the picture, centred on the display
    /// under the mouse pointer, and starts the one-shot timer of `milliseconds`.
    _SplashScreen(const wxBitmap& picture, int milliseconds, _Gui* gui);
    /// Stops the timer; the window is the toolkit's and is left alone.
    ~_SplashScreen() override;

    /// Called by the timer and once directly by the view: ends the splash when the
    /// view is ready and the timer no longer runs, also when the window is gone
    /// already; the main frame is shown only the first time.
    void Notify() override;

    void onPaint(wxPaintEvent& event);

    wxFrame* frame = nullptr; ///< the splash window; null once the toolkit has destroyed it
    wxBitmap bitmap;          ///< the picture shown
    _Gui* gui = nullptr;      ///< the view to tell when the splash ends
    bool guiReady = false;    ///< set by the view once the main frame exists
    bool painted = false;     ///< the picture has been drawn at least once
    bool ended = false;       ///< the main frame was shown; the splash is over for good

private:
    void onFrameDestroyed(wxWindowDestroyEvent& event);
};

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
