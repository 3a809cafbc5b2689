// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace zentrik::soak {

struct SoakContext;

// One device command the way a real writer is reached: zentrik-sim on a
// pseudo-terminal through the serial port, on the real clock, started for
// this command with the chip of the in-process writer and one fault from
// its command line. The chip it leaves goes back into the in-process writer.
// False when zentrik-sim could not be started.
bool ptyStep(SoakContext &context, const QString &simProgram);

}
