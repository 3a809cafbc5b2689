// SPDX-License-Identifier: MIT
#include "bench/support/clirun.h"

#include "tests/cli/linetap.h"
#include "tests/cli/testimages.h"
#include "tests/support/simprocess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

namespace zentrik::bench {

namespace {

// Runs zentrik-cli as a child process and measures its wall and CPU time. programWithCli builds
// the arguments of a program command and runCli does the timing; prepareFullImage writes a full
// image and has programBound derive its wire bound from one run recorded between the CLI and a
// simulated writer.
constexpr int kRunMilliseconds = 600000;

// A short write counts as a failure too.
bool writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

// Of the children that ended and were waited for so far.
double childrenCpuSeconds()
{
    // The figure is a running total, so only the difference of two readings tells about one run.
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval &time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}

QStringList writerArguments()
{
    // The same device as in programWithCli; the image sizes in prepareFullImage go with it.
    return {QStringLiteral("--device"), QStringLiteral("AT90S8515")};
}

CliRun programWithCli(const QString &code, const QStringList &ports, const QStringList &options)
{
    // The caller's options come last, after one --port for each port.
    QStringList arguments{QStringLiteral("program"), code, QStringLiteral("--device"), QStringLiteral("AT90S8515"),
                          QStringLiteral("--quiet")};
    for (const QString &port : ports)
        arguments << QStringLiteral("--port") << port;
    arguments << options;
    return runCli(arguments);
}

CliRun runCli(const QStringList &arguments)
{
    CliRun run;
    QProcess process;
    const double cpuBefore = childrenCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    process.start(QStringLiteral(ZENTRIK_CLI_PATH), arguments);
    // Waiting also collects the child, without which its CPU time would not show up below. A
    // time-out, a crash and a non-zero exit code all return a run whose ok was not set here.
    if (!process.waitForFinished(kRunMilliseconds) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        std::fprintf(stderr, "zentrik-cli failed: %s\n", process.readAllStandardError().constData());
        return run;
    }
    run.seconds = wall.nsecsElapsed() / 1e9;
    // Any other child collected meanwhile would be counted in, so runs must not overlap.
    run.cpuSeconds = childrenCpuSeconds() - cpuBefore;
    run.ok = true;
    return run;
}

bool prepareFullImage(FullImage &image)
{
    image.code = image.dir.filePath(QStringLiteral("full.hex"));
    QRandomGenerator &random = *QRandomGenerator::global();
    // 4096 words of two bytes make 8192 bytes of code. The EEPROM file shares the code file's base
    // name and folder; only the code path is handed on.
    if (!writeFile(image.code, test::intelHexText(test::unerasedBytes(random, 2 * 4096)))
        || !writeFile(image.dir.filePath(QStringLiteral("full.eep")),
                      test::intelHexText(test::unerasedBytes(random, 512)))) {
        std::fprintf(stderr, "cannot write the image\n");
        return false;
    }
    const std::optional<WireBound> bound = programBound(image.code);
    if (!bound)
        return false;
    image.bound = *bound;
    return true;
}

std::optional<WireBound> programBound(const QString &code, const QStringList &options)
{
    // The tap needs the writer's terminal, so the writer starts first; the CLI then talks to the
    // tap's end instead.
    test::SimProcess writer(QStringLiteral(ZENTRIK_SIM_PATH), writerArguments());
    test::LineTap tap(writer.terminalPath());
    if (!programWithCli(code, {tap.hostTerminal()}, options).ok)
        return std::nullopt;
    // Both directions are read only after the CLI has ended successfully.
    return wireBoundOf(tap.fromHost(), tap.fromWriter());
}

}
