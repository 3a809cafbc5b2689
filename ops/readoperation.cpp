#include "ops/readoperation.h"

#include "core/programstate.h"
#include "core/reporter.h"
#include "core/views.h"
#include "link/programmerlink.h"
#include "ops/devicecheck.h"
#include "ops/operationcontext.h"
#include "ops/progress.h"

namespace zentrik {

CommandResult ReadOperation::run()
{
    ProgramState &state = m_context.state;
    const CommandResult check = DeviceCheck(m_context).showAndRun(tr("Flash Program Memory Reading !"));
    if (state.errorFlag != 0) {
        m_context.reporter.setStatusText(1, tr("リードを中止しました。"));
        return check;
    }

    // The chip goes into copies first: the images, and so the views and
    // Save, take it over only when all of it was read.
    m_flash = state.flashImage;
    m_eeprom = state.eepromImage;
    const Phase flash = readFlash();
    // A writer silent on "R" ends the whole Read: no "L", no EEPROM phase.
    if (flash == Phase::WriterSilent)
        return CommandResult::CommunicationFailed;
    const Phase eeprom = readEeprom();
    // The EEPROM phase closes the dialog when it succeeds; a Read whose flash
    // phase failed changes no image and must not end looking like a good one.
    if (flash == Phase::Failed && eeprom == Phase::Succeeded)
        reportFlashFailure();
    if (flash != Phase::Succeeded || eeprom != Phase::Succeeded)
        return CommandResult::CommunicationFailed;
    // A stop after the last byte still ends as a stop, with the images as they were.
    if (m_context.stopped())
        return CommandResult::Stopped;
    state.flashImage = m_flash;
    state.eepromImage = m_eeprom;
    m_context.views.refreshFlashView();
    m_context.views.refreshEepromView();
    return CommandResult::Done;
}

ReadOperation::Phase ReadOperation::readFlash()
{
    ProgramState &state = m_context.state;
    ProgrammerLink &link = m_context.link;
    const int last = state.flashSizeWords - 1;
    showProgress(m_context.reporter, 0, last);
    link.enterProgrammingMode(state.errorFlag);
    // The only address of the pass: the writer moves on after every word.
    link.selectAddress(0, state.errorFlag);
    for (int word = 0; word <= last; ++word) {
        showProgress(m_context.reporter, word, last);
        std::uint8_t high = 0;
        if (link.readProgramWord(high, m_lastByte, state.errorFlag) == Outcome::TimedOut)
            return Phase::WriterSilent;
        m_flash[2 * word] = char(high);
        m_flash[2 * word + 1] = char(m_lastByte);
    }
    link.leaveProgrammingMode(state.errorFlag);
    if (state.errorFlag != 0) {
        reportFlashFailure();
        return Phase::Failed;
    }
    m_context.reporter.closeMessage();
    return Phase::Succeeded;
}

void ReadOperation::reportFlashFailure()
{
    const QString text = tr("Flashメモリ リード失敗");
    m_context.reporter.setStatusText(1, text);
    m_context.reporter.showMessage(1, text);
}

ReadOperation::Phase ReadOperation::readEeprom()
{
    ProgramState &state = m_context.state;
    ProgrammerLink &link = m_context.link;
    m_context.reporter.showMessage(0, tr("EEPROM Data Memory Reading !"));
    state.errorFlag = 0;
    link.enterProgrammingMode(state.errorFlag);
    const int last = state.eepromSizeBytes - 1;
    for (int address = 0; address <= last; ++address) {
        showProgress(m_context.reporter, address, last);
        Outcome outcome = link.selectAddress(address, state.errorFlag);
        if (outcome != Outcome::TimedOut)
            outcome = link.readDataByte(m_lastByte, state.errorFlag);
        m_eeprom[address] = char(m_lastByte);
        if (outcome == Outcome::TimedOut)
            break;
    }
    link.leaveProgrammingMode(state.errorFlag);
    if (state.errorFlag != 0) {
        m_context.reporter.setStatusText(1, tr("EEPROMメモリ リード失敗"));
        m_context.reporter.showMessage(1, tr("EEROMメモリ リード失敗"));
        return Phase::Failed;
    }
    m_context.reporter.closeMessage();
    return Phase::Succeeded;
}

}
