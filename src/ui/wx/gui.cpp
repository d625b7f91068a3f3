#include "ui/wx/gui.hpp"

#include "resources/pictures.hpp"
#include "ui/wx/shell.hpp"
#include "ui/wx/splash_screen.hpp"
#include "ui/wx/window_helpers.hpp"

#include <wx/app.h>
#include <wx/init.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <cerrno>
#include <string>
#include <vector>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

_Gui* theGui = nullptr;

namespace {

/// Used when the C library does not know the name the process was started with.
const char* const kFallbackProgramName = "korvex-deskora";
/// Longest wait for the splash picture to be painted before the frame is built.
const long kSplashPaintWaitMs = 500;
/// Pause between two looks at the event queue while waiting for that paint.
const unsigned long kSplashPaintPollMs = 5;

std::string programName()
{
    const char* name = program_invocation_name;
    return (name && *name) ? std::string(name) : std::string(kFallbackProgramName);
}

} // namespace

_Gui::_Gui() = default;

// The main frame is a top-level window of the toolkit and never deleted here; the
// splash window was closed when the splash ended.
_Gui::~_Gui()
{
    delete splash;
    splash = nullptr;
}

// The arguments left after the start-up options do not include the program's name,
// and both wx and GTK take the first element as that name.
int _Gui::run(int argc, char** argv)
{
    theGui = this;
    std::vector<std::string> storage;
    storage.push_back(programName());
    for (int i = 0; i < argc; ++i)
        storage.push_back(argv[i] ? argv[i] : "");
    std::vector<char*> arguments;
    for (std::string& argument : storage)
        arguments.push_back(&argument[0]);
    arguments.push_back(nullptr);
    int count = static_cast<int>(storage.size());
    return wxEntry(count, arguments.data());
}

void _Gui::createWindows()
{
    isConnected = false;
    splash = new _SplashScreen(splashPicture(), kSplashMilliseconds, this);

    // The picture must be on screen before building the frame keeps the loop busy;
    // bounded, so a display that never paints cannot stall the start.
    splash->frame->Show();
    splash->frame->Update();
    wxStopWatch waited;
    while (splash->frame && !splash->painted && waited.Time() < kSplashPaintWaitMs) {
        wxYield();
        if (!splash->painted)
            wxMilliSleep(kSplashPaintPollMs);
    }

    shell = new _Shell(nullptr, kShellWindowId, _("Korvex Deskora"), wxDefaultPosition,
                       wxDefaultSize, wxDEFAULT_FRAME_STYLE);
    shell->gui = this;
    if (wxTheApp)
        wxTheApp->SetTopWindow(shell);

    // The frame is complete (centred, status text, controls for no adapter) before it
    // can be shown, whichever of the splash time and the readiness comes last.
    centreOnMouseDisplay(shell);
    shell->setStatusText(_("Disconnected."), 0);
    shell->setConnected(false);

    splash->guiReady = true;
    splash->Notify();
}

void _Gui::showShell(bool show)
{
    if (shell)
        shell->Show(show);
}

bool _Gui::onConfirmQuit()
{
    // One question at a time. The wait for a minimised frame to come back lets the
    // window manager's close requests through, so a user's second Close arrives in it;
    // the question about to open answers that one too, and asking it inside the wait
    // would leave it no keys or clicks.
    if (askingToQuit)
        return false;
    askingToQuit = true;
    // A task bar's Close reaches a minimised frame: the question belongs over it.
    restoreBeforeBox(shell);
    wxMessageDialog dialog(shell, _("Quit Application - Are you sure?"), _("Korvex"),
                           wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    const bool yes = dialog.ShowModal() == wxID_YES;
    askingToQuit = false;
    return yes;
}

// The toolkit deletes the frame when next idle; as the last top-level window it ends
// the main loop. The view forgets it now, so no later notification reaches a dead frame.
void _Gui::onQuitConfirmed()
{
    if (!shell)
        return;
    shell->Destroy();
    shell = nullptr;
}

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
