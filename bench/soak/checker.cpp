// SPDX-License-Identifier: MIT
#include "bench/soak/checker.h"

#include "tests/support/recordingreporter.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zentrik::soak {

namespace {

// Filled by armWatchdog before the alarm is set, since the handler itself may not format: snprintf
// is not async-signal-safe.
char g_watchdogText[160];

void onWatchdog(int)
{
    // Only async-signal-safe calls are used here. The signal can land inside stdio or malloc,
    // where fprintf or exit could wait for ever on a lock the interrupted code holds.
    const ssize_t written = write(STDERR_FILENO, g_watchdogText, std::strlen(g_watchdogText));
    static_cast<void>(written);
    _exit(3);
}

}

Checker::Checker(std::uint64_t sequence, const test::RecordingReporter &reporter)
    : m_sequence(sequence)
    , m_reporter(reporter)
{
}

void Checker::beginStep(qint64 index, const QString &description)
{
    m_step = index;
    m_notes = {description};
}

void Checker::note(const QString &line)
{
    m_notes << line;
}

void Checker::expect(bool holds, const char *invariant)
{
    // Counted before the test, so a broken invariant is in the count too.
    ++m_checked;
    if (!holds)
        broken(invariant);
}

void Checker::broken(const char *invariant)
{
    std::fprintf(stderr, "soak: invariant broken at step %lld (sequence %llu): %s\n", static_cast<long long>(m_step),
                 static_cast<unsigned long long>(m_sequence), invariant);
    for (const QString &line : m_notes)
        std::fprintf(stderr, "  %s\n", qPrintable(line));
    std::fprintf(stderr, "  what the user was told:\n");
    for (const QString &line : m_reporter.log())
        std::fprintf(stderr, "    %s\n", qPrintable(line));
    // Steps count from 0, so a break at step 41 needs --steps 42 to be reached again.
    std::fprintf(stderr, "repeat with: zentrik-soak --sequence %llu --steps %lld\n",
                 static_cast<unsigned long long>(m_sequence), static_cast<long long>(m_step + 1));
    std::exit(1);
}

void armWatchdog(const Checker &checker, qint64 step, unsigned seconds)
{
    // The text must be complete before alarm() starts the countdown, because onWatchdog prints
    // whatever the buffer holds.
    std::snprintf(g_watchdogText, sizeof g_watchdogText,
                  "soak: step %lld (sequence %llu) still running after %u s: a hang no time-out ended\n",
                  static_cast<long long>(step), static_cast<unsigned long long>(checker.sequence()), seconds);
    std::signal(SIGALRM, onWatchdog);
    alarm(seconds);
}

void disarmWatchdog()
{
    // Cancels the pending alarm but leaves the handler installed; the next armWatchdog starts a
    // new countdown.
    alarm(0);
}

}
