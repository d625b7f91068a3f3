#include "simulated_keys.hpp"

#include "gui_waits.hpp"

#include <gtest/gtest.h>

namespace korvex_test {

void SimulatedKeys::press(int key, int modifiers)
{
    // A key sent while no window of ours has the focus goes to the root window, lost.
    if (!waitUntil(keyboardFocusIsOurs, "a window of the program has the keyboard focus"))
        return;
    const int handledBefore = keyPressesHandled();
    ASSERT_TRUE(m_simulator.Char(key, modifiers)) << "the X server refused key " << key;
    waitUntil([handledBefore] { return keyPressesHandled() > handledBefore; }, "the program has handled the key");
}

void SimulatedKeys::type(const char* text)
{
    for (const char* c = text; *c != '\0'; ++c)
        press(static_cast<unsigned char>(*c));
}

} // namespace korvex_test
