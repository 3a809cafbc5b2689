// SPDX-License-Identifier: MIT
#pragma once

namespace zentrik {

// How one exchange with the writer ended.
enum class Outcome {
    Good,      // the reply came and passed its test
    Wrong,     // the reply came with a wrong acknowledgement byte
    TimedOut,  // no complete reply within the command's time-out (or the port failed)
};

}
