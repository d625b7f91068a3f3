// Start-up timing of the real program, seen from outside as a user sees it: from the
// process start to the splash picture on screen, and from the splash to the main
// frame. Run it on an X server (scripts/with-xvfb.sh build/bench/bench_startup).
//
// Bars: the splash within 400 ms of the process start, the frame within 1300 ms of
// the splash (the splash stays at least 1250 ms by design). The baseline of the same
// run is the cost of starting and reaping a trivial process, and the times are also
// printed as multiples of it.
//
//   bench_startup [PROGRAM] [RUNS]   default: <bench dir>/../bin/korvex-deskora, 5 runs

#include "bench_report.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <string>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

const double kSplashBarMs = 400.0;
const double kFrameBarMs = 1300.0;
const int kDefaultRuns = 5;
const int kBaselineRuns = 20;
const int kPollMicroseconds = 1000;
const double kGiveUpMs = 10000.0;
const int kSplashWidth = 300;
const int kSplashHeight = 200;
const char* const kFrameTitle = "Korvex Deskora";

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

pid_t spawn(const std::string& program)
{
    pid_t pid = -1;
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return -1;
    return pid;
}

/// Milliseconds to start and reap /bin/true: what any process start costs here.
double baselineMs()
{
    std::vector<double> times;
    for (int i = 0; i < kBaselineRuns; ++i) {
        Clock::time_point start = Clock::now();
        pid_t pid = spawn("/bin/true");
        int status = 0;
        if (pid > 0)
            waitpid(pid, &status, 0);
        times.push_back(msSince(start));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

struct Seen
{
    bool splash = false;
    bool frame = false;
};

/// Which of the program's windows are on screen now.
Seen look(Display* display, Atom pidAtom, pid_t pid)
{
    Seen seen;
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return seen;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        bool ours = false;
        if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                               &after, &data) == Success &&
            data && items == 1)
            ours = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
        if (data)
            XFree(data);
        if (!ours)
            continue;
        char* name = nullptr;
        XFetchName(display, children[i], &name);
        bool titled = name && std::strcmp(name, kFrameTitle) == 0;
        if (name)
            XFree(name);
        if (titled)
            seen.frame = true;
        else if (attributes.width == kSplashWidth && attributes.height == kSplashHeight)
            seen.splash = true;
    }
    if (children)
        XFree(children);
    return seen;
}

struct Run
{
    double splashMs = -1; ///< process start to splash on screen
    double frameMs = -1;  ///< splash on screen to frame on screen
};

Run measure(Display* display, Atom pidAtom, const std::string& program)
{
    Run run;
    Clock::time_point start = Clock::now();
    pid_t pid = spawn(program);
    if (pid <= 0)
        return run;
    double splashAt = -1;
    while (msSince(start) < kGiveUpMs) {
        Seen seen = look(display, pidAtom, pid);
        if (seen.splash && splashAt < 0)
            splashAt = msSince(start);
        if (seen.frame) {
            if (splashAt >= 0) {
                run.splashMs = splashAt;
                run.frameMs = msSince(start) - splashAt;
            }
            break;
        }
        usleep(kPollMicroseconds);
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return run;
}

std::string defaultProgram(const char* self)
{
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string exe = length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string(self);
    std::string dir = exe.substr(0, exe.find_last_of('/'));
    return dir + "/../bin/korvex-deskora";
}

} // namespace

int main(int argc, char** argv)
{
    std::string program = argc > 1 ? argv[1] : defaultProgram(argv[0]);
    int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : kDefaultRuns;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "bench_startup: no X display; run it through scripts/with-xvfb.sh\n");
        return 1;
    }
    setenv("GDK_BACKEND", "x11", 0);
    setenv("NO_AT_BRIDGE", "1", 0);
    Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);

    double baseline = baselineMs();
    std::printf("baseline: process start and reap %.2f ms (median of %d)\n", baseline, kBaselineRuns);
    std::vector<double> splash, frame;
    for (int i = 0; i < runs; ++i) {
        Run run = measure(display, pidAtom, program);
        if (run.splashMs < 0) {
            std::printf("run %d: splash or frame never seen\n", i + 1);
            XCloseDisplay(display);
            return 1;
        }
        std::printf("run %d: splash %.1f ms after start (%.0fx baseline), frame %.1f ms after splash\n", i + 1,
                    run.splashMs, run.splashMs / baseline, run.frameMs);
        splash.push_back(run.splashMs);
        frame.push_back(run.frameMs);
    }
    XCloseDisplay(display);

    std::sort(splash.begin(), splash.end());
    std::sort(frame.begin(), frame.end());
    double splashMedian = splash[splash.size() / 2], frameMedian = frame[frame.size() / 2];
    char figure[64];
    std::snprintf(figure, sizeof figure, "start to splash shown (median of %d)", runs);
    bool splashOk = bench::reportTime(figure, splashMedian, kSplashBarMs, "process start", baseline);
    std::snprintf(figure, sizeof figure, "splash to main frame shown (median of %d)", runs);
    bool frameOk = bench::reportTime(figure, frameMedian, kFrameBarMs, "process start", baseline);
    return splashOk && frameOk ? 0 : 1;
}
