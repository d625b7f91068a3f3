#include "app/app_main.hpp"

#include "app/instance.hpp"
#include "app/standard_streams.hpp"

#include <memory>
#include <string>
#include <unistd.h>

namespace vantrel { namespace korvex { namespace gui { namespace app {

namespace {
const char* const kOptions = "ct:";
const char* const kDefaultViewKind = "wx";
const char* const kProgramName = "korvex-deskora";
}

int appMain(int argc, char** argv)
{
    opterr = 0;
    optind = 0; // a fresh scan, also when called more than once in a process
    const char* kind = kDefaultViewKind;
    bool console = false;
    int option;
    while ((option = getopt(argc, argv, kOptions)) != -1) {
        if (option == 'c')
            console = true;
        else if (option == 't')
            kind = optarg;
        // Unknown options and a missing argument are ignored without a message.
    }

    // Kept so that an unknown view kind can be told where the program was started,
    // even though the streams of the run are discarded.
    const int startupError = keepStartupError();
    bindStandardStreams(console);

    std::unique_ptr<_::_Instance> instance(new _::_Instance(kind));
    if (!instance->hasView()) {
        std::string line = std::string(kProgramName) + ": unknown view kind \"" + kind + "\"\n";
        writeStartupError(startupError, line.c_str());
    }
    closeStartupError(startupError);

    int result = instance->run(argc - optind, argv + optind);
    instance.reset();
    return result;
}

}}}} // namespace vantrel::korvex::gui::app
