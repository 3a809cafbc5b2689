// SPDX-License-Identifier: MIT
#include "bench/soak/ptysteps.h"

#include "bench/soak/checker.h"
#include "bench/soak/devicesteps.h"
#include "bench/soak/random.h"
#include "bench/soak/soakcontext.h"
#include "bench/soak/soakrig.h"
#include "bench/soak/watchedport.h"
#include "link/serialport.h"
#include "sim/chipstatefile.h"
#include "tests/support/simprocess.h"

#include <QStringList>

#include <cstdio>

namespace zentrik::soak {

namespace {

// Runs one device command against zentrik-sim over a terminal. ptyStep draws a command and a
// fault, saves the in-process writer's chip to a state file, starts the simulator on that file and
// drives the command through a link of its own, while sharing the rig's state, views and choices.
// The chip read back from the file replaces the in-process one, and the fault's effect, the result
// and the longest silence go to checkDeviceCommand.
struct PtyFault
{
    QString name;
    QStringList arguments;
    FaultEffect effect;
};

// Faults that end a command quickly: a writer silent from the first word on
// would make each word wait out its time-out on the real clock.
PtyFault chooseFault(Random &random)
{
    // Both ends are included, so 4 of the 41 values, 0 to 3, make the outcome certain.
    const int count = random.between(0, 40);
    // Detection alone sends four commands: a count below that always strikes.
    const FaultEffect early = count < 4 ? FaultEffect::Fails : FaultEffect::Either;
    // Rebuilt on each call because the last two entries carry the count drawn above. The two
    // splits differ only in their gap: 300 is Harmless, 2600 Fails.
    const QList<PtyFault> faults{
        {QStringLiteral("none"), {}, FaultEffect::Harmless},
        {QStringLiteral("reply split in two"),
         {QStringLiteral("--split-gap"), QStringLiteral("300"), QStringLiteral("--split-for"), QStringLiteral("S")},
         FaultEffect::Harmless},
        {QStringLiteral("reply split past its time-out"),
         {QStringLiteral("--split-gap"), QStringLiteral("2600"), QStringLiteral("--split-for"), QStringLiteral("S")},
         FaultEffect::Fails},
        {QStringLiteral("late reply after its time-out"),
         {QStringLiteral("--late-by"), QStringLiteral("2600"), QStringLiteral("--late-for"), QStringLiteral("S")},
         FaultEffect::Fails},
        {QStringLiteral("silent command"), {QStringLiteral("--silent"), QStringLiteral("T")}, FaultEffect::Fails},
        {QStringLiteral("wrong reply byte"), {QStringLiteral("--wrong"), QStringLiteral("P=3F")}, FaultEffect::Fails},
        {QStringLiteral("line hung up"), {QStringLiteral("--hang-up-after"), QString::number(count)}, early},
        {QStringLiteral("silent from a command on"), {QStringLiteral("--silent-after"), QString::number(count)}, early},
    };
    // The first entry can be picked from the list as well, so no fault comes up with 0.3 + 0.7 /
    // 8, about 0.39, and each other entry with about 0.09.
    return random.chance(0.3) ? faults.first() : random.pick(faults);
}

}

bool ptyStep(SoakContext &context, const QString &simProgram)
{
    SoakRig &rig = context.rig;
    Random &random = context.random;
    static const QList<Command> commands{Command::Program, Command::Verify, Command::Read, Command::Erase,
                                         Command::ReadLockFuse};
    // The order of the draws is part of a run: with these two swapped, the same sequence would
    // give another command and fault.
    const Command command = random.pick(commands);
    const PtyFault fault = chooseFault(random);
    context.checker.note(QStringLiteral("%1 on the terminal, zentrik-sim %2")
                             .arg(commandName(command), fault.arguments.join(QLatin1Char(' '))));

    const QString statePath = rig.directory + QStringLiteral("/chip.json");
    context.checker.expect(ChipStateFile::save(statePath, rig.writer.chip()), "the chip can be handed to zentrik-sim");
    const DeviceScene scene(rig, command);
    CommandResult result;
    double longestSilence = 0;
    {
        // The inner scope destroys the port and the simulator process before the state file is
        // read back below.
        test::SimProcess sim(simProgram, QStringList{QStringLiteral("--state"), statePath, QStringLiteral("--instant")}
                                             + fault.arguments);
        // Leaves before the tally and the in-process chip are touched.
        if (sim.terminalPath().isEmpty()) {
            std::fprintf(stderr, "zentrik-soak: zentrik-sim did not start: %s\n", qPrintable(sim.diagnostics()));
            return false;
        }
        SteadyClock clock;
        SerialPort serial(sim.terminalPath());
        // Keeps references to serial and clock, so both must be declared before it.
        WatchedPort port(serial, clock);
        ProgrammerLink link(port, clock, rig.reporter);
        DeviceCommands pty(rig.state, link, rig.reporter, rig.views, rig.choices, rig.selection);
        pty.setPort(PortChoice::com(1));
        // The reporter is shared with the in-process commands; their messages must not be taken
        // for this one's.
        rig.reporter.clear();
        result = run(pty, command);
        // Read right after the command, because the time since the last write still counts.
        longestSilence = port.longestSilence();
        port.close();
    }
    const std::optional<Chip> chip = ChipStateFile::load(statePath);
    context.checker.expect(chip.has_value(), "zentrik-sim hands the chip back");
    rig.writer.chip() = *chip;

    ++context.tally.ptyCommands;
    // Harmless faults count too; the suffix gives terminal faults keys of their own.
    if (!fault.arguments.isEmpty())
        ++context.tally.faultsInjected[fault.name + QStringLiteral(" (terminal)")];
    checkDeviceCommand(context, scene, fault.effect, result, longestSilence);
    return true;
}

}
