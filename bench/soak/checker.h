// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace zentrik::test {
class RecordingReporter;
}

namespace zentrik::soak {

// Keeps count of the invariants checked; the first that does not hold ends
// the run with what is needed to repeat it: the sequence, the step and what the
// program told the user during it.
class Checker
{
public:
    Checker(std::uint64_t sequence, const test::RecordingReporter &reporter);

    void beginStep(qint64 index, const QString &description);
    // A line of what the step did, shown when an invariant breaks.
    void note(const QString &line);
    void expect(bool holds, const char *invariant);

    qint64 checked() const { return m_checked; }
    std::uint64_t sequence() const { return m_sequence; }

private:
    [[noreturn]] void broken(const char *invariant);

    std::uint64_t m_sequence;
    const test::RecordingReporter &m_reporter;
    qint64 m_step = 0;
    QStringList m_notes;
    qint64 m_checked = 0;
};

// Ends the process with the sequence and step when a step runs longer than
// `seconds` of real time: a hang no time-out ended.
void armWatchdog(const Checker &checker, qint64 step, unsigned seconds);
void disarmWatchdog();

}
