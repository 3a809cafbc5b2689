// SPDX-License-Identifier: MIT
#include "ops/devicecheck.h"

#include "core/devicecatalogue.h"
#include "core/deviceselection.h"
#include "core/hexdigits.h"
#include "core/lockfusechoices.h"
#include "core/reporter.h"
#include "link/errorflag.h"
#include "link/programmerlink.h"
#include "ops/operationcontext.h"

#include <optional>

namespace zentrik {

namespace {

// Decides whether the chip in the socket may be worked on, by reading its three-byte signature and
// comparing it with the selected device. readSignature() fills the shared signature fields,
// judgeSignature() turns them into a verdict and tellWhy() shows the reason. run() does this
// between entering and leaving programming mode. guardErase() and identify() do not switch the
// mode themselves; the first also lets locked chips through and unlisted ones on confirmation, the
// second needs no selected device.
constexpr int kSignatureAttempts = 5;
constexpr double kSettleSeconds = 1.0;
constexpr int kUnprotectedLockIndex = 2;

}

// The middle byte is judged before the sizes, so a locked chip or an empty socket is never
// reported as a wrong device. A middle byte of 0x01 gives Protected whatever the sizes are; 0x10
// with 4096 words selected and 2048 from the signature gives WrongSize.
SignatureVerdict judgeSignature(std::uint8_t middle, std::int32_t selectedFlashWords, std::int16_t signatureWords)
{
    // A locked chip answers its signature as 00, 01 or 02.
    if (middle <= 0x02)
        return SignatureVerdict::Protected;
    if (middle == 0xFF)
        return SignatureVerdict::NoChip;
    if (selectedFlashWords != signatureWords)
        return SignatureVerdict::WrongSize;
    return SignatureVerdict::Passed;
}

LinkOutcome DeviceCheck::readSignature()
{
    m_context.reporter.setStatusText(StatusPanel::Signature, QStringLiteral("--:--:--"));
    // Cleared first, so that a failed or unlisted read does not leave the previous chip's size to
    // be compared.
    m_signatureWords = kUnknownSignatureWords;

    m_signatureKnown = false;
    // Repeats only while the catalogue does not know the middle byte; a link failure ends it at
    // once. After five unknown answers the last signature stands and the outcome is still Good, so
    // callers have to judge the signature themselves.
    for (int attempt = 0; attempt < kSignatureAttempts; ++attempt) {
        QByteArray reply;
        if (const LinkOutcome read = m_context.link.readSignature(reply); !read.good())
            return read;
        // The reply holds the bytes in reverse: 07 93 1E is stored and shown as 1E:93:07.
        m_signature = {static_cast<std::uint8_t>(reply.at(2)), static_cast<std::uint8_t>(reply.at(1)),
                       static_cast<std::uint8_t>(reply.at(0))};
        m_context.reporter.setStatusText(StatusPanel::Signature, signatureText());
        const std::optional<std::int16_t> words = DeviceCatalogue::flashWordsOfSignature(m_signature[1]);
        m_signatureKnown = words.has_value();
        if (words) {
            m_signatureWords = *words;
            break;
        }
    }
    return {Outcome::Good, {}};
}

SignatureVerdict DeviceCheck::checkSignature(ErrorFlag &failed)
{
    // Stands if the read fails; the caller then finds the reason in `failed`, and no message is
    // shown here.
    m_verdict = SignatureVerdict::NoReply;
    if (failed.note(readSignature()) != Outcome::Good)
        return m_verdict;
    m_verdict = judgeSignature(m_signature[1], m_context.selection.sizes().flashWords, m_signatureWords);
    tellWhy(m_verdict);
    return m_verdict;
}

QString DeviceCheck::signatureText() const
{
    return twoDigitHex(m_signature[0]) + QLatin1Char(':') + twoDigitHex(m_signature[1]) + QLatin1Char(':')
           + twoDigitHex(m_signature[2]);
}

QString DeviceCheck::deviceInSocketNote() const
{
    // Looks at the stored verdict, so m_verdict has to be set before tellWhy() builds the
    // WrongSize message.
    if (m_verdict != SignatureVerdict::WrongSize)
        return {};
    const QString inSocket = DeviceCatalogue::listTextsOf(DeviceCatalogue::listIndicesOfSignature(m_signature));
    return inSocket.isEmpty() ? QString() : QStringLiteral("\r\n") + tr("ソケット上のデバイスは %1 です。").arg(inSocket);
}

QString DeviceCheck::unlistedText() const
{
    return tr("シグネチャ %1 のデバイスは、デバイスリストにありません。").arg(signatureText());
}

void DeviceCheck::tellWhy(SignatureVerdict verdict)
{
    switch (verdict) {
    case SignatureVerdict::Protected:
        // The erase the user is asked for clears the lock bits too.
        m_context.choices.setIndex(LockFuseChoices::LockBit, kUnprotectedLockIndex);
        m_context.reporter.showMessage(
            MessageMode::Message,
            tr("デバイスがプロテクトされています。") + QStringLiteral("\r\n")
                + m_context.reporter.advice(Advice::EraseProtectedChip,
                                            tr("チップイレース(<消 Erase>ボタン)を実行してください。")));
        break;
    case SignatureVerdict::NoChip:
        m_context.reporter.showMessage(MessageMode::Message, tr("デバイスが、ソケットにセットされていません。"));
        break;
    case SignatureVerdict::WrongSize:
        // The signature may say which device to select instead.
        m_context.reporter.showMessage(
            MessageMode::Message,
            tr("デバイス選択と、ソケット上のデバイスが一致しません。") + QStringLiteral("\r\n")
                + m_context.reporter.advice(
                    Advice::EraseNewChip,
                    tr("購入直後のデバイスを使用する場合は、チップイレース(<消 Erase>ボタン)を実行してください。"))
                + deviceInSocketNote());
        break;
    case SignatureVerdict::Unlisted:
        m_context.reporter.showMessage(MessageMode::Message, unlistedText());
        break;
    // Nothing to tell: after a pass the work goes on, and a missing reply is the caller's to
    // report.
    case SignatureVerdict::Passed:
    case SignatureVerdict::NoReply:
        break;
    }
}

OperationResult DeviceCheck::guardErase(const EraseConfirmation *confirm)
{
    // With a silent writer the read takes its time-out: the user sees what
    // runs, and may stop it.
    m_context.reporter.showMessage(MessageMode::Working, tr("シグネチャ リード中..."));
    m_verdict = SignatureVerdict::NoReply;
    if (const LinkOutcome read = readSignature(); !read.good())
        return {CommandResult::CommunicationFailed, read.failure};
    m_verdict = judgeSignature(m_signature[1], m_context.selection.sizes().flashWords, m_signatureWords);
    const bool locked = m_verdict == SignatureVerdict::Protected;
    // Only a signature the catalogue does not know gets the question. A known chip of the wrong
    // size is refused further down, without asking.
    if (!m_signatureKnown && !locked && m_verdict != SignatureVerdict::NoChip) {
        const bool stopped = m_context.stopped();
        // Both a null `confirm` and an empty function count as no consent, and after a stop the
        // question is not asked.
        if (!stopped && confirm && *confirm
            && (*confirm)(unlistedText() + QStringLiteral("\r\n") + tr("このチップをイレースしますか？")))
            return CommandResult::Done;
        // The text depends on whether `confirm` was given: with it, the erase is reported as
        // cancelled; without it, the user is advised to run a chip erase.
        m_context.reporter.showMessage(
            MessageMode::Message,
            unlistedText() + QStringLiteral("\r\n")
                + (confirm
                       ? tr("チップイレースを中止しました。")
                       : tr("購入直後のデバイスを使用する場合は、チップイレース(<消 Erase>ボタン)を実行してください。")));
        return CommandResult::DeviceRejected;
    }
    tellWhy(m_verdict);
    // A locked chip passes although tellWhy() has just shown its message, because the erase is
    // what unlocks it. A middle byte of 0x02 thus gives Done, 0xFF DeviceRejected.
    return locked || m_verdict == SignatureVerdict::Passed ? CommandResult::Done : CommandResult::DeviceRejected;
}

ChipIdentity DeviceCheck::identify()
{
    ChipIdentity identity;
    // On a failed read the identity goes back as constructed, with no message.
    if (!readSignature().good())
        return identity;
    identity.devices = DeviceCatalogue::listIndicesOfSignature(m_signature);
    // Locked and empty sockets as the check tells them; no device is chosen
    // yet, so the size the signature names is the one to match.
    identity.verdict = judgeSignature(m_signature[1], m_signatureWords, m_signatureWords);
    // The size comes from the middle byte alone, the list entries from the whole signature, so a
    // chip can have a known size and still match no entry.
    if (identity.verdict == SignatureVerdict::Passed && identity.devices.isEmpty())
        identity.verdict = SignatureVerdict::Unlisted;
    tellWhy(identity.verdict);
    return identity;
}

OperationResult DeviceCheck::run()
{
    ErrorFlag failed;
    // A failure here does not return early: it is noted, and the sequence still runs through to
    // leaveProgrammingMode().
    failed.note(m_context.link.enterProgrammingMode());
    m_context.link.waitSeconds(kSettleSeconds);
    const SignatureVerdict verdict = checkSignature(failed);
    // A bad verdict is no link failure, so it has to raise the flag itself.
    if (verdict != SignatureVerdict::Passed)
        failed.raise();
    failed.note(m_context.link.leaveProgrammingMode());
    if (!failed.raised())
        return CommandResult::Done;
    // With Passed, the flag can only come from entering or leaving programming mode; with NoReply,
    // the read itself failed. Both are faults of the link. Any other verdict blames the chip, even
    // if a link command failed as well.
    if (verdict == SignatureVerdict::Passed || verdict == SignatureVerdict::NoReply)
        return {CommandResult::CommunicationFailed, failed.failure()};
    return CommandResult::DeviceRejected;
}

OperationResult DeviceCheck::showAndRun(const QString &working)
{
    m_context.reporter.showMessage(MessageMode::Working, working);
    return run();
}

}
