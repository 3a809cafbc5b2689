// SPDX-License-Identifier: MIT
// zentrik-soak: random, seeded sequences of device commands, file commands
// and buffer edits against the virtual writer, with faults on the line, in
// the socket and on the disk; the program's invariants are checked after
// every step. The sequence number is printed first: the same number, the same run.
#include "bench/soak/checker.h"
#include "bench/soak/devicesteps.h"
#include "bench/soak/filesteps.h"
#include "bench/soak/ptysteps.h"
#include "bench/soak/random.h"
#include "bench/soak/scenesteps.h"
#include "bench/soak/soakcontext.h"
#include "bench/soak/soakrig.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <random>

using namespace zentrik::soak;

namespace {

// No step of a sound program takes this long, even on the real clock.
constexpr unsigned kStepWatchdogSeconds = 120;

struct Options
{
    std::uint64_t sequence = 0;
    qint64 steps = 0;
    double seconds = 0;
    int ptyEvery = 0;
    QString simProgram;
};

Options parse(const QCoreApplication &app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Fault soak of Zentrik against its virtual writer."));
    parser.addHelpOption();
    const QCommandLineOption sequence(QStringLiteral("sequence"),
                                      QStringLiteral("Sequence number of the run: the same number, the same run "
                                                     "(default: a fresh one)."),
                                      QStringLiteral("n"));
    const QCommandLineOption steps(QStringLiteral("steps"), QStringLiteral("Steps to run (default 2000)."),
                                   QStringLiteral("n"), QStringLiteral("2000"));
    const QCommandLineOption seconds(QStringLiteral("seconds"),
                                     QStringLiteral("Run for this long instead of a number of steps."),
                                     QStringLiteral("s"));
    const QCommandLineOption ptyEvery(QStringLiteral("pty-every"),
                                      QStringLiteral("One step in this many goes through zentrik-sim on a "
                                                     "pseudo-terminal; 0 never (default 50)."),
                                      QStringLiteral("n"), QStringLiteral("50"));
    const QCommandLineOption sim(QStringLiteral("sim"), QStringLiteral("The zentrik-sim to start."),
                                 QStringLiteral("path"), QStringLiteral(ZENTRIK_SIM_PATH));
    parser.addOptions({sequence, steps, seconds, ptyEvery, sim});
    parser.process(app);

    Options options;
    options.sequence = parser.isSet(sequence) ? parser.value(sequence).toULongLong() : std::random_device()();
    options.steps = parser.value(steps).toLongLong();
    options.seconds = parser.value(seconds).toDouble();
    options.ptyEvery = parser.value(ptyEvery).toInt();
    options.simProgram = parser.value(sim);
    if (!QFileInfo(options.simProgram).isExecutable())
        options.ptyEvery = 0;
    return options;
}

void printFigures(const Options &options, const Tally &tally, const Checker &checker, double seconds)
{
    std::printf("zentrik-soak: sequence %llu, %lld steps in %.1f s\n",
                static_cast<unsigned long long>(options.sequence), static_cast<long long>(tally.steps), seconds);
    std::printf("  device commands: %lld in-process, %lld on the terminal, %lld recoveries after a fault\n",
                static_cast<long long>(tally.deviceCommands), static_cast<long long>(tally.ptyCommands),
                static_cast<long long>(tally.recoveries));
    std::printf("  file commands: %lld, buffer edits: %lld, scene changes: %lld\n",
                static_cast<long long>(tally.fileCommands), static_cast<long long>(tally.bufferEdits),
                static_cast<long long>(tally.chipChanges));
    std::printf("  faults injected: %lld\n", static_cast<long long>(tally.faultCount()));
    for (auto it = tally.faultsInjected.cbegin(); it != tally.faultsInjected.cend(); ++it)
        std::printf("    %-40s %lld\n", qPrintable(it.key()), static_cast<long long>(it.value()));
    for (auto it = tally.fileFaults.cbegin(); it != tally.fileFaults.cend(); ++it)
        std::printf("    file: %-34s %lld\n", qPrintable(it.key()), static_cast<long long>(it.value()));
    std::printf("  invariants checked: %lld, none broken\n", static_cast<long long>(checker.checked()));
}

}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const Options options = parse(app);
    std::printf("zentrik-soak: sequence %llu\n", static_cast<unsigned long long>(options.sequence));
    std::fflush(stdout);

    QTemporaryDir directory;
    SoakRig rig(directory.path());
    FilePlaces places(directory.path());
    Random random(options.sequence);
    Checker checker(options.sequence, rig.reporter);
    Tally tally;
    SoakContext context{rig, random, checker, tally};

    QElapsedTimer clock;
    clock.start();
    const auto more = [&] {
        return options.seconds > 0 ? clock.elapsed() < qint64(options.seconds * 1000) : tally.steps < options.steps;
    };
    while (more()) {
        checker.beginStep(tally.steps, QStringLiteral("step %1").arg(tally.steps));
        armWatchdog(checker, tally.steps, kStepWatchdogSeconds);
        const int roll = random.below(100);
        if (options.ptyEvery > 0 && random.below(options.ptyEvery) == 0) {
            if (!ptyStep(context, options.simProgram))
                return 2;
        } else if (roll < 45) {
            deviceStep(context);
        } else if (roll < 60) {
            changeScene(context);
        } else if (roll < 80) {
            fileStep(context, places);
        } else {
            editStep(context);
        }
        disarmWatchdog();
        ++tally.steps;
    }
    printFigures(options, tally, checker, clock.elapsed() / 1000.0);
    return 0;
}
