#pragma once

namespace vantrel { namespace korvex { namespace gui { namespace app {

/// The main body: parses -c and -t, binds the standard streams, creates the
/// application object, runs it and returns the view's result as the exit status.
int appMain(int argc, char** argv);

}}}} // namespace vantrel::korvex::gui::app
