// Cost of one new row of the transaction-log list when it already holds many:
// adding rows 10000 to 10009 against rows 100 to 109, with the list repainted
// after each row. A row whose cost does not grow with the list gives a ratio near 1.
// Bar: at most 2x.
// Needs a display (run under xvfb-run).

#include "bench_frame_host.hpp"
#include "bench_report.hpp"

#include <wx/listctrl.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstdio>

namespace {

using bench_frame::kui::_Shell;
using Record = vantrel::korvex::gui::data::_::TransactionRecord;

const int kRowsTimed = 10;
const int kRounds = 5;
const double kRowBar = 2.0;

Record transactionRecord(int index)
{
    Record record;
    record.index = index;
    record.timestamp = boost::posix_time::ptime(boost::gregorian::date(2026, 3, 1), boost::posix_time::seconds(index));
    record.mosi = std::string(16, static_cast<char>(index));
    record.miso = std::string(16, static_cast<char>(~index));
    return record;
}

void fillTo(_Shell* shell, int rows)
{
    shell->logList->DeleteAllItems();
    for (int i = 0; i < rows; ++i)
        shell->addLogRow(transactionRecord(i));
    bench_frame::settle();
}

double secondsPerRowAfter(_Shell* shell, int existingRows)
{
    const double seconds = bench_frame::bestSeconds(
        kRounds, [&] { fillTo(shell, existingRows); },
        [&] {
            for (int i = 0; i < kRowsTimed; ++i) {
                shell->addLogRow(transactionRecord(existingRows + i));
                shell->logList->Update();
            }
        });
    return seconds / kRowsTimed;
}

} // namespace

int main(int argc, char** argv)
{
    if (!bench_frame::startToolkit(argc, argv)) {
        std::fprintf(stderr, "bench_log_list: the toolkit did not start (no display?)\n");
        return 1;
    }
    bool met = false;
    {
        bench_frame::kui::_Gui gui;
        _Shell* shell = bench_frame::makeShell(gui);
        bench_frame::settle();

        const double small = secondsPerRowAfter(shell, 100);
        const double large = secondsPerRowAfter(shell, 10000);
        met = bench::report("log row 10000 vs row 100", large, "row 100", small, kRowBar);

        shell->Destroy();
        gui.shell = nullptr;
        bench_frame::settle();
    }
    wxEntryCleanup();
    return met ? 0 : 1;
}
