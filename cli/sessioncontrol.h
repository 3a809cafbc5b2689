// SPDX-License-Identifier: MIT
#pragma once

#include "cli/cliresult.h"
#include "cli/interruption.h"
#include "cli/socketprobe.h"

#include <atomic>
#include <functional>

namespace zentrik {

// What stops a session and what it tells of its chip loop. The command
// line's flags are its signals'; a window gives each writer flags of its own.
struct SessionControl
{
    const std::atomic<bool> *stop = &Interruption::flag();    // stop the chip in work now
    const std::atomic<bool> *end = &Interruption::endFlag();  // start no further chip
    // The loop waits for a chip to go in (Chip) or to come out (Empty).
    std::function<void(SocketState wanted)> waiting;
    // A chip of the loop ended (its ledger record went out just before).
    std::function<void(const ChipResult &chip)> chipEnded;
};

}
