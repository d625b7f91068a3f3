/*
 * Fails with EIO the read(2) calls that the installing thread, and threads it starts later, make
 * on one regular file once that file's position has reached its size. All earlier reads of the
 * data succeed, and only the read that would report the end fails. install resolves the path and
 * records it and the file's size in the shared Fault. It then starts a detached supervisor thread
 * that waits on a promise, and installs a seccomp filter that sends every native read to user
 * notification. The listener descriptor reaches the supervisor through that promise. The
 * supervisor checks each read's descriptor in /proc, and faults() reads the counter it keeps.
 */
#include "read_fault_at_end.hpp"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <thread>

namespace korvex_test {

namespace {

#if defined(__x86_64__)
// The filter compares seccomp_data.arch with this value, because __NR_read holds only for the
// native call table.
constexpr unsigned kArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kArchitecture = AUDIT_ARCH_AARCH64;
#else
// Zero makes install give up before it changes anything.
constexpr unsigned kArchitecture = 0;
#endif

/// The file and the count, shared with the supervisor, which allocates nothing: the
/// thread it answers may wait in a read while it holds the allocator's lock.
struct Fault
{
    // Canonical path, compared with what readlink of /proc/<pid>/fd/<fd> returns, which is why
    // install passes the path through realpath first.
    char path[PATH_MAX] = {};
    // Taken once at install, so the file must not grow afterwards.
    long long size = 0;
    // Atomic because the supervisor increments it while the test thread reads it through faults().
    std::atomic<int> faults{0};
};

Fault fault;

/// True when the read that task asks for on fd is one of the file at its end.
bool readsAtTheEnd(pid_t task, unsigned long long fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/%d/fd/%llu", static_cast<int>(task), fd);
    char target[PATH_MAX];
    // readlink writes no terminator; one byte is kept free for it.
    const ssize_t length = ::readlink(link, target, sizeof target - 1);
    if (length < 0)
        return false;
    target[length] = '\0';
    // Descriptors of any other target let the read through.
    if (std::strcmp(target, fault.path) != 0)
        return false;
    char infoName[64];
    std::snprintf(infoName, sizeof infoName, "/proc/%d/fdinfo/%llu", static_cast<int>(task), fd);
    // The first line of fdinfo is "pos:" followed by whitespace and the offset; the space in the
    // sscanf format matches that whitespace.
    const int info = ::open(infoName, O_RDONLY | O_CLOEXEC);
    if (info < 0)
        return false;
    char text[256];
    const ssize_t got = ::read(info, text, sizeof text - 1);
    ::close(info);
    if (got <= 0)
        return false;
    text[got] = '\0';
    long long position = -1;
    // The reading thread is stopped inside the call, so the position is current. Example: a
    // 5000-byte file read in 4096-byte chunks passes at positions 0 and 4096 and fails at 5000. An
    // empty file fails its first read. Any failed lookup lets the read through.
    return std::sscanf(text, "pos: %lld", &position) == 1 && position >= fault.size;
}

/// Answers every read of the filtered threads, for the rest of the process.
void supervise(int listener)
{
    // Ends only when the receive ioctl fails with another error; nothing stops this detached
    // thread otherwise.
    for (;;) {
        seccomp_notif request;
        std::memset(&request, 0, sizeof request);
        if (::ioctl(listener, SECCOMP_IOCTL_NOTIF_RECV, &request) != 0) {
            if (errno == EINTR || errno == ENOENT)
                continue;
            return;
        }
        seccomp_notif_resp response;
        std::memset(&response, 0, sizeof response);
        response.id = request.id;
        // args[0] is the read's descriptor.
        if (request.data.nr == __NR_read && readsAtTheEnd(static_cast<pid_t>(request.pid), request.data.args[0])) {
            // A negative errno makes the caller's read return -1 with errno EIO.
            response.error = -EIO;
            ++fault.faults;
        } else {
            // CONTINUE requires error and val to be zero, which the memset guarantees.
            response.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
        }
        // ENOENT: the caller was interrupted meanwhile and asks again.
        ::ioctl(listener, SECCOMP_IOCTL_NOTIF_SEND, &response);
    }
}

} // namespace

ReadFaultAtEnd* ReadFaultAtEnd::install(const std::string& path, std::string& why)
{
    if (kArchitecture == 0) {
        why = "no seccomp filter is written for this processor";
        return nullptr;
    }
    struct stat info;
    // realpath allocates the result; it is freed below on both paths.
    char* canonical = ::realpath(path.c_str(), nullptr);
    // The length check leaves room for the terminator in fault.path.
    const bool regular = canonical != nullptr && std::strlen(canonical) < sizeof fault.path &&
                         ::stat(canonical, &info) == 0 && S_ISREG(info.st_mode);
    if (regular) {
        std::strcpy(fault.path, canonical);
        fault.size = static_cast<long long>(info.st_size);
    }
    std::free(canonical);
    if (!regular) {
        why = path + " is no regular file";
        return nullptr;
    }

    // The supervisor starts before the filter exists, so its own reads are not filtered.
    std::promise<int> listenerGiven;
    // The future is moved into the thread, and get() blocks until set_value. A listener of -1 ends
    // the thread without supervising.
    std::thread([listener = listenerGiven.get_future()]() mutable {
        const int fd = listener.get();
        if (fd >= 0)
            supervise(fd);
    }).detach();

    // Other architectures are allowed; on the native one, read goes to the supervisor and every
    // other call is allowed.
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArchitecture, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_read, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog filter{static_cast<unsigned short>(sizeof program / sizeof program[0]), program};
    int listener = -1;
    // The kernel takes a filter from an unprivileged thread only after no_new_privs is set.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0)
        listener = static_cast<int>(
            ::syscall(__NR_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &filter));
    // errno is saved before set_value can overwrite it.
    const int error = errno;
    // Called on every path, so the thread waiting above never blocks forever.
    listenerGiven.set_value(listener);
    if (listener < 0) {
        why = std::string("the kernel hands no calls to a supervisor here: ") + std::strerror(error);
        return nullptr;
    }
    // Holds no state of its own; faults() reads the shared Fault.
    static ReadFaultAtEnd installed;
    return &installed;
}

int ReadFaultAtEnd::faults() const
{
    return fault.faults;
}

} // namespace korvex_test
