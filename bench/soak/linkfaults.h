// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace zentrik {
class VirtualWriter;
}

namespace zentrik::soak {

class Random;

// What can go wrong on the line during one device command.
enum class LinkFault {
    None,
    SilentFrom,        // from one command on the writer neither acts nor answers
    HangUp,            // the line drops in the middle of a phase
    WrongByte,         // one reply starts with another byte
    SplitReply,        // one reply comes in two parts well within its time-out
    SplitPastTimeout,  // … with its second part after the time-out
    LateWithin,        // one reply comes late, but within its time-out
    LatePastTimeout,   // one reply comes after its time-out
};

QString faultName(LinkFault fault);

// One fault, due at the `atCommand`-th command (counting from 1) of a
// device command, and whether it has struck.
struct FaultPlan
{
    LinkFault fault = LinkFault::None;
    int atCommand = 0;
    std::uint8_t byte = 0;  // WrongByte: never the acknowledgement

    // Filled in as it strikes: the letter of the command it hit.
    char letter = 0;
    bool struck() const { return letter != 0; }

    static FaultPlan choose(Random &random, int maxCommand);
};

// Whether a fault of this kind on a command with this letter must end the
// device command in a failure (true), must leave it as if nothing happened
// (false), or may go either way (nothing decided: data the command takes as
// it comes, or a reply the sequence does not check).
enum class FaultEffect { Fails, Harmless, Either };
FaultEffect effectOf(LinkFault fault, char letter);

// Arms the plan on the writer: its command hook counts the commands and
// changes the writer's faults for exactly the commands the plan names.
void arm(VirtualWriter &writer, FaultPlan &plan);
// Takes every fault off again; the line is whole.
void disarm(VirtualWriter &writer);

}
