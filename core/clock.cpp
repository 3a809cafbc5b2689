// SPDX-License-Identifier: MIT
#include "core/clock.h"

#include <chrono>
#include <thread>

namespace zentrik {

// Implements the real clock on the standard steady clock, in fractional seconds.
double SteadyClock::now() const
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SteadyClock::sleep(double seconds)
{
    // Zero or a negative time returns at once.
    if (seconds > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}
