// SPDX-License-Identifier: MIT
#include "ops/commandrunner.h"

#include "core/lockfusechoices.h"
#include "ops/commandthread.h"
#include "ops/devicecommands.h"

#include <memory>

namespace zentrik {

// Lets one command at a time through to the command thread. start() sets m_busy and silences the
// choices before posting the work, and end() reverses both on the window's thread, then runs what
// whenIdle() has queued.
CommandRunner::CommandRunner(CommandThread &thread, DeviceCommands &commands, LockFuseChoices &choices, QObject *parent)
    : QObject(parent)
    , m_thread(thread)
    , m_commands(commands)
    , m_choices(choices)
{
}

bool CommandRunner::start(const Command &command)
{
    if (m_busy || !m_thread.takesWork())
        return false;
    m_busy = true;
    emit busyChanged(true);
    // The window's controls follow the choices on this thread only, after the command.
    m_choices.blockSignals(true);
    // Shared by both closures: the work fills it on the command thread before the answer is
    // posted, and end() reads it afterwards.
    auto outcome = std::make_shared<CommandOutcome>();
    m_thread.post([this, command, outcome] { *outcome = command(m_commands); }, [this, outcome] { end(*outcome); });
    return true;
}

bool CommandRunner::start(CommandOutcome (DeviceCommands::*command)())
{
    return start([command](DeviceCommands &commands) { return (commands.*command)(); });
}

void CommandRunner::end(const CommandOutcome &outcome)
{
    m_choices.blockSignals(false);
    // Blocked signals are lost, not queued, so one emission stands in for all changes the command
    // made.
    emit m_choices.changed();
    m_busy = false;
    emit busyChanged(false);
    emit finished(outcome);
    // Emptied before the calls, since a callback may itself add to m_whenIdle.
    const QList<std::function<void()>> waiting = std::exchange(m_whenIdle, {});
    for (const std::function<void()> &then : waiting)
        then();
}

void CommandRunner::whenIdle(std::function<void()> then)
{
    if (m_busy)
        m_whenIdle << std::move(then);
    else
        then();
}

void CommandRunner::runOnCommandThread(const std::function<void()> &work)
{
    m_thread.runAndWait(work);
}

}
