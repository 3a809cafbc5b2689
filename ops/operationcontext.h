// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <atomic>

namespace zentrik {

class DeviceSelection;
class InterruptiblePort;
class LockFuseChoices;
class ProgrammerLink;
class Reporter;
class Views;
struct ProgramState;

// What every device operation works with: the program's state and images,
// the writer, and the ways to tell the user.
struct OperationContext
{
    ProgramState &state;
    ProgrammerLink &link;
    Reporter &reporter;
    Views &views;
    LockFuseChoices &choices;
    const DeviceSelection &selection;
    // Raised when the user stops the running command; null where nobody can.
    const std::atomic<bool> *stop = nullptr;
    // The port that carries the stop out; null where nobody can stop.
    InterruptiblePort *stoppablePort = nullptr;
    // What the command has already done to the chip that a stop from here on
    // would leave there: said after the stop's own text. Empty at the start
    // of every command.
    QString stopNote = {};

    bool stopped() const { return stop && stop->load(); }
};

}
