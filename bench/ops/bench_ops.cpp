// SPDX-License-Identifier: MIT
// Program of a full AT90S8515 image (4,096 words, 512 EEPROM bytes, none
// blank) followed by its verify, through zentrik-sim's pseudo-terminal with
// the wire time of 19200 bit/s. The bound is what the protocol cannot avoid:
// every byte both ways at 1,920 bytes a second, the one-second settling of
// the device check, 0.1 s after each 'L' and, when asked for, the chip's own
// programming times.
#include "tests/ops/ptyrig.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <ctime>

using namespace zentrik;

namespace {

constexpr double kBytesPerSecond = 1920;
constexpr double kSettleSeconds = 1.0;
constexpr double kLeavePauseSeconds = 0.1;
// The virtual writer's defaults when chip times are on.
constexpr double kFlashByteSeconds = 0.004;
constexpr double kEepromByteSeconds = 0.004;
constexpr double kEraseSeconds = 0.020;
constexpr double kWallGoal = 1.05;  // times the bound
constexpr double kCpuGoal = 5.0;    // percent of one core

double processCpuSeconds()
{
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return double(cpu.tv_sec) + double(cpu.tv_nsec) / 1e9;
}

void fillFullImage(ProgramState &state, MemorySizes sizes)
{
    for (int word = 0; word < sizes.flashWords; ++word) {
        const auto value = std::uint16_t(0x0100 + word * 7);  // never 0xFFFF below 4096 words
        state.flashImage[2 * word] = char(value >> 8);
        state.flashImage[2 * word + 1] = char(value & 0xFF);
    }
    for (int address = 0; address < sizes.eepromBytes; ++address)
        state.eepromImage[address] = char(address & 0x7F);
}

struct Figures
{
    double wall = 0;
    double cpu = 0;
    double bound = 0;
    qint64 bytes = 0;
    int leaves = 0;
    bool done = false;
};

Figures run(bool chipTimes)
{
    QStringList arguments{QStringLiteral("--wire-time"), QStringLiteral("on")};
    if (!chipTimes)
        arguments << QStringLiteral("--flash-write") << QStringLiteral("0") << QStringLiteral("--eeprom-write")
                  << QStringLiteral("0") << QStringLiteral("--erase") << QStringLiteral("0");
    test::PtyRig rig(QStringLiteral("AT90S8515"), QString(), arguments);
    Figures figures;
    if (!rig.simStarted())
        return figures;
    fillFullImage(rig.state, rig.selection.sizes());

    QElapsedTimer wall;
    const double cpuStart = processCpuSeconds();
    wall.start();
    figures.done = rig.commands.program() == CommandResult::Done;
    figures.wall = wall.nsecsElapsed() / 1e9;
    figures.cpu = processCpuSeconds() - cpuStart;

    figures.bytes = rig.port.bytesSent() + rig.port.bytesReceived();
    figures.leaves = rig.port.count('L');
    figures.bound = figures.bytes / kBytesPerSecond + kSettleSeconds + figures.leaves * kLeavePauseSeconds;
    if (chipTimes)
        figures.bound += rig.port.count('c') * kFlashByteSeconds + rig.port.count('C') * kFlashByteSeconds
                         + rig.port.count('D') * kEepromByteSeconds + rig.port.count('e') * kEraseSeconds;
    return figures;
}

bool report(const char *title, const Figures &figures)
{
    const double ratio = figures.wall / figures.bound;
    const double cpuPercent = 100.0 * figures.cpu / figures.wall;
    std::printf("%s\n  outcome       %s\n  bytes moved   %lld (%d x 'L')\n  bound         %.3f s\n"
                "  wall          %.3f s = %.4f x bound (goal <= %.2f)\n  host CPU      %.3f s = %.2f %% of one core "
                "(goal < %.1f %%)\n",
                title, figures.done ? "Done" : "FAILED", static_cast<long long>(figures.bytes), figures.leaves,
                figures.bound, figures.wall, ratio, kWallGoal, figures.cpu, cpuPercent, kCpuGoal);
    return figures.done && ratio <= kWallGoal && cpuPercent < kCpuGoal;
}

}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Program + verify of a full AT90S8515 image through zentrik-sim at 19200 bit/s, against the wire-time "
        "bound. Exit status 0 when every goal is met."));
    parser.addHelpOption();
    const QCommandLineOption chipTimes(QStringLiteral("chip-times"),
                                       QStringLiteral("Also run with the chip's programming times (4 ms a byte)."));
    parser.addOption(chipTimes);
    parser.process(app);

    bool met = report("Program + verify, chip write time 0", run(false));
    if (parser.isSet(chipTimes))
        met = report("Program + verify, chip write time 4 ms a byte", run(true)) && met;
    return met ? 0 : 1;
}
