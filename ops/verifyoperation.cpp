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
    reporter.showMessage(0, tr("Flash Program Memory Verifying !"));
    state.errorFlag = 0;

    const bool standalone = start == Start::Standalone;
    if (standalone) {
        const CommandResult check = DeviceCheck(m_context).run();
        if (state.errorFlag != 0) {
            reporter.setStatusText(1, tr("ベリファイを中止しました。"));
            return check;
        }
        state.flashWordCount = state.flashSizeWords;
    } else {
        // A blank image still compares word 0.
        state.flashWordCount = std::max(lastUsedFlashWord(state, state.flashSizeWords), 0) + 1;
    }

    state.errorFlag = 0;
    m_context.link.enterProgrammingMode(state.errorFlag);
    m_context.link.selectAddress(0, state.errorFlag);

    VerifyDifferences differences;
    differences.flash = compareFlash();

    reporter.showMessage(0, tr("EEPROM Data Memory Verifying !"));
    state.errorFlag = 0;
    m_context.link.enterProgrammingMode(state.errorFlag);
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
    m_context.link.leaveProgrammingMode(state.errorFlag);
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
        const Outcome outcome = m_context.link.readProgramWord(high, low, state.errorFlag);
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
    m_context.link.leaveProgrammingMode(state.errorFlag);
    if (state.errorFlag != 0) {
        m_flashFailed = true;
        const QString text = tr("Flash メモリ ベリファイ失敗");
        m_context.reporter.setStatusText(1, text);
        m_context.reporter.showMessage(1, text);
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
        Outcome outcome = m_context.link.selectAddress(address, state.errorFlag);
        if (outcome != Outcome::TimedOut)
            outcome = m_context.link.readDataByte(value, state.errorFlag);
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
        reporter.setStatusText(1, text);
        reporter.showMessage(1, text);
    };

    if (m_context.state.errorFlag != 0) {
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
