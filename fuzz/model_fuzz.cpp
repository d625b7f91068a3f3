// The device model driven by a random run of the view's requests against the
// stand-in adapter library, with adapter calls failing at random and adapters
// unplugged under it. After every request:
//   - handle is 0 exactly when port is -1, and the library holds exactly the model's
//     handle open;
//   - a request that fails on an open connection leaves the model not connected and
//     announces disconnected once, last, with nothing but an applied delay before it;
//   - a request that fails without a connection announces nothing;
//   - a request that succeeds keeps the connection it had (connect and disconnect
//     aside) and never announces a disconnection.

#include "adapter/library_loader.hpp"
#include "data/exception.hpp"
#include "fuzz/fuzz_check.hpp"
#include "model/model.hpp"
#include "standin/kxsim_api.h"
#include "standin/standin_constants.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

namespace loader = vantrel::korvex::gui::adapter::_;
namespace model = vantrel::korvex::gui::model::_;
namespace data = vantrel::korvex::gui::data;
namespace sim = korvex_standin;

/// The model with its connection state in view.
struct Probe : model::_Model
{
    using model::_Model::expectedBytes;
    using model::_Model::handle;
    using model::_Model::port;
};

/// The stand-in's controls, from the very library instance the binding loaded.
struct Controls
{
    decltype(&kxsim_reset) reset = nullptr;
    decltype(&kxsim_fail_call) failCall = nullptr;
    decltype(&kxsim_unplug_adapter) unplug = nullptr;
    decltype(&kxsim_open_handle_count) openHandles = nullptr;
    decltype(&kxsim_set_recording) setRecording = nullptr;

    // Aborting here, rather than leaving the fields null, stops the fuzzer at start-up instead of
    // letting every input run against a library that is not there.
    Controls()
    {
        void* library = loader::loadAdapterLibrary();
        if (!library) {
            std::fprintf(stderr, "libkorvex.so not found beside the fuzzer\n");
            std::abort();
        }
        find(library, reset, "kxsim_reset");
        find(library, failCall, "kxsim_fail_call");
        find(library, unplug, "kxsim_unplug_adapter");
        find(library, openHandles, "kxsim_open_handle_count");
        find(library, setRecording, "kxsim_set_recording");
    }

    // Works for any function-pointer field: the symbol found by name is cast to that field's type,
    // and a missing name aborts, so no control is ever called through null.
    template <typename F>
    static void find(void* library, F& function, const char* name)
    {
        function = reinterpret_cast<F>(loader::findLibrarySymbol(library, name));
        if (!function) {
            std::fprintf(stderr, "stand-in control %s missing\n", name);
            std::abort();
        }
    }
};

/// Every notification of one request, in order.
struct Heard
{
    // Only the first five kinds are counted or ordered by the checks after a request; every other
    // signal folds into other.
    enum Kind
    {
        disconnected,
        connected,
        delayApplied,
        dataReceived,
        quitConfirmed,
        other
    };
    // port is filled only for connected and disconnected, bytes only for dataReceived; every other
    // event keeps add's defaults of -1 and 0.
    struct Event
    {
        Kind kind;
        int port;
        std::size_t bytes;
    };
    std::vector<Event> events;
    // The answer the confirmQuit handler gives; the kQuit step sets it from the input before
    // calling quit, so both answers get exercised.
    bool quitAnswer = false;

