// SPDX-License-Identifier: MIT
#pragma once

#include "cli/exitstatus.h"

namespace zentrik {

class DeviceCommands;
class DeviceSelection;
class TerminalReporter;
struct CliResult;

// Reads the chip's signature outside programming mode and records the
// devices it names in `result`. With `choose` (--device auto) the first of
// them becomes the selected device, and a chip that names none ends the run
// with the device check's status, the reason already shown. Without it
// (detect of a chosen device) the chip is only told: a socket that names
// none is no failure of the writer.
ExitStatus identifyChipDevice(DeviceCommands &commands, DeviceSelection &selection, TerminalReporter &reporter,
                              CliResult &result, bool choose);

}
