// SPDX-License-Identifier: MIT
#include "link/programmerlink.h"

#include "core/clock.h"
#include "core/reporter.h"
#include "link/port.h"

#include <algorithm>
#include <cmath>

namespace zentrik {

namespace {

// How long the thread blocks on the port (or sleeps in a pause) before the
// hook runs again. It runs at most once a slice: a reply that comes sooner
// costs no run of it.
constexpr int kSliceMilliseconds = 10;
constexpr double kSliceSeconds = kSliceMilliseconds / 1000.0;
// Waits are whole milliseconds: a slice with less than that left is over.
constexpr double kWaitGrainSeconds = 0.001;
constexpr char kAcknowledgement = 13;
// The 'L' after the writer went silent only tries its luck.
constexpr int kLastLeaveSeconds = 1;

int sliceUntil(double remainingSeconds)
{
    return std::clamp(int(std::ceil(remainingSeconds * 1000.0)), 1, kSliceMilliseconds);
}

}

ProgrammerLink::ProgrammerLink(Port &port, Clock &clock, Reporter &reporter)
    : m_port(port)
    , m_clock(clock)
    , m_reporter(reporter)
{
}

void ProgrammerLink::setEventHook(std::function<void()> hook)
{
    m_eventHook = std::move(hook);
}

void ProgrammerLink::runEventHook()
{
    if (m_eventHook)
        m_eventHook();
    m_eventsRanAt = m_clock.now();
}

void ProgrammerLink::runEventHookWhenDue()
{
    if (untilEventsDue() < kWaitGrainSeconds)
        runEventHook();
}

double ProgrammerLink::untilEventsDue() const
{
    return m_eventsRanAt + kSliceSeconds - m_clock.now();
}

void ProgrammerLink::configurePort(const PortChoice &choice)
{
    m_port.configure(choice);
}

void ProgrammerLink::waitSeconds(double seconds)
{
    const double end = m_clock.now() + seconds;
    while (m_clock.now() < end) {
        runEventHookWhenDue();
        m_clock.sleep(std::min(untilEventsDue(), end - m_clock.now()));
    }
}

void ProgrammerLink::setStatusText(StatusPanel panel, const QString &text)
{
    m_reporter.setStatusText(panel, text);
}

void ProgrammerLink::disarmGiveUp()
{
    m_giveUpArmed = false;
    m_giveUpReason.clear();
    m_leaveSentAfterGiveUp = false;
}

void ProgrammerLink::sendLetter(char letter)
{
    m_writeFailed = false;
    const bool gaveUp = !m_giveUpReason.isEmpty();
    m_lastLeave = gaveUp && letter == 'L' && !m_leaveSentAfterGiveUp;
    m_skipping = gaveUp && !m_lastLeave;
    if (m_skipping)
        return;
    if (m_lastLeave)
        m_leaveSentAfterGiveUp = true;
    m_port.discardInput();
    sendArgument(QByteArray(1, letter));
}

void ProgrammerLink::sendArgument(const QByteArray &bytes)
{
    if (!m_skipping && !m_port.write(bytes))
        m_writeFailed = true;
}

LinkOutcome ProgrammerLink::awaitReply(qsizetype replyLength, int timeoutSeconds, const char *timeoutText)
{
    // Given up: the first time-out's text stays the one shown.
    if (m_skipping)
        return {Outcome::TimedOut, {}};
    const double deadline = m_clock.now() + (m_lastLeave ? std::min(timeoutSeconds, kLastLeaveSeconds) : timeoutSeconds);
    for (;;) {
        // The count comes before the time-out: a reply complete by the time
        // we look is taken even when the deadline has just passed.
        if (m_port.bytesAvailable() >= replyLength) {
            m_replyBuffer = m_port.takeAll();
            return {Outcome::Good, {}};
        }
        // A failed or closed line will not answer; waiting out the time-out
        // would only keep the user waiting. A writer unplugged is as gone as
        // one gone silent.
        const bool lineLost = m_writeFailed || m_port.hasError() || !m_port.isOpen();
        if (!lineLost)
            runEventHookWhenDue();
        const double now = m_clock.now();
        if (lineLost || now > deadline) {
            if (m_giveUpArmed && m_giveUpReason.isEmpty())
                m_giveUpReason = tr(timeoutText);
            break;
        }
        // The events may have brought the rest of the reply already.
        if (m_port.bytesAvailable() < replyLength)
            m_port.waitForData(sliceUntil(deadline - now));
    }
    return fail(Outcome::TimedOut, tr(timeoutText));
}

LinkOutcome ProgrammerLink::acknowledge(const char *wrongText)
{
    if (m_replyBuffer.at(0) == kAcknowledgement)
        return {Outcome::Good, {}};
    return fail(Outcome::Wrong, tr(wrongText));
}

LinkOutcome ProgrammerLink::acknowledgeShowingByte(const char *wrongText)
{
    if (m_replyBuffer.at(0) == kAcknowledgement)
        return {Outcome::Good, {}};
    return fail(Outcome::Wrong, tr(wrongText).arg(replyText(0, 1)));
}

LinkOutcome ProgrammerLink::fail(Outcome outcome, const QString &text)
{
    // The 'L' after giving up only tries its luck: the time-out stays the reason.
    if (m_lastLeave)
        return {outcome, {}};
    setStatusText(StatusPanel::Messages, text);
    return {outcome, text};
}

// One character per reply byte. The writer's texts are ASCII; Latin-1 keeps
// any other byte visible and distinct.
QString ProgrammerLink::replyText(qsizetype from, qsizetype length) const
{
    return QString::fromLatin1(m_replyBuffer.mid(from, length));
}

QString ProgrammerLink::versionText() const
{
    return replyText(0, 1) + QLatin1Char('.') + replyText(1, 1);
}

}