    // Every handler appends one Event at the moment its signal fires, so events holds one
    // request's notifications in emission order.
    void listenTo(Probe& m)
    {
        // confirmQuit is a question the model asks, not an announcement, so it returns the answer
        // and records nothing.
        m.confirmQuit.connect([this] { return quitAnswer; });
        m.quitConfirmed.connect([this] { add(quitConfirmed); });
        m.connected.connect([this](int p, std::string, int) { add(connected, p); });
        m.disconnected.connect([this](int p) { add(disconnected, p); });
        m.delayApplied.connect([this](int, DataDelayUnit) { add(delayApplied); });
        // Only the size of the received text is kept, for the transaction check against
        // expectedBytes.
        m.dataReceived.connect([this](const std::string& miso) { add(dataReceived, -1, miso.size()); });
        m.ssMaskChanged.connect([this](unsigned char) { add(other); });
        m.spiModeChanged.connect([this](DataSpiMode) { add(other); });
        m.bitorderChanged.connect([this](KorvexSpiBitorder) { add(other); });
        m.targetPowerChanged.connect([this](unsigned char) { add(other); });
        m.ssPolarityChanged.connect([this](bool) { add(other); });
        m.outputEnableChanged.connect([this](bool) { add(other); });
        m.expectedBytesChanged.connect([this](int) { add(other); });
        m.delayChanged.connect([this](int) { add(other); });
        m.delayUnitChanged.connect([this](DataDelayUnit) { add(other); });
        m.bitrateChanged.connect([this](int) { add(other); });
        m.dataChanged.connect([this](const std::string&) { add(other); });
    }
    void add(Kind kind, int p = -1, std::size_t bytes = 0) { events.push_back({kind, p, bytes}); }
    int count(Kind kind) const
    {
        return int(std::count_if(events.begin(), events.end(), [kind](const Event& e) { return e.kind == kind; }));
    }
};

enum Request
{
    kConnect,
    kDisconnect,
    kSsMask,
    kSpiMode,
    kBitorder,
    kTargetPower,
    kSsPolarity,
    kOutputEnable,
    kExpectedBytes,
    kDelay,
    kDelayUnit,
    kBitrate,
    kSetData,
    kTransact,
    kFindDevices,
    kQuit,
    kInjectFault,
    kUnplug,
    kLastRequest = kUnplug
};

// Every adapter function the model can reach.
const char* const kFunctions[] = {
    "c_kx_find_devices_ext",
    "c_kx_open",
    "c_kx_open_ext",
    "c_kx_close",
    "c_kx_unique_id",
    "c_kx_status_string",
    "c_kx_target_power",
    "c_kx_host_ifce_speed",
    "c_kx_spi_bitrate",
    "c_kx_spi_configure",
    "c_kx_spi_queue_clear",
    "c_kx_spi_queue_oe",
    "c_kx_spi_queue_delay_cycles",
    "c_kx_spi_queue_delay_ns",
    "c_kx_spi_queue_ss",
    "c_kx_spi_queue_byte",
    "c_kx_spi_queue_array",
    "c_kx_spi_batch_length",
    "c_kx_spi_batch_shift",
};

// Statuses a failing call answers; a handle is never handed out by a failure.
const int kStatuses[] = {
    sim::kStatusCommunication,
    sim::kStatusDisconnected,
    sim::kStatusNoResponse,
    sim::kStatusBadHandle,
    sim::kStatusNotFound,
    sim::kStatusInUse,
    sim::kStatusBadArgument,
    0,
    -1,
    -9999,
};

// Caps the requests per input, and the loop also stops when the input runs dry, so no single input
// runs long.
constexpr int kMaxRequests = 64;
constexpr int kLastPort = 4; // ports 0 to 3 exist after a reset
// Caps the bytes of one setData text.
constexpr std::size_t kMaxDataBytes = 300;

// The message every request except connect must carry when it fails with no connection open.
const std::string kNotConnected = "not connected";

/// What a run did, printed when the fuzzer ends.
struct Tally
{
    // Counts kept across all inputs of the process; faults and unplugs are counted apart from
    // requests.
    unsigned long requests = 0;
    unsigned long failedRequests = 0;
    unsigned long faultsArmed = 0;
    unsigned long unplugs = 0;

