// SPDX-License-Identifier: MIT
#include "ops/readoperation.h"

#include "core/deviceselection.h"
#include "core/programstate.h"
#include "core/reporter.h"
#include "core/views.h"
#include "link/errorflag.h"
#include "link/programmerlink.h"
#include "ops/devicecheck.h"
#include "ops/operationcontext.h"
#include "ops/progress.h"

namespace zentrik {

OperationResult ReadOperation::run()
{
    ProgramState &state = m_context.state;
    const OperationResult check = DeviceCheck(m_context).showAndRun(tr("Flash Program Memory Reading !"));
    if (check != CommandResult::Done) {
        m_context.reporter.setStatusText(StatusPanel::Messages, tr("リードを中止しました。"));
        return check;
    }

    // The chip goes into copies first: the images, and so the views and
    // Save, take it over only when all of it was read.
    m_flash = state.flashImage;
    m_eeprom = state.eepromImage;
    const Phase flash = readFlash();
    // A writer silent on "R" ends the whole Read: no "L", no EEPROM phase.
    if (flash == Phase::WriterSilent)
        return {CommandResult::CommunicationFailed, m_silence};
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
    ProgrammerLink &link = m_context.link;
    const int last = m_context.selection.sizes().flashWords - 1;
    m_context.reporter.beginPhase(OperationPhase::ReadFlash);
    showProgress(m_context.reporter, 0, last);
    ErrorFlag failed;
    failed.note(link.enterProgrammingMode());
    // The only address of the pass: the writer moves on after every word.
    failed.note(link.selectAddress(0));
    for (int word = 0; word <= last; ++word) {
        showProgress(m_context.reporter, word, last);
        std::uint8_t high = 0;
        if (const LinkOutcome read = link.readProgramWord(high, m_lastByte); read == Outcome::TimedOut) {
            m_silence = read.failure;
            return Phase::WriterSilent;
        }
        m_flash[2 * word] = char(high);
        m_flash[2 * word + 1] = char(m_lastByte);
    }
    failed.note(link.leaveProgrammingMode());
    if (failed.raised()) {
        reportFlashFailure();
        return Phase::Failed;
    }
    m_context.reporter.closeMessage();
    return Phase::Succeeded;
}

void ReadOperation::reportFlashFailure()
{
    const QString text = tr("Flashメモリ リード失敗");
    m_context.reporter.setStatusText(StatusPanel::Messages, text);
    m_context.reporter.showMessage(MessageMode::Message, text);
}

ReadOperation::Phase ReadOperation::readEeprom()
{
    ProgrammerLink &link = m_context.link;
    m_context.reporter.beginPhase(OperationPhase::ReadEeprom);
    m_context.reporter.showMessage(MessageMode::Working, tr("EEPROM Data Memory Reading !"));
    ErrorFlag failed;
    failed.note(link.enterProgrammingMode());
    const int last = m_context.selection.sizes().eepromBytes - 1;
    for (int address = 0; address <= last; ++address) {
        showProgress(m_context.reporter, address, last);
        Outcome outcome = failed.note(link.selectAddress(address));
        if (outcome != Outcome::TimedOut)
            outcome = failed.note(link.readDataByte(m_lastByte));
        m_eeprom[address] = char(m_lastByte);
        if (outcome == Outcome::TimedOut)
            break;
    }
    failed.note(link.leaveProgrammingMode());
    if (failed.raised()) {
        m_context.reporter.setStatusText(StatusPanel::Messages, tr("EEPROMメモリ リード失敗"));
        m_context.reporter.showMessage(MessageMode::Message, tr("EEROMメモリ リード失敗"));
        return Phase::Failed;
    }
    m_context.reporter.closeMessage();
    return Phase::Succeeded;
}

}
