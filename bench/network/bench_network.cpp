// SPDX-License-Identifier: MIT
// Times `zentrik-cli program` (erase, program and verify) of a full AT90S8515
// image against zentrik-sim with 19200 bit/s wire time and the chip's write
// times: on its local pseudo-terminal, and through ser2net on loopback, raw
// and by RFC 2217. The host must add no latency of its own to a network line.
#include "bench/support/benchcommandline.h"
#include "bench/support/clirun.h"
#include "tests/support/ser2netprocess.h"
#include "tests/support/simprocess.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zentrik;

namespace {

constexpr double kGoal = 1.05;

enum class Route { Local, Raw, Telnet };

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

// One timed program on a fresh writer; negative when it failed.
double timedRun(const QString &code, Route route)
{
    test::SimProcess writer(QStringLiteral(ZENTRIK_SIM_PATH), bench::writerArguments());
    if (route == Route::Local) {
        const bench::CliRun run = bench::programWithCli(code, {writer.terminalPath()});
        return run.ok ? run.seconds : -1;
    }
    test::Ser2NetProcess server(writer.terminalPath());
    if (!server.started()) {
        std::fprintf(stderr, "ser2net did not start: %s\n", qPrintable(server.diagnostics()));
        return -1;
    }
    const bench::CliRun run =
        bench::programWithCli(code, {route == Route::Raw ? server.rawAddress() : server.telnetAddress()});
    return run.ok ? run.seconds : -1;
}

}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    bench::BenchCommandLine line(
        QStringLiteral(
            "zentrik-cli program (with its verify) of a full AT90S8515 image against zentrik-sim with 19200 bit/s "
            "wire time, on the local pseudo-terminal and through ser2net on loopback (tcp and telnet(rfc2217) "
            "accepters, chardelay off). Goal: each network route at most 1.05 times the local time. Exits 1 when "
            "the goal is missed."),
        QStringLiteral("per route"));
    line.process(app);
    const int runs = line.runs();

    bench::FullImage image;
    if (!bench::prepareFullImage(image))
        return 1;
    struct Measured
    {
        const char *name;
        Route route;
        std::vector<double> times;
    };
    std::vector<Measured> routes{{"local pseudo-terminal", Route::Local, {}},
                                 {"ser2net tcp", Route::Raw, {}},
                                 {"ser2net telnet(rfc2217)", Route::Telnet, {}}};
    // Interleaved, so that a busy moment of the machine falls on every route alike.
    for (int i = 0; i < runs; ++i) {
        for (Measured &measured : routes) {
            const double seconds = timedRun(image.code, measured.route);
            if (seconds < 0)
                return 1;
            measured.times.push_back(seconds);
        }
    }
    const double local = median(routes.front().times);
    bool met = true;
    std::printf("program + verify, full AT90S8515, wire time on, %d runs each (median):\n", runs);
    for (const Measured &measured : routes) {
        const double time = median(measured.times);
        const double ratio = time / local;
        if (measured.route != Route::Local)
            met = met && ratio <= kGoal;
        std::printf("  %-24s %.2f s  (%.3f x local; %.3f ms per exchange above it)\n", measured.name, time, ratio,
                    1000.0 * (time - local) / double(image.bound.exchanges));
    }
    std::printf("  goal: network <= %.2f x local: %s\n", kGoal, met ? "met" : "MISSED");
    return met ? 0 : 1;
}
