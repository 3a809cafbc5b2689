// SPDX-License-Identifier: MIT
#pragma once

#include "core/reporter.h"
#include "link/outcome.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <functional>
#include <limits>

namespace zentrik {

class Clock;
class Port;
struct PortChoice;

// The only channel to the writer: one command and its reply at a time, on
// the calling thread. While a reply is awaited the thread blocks on the port
// in short slices; a hook, when given, runs between them, at most once a
// slice, however many exchanges that slice holds. The window runs its
// commands on a thread of their own, so nobody's events run here.
//
// Every command returns its outcome with the failure text, which it also
// writes into status panel 1.
class ProgrammerLink
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::ProgrammerLink)

public:
    ProgrammerLink(Port &port, Clock &clock, Reporter &reporter);

    Port &port() { return m_port; }
    Clock &clock() { return m_clock; }

    // What runs between the slices of a wait; nothing unless given.
    void setEventHook(std::function<void()> hook);

    void configurePort(const PortChoice &choice);
    // A pause, in slices as a reply's wait.
    void waitSeconds(double seconds);
    void setStatusText(StatusPanel panel, const QString &text);

    const QByteArray &replyBuffer() const { return m_replyBuffer; }

    // Once armed, the first time-out, or a line lost as when the writer is
    // unplugged, means the writer is gone: every later exchange fails at
    // once, unsent and writing no text, except one 'L' with a short time-out
    // (best effort: the writer may still hold the chip in programming mode).
    // Without it a dead writer would cost each later command its own
    // time-out, and a lost line would leave the user with no cause named.
    // disarmGiveUp() lets every exchange through.
    void armGiveUp() { m_giveUpArmed = true; }
    void disarmGiveUp();
    // The text of the exchange that made the link give up; empty while it has not.
    const QString &giveUpReason() const { return m_giveUpReason; }

    LinkOutcome ledOn();
    LinkOutcome ledOff();
    LinkOutcome readSoftwareId(QString &id);
    LinkOutcome readSoftwareVersion(QString &version);
    LinkOutcome readHardwareVersion(QString &version);
    LinkOutcome enterProgrammingMode();
    LinkOutcome leaveProgrammingMode();
    LinkOutcome readProgramWord(std::uint8_t &high, std::uint8_t &low);
    LinkOutcome writeProgramWord(std::uint8_t high, std::uint8_t low);
    LinkOutcome readDataByte(std::uint8_t &value);
    LinkOutcome writeDataByte(std::uint8_t value);
    LinkOutcome writeFuseBits(std::uint8_t value);
    LinkOutcome writeLockBits(std::uint8_t value);
    LinkOutcome readLockFuseBits(std::uint8_t &value);
    LinkOutcome readFuseBits(std::uint8_t &value);
    LinkOutcome selectAddress(int address);
    LinkOutcome chipErase();
    LinkOutcome selectDevice(std::uint8_t deviceCode);
    // 's': three signature bytes in the order they arrive.
    LinkOutcome readSignature(QByteArray &bytes);

private:
    // The exchange, in its order: discard input and write the letter, write
    // each argument, then wait for `replyLength` bytes for at most
    // `timeoutSeconds`: Good when the reply came, else the time-out with its
    // text. The texts are untranslated sources, translated only when shown.
    void sendLetter(char letter);
    void sendArgument(const QByteArray &bytes);
    LinkOutcome awaitReply(qsizetype replyLength, int timeoutSeconds, const char *timeoutText);
    // Tests the carriage return; a wrong byte shows `wrongText`.
    LinkOutcome acknowledge(const char *wrongText);
    // Tests the carriage return; a wrong byte is shown after the text, which
    // holds %1 for it.
    LinkOutcome acknowledgeShowingByte(const char *wrongText);
    LinkOutcome fail(Outcome outcome, const QString &text);
    void runEventHook();
    // Runs the event hook unless it ran less than a slice ago.
    void runEventHookWhenDue();
    // Seconds until the event hook is due again.
    double untilEventsDue() const;
    QString replyText(qsizetype from, qsizetype length) const;
    QString versionText() const;

    Port &m_port;
    Clock &m_clock;
    Reporter &m_reporter;
    std::function<void()> m_eventHook;
    double m_eventsRanAt = -std::numeric_limits<double>::infinity();
    QByteArray m_replyBuffer;
    bool m_writeFailed = false;
    bool m_giveUpArmed = false;
    QString m_giveUpReason;
    bool m_leaveSentAfterGiveUp = false;
    // The exchange under way is one the link has given up on.
    bool m_skipping = false;
    // The exchange under way is the one 'L' after giving up.
    bool m_lastLeave = false;
};

}
