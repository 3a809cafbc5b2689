// SPDX-License-Identifier: MIT
#include "ops/verifyoperation.h"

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

namespace zentrik {

namespace {

const char *const kFlashVerifyFailed = QT_TRANSLATE_NOOP("zentrik::VerifyOperation", "Flash メモリ ベリファイ失敗");

}

CommandResult VerifyOperation::run(Start start, const QStringList &earlierFailures)
{
    ProgramState &state = m_context.state;
    Reporter &reporter = m_context.reporter;
    m_flashFailed = m_flashNotCompared = m_flashMismatch = m_eepromMismatch = false;

    showProgress(reporter, 0, state.flashSizeWords - 1);
    reporter.showMessage(MessageMode::Working, tr("Flash Program Memory Verifying !"));

    const bool standalone = start == Start::Standalone;
    if (standalone) {
        const CommandResult check = DeviceCheck(m_context).run();
        if (check != CommandResult::Done) {
            reporter.setStatusText(StatusPanel::Messages, tr("ベリファイを中止しました。"));
            return check;
        }
        state.flashWordCount = state.flashSizeWords;
    } else {
        // A blank image still compares word 0.
        state.flashWordCount = std::max(lastUsedFlashWord(state, state.flashSizeWords), 0) + 1;
    }

    m_failed.clear();
    m_failed.note(m_context.link.enterProgrammingMode());
    m_failed.note(m_context.link.selectAddress(0));

    VerifyDifferences differences;
    differences.flash = compareFlash();

    reporter.showMessage(MessageMode::Working, tr("EEPROM Data Memory Verifying !"));
    m_failed.clear();
    m_failed.note(m_context.link.enterProgrammingMode());
    differences.eeprom = compareEeprom(standalone);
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

QList<FlashDifference> VerifyOperation::compareFlash()
{
    ProgramState &state = m_context.state;
    QList<FlashDifference> differences;
    const int last = state.flashWordCount - 1;
    std::uint8_t high = 0;
    std::uint8_t low = 0;
    for (int word = 0; word <= last; ++word) {
        showProgress(m_context.reporter, word, last);
        // A word that could not be read is compared as the last one read.
        const Outcome outcome = m_failed.note(m_context.link.readProgramWord(high, low));
        // The writer is gone; the words left unread are not verified, and
        // none of them is a difference.
        if (outcome == Outcome::TimedOut) {
            m_flashNotCompared = true;
            break;
        }
        const std::uint8_t originalHigh = state.flashByte(2 * word);
        const std::uint8_t originalLow = state.flashByte(2 * word + 1);
        if (high != originalHigh || low != originalLow) {
            differences << FlashDifference{word, std::uint16_t(originalHigh << 8 | originalLow),
                                           std::uint16_t(high << 8 | low)};
            m_flashMismatch = true;
        }
    }
    m_failed.note(m_context.link.leaveProgrammingMode());
    if (m_failed.raised()) {
        m_flashFailed = true;
        const QString text = tr(kFlashVerifyFailed);
        m_context.reporter.setStatusText(StatusPanel::Messages, text);
        m_context.reporter.showMessage(MessageMode::Message, text);
    }
    return differences;
}

QList<EepromDifference> VerifyOperation::compareEeprom(bool standalone)
{
    ProgramState &state = m_context.state;
    QList<EepromDifference> differences;
    state.eepromByteCount = standalone ? state.eepromSizeBytes
                                       : std::max(lastUsedEepromByte(state, state.eepromSizeBytes), 0) + 1;
    const int last = state.eepromByteCount - 1;
    std::uint8_t value = 0;
    for (int address = 0; address <= last; ++address) {
        showProgress(m_context.reporter, address, last);
        Outcome outcome = m_failed.note(m_context.link.selectAddress(address));
        if (outcome != Outcome::TimedOut)
            outcome = m_failed.note(m_context.link.readDataByte(value));
        // An unread byte is no difference; the phase has failed.
        if (outcome == Outcome::TimedOut)
            break;
        const std::uint8_t original = state.eepromByte(address);
        if (value != original) {
            differences << EepromDifference{address, original, value};
            m_eepromMismatch = true;
        }
    }
    return differences;
}

CommandResult VerifyOperation::announceVerdict(const VerifyDifferences &differences,
                                               const QStringList &earlierFailures)
{
    Reporter &reporter = m_context.reporter;
    // Panel 1 takes the verdict; the dialog's last line names what failed,
    // so a failed run never ends on a line that reads as success.
    QStringList failures = earlierFailures;
    if (m_flashNotCompared)
        failures.prepend(tr("Flash メモリは最後まで比較できませんでした。"));
    else if (m_flashFailed)
        failures.prepend(tr(kFlashVerifyFailed));
    const auto announce = [&reporter, &failures](const QString &text) {
        reporter.setStatusText(StatusPanel::Messages, text);
        reporter.showMessage(MessageMode::Message, (QStringList{text} + failures).join(QStringLiteral("\r\n")));
    };
    const bool failedBefore = m_flashFailed || !earlierFailures.isEmpty();

    // A flash never read to its end has no verdict to give.
    if (m_failed.raised() || m_flashNotCompared) {
        announce(tr("ベリファイ　通信エラー"));
        return CommandResult::CommunicationFailed;
    }
    if (!m_flashMismatch && !m_eepromMismatch) {
        announce(tr("ベリファイ　FLASH : OK / EEPROM : OK"));
        return failedBefore ? CommandResult::CommunicationFailed : CommandResult::Done;
    }

    m_context.views.showVerifyReport(differences);
    if (m_flashMismatch && m_eepromMismatch)
        announce(tr("ベリファイ　FLASH : NG / EEPROM : NG"));
    else if (m_flashMismatch)
        announce(tr("ベリファイ　FLASH : NG / EEPROM : OK"));
    else
        announce(tr("ベリファイ　FLASH : OK / EEPROM : NG"));
    return failedBefore ? CommandResult::CommunicationFailed : CommandResult::VerifyMismatch;
}

}
