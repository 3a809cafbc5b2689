// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>

namespace zentrik {

// Ctrl-C (SIGINT), SIGTERM and SIGHUP as flags the running command polls, so
// that it can end cleanly instead of dying between two bytes of a command.
// A single command stops at the first signal and dies at the second, for a
// user who will not wait for the clean-up. A chip-after-chip loop asks first
// only to end after the current chip, so that no chip is left half written;
// the second signal stops the chip, the third ends the program at once.
namespace Interruption {

enum class Mode {
    StopAtOnce,    // one command: the first signal stops it
    EndAfterChip,  // a loop over chips: the first signal ends it between chips
};

void install(Mode mode = Mode::StopAtOnce);
// Raised when the running command must stop now.
const std::atomic<bool> &flag();
bool raised();
// Raised by the first signal in either mode: start no further chip.
const std::atomic<bool> &endFlag();

}

}
