#include "ops/lockfuseoperation.h"

#include "core/devicecatalogue.h"
#include "core/deviceselection.h"
#include "core/programstate.h"
#include "core/reporter.h"
#include "link/programmerlink.h"
#include "ops/devicecheck.h"
#include "ops/lockfuselayout.h"
#include "ops/operationcontext.h"

namespace zentrik {

namespace {

// One command between "P" and "L"; unlike the device check, no pause after entering.
template<typename Command>
void inProgrammingMode(ProgrammerLink &link, std::int16_t &failure, Command command)
{
    link.enterProgrammingMode(failure);
    command();
    link.leaveProgrammingMode(failure);
}

}

CommandResult LockFuseOperation::read()
{
    ProgramState &state = m_context.state;
    ProgrammerLink &link = m_context.link;
    DeviceCheck deviceCheck(m_context);
    const CommandResult check = deviceCheck.showAndRun(tr("Lock/Fuse bit リード中..."));
    if (state.errorFlag != 0) {
        // Replaces whatever the check showed, whatever its cause.
        m_context.reporter.showMessage(1, tr("設定デバイスと、ソケット上のデバイスがミスマッチです。")
                                              + deviceCheck.deviceInSocketNote());
        return check;
    }
    state.errorFlag = 0;
    const QString deviceName = m_context.selection.currentText();
    if (deviceName.isEmpty())
        return CommandResult::DeviceRejected;

    // A byte that did not come holds nothing of this chip: its lists keep
    // what they showed, or the next WRITE would send a made-up lock.
    const auto readByte = [&](std::uint8_t &byte, auto command) {
        bool read = false;
        inProgrammingMode(link, state.errorFlag, [&] { read = (link.*command)(byte, state.errorFlag) == Outcome::Good; });
        return read;
    };
    const DeviceEntry *device = DeviceCatalogue::findByName(deviceName);
    if (const FuseLayout *layout = device ? fuseLayoutFor(device->fuseGroup) : nullptr) {
        if (layout->separateLockRead) {
            const bool fuseRead = readByte(state.fuseByte, &ProgrammerLink::readFuseBits);
            const bool lockRead = readByte(state.lockByte, &ProgrammerLink::readLockFuseBits);
            if (fuseRead)
                applyFuseByte(*layout, state.fuseByte, m_context.choices);
            if (lockRead)
                applyLockByte(*layout, state.lockByte, m_context.choices);
        } else if (readByte(state.lockFuseByte, &ProgrammerLink::readLockFuseBits)) {
            applyFuseByte(*layout, state.lockFuseByte, m_context.choices);
            applyLockByte(*layout, state.lockFuseByte, m_context.choices);
        }
    }

    return finish(tr("Lock/Fuse bit リードが完了しました。"), tr("Lock/Fuse bit リードに失敗しました。"));
}

CommandResult LockFuseOperation::write()
{
    ProgramState &state = m_context.state;
    ProgrammerLink &link = m_context.link;
    const CommandResult check = DeviceCheck(m_context).showAndRun(tr("Lock/Fuse bit ライト中...."));
    if (state.errorFlag != 0)
        return check;
    const QString deviceName = m_context.selection.currentText();
    if (deviceName.isEmpty())
        return CommandResult::DeviceRejected;

    if (const DeviceEntry *device = DeviceCatalogue::findByName(deviceName)) {
        if (const FuseLayout *layout = fuseLayoutFor(device->fuseGroup)) {
            state.fuseByte = composeFuseByte(*layout, m_context.choices, state.fuseByte);
            inProgrammingMode(link, state.errorFlag, [&] { link.writeFuseBits(state.fuseByte, state.errorFlag); });
        }
        // The lock bits always go after the fuses: a locked chip takes no more writes.
        state.lockByte = composeLockByte(m_context.choices, state.lockByte);
        inProgrammingMode(link, state.errorFlag, [&] { link.writeLockBits(state.lockByte, state.errorFlag); });
    }

    return finish(tr("Lock/Fuse bit ライトが完了しました。"), tr("Lock/Fuse bit ライトに失敗しました。"));
}

CommandResult LockFuseOperation::finish(const QString &doneText, const QString &failedText)
{
    const bool done = m_context.state.errorFlag == 0;
    m_context.reporter.showMessage(1, done ? doneText : failedText);
    return done ? CommandResult::Done : CommandResult::CommunicationFailed;
}

}
