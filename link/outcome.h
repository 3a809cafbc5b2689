// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace zentrik {

// How one exchange with the writer ended.
enum class Outcome {
    Good,      // the reply came and passed its test
    Wrong,     // the reply came with a wrong acknowledgement byte
    TimedOut,  // no complete reply within the command's time-out (or the port failed)
};

// A writer command's outcome with its reason: the failure text it wrote into
// status panel 1. The text is empty when the command succeeded, and when the
// link had given up on the writer and sent nothing (the time-out that made it
// give up is the reason).
struct LinkOutcome
{
    Outcome outcome = Outcome::Good;
    QString failure;

    bool good() const { return outcome == Outcome::Good; }
    friend bool operator==(const LinkOutcome &linkOutcome, Outcome outcome) { return linkOutcome.outcome == outcome; }
};

}
