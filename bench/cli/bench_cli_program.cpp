// SPDX-License-Identifier: MIT
// Times `zentrik-cli program` of a full AT90S8515 image (4,096 words and 512
// EEPROM bytes, none of them erased bytes, so everything is written) against
// zentrik-sim with 19200 bit/s wire time and the chip's write times, and
// compares it with the bound the wire and the chip set. The traffic is
// counted on a first run through a line tap; the timed runs go without it.
#include "bench/support/benchcommandline.h"
#include "bench/support/clirun.h"
#include "tests/support/simprocess.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zentrik;

namespace {

constexpr double kGoal = 1.05;

}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    bench::BenchCommandLine line(QStringLiteral(
        "zentrik-cli program of a full AT90S8515 image against zentrik-sim with 19200 bit/s wire time and the "
        "chip's write times, compared with the wire-and-write-time bound (goal: at most 1.05 times the bound). "
        "Exits 1 when the goal is missed."));
    line.process(app);
    const int runs = line.runs();

    bench::FullImage image;
    if (!bench::prepareFullImage(image))
        return 1;
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        test::SimProcess writer(QStringLiteral(ZENTRIK_SIM_PATH), bench::writerArguments());
        const bench::CliRun run = bench::programWithCli(image.code, {writer.terminalPath()});
        if (!run.ok)
            return 1;
        times.push_back(run.seconds);
    }
    std::sort(times.begin(), times.end());
    const double median = times.at(times.size() / 2);
    const double ratio = median / image.bound.seconds;
    std::printf("program, full AT90S8515: %lld exchanges, %lld bytes on the wire\n", qlonglong(image.bound.exchanges),
                qlonglong(image.bound.bytes));
    std::printf("  bound (wire, write times, erase, prescribed pauses): %.2f s\n", image.bound.seconds);
    std::printf("  measured, %d runs: best %.2f s, median %.2f s\n", runs, times.front(), median);
    std::printf("  median / bound = %.3f (%.2f ms above the bound per exchange); goal <= %.2f: %s\n", ratio,
                1000.0 * (median - image.bound.seconds) / double(image.bound.exchanges), kGoal,
                ratio <= kGoal ? "met" : "MISSED");
    return ratio <= kGoal ? 0 : 1;
}
