// SPDX-License-Identifier: MIT
// What a serial number costs a production job: `zentrik-cli program --job`
// of 512 flash words and 508 EEPROM bytes of an AT90S8515, with and without a 4-byte
// serial number right after them, against zentrik-sim with 19200 bit/s wire
// time and the chip's write times. The number adds four EEPROM bytes to
// program and verify, a counter reservation and its syncs; the goal is that
// it costs no more than the time the wire and the chip need for those bytes,
// plus 50 ms for the counter file on the disk.
#include "bench/support/benchcommandline.h"
#include "bench/support/clirun.h"
#include "tests/cli/linetap.h"
#include "tests/cli/testimages.h"
#include "tests/support/simprocess.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zentrik;

namespace {

constexpr double kDiskAllowance = 0.05;
constexpr int kDataBytes = 508;
// Enough flash for a program to be there; the flash does not change with the number.
constexpr int kFlashWords = 512;

bool writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    bench::BenchCommandLine line(
        QStringLiteral(
            "zentrik-cli program --job of an AT90S8515 image (512 words, 508 EEPROM bytes) with and without a 4-byte serial number, against "
            "zentrik-sim with wire and write times; the number's cost is compared with what its EEPROM bytes need "
            "on the wire and in the chip (goal: no more, plus 50 ms for the counter file). Exits 1 when missed."),
        QStringLiteral("of each"));
    line.process(app);
    const int runs = line.runs();

    QTemporaryDir dir;
    QRandomGenerator random(27);
    const QString plainJob = dir.filePath(QStringLiteral("plain.zjob"));
    const QString serialJob = dir.filePath(QStringLiteral("serial.zjob"));
    if (!writeFile(dir.filePath(QStringLiteral("full.hex")),
                   test::intelHexText(test::unerasedBytes(random, 2 * kFlashWords)))
        || !writeFile(dir.filePath(QStringLiteral("full.eep")),
                      test::intelHexText(test::unerasedBytes(random, kDataBytes)))
        || !writeFile(plainJob, R"({"device": "AT90S8515", "code": "full.hex"})")
        || !writeFile(serialJob, R"({"device": "AT90S8515", "code": "full.hex",
            "serial": {"address": 508, "bytes": 4, "start": 16843009, "counter": "full.counter"}})")) {
        std::fprintf(stderr, "cannot write the job\n");
        return 1;
    }
    // 16843009 is 01 01 01 01: no byte of the number is an erased byte, so all four are written.
    const auto arguments = [](const QString &job, const QString &port) {
        return QStringList{QStringLiteral("program"), QStringLiteral("--job"), job, QStringLiteral("--port"), port,
                           QStringLiteral("--quiet")};
    };

    // The traffic of each, counted once through a line tap.
    std::vector<bench::WireBound> bounds;
    for (const QString &job : {plainJob, serialJob}) {
        test::SimProcess writer(QStringLiteral(ZENTRIK_SIM_PATH), bench::writerArguments());
        test::LineTap tap(writer.terminalPath());
        if (!bench::runCli(arguments(job, tap.hostTerminal())).ok)
            return 1;
        bounds.push_back(bench::wireBoundOf(tap.fromHost(), tap.fromWriter()));
    }
    std::vector<double> plain;
    std::vector<double> serial;
    for (int i = 0; i < runs; ++i) {
        for (const QString &job : {plainJob, serialJob}) {
            test::SimProcess writer(QStringLiteral(ZENTRIK_SIM_PATH), bench::writerArguments());
            const bench::CliRun run = bench::runCli(arguments(job, writer.terminalPath()));
            if (!run.ok)
                return 1;
            (job == plainJob ? plain : serial).push_back(run.seconds);
        }
    }
    const double added = median(serial) - median(plain);
    const double allowed = bounds.at(1).seconds - bounds.at(0).seconds + kDiskAllowance;
    std::printf("program --job, %d flash words and %d EEPROM bytes of an AT90S8515, %d runs each:\n", kFlashWords,
                kDataBytes, runs);
    std::printf("  without a serial number: median %.3f s (bound %.3f s, %lld exchanges)\n", median(plain),
                bounds.at(0).seconds, qlonglong(bounds.at(0).exchanges));
    std::printf("  with a 4-byte serial:    median %.3f s (bound %.3f s, %lld exchanges)\n", median(serial),
                bounds.at(1).seconds, qlonglong(bounds.at(1).exchanges));
    std::printf("  the number adds %.3f s; its EEPROM bytes need %.3f s on the wire and in the chip, +%.2f s for the "
                "counter file: %s\n",
                added, allowed - kDiskAllowance, kDiskAllowance, added <= allowed ? "met" : "MISSED");
    return added <= allowed ? 0 : 1;
}
