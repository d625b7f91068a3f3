#pragma once

// What the program writes to its standard error stream while a capture exists: GTK
// reports its own faults there (Gtk-CRITICAL, Gtk-WARNING), so a test can see that
// the toolkit had nothing to complain about.

#include <unistd.h>

#include <cstdio>
#include <string>

namespace korvex_test {

class StandardErrorCapture
{
public:
    StandardErrorCapture() : file_(std::tmpfile())
    {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        if (file_)
            ::dup2(fileno(file_), STDERR_FILENO);
    }
    ~StandardErrorCapture()
    {
        restore();
        if (file_)
            std::fclose(file_);
    }
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    /// Ends the capture and returns what was written.
    std::string text()
    {
        restore();
        std::string written;
        if (!file_)
            return written;
        std::rewind(file_);
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;)
            written.append(buffer, n);
        return written;
    }

private:
    void restore()
    {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }

    std::FILE* file_;
    int saved_ = -1;
};

} // namespace korvex_test
