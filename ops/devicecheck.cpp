#include "ops/devicecheck.h"

#include "core/lockfusechoices.h"
#include "core/programstate.h"
#include "core/reporter.h"
#include "image/hexdigits.h"
#include "link/errorflag.h"
#include "link/programmerlink.h"
#include "ops/operationcontext.h"

#include <algorithm>
#include <array>

namespace zentrik {

namespace {

constexpr int kSignatureAttempts = 5;
constexpr double kSettleSeconds = 1.0;
constexpr int kUnprotectedLockIndex = 2;

struct SignatureSize
{
    std::uint8_t middle;
    std::int16_t words;
};

// The signature's middle byte names the flash size. 0x97 is not a larger
// part: the writer reports it for 1024-word chips.
constexpr std::array<SignatureSize, 5> kSignatureSizes{{
    {0x90, 512}, {0x91, 1024}, {0x92, 2048}, {0x93, 4096}, {0x97, 1024},
}};

}

std::int16_t signatureFlashWords(std::uint8_t middle, bool *known)
{
    const auto it = std::find_if(kSignatureSizes.begin(), kSignatureSizes.end(),
                                 [middle](const SignatureSize &entry) { return entry.middle == middle; });
    if (known)
        *known = it != kSignatureSizes.end();
    return it == kSignatureSizes.end() ? kUnknownSignatureWords : it->words;
}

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

SignatureVerdict DeviceCheck::checkSignature(std::int16_t &sizeWords)
{
    m_context.reporter.setStatusText(StatusPanel::Signature, QStringLiteral("--:--:--"));
    sizeWords = kUnknownSignatureWords;

    std::uint8_t middle = 0;
    m_signatureKnown = false;
    for (int attempt = 0; attempt < kSignatureAttempts; ++attempt) {
        QByteArray reply;
        if (m_context.link.readSignature(reply) == Outcome::TimedOut)
            return SignatureVerdict::NoReply;
        const auto r0 = static_cast<std::uint8_t>(reply.at(0));
        middle = static_cast<std::uint8_t>(reply.at(1));
        const auto r2 = static_cast<std::uint8_t>(reply.at(2));
        const QString signature = twoDigitHex(r2) + QLatin1Char(':') + twoDigitHex(middle) + QLatin1Char(':') + twoDigitHex(r0);
        m_context.reporter.setStatusText(StatusPanel::Signature, signature);
        const std::int16_t words = signatureFlashWords(middle, &m_signatureKnown);
        if (m_signatureKnown) {
            sizeWords = words;
            break;
        }
    }

    const SignatureVerdict verdict = judgeSignature(middle, m_context.state.flashSizeWords, sizeWords);
    switch (verdict) {
    case SignatureVerdict::Protected:
        // The erase the user is asked for clears the lock bits too.
        m_context.choices.setIndex(LockFuseChoices::LockBit, kUnprotectedLockIndex);
        m_context.reporter.showMessage(MessageMode::Message, tr("デバイスがプロテクトされています。") + QStringLiteral("\r\n")
                                                                 + tr("チップイレース(<消 Erase>ボタン)を実行してください。"));
        break;
    case SignatureVerdict::NoChip:
        m_context.reporter.showMessage(MessageMode::Message, tr("デバイスが、ソケットにセットされていません。"));
        break;
    case SignatureVerdict::WrongSize:
        m_context.reporter.showMessage(
            MessageMode::Message, tr("デバイス選択と、ソケット上のデバイスが一致しません。") + QStringLiteral("\r\n")
                   + tr("購入直後のデバイスを使用する場合は、チップイレース(<消 Erase>ボタン)を実行してください。"));
        break;
    case SignatureVerdict::Passed:
    case SignatureVerdict::NoReply:
        break;
    }
    return verdict;
}

bool DeviceCheck::allowsErase()
{
    ProgramState &state = m_context.state;
    const SignatureVerdict verdict = checkSignature(state.signatureFlashWords);
    return verdict != SignatureVerdict::NoChip && !(verdict == SignatureVerdict::WrongSize && m_signatureKnown);
}

CommandResult DeviceCheck::run()
{
    ErrorFlag failed;
    failed.note(m_context.link.enterProgrammingMode());
    m_context.link.waitSeconds(kSettleSeconds);
    const SignatureVerdict verdict = checkSignature(m_context.state.signatureFlashWords);
    if (verdict != SignatureVerdict::Passed)
        failed.raise();
    failed.note(m_context.link.leaveProgrammingMode());
    if (!failed.raised())
        return CommandResult::Done;
    return verdict == SignatureVerdict::Passed || verdict == SignatureVerdict::NoReply
               ? CommandResult::CommunicationFailed
               : CommandResult::DeviceRejected;
}

CommandResult DeviceCheck::showAndRun(const QString &working)
{
    m_context.reporter.showMessage(MessageMode::Working, working);
    return run();
}

}
