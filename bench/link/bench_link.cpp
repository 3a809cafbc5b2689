// SPDX-License-Identifier: MIT
// Measures the writer link through a pseudo-terminal against zentrik-sim:
// one-byte-reply exchanges per second with an instant writer, and the CPU
// the link uses while it waits for a writer that answers late. The same
// exchange in plain POSIX calls is measured beside it, so a slow machine
// can be told from a slow link.
#include "core/clock.h"
#include "link/programmerlink.h"
#include "link/serialport.h"
#include "tests/support/recordingreporter.h"
#include "tests/support/simprocess.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

using namespace zentrik;

namespace {

constexpr double kExchangesGoal = 10000;  // per second
constexpr double kCpuGoal = 2.0;          // percent of one core

// CPU seconds of this process over all its threads. Child processes are not included, so what
// zentrik-sim uses stays out of the link's figure.
double processCpuSeconds()
{
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return double(cpu.tv_sec) + double(cpu.tv_nsec) / 1e9;
}

struct Round
{
    double rate = 0;  // exchanges per second
    double cpu = 0;   // percent of one core
    int failures = 0;
};

// Other work on the machine only ever slows a round down: the best round
// says what the link can do, the median what it did.
struct Summary
{
    Round best;
    Round median;
    // The sum over all rounds; the failures fields inside best and median are left at zero.
    int failures = 0;
};

// Rate and CPU are ranked separately, so best.rate and best.cpu may come from different rounds.
// Needs at least one round. The median is the element at size / 2: the third of five, and for four
// rounds also the third, the worse of the middle two.
Summary summarise(std::vector<Round> rounds)
{
    Summary summary;
    for (const Round &round : rounds)
        summary.failures += round.failures;
    std::sort(rounds.begin(), rounds.end(), [](const Round &a, const Round &b) { return a.rate > b.rate; });
    summary.best.rate = rounds.front().rate;
    summary.median.rate = rounds.at(rounds.size() / 2).rate;
    std::sort(rounds.begin(), rounds.end(), [](const Round &a, const Round &b) { return a.cpu < b.cpu; });
    summary.best.cpu = rounds.front().cpu;
    summary.median.cpu = rounds.at(rounds.size() / 2).cpu;
    return summary;
}

// Runs the exchanges back to back, each starting when the one before has returned. A failed
// exchange still counts towards the rate, so a rate says little without the failures beside it.
// 5000 exchanges in 0.5 s give 10000 per second.
Round measure(int count, const std::function<bool()> &exchange)
{
    Round round;
    QElapsedTimer wall;
    const double cpuStart = processCpuSeconds();
    wall.start();
    for (int i = 0; i < count; ++i) {
        if (!exchange())
            ++round.failures;
    }
    const double seconds = wall.nsecsElapsed() / 1e9;
    round.rate = count / seconds;
    // CPU time as a share of wall time: five exchanges answered 200 ms late take about 1 s, so 20
    // ms of CPU in that time is 2 %.
    round.cpu = 100.0 * (processCpuSeconds() - cpuStart) / seconds;
    return round;
}

// 'x' (LED on) answers one carriage return: the shortest exchange there is.
Summary linkRounds(const QString &sim, const QStringList &simArguments, int count, int rounds)
{
    // One writer and one open port serve all rounds, so starting and opening them is not in the
    // measured time.
    test::SimProcess writer(sim, simArguments);
    SerialPort port(writer.terminalPath());
    SteadyClock clock;
    test::RecordingReporter reporter;
    ProgrammerLink link(port, clock, reporter);
    port.configure(PortChoice::com(1));
    if (!port.open()) {
        std::fprintf(stderr, "%s %s\n", qPrintable(port.errorString()), qPrintable(writer.diagnostics()));
        // A port that does not open counts as every exchange failed, 25000 for 5 rounds of 5000.
        // The failures are what miss the CPU goal then, since a CPU figure of zero would meet it.
        return {{}, {}, count * rounds};
    }
    std::vector<Round> results;
    for (int i = 0; i < rounds; ++i)
        results.push_back(measure(count, [&link] { return link.ledOn() == Outcome::Good; }));
    return summarise(results);
}

// The yardstick for linkRounds: the same byte out and carriage return back, timed by the same
// measure() but without SerialPort and ProgrammerLink. Its rates are printed for comparison and do
// not affect the exit code.
Summary rawRounds(const QString &sim, int count, int rounds)
{
    test::SimProcess writer(sim, {QStringLiteral("--instant")});
    // O_NOCTTY keeps the pseudo-terminal from becoming this process's controlling terminal. With
    // O_NONBLOCK neither read nor write can hang; the waiting is left to poll().
    const int fd = ::open(QFile::encodeName(writer.terminalPath()).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return {{}, {}, count * rounds};
    termios raw{};
    tcgetattr(fd, &raw);
    // In the terminal's line mode a reply could be held back until a newline, or its carriage
    // return turned into one, and the comparison with 13 would fail.
    cfmakeraw(&raw);
    tcsetattr(fd, TCSANOW, &raw);
    const auto exchange = [fd] {
        // Drops input not yet read, so that a late reply to a failed exchange is not taken for the
        // answer to this one.
        tcflush(fd, TCIFLUSH);
        if (::write(fd, "x", 1) != 1)
            return false;
        pollfd reply{fd, POLLIN, 0};
        char byte = 0;
        // Waits at most one second. The order matters: read() is tried only once poll() reports
        // the descriptor, and the byte is compared only once it has been read.
        return ::poll(&reply, 1, 1000) == 1 && ::read(fd, &byte, 1) == 1 && byte == 13;
    };
    std::vector<Round> results;
    for (int i = 0; i < rounds; ++i)
        results.push_back(measure(count, exchange));
    ::close(fd);
    return summarise(results);
}

}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Exchanges per second with an instant virtual writer, and CPU use while waiting for one that "
                       "answers late, both through zentrik-sim's pseudo-terminal. Exits 1 when a goal is missed."));
    parser.addHelpOption();
    const QCommandLineOption simOption(QStringLiteral("sim"), QStringLiteral("The zentrik-sim to run."),
                                       QStringLiteral("path"), QStringLiteral(ZENTRIK_SIM_PATH));
    const QCommandLineOption countOption(QStringLiteral("exchanges"),
                                         QStringLiteral("Fast exchanges per round (default 5000)."),
                                         QStringLiteral("n"), QStringLiteral("5000"));
    const QCommandLineOption roundsOption(QStringLiteral("rounds"), QStringLiteral("Rounds of each (default 5)."),
                                          QStringLiteral("n"), QStringLiteral("5"));
    const QCommandLineOption delayOption(QStringLiteral("delay"), QStringLiteral("Late writer's delay (default 200)."),
                                         QStringLiteral("ms"), QStringLiteral("200"));
    const QCommandLineOption lateOption(QStringLiteral("late-exchanges"),
                                        QStringLiteral("Exchanges per round with the late writer (default 5)."),
                                        QStringLiteral("n"), QStringLiteral("5"));
    parser.addOptions({simOption, countOption, roundsOption, delayOption, lateOption});
    parser.process(app);
    const QString sim = parser.value(simOption);
    // toInt() gives 0 for text that is not a number, and max() raises that to 1. The same clamp on
    // the rounds keeps summarise() from getting an empty list.
    const int count = std::max(1, parser.value(countOption).toInt());
    const int rounds = std::max(1, parser.value(roundsOption).toInt());
    const QString instant = QStringLiteral("--instant");

    const Summary fast = linkRounds(sim, {instant}, count, rounds);
    const Summary raw = rawRounds(sim, count, rounds);
    // The median is judged, not the best round, and a single failed exchange in any round misses
    // the goal whatever the rate.
    const bool fastMet = fast.median.rate >= kExchangesGoal && fast.failures == 0;
    std::printf("instant writer, %d rounds of %d: best %.0f, median %.0f exchanges per second, %d failed; "
                "goal >= %.0f/s: %s\n",
                rounds, count, fast.best.rate, fast.median.rate, fast.failures, kExchangesGoal,
                fastMet ? "met" : "MISSED");
    std::printf("  the same exchange in plain POSIX calls: best %.0f, median %.0f per second\n", raw.best.rate,
                raw.median.rate);

    const int late = std::max(1, parser.value(lateOption).toInt());
    // The late writer is the instant one plus a reply delay, so nearly all of each exchange is
    // waiting. The delay is handed on as the text given on the command line.
    const Summary slow =
        linkRounds(sim, {instant, QStringLiteral("--reply-delay"), parser.value(delayOption)}, late, rounds);
    // Unlike the rate goal this one is strict: exactly 2 % is a miss.
    const bool slowMet = slow.median.cpu < kCpuGoal && slow.failures == 0;
    std::printf("writer %s ms late, %d rounds of %d: CPU median %.2f %%, best %.2f %% of one core, %d failed; "
                "goal < %.0f %%: %s\n",
                qPrintable(parser.value(delayOption)), rounds, late, slow.median.cpu, slow.best.cpu, slow.failures,
                kCpuGoal, slowMet ? "met" : "MISSED");
    // Decided only here, so that both results are printed even when the first goal is missed.
    return fastMet && slowMet ? 0 : 1;
}
