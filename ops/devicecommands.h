// SPDX-License-Identifier: MIT
#pragma once

#include "link/portchoice.h"
#include "ops/commandoutcome.h"
#include "ops/devicecheck.h"
#include "ops/operationcontext.h"
#include "ops/outcomerecorder.h"
#include "ops/programoperation.h"

#include <QCoreApplication>

#include <atomic>
#include <functional>

namespace zentrik {

class ComPortSelection;
class DeviceSelection;
class InterruptiblePort;
class LockFuseChoices;
class ProgrammerLink;
class Reporter;
class Views;
struct ProgramState;

// The toolbar's device commands and the settings window's lock/fuse buttons:
// the sequences that tie detection, the device check and the operations
// together. One device command at a time, on one thread: the window runs
// them on a thread of their own, through CommandRunner, which refuses a
// second while one runs.
// Each returns its verdict with what it told the user on the way.
class DeviceCommands
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::DeviceCommands)

public:
    DeviceCommands(ProgramState &state, ProgrammerLink &link, Reporter &reporter, Views &views,
                   LockFuseChoices &choices, const DeviceSelection &selection);
    DeviceCommands(const DeviceCommands &) = delete;
    DeviceCommands &operator=(const DeviceCommands &) = delete;

    // The port the commands detect the writer on; none until one is given.
    void setPort(const PortChoice &port) { m_port = port; }
    const PortChoice &port() const { return m_port; }
    // Lets the user stop a running command by raising `stop`; the link must
    // run on `port`, which watches the same flag. A stopped command ends
    // after the exchange on the wire, takes the writer out of programming
    // mode, leaves the images as they were and says "中止しました。". A stop
    // that comes too late to cut anything off (during the last exchange, or
    // once an erase has gone out) leaves the command's own outcome.
    void setStoppable(InterruptiblePort &port, std::atomic<bool> &stop);
    // For a caller that ends stopped commands itself (the terminal): `port`
    // carries its stop, and lets what cannot be taken back (an erase that
    // went out) finish as it would have.
    void setStopPort(InterruptiblePort &port) { m_context.stoppablePort = &port; }
    // What the last command had done to the chip when a stop cut it off, as
    // the stop's text says it; empty when nothing needs saying.
    const QString &stopNote() const { return m_context.stopNote; }
    // Once `mute` is raised a command is being torn down (the command line's
    // Ctrl-C): the user is shown nothing more, and its outcome keeps what it
    // told before.
    void setMute(const std::atomic<bool> &mute) { m_recorder.setMute(mute); }
    // Who Erase asks before it erases a chip whose signature the table
    // cannot place; without one, such a chip is not erased.
    void setEraseConfirmation(EraseConfirmation confirm) { m_confirmErase = std::move(confirm); }

    // How the next Programs treat what the erase left blank; Full unless set.
    void setProgramMode(ProgramMode mode) { m_programMode = mode; }
    ProgramMode programMode() const { return m_programMode; }

    // Toolbar keys "Program", "Read", "Verify", "Erase", "Clear".
    CommandOutcome program();
    CommandOutcome read();
    CommandOutcome verify();
    CommandOutcome erase();
    CommandOutcome clear();
    // "Lock/Fuse READ" and "Lock/Fuse WRITE".
    CommandOutcome readLockFuse();
    CommandOutcome writeLockFuse();
    // The hidden LED menu items.
    CommandOutcome ledOn();
    CommandOutcome ledOff();
    // Writer detection, then the signature read outside programming mode, as
    // Program and Erase start: `devices` receives the list indices of the
    // devices the chip's signature names. Done when it names one; otherwise
    // the user has been told why none.
    CommandOutcome identifyChip(QList<int> &devices);
    // The COM port dialog's OK, once the chosen port is saved: writer
    // detection and the firmware check, run as a device command.
    CommandOutcome detectOnChosenPort(ComPortSelection &selection);

private:
    // Runs one device command. A toolbar key first clears panel 1. The
    // outcome carries what the command told on the way.
    CommandOutcome exclusive(bool toolbarKey, const std::function<OperationResult()> &command);
    // The toolbar commands' start: writer detection. Done when the writer
    // answered, else WriterNotFound or PortUnavailable.
    CommandResult detect();
    // Program after detection: the signature, the erase, Program and its verify.
    OperationResult eraseAndProgram(ProgramMode mode);
    CommandResult endStopped();
    // The writer went silent: the command ends with the time-out's text.
    CommandResult endAfterTimeOut();
    // The stop came after the last exchange had begun.
    void answerLateStop();
    // A command never ends on a notice without a button: the failure that
    // stopped it is shown in its place.
    void endWorkingNotice(const QString &failure);

    OutcomeRecorder m_recorder;
    OperationContext m_context;
    PortChoice m_port;
    // Chosen on the window's thread, read when a Program starts on the command thread.
    std::atomic<ProgramMode> m_programMode{ProgramMode::Full};
    InterruptiblePort *m_stoppablePort = nullptr;
    std::atomic<bool> *m_stop = nullptr;
    EraseConfirmation m_confirmErase;
};

}
