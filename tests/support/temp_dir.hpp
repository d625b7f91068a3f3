#pragma once

// Folders and files for tests that write to the disk.

#include <boost/filesystem.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvex_test {

/// A fresh directory under /tmp, removed with everything in it at the end.
class TempDir
{
public:
    explicit TempDir(const std::string& prefix = "korvex-data-")
    {
        std::string pattern = "/tmp/" + prefix + "XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (::mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = buffer.data();
    }
    ~TempDir()
    {
        boost::system::error_code ignored;
        boost::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

/// The working folder as it was at construction. File dialogs may move the process
/// to the folder they saved in; restore() goes back, so later tests are not affected.
class KeptWorkingFolder
{
public:
    KeptWorkingFolder()
    {
        std::vector<char> buffer(4096);
        if (::getcwd(buffer.data(), buffer.size()) == nullptr) throw std::runtime_error("getcwd failed");
        path_ = buffer.data();
    }
    KeptWorkingFolder(const KeptWorkingFolder&) = delete;
    KeptWorkingFolder& operator=(const KeptWorkingFolder&) = delete;

    /// Changes back to the kept folder; false when that fails.
    bool restore() const { return ::chdir(path_.c_str()) == 0; }

private:
    std::string path_;
};

/// The whole content of a file as bytes.
inline std::string readFile(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + name);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Anything at all of that name (a file, a folder, a device).
inline bool pathExists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

inline void writeFile(const std::string& name, const std::string& bytes)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + name);
}

/// count bytes counting up from first, wrapping at 256.
inline std::string byteRun(std::size_t count, unsigned first = 0)
{
    std::string bytes(count, '\0');
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>((first + i) & 0xFF);
    return bytes;
}

} // namespace korvex_test
