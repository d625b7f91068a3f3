#pragma once

// Waits of the view tests: each for a condition, polled while the event loop runs,
// and bounded by a watchdog, so that a loaded machine makes a test slower, never
// wrong, and a fault fails it instead of hanging it.

#include <functional>

namespace korvex_test {

/// Longest a test waits for the toolkit to reach a state; generous, for a machine
/// loaded with many test programs at once. Only a failing wait ever takes it.
constexpr int kWatchdogMs = 30000;

/// Runs the event loop until `condition` holds; false when it still does not after
/// `limitMs`, and the caller then fails the test.
bool waitFor(const std::function<bool()>& condition, int limitMs = kWatchdogMs);

/// Simulates the key `keyCode` (a character or WXK_ code) with the modifiers
/// (wxMOD_CONTROL...) and runs the event loop until its release has reached the
/// program, so whatever the press does is done; false when it never arrives.
bool typeAndWait(int keyCode, int modifiers = 0);

} // namespace korvex_test
