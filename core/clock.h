// SPDX-License-Identifier: MIT
#pragma once

namespace zentrik {

// The time base of every time-out and pause. Monotonic, so a wait that spans
// midnight or a change of the wall clock still ends after its interval.
class Clock
{
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary fixed point.
    virtual double now() const = 0;
    // Blocks the calling thread for about the given time (a test clock only
    // moves its time on).
    virtual void sleep(double seconds) = 0;
};

class SteadyClock final : public Clock
{
public:
    double now() const override;
    void sleep(double seconds) override;
};

// Moves only when told to or when slept on: time-out behaviour can be tested
// without waiting for it.
class ManualClock final : public Clock
{
public:
    double now() const override { return m_now; }
    void sleep(double seconds) override { advance(seconds); }
    void advance(double seconds)
    {
        if (seconds > 0)
            m_now += seconds;
    }

private:
    double m_now = 1000.0;
};

}
