// SPDX-License-Identifier: MIT
#pragma once

#include "ops/commandoutcome.h"

#include <optional>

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
//
// `held` is the device an earlier chip of a --repeat chose: it stays
// selected, and a chip that is not of that device ends its run as a wrong
// chip, untouched, so one loop never programs two parts.
//
// The outcome is the signature read's, as the run is to end with it.
CommandOutcome identifyChipDevice(DeviceCommands &commands, DeviceSelection &selection, TerminalReporter &reporter,
                                  CliResult &result, bool choose, std::optional<int> held = std::nullopt);

}
