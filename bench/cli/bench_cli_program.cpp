// Times `zentrik-cli program` of a full AT90S8515 image (4,096 words and 512
// EEPROM bytes, none of them erased bytes, so everything is written) against
// zentrik-sim with 19200 bit/s wire time and the chip's write times, and
// compares it with the bound the wire and the chip set: every byte of the
// run's traffic at 10 bits, every write time, the erase, and the pauses the
// sequence itself prescribes (one second before the signature, 0.1 s after
// each "leave programming mode"). The traffic is counted on a first run
// through a line tap; the timed runs go without it.
#include "tests/cli/linetap.h"
#include "tests/cli/testimages.h"
#include "tests/support/simprocess.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zentrik;

namespace {

constexpr double kGoal = 1.05;
constexpr double kByteSeconds = 10.0 / 19200.0;
// zentrik-sim's defaults, which are the AT90S parts' own times at 5 V.
constexpr double kFlashByteSeconds = 0.004;
constexpr double kEepromByteSeconds = 0.004;
constexpr double kEraseSeconds = 0.020;
// Pauses of the sequence itself.
constexpr double kSignatureWaitSeconds = 1.0;
constexpr double kAfterLeaveSeconds = 0.1;

bool writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

// Seconds, or < 0 when the run failed.
double program(const QString &cli, const QString &code, const QString &port)
{
    QProcess process;
    QElapsedTimer wall;
    wall.start();
    process.start(cli, {QStringLiteral("program"), code, QStringLiteral("--port"), port, QStringLiteral("--device"),
                        QStringLiteral("AT90S8515"), QStringLiteral("--quiet")});
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "zentrik-cli failed: %s\n", process.readAllStandardError().constData());
        return -1;
    }
    return wall.nsecsElapsed() / 1e9;
}

struct Bound
{
    double seconds = 0;
    qsizetype bytes = 0;
    qsizetype exchanges = 0;
};

Bound boundOf(const QByteArray &fromHost, const QByteArray &fromWriter)
{
    Bound bound;
    bound.bytes = fromHost.size() + fromWriter.size();
    bound.seconds = bound.bytes * kByteSeconds;
    const QList<QByteArray> commands = test::LineTap::commands(fromHost);
    bound.exchanges = commands.size();
    for (qsizetype i = 0; i < commands.size(); ++i) {
        switch (commands.at(i).at(0)) {
        case 'c':
        case 'C':
            bound.seconds += kFlashByteSeconds;
            break;
        case 'D':
            bound.seconds += kEepromByteSeconds;
            break;
        case 'e':
            bound.seconds += kEraseSeconds;
            break;
        case 'L':
            bound.seconds += kAfterLeaveSeconds;
            break;
        case 's':
            // The device check reads the signature one second after entering programming mode.
            if (i > 0 && commands.at(i - 1) == "P")
                bound.seconds += kSignatureWaitSeconds;
            break;
        default:
            break;
        }
    }
    return bound;
}

}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "zentrik-cli program of a full AT90S8515 image against zentrik-sim with 19200 bit/s wire time and the "
        "chip's write times, compared with the wire-and-write-time bound (goal: at most 1.05 times the bound). "
        "Exits 1 when the goal is missed."));
    parser.addHelpOption();
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Timed runs (default 3)."),
                                        QStringLiteral("n"), QStringLiteral("3"));
    parser.addOption(runsOption);
    parser.process(app);
    const int runs = std::max(1, parser.value(runsOption).toInt());
    const QString cli = QStringLiteral(ZENTRIK_CLI_PATH);
    const QString sim = QStringLiteral(ZENTRIK_SIM_PATH);

    QTemporaryDir work;
    const QString code = work.filePath(QStringLiteral("full.hex"));
    QRandomGenerator &random = *QRandomGenerator::global();
    if (!writeFile(code, test::intelHexText(test::unerasedBytes(random, 2 * 4096)))
        || !writeFile(work.filePath(QStringLiteral("full.eep")), test::intelHexText(test::unerasedBytes(random, 512)))) {
        std::fprintf(stderr, "cannot write the image\n");
        return 1;
    }
    const QStringList simArguments{QStringLiteral("--device"), QStringLiteral("AT90S8515")};

    Bound bound;
    {
        test::SimProcess writer(sim, simArguments);
        test::LineTap tap(writer.terminalPath());
        if (program(cli, code, tap.hostTerminal()) < 0)
            return 1;
        bound = boundOf(tap.fromHost(), tap.fromWriter());
    }
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        test::SimProcess writer(sim, simArguments);
        const double seconds = program(cli, code, writer.terminalPath());
        if (seconds < 0)
            return 1;
        times.push_back(seconds);
    }
    std::sort(times.begin(), times.end());
    const double median = times.at(times.size() / 2);
    const double ratio = median / bound.seconds;
    std::printf("program, full AT90S8515: %lld exchanges, %lld bytes on the wire\n", qlonglong(bound.exchanges),
                qlonglong(bound.bytes));
    std::printf("  bound (wire, write times, erase, prescribed pauses): %.2f s\n", bound.seconds);
    std::printf("  measured, %d runs: best %.2f s, median %.2f s\n", runs, times.front(), median);
    std::printf("  median / bound = %.3f (%.2f ms above the bound per exchange); goal <= %.2f: %s\n", ratio,
                1000.0 * (median - bound.seconds) / double(bound.exchanges), kGoal, ratio <= kGoal ? "met" : "MISSED");
    return ratio <= kGoal ? 0 : 1;
}
