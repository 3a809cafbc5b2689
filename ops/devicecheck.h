// SPDX-License-Identifier: MIT
#pragma once

#include "link/errorflag.h"
#include "ops/commandresult.h"

#include <QCoreApplication>
#include <QList>

#include <array>
#include <cstdint>
#include <functional>

namespace zentrik {

struct OperationContext;

// What the signature's middle byte says about the chip in the socket.
enum class SignatureVerdict {
    Passed,
    NoReply,    // the writer did not answer 's'
    Protected,  // a locked chip hides its signature
    NoChip,
    WrongSize,  // the chip's flash size differs from the selected device's
    Unlisted,   // the signature names no device of the list (when identifying)
};

// The three signature bytes as the chip holds them, at addresses 0, 1, 2
// (the writer sends them the other way round).
using Signature = std::array<std::uint8_t, 3>;

// What the signature read outside programming mode says the chip is.
struct ChipIdentity
{
    SignatureVerdict verdict = SignatureVerdict::NoReply;  // Passed: the list names it
    QList<int> devices;                                    // the list indices of the devices with that signature
};

inline constexpr std::int16_t kUnknownSignatureWords = 512;

// Asks the user a Yes/No question; true only for Yes.
using EraseConfirmation = std::function<bool(const QString &question)>;

SignatureVerdict judgeSignature(std::uint8_t middle, std::int32_t selectedFlashWords, std::int16_t signatureWords);

class DeviceCheck
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::DeviceCheck)

public:
    explicit DeviceCheck(OperationContext &context)
        : m_context(context)
    {
    }

    // Reads the signature (up to five attempts until the middle byte is
    // known), shows it in panel 3 and tells the user why a chip cannot be
    // used. Any verdict but Passed is a failure; the caller decides whether
    // it matters. A read the writer did not answer raises `failed`.
    SignatureVerdict checkSignature(ErrorFlag &failed);

    // The signature read Program and Erase start with, outside programming
    // mode, under a working notice. Done when the chip may be erased: a
    // locked one, or one of the selected size. An empty socket or a known
    // chip of another size is DeviceRejected, after the check's own text:
    // erasing it would wipe a chip the user never meant. A writer that does
    // not answer has told nothing: CommunicationFailed. A signature whose
    // size the table does not name is a chip nobody can vouch for: it may be
    // erased only when `confirm` says Yes to a question that names it;
    // otherwise DeviceRejected, and the user is told. Null `confirm`: the
    // command (Program) never erases such a chip; an empty one: nobody is
    // there to ask.
    OperationResult guardErase(const EraseConfirmation *confirm);

    // The same read, for a caller that chooses the device by it: Passed with
    // the listed devices the signature names, or why none can be chosen
    // (protected, no chip, unlisted: the user is told, as by the check).
    ChipIdentity identify();

    // The bracket the chip operations start with: "P", one second, the
    // signature check, "L", every step run. Done when every step succeeded,
    // DeviceRejected for a chip that cannot be used, CommunicationFailed when
    // only a command failed, with that command's failure text.
    OperationResult run();
    // An operation's opening: `working` in the message dialog, then run().
    OperationResult showAndRun(const QString &working);

    // The flash size in words the last signature read named;
    // kUnknownSignatureWords when none named one.
    std::int16_t signatureFlashWords() const { return m_signatureWords; }

    // After a size mismatch whose signature names listed devices, the line
    // that says which (after a line end); otherwise empty.
    QString deviceInSocketNote() const;

private:
    // Up to five attempts until the middle byte names a size; panel 3 shows
    // each answer. Good once the writer answered, else the read that failed.
    LinkOutcome readSignature();
    void tellWhy(SignatureVerdict verdict);
    // For a signature the table cannot place.
    QString unlistedText() const;
    // As panel 3 shows it: address 0 first, "1E:91:01".
    QString signatureText() const;

    OperationContext &m_context;
    // The last signature read, and how the check judged it.
    Signature m_signature{};
    SignatureVerdict m_verdict = SignatureVerdict::NoReply;
    // The last signature's middle byte named a size, and which.
    bool m_signatureKnown = false;
    std::int16_t m_signatureWords = kUnknownSignatureWords;
};

}
