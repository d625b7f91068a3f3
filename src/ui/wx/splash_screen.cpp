#include "ui/wx/splash_screen.hpp"

#include "ui/wx/gui.hpp"
#include "ui/wx/window_helpers.hpp"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

namespace {

const wxSize kInitialFrameSize(100, 100);
const long kSplashFrameStyle = wxBORDER_NONE | wxSTAY_ON_TOP | wxFRAME_NO_TASKBAR;

} // namespace

_SplashScreen::_SplashScreen(const wxBitmap& picture, int milliseconds, _Gui* view)
    : gui(view), guiReady(false)
{
    frame = new wxFrame(nullptr, wxID_ANY, wxEmptyString, wxPoint(0, 0), kInitialFrameSize,
                        kSplashFrameStyle);
    frame->Bind(wxEVT_PAINT, &_SplashScreen::onPaint, this);
    frame->Bind(wxEVT_DESTROY, &_SplashScreen::onFrameDestroyed, this);
    bitmap = picture;
    frame->SetClientSize(bitmap.IsOk() ? bitmap.GetSize() : wxSize(0, 0));
    centreOnMouseDisplay(frame);
    Start(milliseconds, wxTIMER_ONE_SHOT);
}

// Normally the window is gone by now. Should it still exist (a view destroyed before
// its splash ended), its handlers must not call into this dead object.
_SplashScreen::~_SplashScreen()
{
    Stop();
    if (frame) {
        frame->Unbind(wxEVT_PAINT, &_SplashScreen::onPaint, this);
        frame->Unbind(wxEVT_DESTROY, &_SplashScreen::onFrameDestroyed, this);
    }
}

// A one-shot timer is stopped before the toolkit calls this, so in the timer's call
// only the view's readiness decides, and in the view's direct call only the timer:
// whichever comes second ends the splash. A window the user closed early (a window
// manager's close request) is already gone then, yet the main frame is still due:
// without it the hidden frame would keep the program running with no window.
void _SplashScreen::Notify()
{
    if (ended || !guiReady)
        return;
    if (IsRunning())
        return;
    ended = true;
    if (frame && !frame->IsBeingDeleted())
        frame->Close(false);
    gui->showShell(true);
}

void _SplashScreen::onPaint(wxPaintEvent&)
{
    wxPaintDC dc(frame);
    if (bitmap.IsOk()) {
        wxMemoryDC memory;
        memory.SelectObjectAsSource(bitmap);
        dc.Blit(0, 0, bitmap.GetWidth(), bitmap.GetHeight(), &memory, 0, 0, wxCOPY, false);
        memory.SelectObject(wxNullBitmap);
    }
    painted = true;
}

void _SplashScreen::onFrameDestroyed(wxWindowDestroyEvent& event)
{
    if (event.GetEventObject() == frame)
        frame = nullptr;
    event.Skip();
}

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
