// SPDX-License-Identifier: MIT
#include "ops/devicecommands.h"

#include "core/deviceselection.h"
#include "core/lockfusechoices.h"
#include "core/programstate.h"
#include "core/reporter.h"
#include "core/views.h"
#include "image/imagefit.h"
#include "image/memoryimage.h"
#include "link/comportselection.h"
#include "link/interruptibleport.h"
#include "link/port.h"
#include "link/programmerlink.h"
#include "link/writerdetection.h"
#include "ops/devicecheck.h"
#include "ops/eraseoperation.h"
#include "ops/lockfuseoperation.h"
#include "ops/programoperation.h"
#include "ops/readoperation.h"
#include "ops/verifyoperation.h"

namespace zentrik {

DeviceCommands::DeviceCommands(ProgramState &state, ProgrammerLink &link, Reporter &reporter, Views &views,
                               LockFuseChoices &choices, const DeviceSelection &selection)
    : m_recorder(reporter)
    , m_context{state, link, m_recorder, views, choices, selection}
{
}

void DeviceCommands::setStoppable(InterruptiblePort &port, std::atomic<bool> &stop)
{
    m_stoppablePort = &port;
    m_stop = &stop;
    m_context.stop = &stop;
    m_context.stoppablePort = &port;
}

CommandOutcome DeviceCommands::exclusive(bool toolbarKey, const std::function<OperationResult()> &command)
{
    if (m_stop) {
        m_stop->store(false);
        m_stoppablePort->rearm();
    }
    m_context.stopNote.clear();
    m_recorder.begin();
    if (toolbarKey)
        m_context.reporter.setStatusText(StatusPanel::Messages, QString());
    const OperationResult ran = command();
    CommandResult result = ran.result;
    if (m_context.stopped()) {
        m_context.link.disarmGiveUp();
        // A stop pressed while the last exchange ran cut nothing off: the
        // command ended as it would have, and that is what the user hears.
        if (result == CommandResult::Stopped || m_stoppablePort->stopTookEffect())
            result = endStopped();
        else
            answerLateStop();
    } else if (!m_context.link.giveUpReason().isEmpty()) {
        result = endAfterTimeOut();
    }
    m_context.link.disarmGiveUp();
    endWorkingNotice(ran.failure);
    return m_recorder.outcome(result);
}

CommandResult DeviceCommands::endStopped()
{
    leaveAfterStop(*m_stoppablePort, m_context.link);
    m_stop->store(false);
    const QString text = tr("中止しました。");
    m_context.reporter.setStatusText(StatusPanel::Messages, text);
    const QString &note = m_context.stopNote;
    m_context.reporter.showMessage(MessageMode::Message, note.isEmpty() ? text : text + QStringLiteral("\r\n") + note);
    return CommandResult::Stopped;
}

CommandResult DeviceCommands::endAfterTimeOut()
{
    ProgrammerLink &link = m_context.link;
    // Sent only when no 'L' went out since the time-out.
    if (link.port().isOpen())
        link.leaveProgrammingMode();
    // What the operation concluded stays below the cause.
    const QString concluded = m_recorder.message();
    const QString reason = link.giveUpReason();
    m_context.reporter.showMessage(MessageMode::Message, concluded.isEmpty() || concluded == reason
                                                             ? reason
                                                             : reason + QStringLiteral("\r\n") + concluded);
    return CommandResult::CommunicationFailed;
}

void DeviceCommands::answerLateStop()
{
    m_stop->store(false);
    // The user asked for a stop and waits for an answer: a command that
    // ended with its notice closed says in the dialog how it ended.
    const QString &ending = m_recorder.messagesText();
    if (m_recorder.closed() && !ending.isEmpty())
        m_context.reporter.showMessage(MessageMode::Message, ending);
}

CommandResult DeviceCommands::detect()
{
    WriterDetection detection(m_context.link, m_context.reporter, m_context.selection.deviceCode(), m_port);
    const bool found = detection.run();
    m_recorder.setWriter(detection.writerText());
    if (!found)
        return detection.portUnavailable() ? CommandResult::PortUnavailable : CommandResult::WriterNotFound;
    // Detection has its own texts for a silent writer; from here on the
    // first time-out ends the command.
    m_context.link.armGiveUp();
    return CommandResult::Done;
}

void DeviceCommands::endWorkingNotice(const QString &failure)
{
    if (!m_recorder.showsWork())
        return;
    if (failure.isEmpty())
        m_recorder.closeMessage();
    else
        m_recorder.showMessage(MessageMode::Message, failure);
}

CommandOutcome DeviceCommands::program()
{
    // Taken at the start: a change while this one runs is for the next.
    const ProgramMode mode = m_programMode;
    return exclusive(true, [this, mode]() -> OperationResult {
        if (!imagesFitDevice(m_context.state, m_context.selection.sizes(), m_context.reporter,
                             tr("プログラミングを中止しました。")))
            return CommandResult::ImageDoesNotFit;
        if (const CommandResult detected = detect(); detected != CommandResult::Done)
            return detected;
        const OperationResult result = eraseAndProgram(mode);
        m_context.reporter.setStatusText(StatusPanel::Messages, tr("プログラム終了しました。"));
        return result;
    });
}

OperationResult DeviceCommands::eraseAndProgram(ProgramMode mode)
{
    // The erase clears a lock either way; it must not wipe a chip that is
    // not plainly the one selected, and nobody is asked here.
    const OperationResult guard = DeviceCheck(m_context).guardErase(nullptr);
    // A stop during the read leaves the chip unerased: the command stopped.
    if (guard != CommandResult::Done || m_context.stopped()) {
        m_context.reporter.setStatusText(StatusPanel::Messages, tr("プログラミングを中止しました。"));
        return m_context.stopped() ? CommandResult::Stopped : guard;
    }
    const bool erased = EraseOperation(m_context).run();
    const OperationResult result = ProgramOperation(m_context).run(erased, mode);
    if (erased || result == CommandResult::Stopped)
        return result;
    // Program leaves the words and bytes it skips, and the lock bits, to the
    // erase: a good verify of the file's range does not make up for it, and
    // a bad one, of bits that could only be cleared, tells the erase's
    // failure, not the chip's. The user is left with that failure; a later
    // command that failed on the line has told its own.
    if (result != CommandResult::CommunicationFailed)
        EraseOperation(m_context).reportFailure();
    return CommandResult::CommunicationFailed;
}

CommandOutcome DeviceCommands::read()
{
    return exclusive(true, [this]() -> OperationResult {
        if (const CommandResult detected = detect(); detected != CommandResult::Done)
            return detected;
        const OperationResult result = ReadOperation(m_context).run();
        m_context.reporter.setStatusText(StatusPanel::Messages, tr("リード終了しました。"));
        return result;
    });
}

CommandOutcome DeviceCommands::verify()
{
    return exclusive(true, [this]() -> OperationResult {
        // The chip cannot hold what lies beyond it: comparing the part that
        // fits would call a file OK that was never on the chip.
        if (!imagesFitDevice(m_context.state, m_context.selection.sizes(), m_context.reporter,
                             tr("ベリファイを中止しました。")))
            return CommandResult::ImageDoesNotFit;
        if (const CommandResult detected = detect(); detected != CommandResult::Done)
            return detected;
        const OperationResult result = VerifyOperation(m_context).run(VerifyOperation::Start::Standalone);
        m_context.reporter.setStatusText(StatusPanel::Messages, tr("ベリファイ終了しました。"));
        return result;
    });
}

CommandOutcome DeviceCommands::erase()
{
    return exclusive(true, [this]() -> OperationResult {
        if (const CommandResult detected = detect(); detected != CommandResult::Done)
            return detected;
        const OperationResult guard = DeviceCheck(m_context).guardErase(&m_confirmErase);
        if (guard != CommandResult::Done || m_context.stopped())
            return m_context.stopped() ? CommandResult::Stopped : guard;
        if (!EraseOperation(m_context).run())
            return CommandResult::CommunicationFailed;
        m_context.choices.resetToDefaults();
        m_context.reporter.setStatusText(StatusPanel::Messages, tr("Lock bit & Flash & EEPROM メモリクリアー完了。"));
        return CommandResult::Done;
    });
}

CommandOutcome DeviceCommands::clear()
{
    return exclusive(true, [this]() -> OperationResult {
        clearFlashImage(m_context.state);
        clearEepromImage(m_context.state);
        m_context.views.refreshFlashView();
        m_context.views.refreshEepromView();
        m_context.choices.resetToDefaults();
        m_context.reporter.setStatusText(StatusPanel::Messages, tr("バッファーをクリアしました。"));
        return CommandResult::Done;
    });
}

CommandOutcome DeviceCommands::readLockFuse()
{
    return exclusive(false, [this]() -> OperationResult {
        const CommandResult detected = detect();
        if (detected != CommandResult::Done)
            return detected;
        return LockFuseOperation(m_context).read();
    });
}

CommandOutcome DeviceCommands::writeLockFuse()
{
    return exclusive(false, [this]() -> OperationResult {
        const CommandResult detected = detect();
        if (detected != CommandResult::Done)
            return detected;
        return LockFuseOperation(m_context).write();
    });
}

CommandOutcome DeviceCommands::identifyChip(QList<int> &devices)
{
    return exclusive(false, [this, &devices]() -> OperationResult {
        if (const CommandResult detected = detect(); detected != CommandResult::Done)
            return detected;
        const ChipIdentity identity = DeviceCheck(m_context).identify();
        devices = identity.devices;
        switch (identity.verdict) {
        case SignatureVerdict::Passed:
            return CommandResult::Done;
        case SignatureVerdict::NoReply:
            return CommandResult::CommunicationFailed;
        case SignatureVerdict::Protected:
        case SignatureVerdict::NoChip:
        case SignatureVerdict::WrongSize:
        case SignatureVerdict::Unlisted:
            break;
        }
        return CommandResult::DeviceRejected;
    });
}

CommandOutcome DeviceCommands::detectOnChosenPort(ComPortSelection &selection)
{
    return exclusive(false, [this, &selection]() -> OperationResult {
        // From now on the window's commands use the port the user just chose.
        m_port = selection.chosen();
        return selection.detectWriterOnPort() ? CommandResult::Done : CommandResult::WriterNotFound;
    });
}

CommandOutcome DeviceCommands::ledOn()
{
    return exclusive(false, [this]() -> OperationResult {
        return m_context.link.ledOn() == Outcome::Good ? CommandResult::Done : CommandResult::CommunicationFailed;
    });
}

CommandOutcome DeviceCommands::ledOff()
{
    return exclusive(false, [this]() -> OperationResult {
        return m_context.link.ledOff() == Outcome::Good ? CommandResult::Done : CommandResult::CommunicationFailed;
    });
}

}
