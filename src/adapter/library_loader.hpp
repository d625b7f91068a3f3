#pragma once

// The operating system's side of loading the adapter library: where the file is
// looked for and how names are resolved. The binding's rules sit on top of it.

namespace vantrel { namespace korvex { namespace gui { namespace adapter { namespace _ {

/// File name of the adapter driver library.
constexpr const char* kAdapterLibraryFileName = "libkorvex.so";

/// Loads the adapter library: first from the running executable's own directory,
/// then by bare name through the system's library search path. Returns the module
/// handle, or null when neither loads. Loading an already loaded library yields the
/// same instance. The library is never unloaded.
void* loadAdapterLibrary();

/// The address of an exported name in a loaded library, or null.
void* findLibrarySymbol(void* library, const char* name);

}}}}} // namespace vantrel::korvex::gui::adapter::_
