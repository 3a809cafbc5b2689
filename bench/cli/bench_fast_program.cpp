// SPDX-License-Identifier: MIT
// Times `zentrik-cli program --fast` against zentrik-sim with 19200 bit/s
// wire time and the chip's write times on: an AT90S8515 image with gaps
// (256 bytes at 0x0000 and 256 at 0x1F00, blank between), against avrdude
// on the same emulated writer and against the fast sequence's own bound;
// and a full image with and without --fast.
#include "bench/support/benchcommandline.h"
#include "bench/support/clirun.h"
#include "tests/cli/testimages.h"
#include "tests/support/simprocess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

using namespace zentrik;

namespace {

constexpr double kAvrdudeGoal = 0.85;
constexpr double kBoundGoal = 1.10;
constexpr double kFullGoal = 1.01;
// avrdude 7.1 on the same emulated writer, measured by hand when this bench
// was written; used when avrdude is not installed or cannot be run.
constexpr double kAvrdudeMeasuredLow = 6.1;
constexpr double kAvrdudeMeasuredHigh = 6.5;

const QStringList kFast{QStringLiteral("--fast")};

struct Times
{
    double best = 0;
    double median = 0;
};

Times summary(std::vector<double> seconds)
{
    std::sort(seconds.begin(), seconds.end());
    return Times{seconds.front(), seconds.at(seconds.size() / 2)};
}

// `runs` rounds, each running every one of `contenders` once against a fresh
// writer, so that a change in the machine's load falls on all of them alike;
// nullopt when a run failed.
std::optional<std::vector<Times>>
timed(int runs, const std::vector<std::function<std::optional<double>(const QString &)>> &contenders)
{
    std::vector<std::vector<double>> seconds(contenders.size());
    for (int i = 0; i < runs; ++i) {
        for (std::size_t c = 0; c < contenders.size(); ++c) {
            test::SimProcess writer(QStringLiteral(ZENTRIK_SIM_PATH), bench::writerArguments());
            const std::optional<double> run = contenders[c](writer.terminalPath());
            if (!run)
                return std::nullopt;
            seconds[c].push_back(*run);
        }
    }
    std::vector<Times> times;
    for (const std::vector<double> &each : seconds)
        times.push_back(summary(each));
    return times;
}

std::function<std::optional<double>(const QString &)> cli(const QString &code, const QStringList &options)
{
    return [code, options](const QString &port) -> std::optional<double> {
        const bench::CliRun run = bench::programWithCli(code, {port}, options);
        return run.ok ? std::optional<double>(run.seconds) : std::nullopt;
    };
}

// avrdude's own sequence for the same file: erase, write, verify.
std::optional<double> avrdudeOnce(const QString &avrdude, const QString &code, const QString &port)
{
    QProcess process;
    QElapsedTimer wall;
    wall.start();
    process.start(avrdude, {QStringLiteral("-q"), QStringLiteral("-q"), QStringLiteral("-c"), QStringLiteral("avr910"),
                            QStringLiteral("-p"), QStringLiteral("8515"), QStringLiteral("-b"), QStringLiteral("19200"),
                            QStringLiteral("-P"), port, QStringLiteral("-U"), QStringLiteral("flash:w:%1:i").arg(code)});
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "avrdude failed: %s\n", process.readAllStandardError().constData());
        return std::nullopt;
    }
    return wall.nsecsElapsed() / 1e9;
}

