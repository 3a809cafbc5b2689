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

CommandResult VerifyOperation::run(Start start)
{
    ProgramState &state = m_context.state;
    Reporter &reporter = m_context.reporter;
    m_flashFailed = m_flashMismatch = m_eepromMismatch = false;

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
    return stopped ? CommandResult::Stopped : announceVerdict(differences);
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
        const std::uint8_t originalHigh = state.flashByte(2 * word);
        const std::uint8_t originalLow = state.flashByte(2 * word + 1);
        if (high != originalHigh || low != originalLow) {
            differences << FlashDifference{word, std::uint16_t(originalHigh << 8 | originalLow),
                                           std::uint16_t(high << 8 | low)};
            m_flashMismatch = true;
        }
        // The writer is gone; the words left unread are not verified.
        if (outcome == Outcome::TimedOut) {
            m_flashMismatch = true;
            break;
        }
    }
    m_failed.note(m_context.link.leaveProgrammingMode());
    if (m_failed.raised()) {
        m_flashFailed = true;
        const QString text = tr("Flash メモリ ベリファイ失敗");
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
        const std::uint8_t original = state.eepromByte(address);
        if (value != original) {
            differences << EepromDifference{address, original, value};
            m_eepromMismatch = true;
        }
        if (outcome == Outcome::TimedOut)
            break;
    }
    return differences;
}

CommandResult VerifyOperation::announceVerdict(const VerifyDifferences &differences)
{
    Reporter &reporter = m_context.reporter;
    const auto announce = [&reporter](const QString &text) {
        reporter.setStatusText(StatusPanel::Messages, text);
        reporter.showMessage(MessageMode::Message, text);
    };

    if (m_failed.raised()) {
        announce(tr("ベリファイ　通信エラー"));
        return CommandResult::CommunicationFailed;
    }
    if (!m_flashMismatch && !m_eepromMismatch) {
        announce(tr("ベリファイ　FLASH : OK / EEPROM : OK"));
        return m_flashFailed ? CommandResult::CommunicationFailed : CommandResult::Done;
    }

    m_context.views.showVerifyReport(differences);
    if (m_flashMismatch && m_eepromMismatch)
        announce(tr("ベリファイ　FLASH : NG / EEPROM : NG"));
    else if (m_flashMismatch)
        announce(tr("ベリファイ　FLASH : NG / EEPROM : OK"));
    else
        announce(tr("ベリファイ　FLASH : OK / EEPROM : NG"));
    return m_flashFailed ? CommandResult::CommunicationFailed : CommandResult::VerifyMismatch;
}

}
