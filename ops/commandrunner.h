// SPDX-License-Identifier: MIT
#pragma once

#include "ops/commandoutcome.h"

#include <QList>
#include <QObject>

#include <functional>

namespace zentrik {

class CommandThread;
class DeviceCommands;
class LockFuseChoices;

// The window's way to its device commands: each runs on the command thread,
// one at a time, while the window stays live. Busy is decided here, on the
// window's thread, the moment a command is asked for, so a second click
// can never slip in before the first command has begun.
//
// While a command runs it has the images and the lock/fuse choices to
// itself (the window turns off what would change them); the choices tell
// the window of their changes once it has ended.
class CommandRunner final : public QObject
{
    Q_OBJECT

public:
    using Command = std::function<CommandOutcome(DeviceCommands &commands)>;

    CommandRunner(CommandThread &thread, DeviceCommands &commands, LockFuseChoices &choices, QObject *parent = nullptr);

    bool isBusy() const { return m_busy; }
    // Starts `command` unless one runs; false, starting nothing, when one
    // does or the command thread takes no more work (the program ends).
    bool start(const Command &command);
    bool start(CommandOutcome (DeviceCommands::*command)());
    // Runs `then` as soon as no command runs: at once, or when it ends.
    void whenIdle(std::function<void()> then);
    // Runs `work` on the command thread, which owns the port, and waits;
    // only while no command runs.
    void runOnCommandThread(const std::function<void()> &work);

signals:
    void busyChanged(bool busy);
    // A command has ended, and the window has heard all it said.
    void finished(const CommandOutcome &outcome);

private:
    void end(const CommandOutcome &outcome);

    CommandThread &m_thread;
    DeviceCommands &m_commands;
    LockFuseChoices &m_choices;
    bool m_busy = false;
    QList<std::function<void()>> m_whenIdle;
};

}