    // Runs only once, because its one instance is the function-local static in tally, so the
    // summary printer is registered once.
    Tally()
    {
        std::atexit([] {
            const Tally& t = tally();
            std::fprintf(stderr, "model_fuzz: %lu requests, %lu failed, %lu faults armed, %lu unplugs\n",
                         t.requests, t.failedRequests, t.faultsArmed, t.unplugs);
        });
    }
    static Tally& tally()
    {
        static Tally instance;
        return instance;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    // Built on the first input only; later inputs reuse the same resolved controls.
    static Controls controls;
    Tally& tally = Tally::tally();
    // Resetting before the model is built means no adapters, faults or handles from an earlier
    // input carry over.
    controls.reset();
    controls.setRecording(0);

    FuzzedDataProvider input(bytes, size);
    // A fresh model and listener for each input, so each run starts disconnected with nothing
    // heard.
    Probe m;
    Heard heard;
    heard.listenTo(m);
    // A close armed to fail leaves the library holding a handle nobody owns.
    bool closeMayLeak = false;

    for (int step = 0; step < kMaxRequests && input.remaining_bytes() > 0; ++step) {
        const auto request = static_cast<Request>(input.ConsumeIntegralInRange<int>(0, kLastRequest));
        // The state before the request, kept so the checks after it can tell what the request
        // changed.
        const bool wasConnected = m.handle != 0;
        const int oldHandle = m.handle;
        const int oldPort = m.port;
        int askedPort = -1;
        std::string miso;
        // Cleared each step so the checks see only this request's notifications.
        heard.events.clear();

        bool failed = false;
        std::string message;
        try {
            switch (request) {
            case kConnect:
                // The range reaches -1 and 4 on purpose: neither names a port that exists after a
                // reset.
                askedPort = input.ConsumeIntegralInRange<int>(-1, kLastPort);
                m.connect(askedPort);
                break;
            case kDisconnect: m.disconnect(); break;
            case kSsMask: m.setSsMask(input.ConsumeIntegral<unsigned char>()); break;
            case kSpiMode: m.setSpiMode(static_cast<DataSpiMode>(input.ConsumeIntegralInRange<int>(0, 3))); break;
            case kBitorder: m.setBitorder(static_cast<KorvexSpiBitorder>(input.ConsumeIntegralInRange<int>(0, 1))); break;
            case kTargetPower: m.setTargetPower(input.ConsumeIntegral<unsigned char>()); break;
            case kSsPolarity: m.setSsPolarity(input.ConsumeBool()); break;
            case kOutputEnable: m.setOutputEnable(input.ConsumeBool()); break;
            case kExpectedBytes: m.setExpectedBytes(input.ConsumeIntegralInRange<int>(-1, 1 << 30)); break;
            case kDelay: m.setDelay(input.ConsumeIntegralInRange<int>(0, INT32_MAX)); break;
            case kDelayUnit: m.setDelayUnit(static_cast<DataDelayUnit>(input.ConsumeIntegralInRange<int>(0, 3))); break;
            case kBitrate: m.setBitrate(input.ConsumeIntegralInRange<int>(0, INT32_MAX)); break;
            case kSetData: m.setData(input.ConsumeRandomLengthString(kMaxDataBytes)); break;
            // The transaction is driven both with an output string and with none.
            case kTransact: m.transact(input.ConsumeBool() ? &miso : nullptr); break;
            case kFindDevices: {
                Probe::DeviceArray found;
                // A search must never report a negative count, and a nonzero count must come with
                // the array filled.
                const int count = m.findDevices(&found);
                FUZZ_CHECK(count >= 0);
                FUZZ_CHECK(count == 0 || found);
                break;
            }
            case kQuit:
                // Set before quit so the model's question gets the answer this input chose.
                heard.quitAnswer = input.ConsumeBool();
                m.quit();
                break;
            case kInjectFault: {
                const char* function = kFunctions[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kFunctions) - 1)];
                const int nth = input.ConsumeIntegralInRange<int>(1, 4);
                const int status = kStatuses[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kStatuses) - 1)];
                FUZZ_CHECK(controls.failCall(function, nth, status) == 0);
                // Stays set for the rest of the input, since a leaked handle stays open in the
                // library from then on.
                closeMayLeak = closeMayLeak || std::string(function) == "c_kx_close";
                ++tally.faultsArmed;
                continue; // not a request: the model is untouched
            }
            case kUnplug:
                // Only ports 0 to 3, the ones a reset creates, are unplugged.
                controls.unplug(input.ConsumeIntegralInRange<int>(0, kLastPort - 1));
                ++tally.unplugs;
                continue;
            }
        } catch (const data::_::_Exception& e) {
            failed = true;
            message = e.message;
        }

        ++tally.requests;
        if (failed) ++tally.failedRequests;
        const bool isConnected = m.handle != 0;
        // Checked after every request, failed or not: an open handle and a real port always go
        // together.
        FUZZ_CHECK(isConnected == (m.port != -1));
        // Once a close may have failed, the library can hold a handle the model has let go of, so
        // the count no longer has to match.
        if (!closeMayLeak)
            FUZZ_CHECK(controls.openHandles() == (isConnected ? 1 : 0));

        if (failed) {
            FUZZ_CHECK(!message.empty());
            // Disconnect, setData and quit must never fail, whatever faults are armed.
            FUZZ_CHECK(request != kDisconnect && request != kSetData && request != kQuit);
            if (request == kFindDevices) {
                // A failed search leaves any connection alone and announces nothing.
                FUZZ_CHECK(m.handle == oldHandle && m.port == oldPort);
                FUZZ_CHECK(heard.events.empty());
            } else if (wasConnected) {
                FUZZ_CHECK(!isConnected);
                FUZZ_CHECK(heard.count(Heard::disconnected) == 1);
                FUZZ_CHECK(heard.events.back().kind == Heard::disconnected);
                FUZZ_CHECK(heard.events.back().port == oldPort);
                for (const Heard::Event& e : heard.events)
                    FUZZ_CHECK(e.kind == Heard::disconnected || e.kind == Heard::delayApplied);
            } else {
                FUZZ_CHECK(!isConnected);
                FUZZ_CHECK(heard.events.empty());
                // A failed connect may carry the library's own message; every other request fails
                // here only because nothing is open.
                if (request != kConnect) FUZZ_CHECK(message == kNotConnected);
            }
            continue;
        }

        switch (request) {
        // When connected before, the old port must be announced disconnected first and the new
        // connection last; e.g. moving from port 1 to 3 yields disconnected(1) … connected(3).
        case kConnect:
            FUZZ_CHECK(isConnected && m.port == askedPort);
            FUZZ_CHECK(heard.count(Heard::connected) == 1);
            FUZZ_CHECK(heard.events.back().kind == Heard::connected);
            FUZZ_CHECK(heard.count(Heard::disconnected) == (wasConnected ? 1 : 0));
            if (wasConnected) FUZZ_CHECK(heard.events.front().kind == Heard::disconnected);
            break;
        // Disconnecting when nothing is open is allowed and must announce nothing at all.
        case kDisconnect:
            FUZZ_CHECK(!isConnected);
            FUZZ_CHECK(heard.count(Heard::disconnected) == (wasConnected ? 1 : 0));
            FUZZ_CHECK(heard.events.size() == (wasConnected ? 1u : 0u));
            break;
        // These three work without a connection, so they must leave whatever connection there was
        // exactly as it was.
        case kSetData:
        case kFindDevices:
        case kQuit:
            FUZZ_CHECK(m.handle == oldHandle && m.port == oldPort);
            FUZZ_CHECK(heard.count(Heard::disconnected) == 0);
            break;
        default:
            // A setting or a transaction went through: only on an open connection.
            FUZZ_CHECK(wasConnected);
            FUZZ_CHECK(m.handle == oldHandle && m.port == oldPort);
            FUZZ_CHECK(heard.count(Heard::disconnected) == 0);
            // The received text is announced last, and never holds more bytes than expectedBytes
            // when that is not negative; -1 sets no limit.
            if (request == kTransact) {
                FUZZ_CHECK(heard.count(Heard::dataReceived) == 1);
                const std::size_t received = heard.events.back().bytes;
                FUZZ_CHECK(heard.events.back().kind == Heard::dataReceived);
                if (m.expectedBytes >= 0) FUZZ_CHECK(received <= std::size_t(m.expectedBytes));
            }
            break;
        }
    }
    // Every finding aborts through FUZZ_CHECK, so reaching here means the whole run held.
    return 0;
}
