#include "desktop_session.hpp"

#include "x11_property.hpp"

#include <X11/Xlib.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

extern char** environ;

namespace korvex_test {
namespace {

/// How often the X server is asked again while a helper starts or changes.
constexpr std::chrono::milliseconds kPollInterval(10);
/// The header of the XSETTINGS property: byte order, three unused bytes, the serial.
constexpr std::size_t kSerialOffset = 4;
constexpr std::size_t kHeaderLength = 12;
/// The value of the byte-order byte for most significant byte first.
constexpr unsigned char kMsbFirst = 1;
/// _NET_FRAME_EXTENTS: left, right, top and bottom.
constexpr long kFrameExtentsLength = 4;

/// Polls `condition` until it holds or the timeout passes, giving up early when the
/// helper `pid` has ended: its start or change then failed.
bool pollUntil(pid_t pid, const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDesktopHelperTimeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition())
            return true;
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return false;
        std::this_thread::sleep_for(kPollInterval);
    }
    return false;
}

/// Starts `argv` with its standard streams on /dev/null; -1 when it cannot start.
pid_t spawnQuietly(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", O_RDWR, 0);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

void stop(pid_t pid)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

/// The owner of the selection `name` of the default screen ("_XSETTINGS_S0", "WM_S0").
Window selectionOwner(Display* display, const char* prefix)
{
    const std::string name = prefix + std::to_string(DefaultScreen(display));
    return XGetSelectionOwner(display, XInternAtom(display, name.c_str(), False));
}

/// The serial of the settings the daemon has published; -1 while none are.
long publishedSerial()
{
    DisplayConnection display = openDisplay();
    if (!display)
        return -1;
    const Window owner = selectionOwner(display.get(), "_XSETTINGS_S");
    if (owner == 0)
        return -1;
    const Atom property = XInternAtom(display.get(), "_XSETTINGS_SETTINGS", False);
    const std::string header = readProperty(display.get(), owner, property, AnyPropertyType, kHeaderLength / 4).bytes;
    if (header.size() < kHeaderLength)
        return -1;
    const auto* h = reinterpret_cast<const unsigned char*>(header.data());
    const unsigned char* s = h + kSerialOffset;
    const std::uint32_t word = h[0] == kMsbFirst
                                   ? (std::uint32_t(s[0]) << 24 | std::uint32_t(s[1]) << 16 | std::uint32_t(s[2]) << 8 | s[3])
                                   : (std::uint32_t(s[3]) << 24 | std::uint32_t(s[2]) << 16 | std::uint32_t(s[1]) << 8 | s[0]);
    return static_cast<long>(word);
}

/// Maps a small window and waits until the window manager has taken it in (given it a
/// WM_STATE): from then on it takes in every window mapped. Owning the selection says
/// less: openbox owns it before it has started, and a window mapped meanwhile is shown
/// without it, or its request to be shown is dropped with the events openbox throws
/// away as it starts; such a window is never taken in. The probe asks again until
/// it is taken in.
bool managesNewWindows(pid_t manager)
{
    DisplayConnection display = openDisplay();
    if (!display)
        return false;
    const Window probe = XCreateSimpleWindow(display.get(), DefaultRootWindow(display.get()), 0, 0, 1, 1, 0, 0, 0);
    XMapWindow(display.get(), probe);
    XFlush(display.get());
    const Atom stateAtom = XInternAtom(display.get(), "WM_STATE", False);
    const bool managed = pollUntil(manager, [&] {
        if (readProperty(display.get(), probe, stateAtom, stateAtom, 1).words.size() == 1)
            return true;
        // Shown without the manager, or its request to be shown dropped: ask again.
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display.get(), probe, &attributes) && attributes.map_state == IsViewable)
            XUnmapWindow(display.get(), probe);
        XMapWindow(display.get(), probe);
        XFlush(display.get());
        return false;
    });
    XDestroyWindow(display.get(), probe);
    XSync(display.get(), False);
    return managed;
}

/// True once the window manager answers a request for a window's frame extents, sent
/// to the root window as a toolkit sends it. Taking WM_S0 comes early in its start-up;
/// a request sent before it listens on the root window is lost, and GTK (through wx)
/// shows no top-level window until its request is answered.
bool answersFrameExtentRequests(Display* display, Window probe)
{
    const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = probe;
    event.xclient.message_type = request;
    event.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display, False);
    return readProperty(display, probe, extents, AnyPropertyType, kFrameExtentsLength).type != None;
}

} // namespace

XSettingsDaemon::XSettingsDaemon(const Settings& settings) : m_settings(settings)
{
    char pattern[] = "/tmp/korvex-xsettings-XXXXXX";
    if (::mkdtemp(pattern) == nullptr)
        return;
    m_folder = pattern;
    m_file = m_folder + "/xsettingsd.conf";
    if (!writeFile())
        return;
    m_pid = spawnQuietly({"xsettingsd", "-c", m_file});
    if (m_pid > 0)
        m_running = pollUntil(m_pid, [] { return publishedSerial() >= 0; });
}

XSettingsDaemon::~XSettingsDaemon()
{
    stop(m_pid);
    if (!m_file.empty())
        ::unlink(m_file.c_str());
    if (!m_folder.empty())
        ::rmdir(m_folder.c_str());
}

bool XSettingsDaemon::writeFile() const
{
    std::ofstream out(m_file, std::ios::trunc);
    for (const auto& setting : m_settings)
        out << setting.first << ' ' << setting.second << '\n';
    out.close();
    return static_cast<bool>(out);
}

bool XSettingsDaemon::set(const std::string& name, const std::string& value)
{
    if (!m_running)
        return false;
    const long before = publishedSerial();
    m_settings[name] = value;
    if (!writeFile() || ::kill(m_pid, SIGHUP) != 0)
        return false;
    // The daemon publishes a new serial with every reload, so its rise shows that the
    // change is on the X server.
    return pollUntil(m_pid, [before] { return publishedSerial() > before; });
}

const char* windowManagerName(WindowManagerKind kind)
{
    return kind == WindowManagerKind::xfwm4 ? "xfwm4" : "openbox";
}

WindowManager::WindowManager(WindowManagerKind kind)
{
    // No session manager to join; xfwm4's compositor stays off, as on an X server
    // without the extensions it wants.
    m_pid = spawnQuietly(kind == WindowManagerKind::xfwm4
                             ? std::vector<std::string>{"xfwm4", "--compositor=off", "--sm-client-disable"}
                             : std::vector<std::string>{"openbox", "--sm-disable"});
    if (m_pid <= 0)
        return;
    m_running = pollUntil(m_pid, [] {
        DisplayConnection display = openDisplay();
        return display && selectionOwner(display.get(), "WM_S") != 0;
    });
    // Owning the screen comes early in its start; it is running once it takes in new
    // windows and answers the frame-extent request a toolkit waits on before showing one.
    if (!m_running || !managesNewWindows(m_pid)) {
        m_running = false;
        return;
    }
    DisplayConnection display = openDisplay();
    if (!display) {
        m_running = false;
        return;
    }
    const Window probe = XCreateSimpleWindow(display.get(), DefaultRootWindow(display.get()), 0, 0, 1, 1, 0, 0, 0);
    m_running = pollUntil(m_pid, [&] { return answersFrameExtentRequests(display.get(), probe); });
    XDestroyWindow(display.get(), probe);
}

WindowManager::~WindowManager() { stop(m_pid); }

} // namespace korvex_test
