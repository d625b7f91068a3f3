/*
 * Forwards each test control to the kxsim_ function of the same name in the adapter library that
 * the binding's own loader opens. Controls and binding therefore act on one instance and share its
 * state. KXSIM looks up a function on every call. When the function is missing, control() fails
 * the test and the wrapper does nothing, or returns an empty list or -1. calls() reads the record
 * through three functions: the dropped count, the size, then each entry by index.
 */
#include "support/standin_control.hpp"

#include "../../standin/kxsim_api.h"
#include "adapter/library_loader.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace standin {

namespace {

namespace loader = vantrel::korvex::gui::adapter::_;

void* library()
{
    // Not cached while missing: a test may put the library in place later.
    static void* handle = nullptr;
    // A failed load leaves handle null, so the next call tries again.
    if (!handle)
        handle = loader::loadAdapterLibrary();
    return handle;
}

/// The control of that name in the shared library instance, or null (the test fails).
template <typename Function>
Function* control(const char* name)
{
    void* address = loader::findLibrarySymbol(library(), name);
    if (!address)
        ADD_FAILURE() << "stand-in control " << name << " not found (is libkorvex.so beside the test?)";
    return reinterpret_cast<Function*>(address);
}

// decltype takes the function type from its declaration in kxsim_api.h, so every call through the
// pointer is checked against that signature.
#define KXSIM(name) control<decltype(::name)>(#name)

} // namespace

bool available()
{
    // Looks up the symbol directly instead of through control(), so an absent library gives false
    // without failing the test.
    return loader::findLibrarySymbol(library(), "kxsim_reset") != nullptr;
}

void reset()
{
    if (auto f = KXSIM(kxsim_reset))
        f();
}

void setVersion(std::uint32_t word)
{
    if (auto f = KXSIM(kxsim_set_version))
        f(word);
}

void setAdapters(const std::vector<Adapter>& adapters)
{
    auto clear = KXSIM(kxsim_clear_adapters);
    auto add = KXSIM(kxsim_add_adapter);
    // Both functions must be found before clearing, so the table is never emptied when it cannot
    // be refilled.
    if (!clear || !add)
        return;
    clear();
    for (const Adapter& a : adapters) {
        const int status = add(a.port, a.inUseByOther, a.uniqueId, a.firmware, a.hardware,
                               a.hostSpeed, a.openExtFails);
        // A rejected adapter is a non-fatal failure, and the remaining adapters are still added.
        EXPECT_EQ(0, status) << "adapter at port " << a.port << " rejected";
    }
}

void unplug(int port)
{
    if (auto f = KXSIM(kxsim_unplug_adapter)) {
        EXPECT_EQ(0, f(port)) << "no adapter at port " << port;
    }
}

void setTargetLoopback()
{
    if (auto f = KXSIM(kxsim_set_target_loopback))
        f();
}

void setTargetInvert()
{
    if (auto f = KXSIM(kxsim_set_target_invert))
        f();
}

void setTargetPattern(const std::string& bytes)
{
    if (auto f = KXSIM(kxsim_set_target_pattern))
        f(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
}

void failCall(const std::string& function, int nth, int status)
{
    if (auto f = KXSIM(kxsim_fail_call)) {
        EXPECT_EQ(0, f(function.c_str(), nth, status)) << "cannot arm a failure of " << function;
    }
}

void overrideBitrate(std::optional<int> answer)
{
    // The optional is passed as a flag and a value. For example, overrideBitrate(400) calls f(1,
    // 400), and std::nullopt calls f(0, 0).
    if (auto f = KXSIM(kxsim_override_bitrate))
        f(answer.has_value(), answer.value_or(0));
}

void overrideDelay(std::optional<int> answer)
{
    if (auto f = KXSIM(kxsim_override_delay))
        f(answer.has_value(), answer.value_or(0));
}

void overrideBatchLength(std::optional<int> answer)
{
    if (auto f = KXSIM(kxsim_override_batch_length))
        f(answer.has_value(), answer.value_or(0));
}

std::vector<std::string> calls()
{
    std::vector<std::string> result;
    auto size = KXSIM(kxsim_record_size);
    auto entry = KXSIM(kxsim_record_entry);
    auto dropped = KXSIM(kxsim_record_dropped);
    if (!size || !entry || !dropped)
        return result;
    // An overflow fails the test, but the entries that were kept are still read and returned.
    EXPECT_EQ(0, dropped()) << "the stand-in's call record overflowed";
    const int count = size();
    result.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const char* text = entry(i);
        // A null entry becomes "", so each index in the result matches its index in the record.
        result.emplace_back(text ? text : "");
    }
    return result;
}

std::vector<std::string> callsExcept(std::initializer_list<const char*> names)
{
    std::vector<std::string> result;
    for (std::string& call : calls()) {
        // For "c_kx_open(0)=1" the name is "c_kx_open". A text with no '(' gives npos, so the
        // whole text is used as the name.
        const std::string name = call.substr(0, call.find('('));
        bool excluded = false;
        // Names are compared exactly, so a name that is only a prefix of another excludes nothing.
        for (const char* n : names)
            excluded = excluded || name == n;
        if (!excluded)
            result.push_back(std::move(call));
    }
    return result;
}

void clearCalls()
{
    if (auto f = KXSIM(kxsim_clear_record))
        f();
}

void setRecording(bool enabled)
{
    if (auto f = KXSIM(kxsim_set_recording))
        f(enabled ? 1 : 0);
}

int openHandles()
{
    auto f = KXSIM(kxsim_open_handle_count);
    // -1 marks a missing control, which keeps it distinct from zero open handles.
    return f ? f() : -1;
}

} // namespace standin
