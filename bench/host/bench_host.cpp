// SPDX-License-Identifier: MIT
// The host's share of a production bench, against zentrik-sim with 19200
// bit/s wire time and the chip's write times: a full AT90S8515 programmed
// through one writer, through many writers from one zentrik-cli at once, and
// by the desktop program's Program. The host should be out of the way: many
// writers take no longer than one and leave most of a core free, and the
// desktop program is as quick as the command line.
#include "bench/host/desktoprun.h"
#include "bench/support/benchcommandline.h"
#include "bench/support/clirun.h"
#include "tests/support/simprocess.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace zentrik;

namespace {

constexpr double kManyWritersGoal = 1.05;   // times one writer's time
constexpr double kManyWritersCpuGoal = 50;  // percent of one core
constexpr double kDesktopGoal = 1.03;       // times the command line's time

struct Timing
{
    double seconds = 0;
    double cpuSeconds = 0;
    int menuOpenings = 0;
    double menuMedianMs = 0;
    double menuLargestMs = 0;
};

double percentOfCore(const Timing &timing)
{
    return 100.0 * timing.cpuSeconds / timing.seconds;
}

// The median run by wall time; nothing when a run failed.
template<typename Run>
bool medianOf(int runs, Run run, Timing &median)
{
    std::vector<Timing> timings;
    for (int i = 0; i < runs; ++i) {
        Timing timing;
        if (!run(timing))
            return false;
        timings.push_back(timing);
    }
    std::sort(timings.begin(), timings.end(), [](const Timing &a, const Timing &b) { return a.seconds < b.seconds; });
    median = timings.at(timings.size() / 2);
    return true;
}

bool cliRun(const QString &code, int writers, Timing &timing)
{
    std::vector<std::unique_ptr<test::SimProcess>> sims;
    QStringList ports;
    for (int i = 0; i < writers; ++i) {
        sims.push_back(std::make_unique<test::SimProcess>(QStringLiteral(ZENTRIK_SIM_PATH), bench::writerArguments()));
        ports << sims.back()->terminalPath();
    }
    const bench::CliRun run = bench::programWithCli(code, ports);
    timing = {run.seconds, run.cpuSeconds};
    return run.ok;
}

bool desktopRun(const QString &code, Timing &timing)
{
    test::SimProcess writer(QStringLiteral(ZENTRIK_SIM_PATH), bench::writerArguments());
    const bench::DesktopRun run = bench::programInDesktop(code, writer.terminalPath());
    if (!run.ok)
        std::fprintf(stderr, "the desktop program's Program failed: %s\n", qPrintable(run.failure));
    timing = {run.seconds, run.cpuSeconds, run.menuOpenings, run.menuMedianMs, run.menuLargestMs};
    return run.ok;
}

const char *verdict(bool met)
{
    return met ? "met" : "MISSED";
}

}

int main(int argc, char *argv[])
{
    // The desktop program runs here, windows and all, without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::BenchCommandLine line(
        QStringLiteral(
            "Program of a full AT90S8515 image against zentrik-sim with 19200 bit/s wire time and the chip's write "
            "times: one writer from zentrik-cli, many writers from one zentrik-cli at once (goal: at most 1.05 times "
            "one writer's time, under 50 % of one core), and the desktop program's Program, offscreen (goal: at most "
            "1.03 times zentrik-cli's time). Prints each run's time above the wire-and-write-time bound per exchange. "
            "Exits 1 when a goal is missed or a run fails."),
        QStringLiteral("of each kind"), 1);
    const QCommandLineOption writersOption(QStringLiteral("writers"),
                                           QStringLiteral("Writers programmed at once (default 16)."),
                                           QStringLiteral("n"), QStringLiteral("16"));
    line.process(app, {writersOption});
    // Each figure as it comes: a run takes about a minute.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int runs = line.runs();
    const int writers = std::max(2, line.parser().value(writersOption).toInt());

    bench::FullImage image;
    if (!bench::prepareFullImage(image))
        return 1;
    const auto aboveBound = [&image](const Timing &timing) {
        return 1000.0 * (timing.seconds - image.bound.seconds) / double(image.bound.exchanges);
    };
    std::printf("program, full AT90S8515: %lld exchanges, %lld bytes on the wire, bound %.2f s\n",
                qlonglong(image.bound.exchanges), qlonglong(image.bound.bytes), image.bound.seconds);

    Timing one;
    if (!medianOf(
            runs, [&](Timing &timing) { return cliRun(image.code, 1, timing); }, one))
        return 1;
    std::printf("  zentrik-cli, one writer: %.2f s, %.1f %% of one core, %.3f ms per exchange above the bound\n",
                one.seconds, percentOfCore(one), aboveBound(one));

    Timing many;
    bool met = medianOf(
        runs, [&](Timing &timing) { return cliRun(image.code, writers, timing); }, many);
    if (met) {
        const double manyRatio = many.seconds / one.seconds;
        met = manyRatio <= kManyWritersGoal && percentOfCore(many) < kManyWritersCpuGoal;
        std::printf("  zentrik-cli, %d writers at once: %.2f s, %.1f %% of one core, %.3f ms per exchange above "
                    "the bound\n",
                    writers, many.seconds, percentOfCore(many), aboveBound(many));
        std::printf("    / one writer = %.3f; goal <= %.2f and under %.0f %% of one core: %s\n", manyRatio,
                    kManyWritersGoal, kManyWritersCpuGoal, verdict(met));
    } else {
        std::printf("  zentrik-cli, %d writers at once: the run failed\n", writers);
    }

    Timing desktop;
    if (!medianOf(
            runs, [&](Timing &timing) { return desktopRun(image.code, timing); }, desktop))
        return 1;
    const double desktopRatio = desktop.seconds / one.seconds;
    const bool desktopMet = desktopRatio <= kDesktopGoal;
    met = met && desktopMet;
    std::printf("  desktop program, Program: %.2f s, %.1f %% of one core, %.3f ms per exchange above the bound\n",
                desktop.seconds, percentOfCore(desktop), aboveBound(desktop));
    std::printf("    the File menu, opened %d times meanwhile: median %.1f ms, longest %.1f ms to open\n",
                desktop.menuOpenings, desktop.menuMedianMs, desktop.menuLargestMs);
    std::printf("    / zentrik-cli = %.3f; goal <= %.2f: %s\n", desktopRatio, kDesktopGoal, verdict(desktopMet));
    return met ? 0 : 1;
}
