// SPDX-License-Identifier: MIT
#include "ops/verifyoperation.h"

#include "core/deviceselection.h"
#include "core/programstate.h"
#include "core/reporter.h"
#include "core/views.h"
#include "link/programmerlink.h"
#include "ops/devicecheck.h"
#include "ops/imagescan.h"
#include "ops/operationcontext.h"
#include "ops/progress.h"
#include "ops/verifyreport.h"

#include <QFile>

#include <algorithm>
#include <functional>

namespace zentrik {

namespace {

const char *const kFlashVerifyFailed = QT_TRANSLATE_NOOP("zentrik::VerifyOperation", "Flash メモリ ベリファイ失敗");

int itemsIn(const QList<Span> &spans)
{
    int items = 0;
    for (const Span &span : spans)
        items += span.count;
    return items;
}

// Standalone: the whole memory. After Program: up to the last used item (a
// blank image still compares item 0). After a fast Program: what was
// written, and samples of what the erase was trusted with.
QList<Span> spansToCompare(VerifyOperation::Start start, int size, int lastUsed, const std::function<QList<Span>()> &used)
{
    switch (start) {
    case VerifyOperation::Start::Standalone:
        return {{0, size}};
    case VerifyOperation::Start::AfterProgram:
        break;
    case VerifyOperation::Start::AfterFastProgram:
        return fastVerifySpans(used(), size);
    }
    return {{0, std::max(lastUsed, 0) + 1}};
}

}

OperationResult VerifyOperation::run(Start start, const QStringList &earlierFailures)
{
    ProgramState &state = m_context.state;
    Reporter &reporter = m_context.reporter;
    const MemorySizes sizes = m_context.selection.sizes();
    m_flashFailed = false;

    reporter.beginPhase(OperationPhase::VerifyFlash);
    showProgress(reporter, 0, sizes.flashWords - 1);
    reporter.showMessage(MessageMode::Working, tr("Flash Program Memory Verifying !"));

    if (start == Start::Standalone) {
        const OperationResult check = DeviceCheck(m_context).run();
        if (check != CommandResult::Done) {
            reporter.setStatusText(StatusPanel::Messages, tr("ベリファイを中止しました。"));
            return check;
        }
    }
    const QList<Span> flashSpans = spansToCompare(start, sizes.flashWords, lastUsedFlashWord(state, sizes.flashWords),
                                                  [&] { return usedFlashSpans(state, sizes.flashWords); });

    m_failed.clear();
    m_failed.note(m_context.link.enterProgrammingMode());

    VerifyDifferences differences;
    compareFlash(flashSpans, differences);

    reporter.beginPhase(OperationPhase::VerifyEeprom);
    reporter.showMessage(MessageMode::Working, tr("EEPROM Data Memory Verifying !"));
    m_failed.clear();
    m_failed.note(m_context.link.enterProgrammingMode());
    const QList<Span> eepromSpans = spansToCompare(start, sizes.eepromBytes, lastUsedEepromByte(state, sizes.eepromBytes),
                                                   [&] { return usedEepromSpans(state, sizes.eepromBytes); });
    compareEeprom(eepromSpans, differences);
    // A report of the words the stop left unread would only mislead; a
    // window still showing an earlier run's differences would contradict
    // the verdict, so after a stop it shows no report at all.
    const bool stopped = m_context.stopped();
    if (stopped) {
        QFile::remove(state.verifyReportPath());
        m_context.views.refreshVerifyReport(std::nullopt);
    } else {
        VerifyReport::write(state.verifyReportPath(), differences);
        m_context.views.refreshVerifyReport(differences);
    }
    m_failed.note(m_context.link.leaveProgrammingMode());
    return stopped ? CommandResult::Stopped : announceVerdict(differences, earlierFailures);
}

void VerifyOperation::compareFlash(const QList<Span> &spans, VerifyDifferences &differences)
{
    const ProgramState &state = m_context.state;
    const int last = itemsIn(spans) - 1;
    int compared = 0;
    std::uint8_t high = 0;
    std::uint8_t low = 0;
    bool writerGone = false;
    for (const Span &span : spans) {
        // Once per span: the writer moves on after every word read.
        m_failed.note(m_context.link.selectAddress(span.first));
        for (int word = span.first; word < span.end() && !writerGone; ++word) {
            showProgress(m_context.reporter, compared++, last);
            const Outcome outcome = m_failed.note(m_context.link.readProgramWord(high, low));
            // The writer is gone; the words left unread are not verified, and
            // none of them is a difference.
            writerGone = outcome == Outcome::TimedOut;
            if (writerGone) {
                differences.flashStoppedAt = word;
                break;
            }
            const std::uint8_t originalHigh = state.flashByte(2 * word);
            const std::uint8_t originalLow = state.flashByte(2 * word + 1);
            if (high != originalHigh || low != originalLow) {
                differences.flash << FlashDifference{word, std::uint16_t(originalHigh << 8 | originalLow),
                                                     std::uint16_t(high << 8 | low)};
            }
        }
        if (writerGone)
            break;
    }
    m_failed.note(m_context.link.leaveProgrammingMode());
    if (m_failed.raised()) {
        m_flashFailed = true;
        const QString text = tr(kFlashVerifyFailed);
        m_context.reporter.setStatusText(StatusPanel::Messages, text);
        m_context.reporter.showMessage(MessageMode::Message, text);
    }
}

void VerifyOperation::compareEeprom(const QList<Span> &spans, VerifyDifferences &differences)
{
    const ProgramState &state = m_context.state;
    const int last = itemsIn(spans) - 1;
    int compared = 0;
    std::uint8_t value = 0;
    for (const Span &span : spans) {
        for (int address = span.first; address < span.end(); ++address) {
            showProgress(m_context.reporter, compared++, last);
            Outcome outcome = m_failed.note(m_context.link.selectAddress(address));
            if (outcome != Outcome::TimedOut)
                outcome = m_failed.note(m_context.link.readDataByte(value));
            // An unread byte is no difference; the phase has failed.
            if (outcome == Outcome::TimedOut) {
                differences.eepromStoppedAt = address;
                return;
            }
            const std::uint8_t original = state.eepromByte(address);
            if (value != original)
                differences.eeprom << EepromDifference{address, original, value};
        }
    }
}

CommandResult VerifyOperation::announceVerdict(const VerifyDifferences &differences, const QStringList &earlierFailures)
{
    Reporter &reporter = m_context.reporter;
    // Panel 1 takes the verdict; the dialog's last line names what failed,
    // so a failed run never ends on a line that reads as success.
    QStringList failures = earlierFailures;
    if (!differences.flashComplete())
        failures.prepend(tr("Flash メモリは最後まで比較できませんでした。"));
    else if (m_flashFailed)
        failures.prepend(tr(kFlashVerifyFailed));
    const auto announce = [&reporter, &failures](const QString &text) {
        reporter.setStatusText(StatusPanel::Messages, text);
        reporter.showMessage(MessageMode::Message, (QStringList{text} + failures).join(QStringLiteral("\r\n")));
    };
    const bool failedBefore = m_flashFailed || !earlierFailures.isEmpty();

    // A memory never read to its end has no verdict to give.
    if (m_failed.raised() || !differences.flashComplete() || !differences.eepromComplete()) {
        announce(tr("ベリファイ　通信エラー"));
        return CommandResult::CommunicationFailed;
    }
    if (!differences.flashDiffers() && !differences.eepromDiffers()) {
        announce(tr("ベリファイ　FLASH : OK / EEPROM : OK"));
        return failedBefore ? CommandResult::CommunicationFailed : CommandResult::Done;
    }

    m_context.views.showVerifyReport(differences);
    if (differences.flashDiffers() && differences.eepromDiffers())
        announce(tr("ベリファイ　FLASH : NG / EEPROM : NG"));
    else if (differences.flashDiffers())
        announce(tr("ベリファイ　FLASH : NG / EEPROM : OK"));
    else
        announce(tr("ベリファイ　FLASH : OK / EEPROM : NG"));
    return failedBefore ? CommandResult::CommunicationFailed : CommandResult::VerifyMismatch;
}

}
