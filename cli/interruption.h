#pragma once

#include <atomic>

namespace zentrik {

// Ctrl-C (SIGINT), SIGTERM and SIGHUP as a flag the running command polls, so that
// it can end cleanly instead of dying between two bytes of a command. The
// first signal raises the flag; a second one ends the program at once, for
// a user who will not wait for the clean-up.
namespace Interruption {

void install();
const std::atomic<bool> &flag();
bool raised();

}

}
