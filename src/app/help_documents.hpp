#pragma once

#include <string>

namespace vantrel { namespace korvex { namespace gui { namespace app {

/// The directory of the running executable, "/" as separator and no trailing
/// separator ("." when the path cannot be read; "/" for an executable in the root).
/// Computed on the first call and the same text for the rest of the run.
const std::string& applicationDirectory();

/// The directory of applicationDirectory, exactly one "/", then name.
std::string applicationFilePath(const std::string& name);

/// The program's own manual, korvex-gui.pdf beside the executable.
std::string guiManualPath();

/// The adapter's datasheet, korvex.pdf beside the executable.
std::string datasheetPath();

/// The maker's web-site address.
std::string webSiteUrl();

/// Asks the desktop to open target (a file or an address) with its associated
/// program: xdg-open with target as its one argument, never through a shell, in
/// the working directory applicationDirectory. Never waits for the program that
/// shows the document: xdg-open's exit status within about a second is the answer
/// (true for success); xdg-open still running after that counts as accepted (true).
/// No child process is left behind, not even after the viewer ends. xdg-open starts
/// with the signal state the program was started with (what the program changed goes
/// back, SIGCHLD is the default) and no signal blocked; the answer is the same
/// whatever SIGCHLD disposition the program was started with.
bool shellOpen(const std::string& target);

/// The directory part of an executable's full path under the rule of
/// applicationDirectory (empty path: "."). Exposed so the rule can be checked alone.
std::string executableDirectory(const std::string& executablePath);

/// Where applicationDirectory reads the executable's path from (by default
/// /proc/self/exe); returns the previous source. Only for tests, before first use.
using ExecutablePathSource = std::string (*)();
ExecutablePathSource setExecutablePathSource(ExecutablePathSource source);

}}}} // namespace vantrel::korvex::gui::app
