// SPDX-License-Identifier: MIT
#pragma once

#include "ops/commandresult.h"

#include <QString>

namespace zentrik {

// How a device command ended, with what it told the user on the way: the
// verdict travels with its reason, so nobody reads a status panel back.
struct CommandOutcome
{
    CommandResult result = CommandResult::Done;
    // The last text the dialog showed with its OK: the result or the failure
    // the user is left with. Empty when the command closed its dialog.
    QString message;
    // The writer's identity as the command's detection showed it; empty when
    // no writer answered (and after the COM port dialog's check, which
    // detects through the dialog's own selection).
    QString writer;
    // The chip's signature as last shown ("--:--:--" while it gave none);
    // empty when the command did not read it.
    QString signature;

    friend bool operator==(const CommandOutcome &outcome, CommandResult result) { return outcome.result == result; }
};

}
