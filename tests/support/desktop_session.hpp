#pragma once

// The parts of a desktop a test can add to its own X server (the one DISPLAY names):
// the settings daemon that sends what a desktop's theme, text-size and scaling
// switches send, and a window manager. Each runs as a child of the test until its
// object ends, and each is started and changed by waiting on what the X server shows,
// never for a fixed time. Xlib stays out of this header (see x11_windows.hpp).

#include <map>
#include <string>
#include <sys/types.h>

namespace korvex_test {

/// The longest the X server may take to show that a desktop helper started or changed.
constexpr long kDesktopHelperTimeoutMs = 30000;

/// xsettingsd on the test's X server. Settings are given as xsettingsd writes them in
/// its file: a name ("Net/ThemeName", "Xft/DPI", "Gtk/FontName") and its value as
/// text, quoted for strings ("\"Adwaita-dark\""), bare for numbers ("147456" is
/// 144 dpi: 1024 units a dot per inch).
class XSettingsDaemon
{
public:
    using Settings = std::map<std::string, std::string>;

    /// Starts the daemon with `settings`; running() tells whether it owns the
    /// XSETTINGS selection (and so is what the program reads) within the timeout.
    explicit XSettingsDaemon(const Settings& settings);
    ~XSettingsDaemon();
    XSettingsDaemon(const XSettingsDaemon&) = delete;
    XSettingsDaemon& operator=(const XSettingsDaemon&) = delete;

    /// True once the daemon owns the selection and has published its settings.
    bool running() const { return m_running; }

    /// Changes one setting, keeping the others, as a desktop's switch does while the
    /// program runs; true once the daemon has published the change on the X server.
    /// The program then takes it in from its own event loop: wait on its effect.
    bool set(const std::string& name, const std::string& value);

private:
    bool writeFile() const;

    Settings m_settings;
    std::string m_folder;
    std::string m_file;
    pid_t m_pid = -1;
    bool m_running = false;
};

/// The window managers a test can run, as users' desktops bring them. They differ in
/// their decorations: openbox keeps a thin border and xfwm4 a wider one, and both drop
/// it from a maximised frame.
enum class WindowManagerKind
{
    openbox,
    xfwm4
};

/// The program's name, for messages.
const char* windowManagerName(WindowManagerKind kind);

/// A window manager on the test's X server, managing every window mapped while it
/// runs; running() tells whether it took the screen and answers the toolkit's requests
/// within the timeout.
class WindowManager
{
public:
    explicit WindowManager(WindowManagerKind kind = WindowManagerKind::openbox);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    bool running() const { return m_running; }

private:
    pid_t m_pid = -1;
    bool m_running = false;
};

} // namespace korvex_test