bool writeGappedImage(const QString &path)
{
    // Only the two stretches are in the file: what avrdude writes is what
    // the file holds, and Zentrik's image is 0xFF between.
    QRandomGenerator random(8515);
    const QByteArray text = test::gappedHexText(random);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

const char *verdict(bool met)
{
    return met ? "met" : "MISSED";
}

}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Each figure as it comes: the whole bench takes minutes.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    bench::BenchCommandLine line(
        QStringLiteral(
            "zentrik-cli program --fast against zentrik-sim with 19200 bit/s wire time and the chip's write times: "
            "an AT90S8515 image with gaps (256 bytes at 0x0000 and 256 at 0x1F00) against avrdude -c avr910 on the "
            "same emulated writer (goal: at most 0.85 times; without avrdude its measured 6.1-6.5 s) and against the "
            "fast sequence's own wire-and-write-time bound (goal: at most 1.10 times); a full image with --fast "
            "against without (goal: at most 1.01 times). Exits 1 when a goal is missed."),
        QStringLiteral("of each"));
    const QCommandLineOption avrdudeOption(QStringLiteral("avrdude"),
                                           QStringLiteral("The avrdude to compare with (default: the one on PATH)."),
                                           QStringLiteral("path"));
    line.process(app, {avrdudeOption});
    const int runs = line.runs();
    const QString avrdude = line.parser().isSet(avrdudeOption)
                                ? line.parser().value(avrdudeOption)
                                : QStandardPaths::findExecutable(QStringLiteral("avrdude"));

    QTemporaryDir dir;
    const QString gapped = dir.filePath(QStringLiteral("gapped.hex"));
    if (!writeGappedImage(gapped)) {
        std::fprintf(stderr, "cannot write the image\n");
        return 1;
    }
    const std::optional<bench::WireBound> bound = bench::programBound(gapped, kFast);
    if (!bound)
        return 1;
    std::vector<std::function<std::optional<double>(const QString &)>> contenders{cli(gapped, kFast)};
    if (!avrdude.isEmpty()) {
        contenders.push_back([&](const QString &port) { return avrdudeOnce(avrdude, gapped, port); });
        // One run to see that it talks to the writer at all.
        test::SimProcess writer(QStringLiteral(ZENTRIK_SIM_PATH), bench::writerArguments());
        if (!avrdudeOnce(avrdude, gapped, writer.terminalPath()))
            contenders.pop_back();
    }
    const std::optional<std::vector<Times>> gappedTimes = timed(runs, contenders);
    if (!gappedTimes)
        return 1;
    const Times &fast = gappedTimes->at(0);
    std::printf("program --fast, AT90S8515 with gaps (256 bytes at 0x0000 and 0x1F00): %lld exchanges, %lld bytes\n",
                qlonglong(bound->exchanges), qlonglong(bound->bytes));
    std::printf("  bound (wire, write times, erase, prescribed pauses): %.2f s\n", bound->seconds);
    std::printf("  measured, %d runs: best %.2f s, median %.2f s\n", runs, fast.best, fast.median);
    const double boundRatio = fast.median / bound->seconds;
    std::printf("  median / bound = %.3f; goal <= %.2f: %s\n", boundRatio, kBoundGoal, verdict(boundRatio <= kBoundGoal));

    double avrdudeSeconds = kAvrdudeMeasuredLow;
    if (gappedTimes->size() > 1) {
        const Times &avr = gappedTimes->at(1);
        avrdudeSeconds = avr.median;
        std::printf("  avrdude -c avr910 on the same writer, %d runs: best %.2f s, median %.2f s\n", runs, avr.best,
                    avr.median);
    } else {
        std::printf("  avrdude could not be run here: compared with its measured %.1f-%.1f s (the lower)\n",
                    kAvrdudeMeasuredLow, kAvrdudeMeasuredHigh);
    }
    const double avrdudeRatio = fast.median / avrdudeSeconds;
    std::printf("  median / avrdude = %.3f; goal <= %.2f: %s\n", avrdudeRatio, kAvrdudeGoal,
                verdict(avrdudeRatio <= kAvrdudeGoal));

    bench::FullImage full;
    if (!bench::prepareFullImage(full))
        return 1;
    const std::optional<bench::WireBound> fullFastBound = bench::programBound(full.code, kFast);
    const std::optional<std::vector<Times>> fullTimes =
        fullFastBound ? timed(runs, {cli(full.code, {}), cli(full.code, kFast)}) : std::nullopt;
    if (!fullTimes)
        return 1;
    const Times &fullPlain = fullTimes->at(0);
    const Times &fullFast = fullTimes->at(1);
    const double fullRatio = fullFast.median / fullPlain.median;
    std::printf("program, full AT90S8515: %lld exchanges, %lld bytes, bound %.2f s; with --fast %lld exchanges, "
                "%lld bytes\n",
                qlonglong(full.bound.exchanges), qlonglong(full.bound.bytes), full.bound.seconds,
                qlonglong(fullFastBound->exchanges), qlonglong(fullFastBound->bytes));
    std::printf("  without --fast, %d runs: best %.2f s, median %.2f s\n", runs, fullPlain.best, fullPlain.median);
    std::printf("  with --fast, %d runs: best %.2f s, median %.2f s\n", runs, fullFast.best, fullFast.median);
    std::printf("  fast / without = %.3f; goal <= %.2f: %s\n", fullRatio, kFullGoal, verdict(fullRatio <= kFullGoal));

    return boundRatio <= kBoundGoal && avrdudeRatio <= kAvrdudeGoal && fullRatio <= kFullGoal ? 0 : 1;
}
