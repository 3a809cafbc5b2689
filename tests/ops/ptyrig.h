// SPDX-License-Identifier: MIT
#pragma once

#include "core/clock.h"
#include "link/programmerlink.h"
#include "link/serialport.h"
#include "ops/devicecommands.h"
#include "tests/ops/programside.h"
#include "tests/ops/recordingport.h"
#include "tests/support/simprocess.h"

namespace zentrik::test {

// The program against zentrik-sim through a pseudo-terminal and
// QSerialPort, on the steady clock: the path a real writer takes.
struct PtyRig : ProgramSide
{
    // `simArguments` go to zentrik-sim after "--device <chip>".
    PtyRig(const QString &chip, const QString &device, const QStringList &simArguments);

    bool simStarted() const { return !sim.terminalPath().isEmpty(); }

    SimProcess sim;
    SteadyClock clock;
    SerialPort serial;
    RecordingPort port;
    ProgrammerLink link;
    DeviceCommands commands;
};

}
