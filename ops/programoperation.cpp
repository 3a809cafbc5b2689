// SPDX-License-Identifier: MIT
#include "ops/programoperation.h"

#include "core/deviceselection.h"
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

const char *const kFlashWriteFailed = QT_TRANSLATE_NOOP("zentrik::ProgramOperation", "Flashメモリ ライト失敗");
const char *const kEepromWriteFailed = QT_TRANSLATE_NOOP("zentrik::ProgramOperation", "EEROMメモリ ライト失敗");

// A single used item at index 0 still writes two.
int countThrough(int lastUsed)
{
    return lastUsed == 0 ? 2 : lastUsed + 1;
}

}

OperationResult ProgramOperation::run(bool chipErased, ProgramMode mode)
{
    ProgramState &state = m_context.state;
    Reporter &reporter = m_context.reporter;

    const MemorySizes sizes = m_context.selection.sizes();
    const int lastWord = lastUsedFlashWord(state, sizes.flashWords);
    const int lastByte = lastUsedEepromByte(state, sizes.eepromBytes);
    const bool blank = lastWord < 0 && lastByte < 0;
    // Blank images leave nothing to do but the erase; after a failed one its
    // failure message stays rather than a claim that all is clear.
    if (blank && !chipErased)
        return CommandResult::CommunicationFailed;

    reporter.beginPhase(OperationPhase::ProgramFlash);
    showProgress(reporter, 0, sizes.flashWords - 1);
    reporter.showMessage(MessageMode::Working, tr("Flash Program Memory Programming !"));
    if (blank) {
        const QString text = tr("Lock bit & プログラム/EEPROMデータ メモリクリアー完了。");
        reporter.showMessage(MessageMode::Message, text);
        reporter.setStatusText(StatusPanel::Messages, text);
        return CommandResult::Done;
    }

    // From here on a stop leaves the erased chip only partly written.
    if (chipErased)
        m_context.stopNote = tr("チップは消去済みで、書込みは途中です。");
    m_flashWords = countThrough(lastWord);
    m_eepromBytes = countThrough(lastByte);
    const OperationResult check = DeviceCheck(m_context).run();
    if (check != CommandResult::Done) {
        reporter.setStatusText(StatusPanel::Messages, tr("プログラミングを中止しました。"));
        return check;
    }

    // A writer gone silent would only fail the phases after in turn.
    const auto writerGone = [this] { return !m_context.link.giveUpReason().isEmpty(); };
    const bool fast = mode == ProgramMode::Fast && chipErased;
    const bool flashWritten = writeFlash(fast);
    if (writerGone())
        return CommandResult::CommunicationFailed;
    const bool eepromWritten = writeEeprom();
    // Both images are on the chip: a stop in the verify takes nothing away.
    if (flashWritten && eepromWritten)
        m_context.stopNote.clear();
    // A stopped Program has nothing worth comparing.
    if (m_context.stopped())
        return CommandResult::Stopped;
    if (writerGone())
        return CommandResult::CommunicationFailed;
    // A verify that passes does not make up for a failed write: its verdict
    // is followed by what failed.
    QStringList writeFailures;
    if (!flashWritten)
        writeFailures << tr(kFlashWriteFailed);
    if (!eepromWritten)
        writeFailures << tr(kEepromWriteFailed);
    return VerifyOperation(m_context).run(fast ? VerifyOperation::Start::AfterFastProgram
                                               : VerifyOperation::Start::AfterProgram,
                                          writeFailures);
}

bool ProgramOperation::writeFlash(bool fast)
{
    ProgramState &state = m_context.state;
    ProgrammerLink &link = m_context.link;
    ErrorFlag failed;
    failed.note(link.enterProgrammingMode());
    // Full: the one span from word 0, a single address for the pass as the
    // writer moves on after every word. Fast: only the used words, the
    // address selected again after each blank stretch the erase left.
    const QList<Span> spans = fast ? usedFlashSpans(state, m_flashWords) : QList<Span>{{0, m_flashWords}};
    const int last = m_flashWords - 1;
    bool writerGone = false;
    for (const Span &span : spans) {
        failed.note(link.selectAddress(span.first));
        for (int word = span.first; word < span.end() && !writerGone; ++word) {
            showProgress(m_context.reporter, word, last);
            // A time-out means the writer is gone: the remaining words would
            // each wait out one more.
            writerGone = failed.note(link.writeProgramWord(state.flashByte(2 * word), state.flashByte(2 * word + 1)))
                         == Outcome::TimedOut;
        }
        if (writerGone)
            break;
    }
    failed.note(link.leaveProgrammingMode());
    if (failed.raised()) {
        const QString text = tr(kFlashWriteFailed);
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
    m_context.reporter.beginPhase(OperationPhase::ProgramEeprom);
    m_context.reporter.showMessage(MessageMode::Working, tr("EEPROM Data Memory Programming !"));
    failed.note(link.enterProgrammingMode());
    const int last = m_eepromBytes - 1;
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
        m_context.reporter.showMessage(MessageMode::Message, tr(kEepromWriteFailed));
        return false;
    }
    m_context.views.refreshEepromView();
    m_context.reporter.closeMessage();
    return true;
}

}
