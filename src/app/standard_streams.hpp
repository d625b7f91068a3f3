#pragma once

namespace vantrel { namespace korvex { namespace gui { namespace app {

/// Binds standard input, output and error before anything else runs: to the
/// controlling terminal when a console is asked for and there is one (else they
/// stay as they are), to the null device otherwise. Results are not checked:
/// a stream that cannot be rebound stays as the C library leaves it.
void bindStandardStreams(bool console);

/// Opens a private copy of the standard error the program was started with, so
/// that a start-up failure can still be told after the streams were rebound.
/// Returns -1 when there is none; close it with closeStartupError.
int keepStartupError();

/// Writes one line to the copy from keepStartupError, if there is one.
void writeStartupError(int descriptor, const char* line);

/// Closes the copy from keepStartupError, if there is one.
void closeStartupError(int descriptor);

}}}} // namespace vantrel::korvex::gui::app
