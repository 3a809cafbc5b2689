// SPDX-License-Identifier: MIT
#include "ops/programoperation.h"

#include "core/programstate.h"
#include "core/reporter.h"
#include "core/views.h"
#include "link/errorflag.h"
#include "link/programmerlink.h"
#include "ops/devicecheck.h"
#include "ops/imagescan.h"
#include "ops/operationcontext.h"
#include "ops/progress.h"
#include "ops/verifyoperation.h"

namespace zentrik {

namespace {

// A single used item at index 0 still writes two.
int countThrough(int lastUsed)
{
    return lastUsed == 0 ? 2 : lastUsed + 1;
}

}

CommandResult ProgramOperation::run(bool chipErased)
{
    ProgramState &state = m_context.state;
    Reporter &reporter = m_context.reporter;

    const int lastWord = lastUsedFlashWord(state, state.flashSizeWords);
    const int lastByte = lastUsedEepromByte(state, state.eepromSizeBytes);
    const bool blank = lastWord < 0 && lastByte < 0;
    // Blank images leave nothing to do but the erase; after a failed one its
    // failure message stays rather than a claim that all is clear.
    if (blank && !chipErased)
        return CommandResult::CommunicationFailed;

    showProgress(reporter, 0, state.flashSizeWords - 1);
    reporter.showMessage(MessageMode::Working, tr("Flash Program Memory Programming !"));
    if (blank) {
        const QString text = tr("Lock bit & プログラム/EEPROMデータ メモリクリアー完了。");
        reporter.showMessage(MessageMode::Message, text);
        reporter.setStatusText(StatusPanel::Messages, text);
        return CommandResult::Done;
    }

    state.flashWordCount = countThrough(lastWord);
    state.eepromByteCount = countThrough(lastByte);
    const CommandResult check = DeviceCheck(m_context).run();
    if (check != CommandResult::Done) {
        reporter.setStatusText(StatusPanel::Messages, tr("プログラミングを中止しました。"));
        return check;
    }

    const bool flashWritten = writeFlash();
    const bool eepromWritten = writeEeprom();
    // A stopped Program has nothing worth comparing.
    if (m_context.stopped())
        return CommandResult::Stopped;
    const CommandResult verified = VerifyOperation(m_context).run(VerifyOperation::Start::AfterProgram);
    return flashWritten && eepromWritten ? verified : CommandResult::CommunicationFailed;
}

bool ProgramOperation::writeFlash()
{
    ProgramState &state = m_context.state;
    ProgrammerLink &link = m_context.link;
    ErrorFlag failed;
    failed.note(link.enterProgrammingMode());
    // The only address of the pass: the writer moves on after every word.
    failed.note(link.selectAddress(0));
    const int last = state.flashWordCount - 1;
    for (int word = 0; word <= last; ++word) {
        showProgress(m_context.reporter, word, last);
        const Outcome outcome =
            failed.note(link.writeProgramWord(state.flashByte(2 * word), state.flashByte(2 * word + 1)));
        // The writer is gone: the remaining words would each wait out a time-out.
        if (outcome == Outcome::TimedOut)
            break;
    }
    failed.note(link.leaveProgrammingMode());
    if (failed.raised()) {
        const QString text = tr("Flashメモリ ライト失敗");
        m_context.reporter.setStatusText(StatusPanel::Messages, text);
        m_context.reporter.showMessage(MessageMode::Message, text);
        return false;
    }
    m_context.views.refreshFlashView();
    m_context.reporter.closeMessage();
    return true;
}

bool ProgramOperation::writeEeprom()
{
    ProgramState &state = m_context.state;
    ProgrammerLink &link = m_context.link;
    ErrorFlag failed;
    m_context.reporter.showMessage(MessageMode::Working, tr("EEPROM Data Memory Programming !"));
    failed.note(link.enterProgrammingMode());
    const int last = state.eepromByteCount - 1;
    for (int address = 0; address <= last; ++address) {
        showProgress(m_context.reporter, address, last);
        const std::uint8_t value = state.eepromByte(address);
        // The erase left 0xFF everywhere.
        if (value == kErasedByte)
            continue;
        if (failed.note(link.selectAddress(address)) == Outcome::TimedOut
            || failed.note(link.writeDataByte(value)) == Outcome::TimedOut)
            break;
    }
    failed.note(link.leaveProgrammingMode());
    if (failed.raised()) {
        m_context.reporter.setStatusText(StatusPanel::Messages, tr("EEPROMメモリ ライト失敗"));
        m_context.reporter.showMessage(MessageMode::Message, tr("EEROMメモリ ライト失敗"));
        return false;
    }
    m_context.views.refreshEepromView();
    m_context.reporter.closeMessage();
    return true;
}

}
