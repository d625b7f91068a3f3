#pragma once

// Counts the bells rung on the test's X server (the one DISPLAY names). The toolkit's
// bell (wxBell) is the X keyboard extension's, which the server reports to every
// client that asks: this one asks on a connection of its own.

namespace korvex_test {

class BellWatch
{
public:
    BellWatch();
    ~BellWatch();
    BellWatch(const BellWatch&) = delete;
    BellWatch& operator=(const BellWatch&) = delete;

    /// True when the server reports bells to this watch.
    bool watching() const { return m_display != nullptr; }

    /// Bells rung since the watch started. The count covers every bell the program had
    /// asked for by its last round trip to the server (drainEvents makes one).
    int rings();

private:
    void* m_display = nullptr; // Display*
    int m_eventBase = 0;
    int m_rings = 0;
};

} // namespace korvex_test
