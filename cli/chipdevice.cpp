// SPDX-License-Identifier: MIT
#include "cli/chipdevice.h"

#include "cli/cliresult.h"
#include "cli/terminalreporter.h"
#include "core/devicecatalogue.h"
#include "core/deviceselection.h"
#include "ops/devicecommands.h"

#include <QCoreApplication>

namespace zentrik {

namespace {

// Reads the chip's signature through DeviceCommands and settles the device of the run. The devices
// found go into the result first; then, if a choice is wanted, a held device is checked against
// them or the first of them is selected. The signature read's outcome is returned, its result
// changed where the choice calls for it.
struct ChipDevice
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::ChipDevice)
};

}

CommandOutcome identifyChipDevice(DeviceCommands &commands, DeviceSelection &selection, TerminalReporter &reporter,
                                  CliResult &result, bool choose, std::optional<int> held)
{
    QList<int> devices;
    CommandOutcome outcome = commands.identifyChip(devices);
    result.identifies = true;
    result.identified = DeviceCatalogue::listTextsOf(devices);
    if (!choose) {
        if (outcome.result == CommandResult::DeviceRejected)
            outcome.result = CommandResult::Done;
        return outcome;
    }
    // The selection below takes the first entry, so Done has to mean a list that is not empty.
    if (outcome.result != CommandResult::Done)
        return outcome;
    if (held) {
        // Set before the test, so a wrong chip's result names the held device too.
        result.device = selection.currentText();
        if (devices.contains(*held))
            return outcome;
        outcome.message =
            ChipDevice::tr("ソケット上のデバイス (シグネチャ %1) は、最初のチップのデバイス %2 ではありません。")
                .arg(outcome.signature, result.device);
        reporter.showMessage(MessageMode::Message, outcome.message);
        outcome.result = CommandResult::DeviceRejected;
        return outcome;
    }
    // The entries sharing a signature are programmed alike.
    selection.select(devices.constFirst());
    result.device = selection.currentText();
    reporter.print(
        ChipDevice::tr("シグネチャ %1 から、デバイス %2 を選択しました。").arg(outcome.signature, result.device));
    return outcome;
}

}
