// SPDX-License-Identifier: MIT
#include "ops/lockfuseoperation.h"

#include "core/devicecatalogue.h"
#include "core/deviceselection.h"
#include "core/programstate.h"
#include "core/reporter.h"
#include "link/errorflag.h"
#include "link/interruptibleport.h"
#include "link/programmerlink.h"
#include "ops/devicecheck.h"
#include "ops/lockfuselayout.h"
#include "ops/operationcontext.h"

namespace zentrik {

namespace {

// One command between "P" and "L"; unlike the device check, no pause after
// entering. The command's own outcome is passed on.
template<typename Command>
Outcome inProgrammingMode(ProgrammerLink &link, ErrorFlag &failed, Command command)
{
    failed.note(link.enterProgrammingMode());
    const Outcome outcome = failed.note(command());
    failed.note(link.leaveProgrammingMode());
    return outcome;
}

// The device the list shows selected; none while it selects nothing.
const DeviceEntry *listedDevice(const DeviceSelection &selection)
{
    return selection.currentIndex() < 0 ? nullptr : selection.device();
}

}

CommandResult LockFuseOperation::read()
{
    ProgramState &state = m_context.state;
    ProgrammerLink &link = m_context.link;
    DeviceCheck deviceCheck(m_context);
    const OperationResult check = deviceCheck.showAndRun(tr("Lock/Fuse bit リード中..."));
    if (check != CommandResult::Done) {
        // Replaces whatever the check showed, whatever its cause.
        m_context.reporter.showMessage(MessageMode::Message, tr("設定デバイスと、ソケット上のデバイスがミスマッチです。")
                                                                 + deviceCheck.deviceInSocketNote());
        return check.result;
    }
    const DeviceEntry *device = listedDevice(m_context.selection);
    if (!device)
        return CommandResult::DeviceRejected;

    // A byte that did not come holds nothing of this chip: its lists keep
    // what they showed, or the next WRITE would send a made-up lock.
    ErrorFlag failed;
    const auto readByte = [&](std::uint8_t &byte, auto command) {
        return inProgrammingMode(link, failed, [&] { return (link.*command)(byte); }) == Outcome::Good;
    };
    if (const FuseLayout *layout = fuseLayoutFor(device->fuseGroup)) {
        if (layout->separateLockRead) {
            const bool fuseRead = readByte(state.fuseByte, &ProgrammerLink::readFuseBits);
            const bool lockRead = readByte(state.lockByte, &ProgrammerLink::readLockFuseBits);
            if (fuseRead)
                applyFuseByte(*layout, state.fuseByte, m_context.choices);
            if (lockRead)
                applyLockByte(*layout, state.lockByte, m_context.choices);
        } else if (std::uint8_t lockFuse = 0; readByte(lockFuse, &ProgrammerLink::readLockFuseBits)) {
            applyFuseByte(*layout, lockFuse, m_context.choices);
            applyLockByte(*layout, lockFuse, m_context.choices);
        }
    }

    return finish(failed, tr("Lock/Fuse bit リードが完了しました。"), tr("Lock/Fuse bit リードに失敗しました。"));
}

OperationResult LockFuseOperation::write()
{
    ProgramState &state = m_context.state;
    ProgrammerLink &link = m_context.link;
    const OperationResult check = DeviceCheck(m_context).showAndRun(tr("Lock/Fuse bit ライト中...."));
    if (check != CommandResult::Done)
        return check;
    const DeviceEntry *device = listedDevice(m_context.selection);
    if (!device)
        return CommandResult::DeviceRejected;

    m_context.reporter.beginPhase(OperationPhase::Fuses);
    ErrorFlag failed;
    bool fusesWritten = false;
    if (const FuseLayout *layout = fuseLayoutFor(device->fuseGroup)) {
        state.fuseByte = composeFuseByte(*layout, m_context.choices, state.fuseByte);
        fusesWritten =
            inProgrammingMode(link, failed, [&] { return link.writeFuseBits(state.fuseByte); }) == Outcome::Good;
        if (fusesWritten)
            m_context.stopNote = fusesWrittenNote() + QStringLiteral("\r\n") + lockNotWritten();
    }
    // The lock bits always go after the fuses: a locked chip takes no
    // more writes. After a failed fuse write they stay unwritten, or the
    // lock would hide the fuses' failure and only an erase could mend them.
    if (failed.raised()) {
        m_context.reporter.showMessage(MessageMode::Message, tr("Lock/Fuse bit ライトに失敗しました。")
                                                                 + QStringLiteral("\r\n") + lockNotWritten());
        return CommandResult::CommunicationFailed;
    }
    state.lockByte = composeLockByte(m_context.choices, state.lockByte);
    failed.note(link.enterProgrammingMode());
    const Outcome lock = failed.note(link.writeLockBits(state.lockByte));
    {
        // Lock bits that went out cannot be taken back: a stop pressed
        // meanwhile still lets the writer leave programming mode, and the
        // write tells its own outcome.
        const InterruptiblePort::Hold hold(lock == Outcome::Good ? m_context.stoppablePort : nullptr);
        failed.note(link.leaveProgrammingMode());
    }
    if (lock == Outcome::Good)
        m_context.stopNote.clear();
    // A lock write that failed after good fuses leaves them on the chip.
    QString failedText = tr("Lock/Fuse bit ライトに失敗しました。");
    if (fusesWritten && lock != Outcome::Good)
        failedText += QStringLiteral("\r\n") + fusesWrittenNote();

    return finish(failed, tr("Lock/Fuse bit ライトが完了しました。"), failedText);
}

QString LockFuseOperation::fusesWrittenNote()
{
    return tr("ヒューズビットは書き込みました。");
}

QString LockFuseOperation::lockNotWritten()
{
    return tr("ロックビットは書き込んでいません。");
}

CommandResult LockFuseOperation::finish(const ErrorFlag &failed, const QString &doneText, const QString &failedText)
{
    const bool done = !failed.raised();
    m_context.reporter.showMessage(MessageMode::Message, done ? doneText : failedText);
    return done ? CommandResult::Done : CommandResult::CommunicationFailed;
}

}
