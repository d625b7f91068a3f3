#include "gui_waits.hpp"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/event.h>
#include <wx/image.h>
#include <wx/stopwatch.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <X11/Xlib.h>

#include <unordered_map>

namespace korvex_test {

namespace {

/// Pause between two looks at a condition, so a wait does not spin a core.
constexpr unsigned long kPollMs = 2;

bool isModifierKey(int keyCode)
{
    switch (keyCode) {
    case WXK_SHIFT:
    case WXK_CONTROL:
    case WXK_ALT:
    case WXK_WINDOWS_LEFT:
    case WXK_WINDOWS_RIGHT:
        return true;
    default:
        return false;
    }
}

/// Sees every event before its handlers: which windows have been painted, and how many
/// key presses reached a window.
class EventWatch : public wxEventFilter
{
public:
    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_PAINT)
            ++paints[event.GetEventObject()];
        else if (type == wxEVT_DESTROY)
            paints.erase(event.GetEventObject());
        // The first event of every key press, before the focused window's own.
        else if (type == wxEVT_CHAR_HOOK && !isModifierKey(static_cast<wxKeyEvent&>(event).GetKeyCode()))
            ++keyPresses;
        return Event_Skip;
    }

    /// Paint events each window has had, until it is destroyed.
    std::unordered_map<wxObject*, int> paints;
    int keyPresses = 0;
};

EventWatch watch;

bool isActive(wxWindow* window)
{
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(window));
    return top != nullptr && top->IsActive();
}

} // namespace

bool waitUntil(const std::function<bool()>& condition, const char* what)
{
    wxStopWatch clock;
    while (!condition()) {
        if (clock.Time() > kWaitTimeoutMs) {
            ADD_FAILURE() << "gave up after " << kWaitTimeoutMs << " ms waiting until " << what;
            return false;
        }
        wxTheApp->Yield(true);
        wxMilliSleep(kPollMs);
    }
    return true;
}

bool waitUntilPainted(wxWindow* window)
{
    return waitUntil([window] { return watch.paints.count(window) != 0; }, "the window is painted");
}

int paintsOf(wxWindow* window)
{
    const auto found = watch.paints.find(window);
    return found == watch.paints.end() ? 0 : found->second;
}

bool waitUntilPaintedAgain(wxWindow* window, int paintsBefore)
{
    return waitUntil([window, paintsBefore] { return paintsOf(window) > paintsBefore; },
                     "the window is painted again");
}

wxImage paintedImage(wxWindow* window)
{
    // A list, for one, lays its rows out when the toolkit is next idle and paints none before.
    drainEvents();
    const int paintsBefore = paintsOf(window);
    window->Refresh();
    window->Update();
    waitUntilPaintedAgain(window, paintsBefore);
    drainEvents();
    const wxSize size = window->GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    {
        wxClientDC source(window);
        wxMemoryDC target(bitmap);
        target.Blit(0, 0, size.x, size.y, &source, 0, 0);
    }
    return bitmap.ConvertToImage();
}

wxColour pixel(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

bool waitForFocus(wxWindow* window)
{
    return waitUntil(
        [window] {
            // A composite control hands the focus to a window of its own.
            wxWindow* focus = wxWindow::FindFocus();
            return (focus == window || window->IsDescendant(focus)) && isActive(window);
        },
        "the window has the keyboard focus");
}

bool keyboardFocusIsOurs()
{
    wxWindow* focus = wxWindow::FindFocus();
    return focus != nullptr && isActive(focus);
}

bool waitUntilGone(wxWindow* window)
{
    return waitUntil([window] { return !wxTheApp->IsScheduledForDestruction(window); },
                     "the destroyed window is deleted");
}

void drainEvents()
{
    const wxDisplayInfo info = wxGetDisplayInfo();
    if (info.type != wxDisplayX11) {
        ADD_FAILURE() << "the tests need the toolkit on X11 (GDK_BACKEND=x11)";
        return;
    }
    Display* display = static_cast<Display*>(info.dpy);
    waitUntil(
        [display] {
            // Whatever handling the events asked of the server is answered before the
            // next look, so the loop ends only when a round trip brings nothing new.
            XSync(display, False);
            wxTheApp->Yield(true);
            wxTheApp->ProcessPendingEvents();
            XSync(display, False);
            return XPending(display) == 0 && !wxTheApp->HasPendingEvents();
        },
        "the X server and the program have no events left");
}

int keyPressesHandled() { return watch.keyPresses; }

void startWatchingEvents() { wxEvtHandler::AddFilter(&watch); }

void stopWatchingEvents() { wxEvtHandler::RemoveFilter(&watch); }

} // namespace korvex_test
