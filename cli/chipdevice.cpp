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

struct ChipDevice
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::ChipDevice)
};

}

ExitStatus identifyChipDevice(DeviceCommands &commands, DeviceSelection &selection, TerminalReporter &reporter,
                              CliResult &result, bool choose, std::optional<int> held)
{
    QList<int> devices;
    const ExitStatus status = exitStatusFor(commands.identifyChip(devices));
    result.identifies = true;
    result.identified = DeviceCatalogue::listTextsOf(devices);
    if (!choose)
        return status == ExitStatus::DeviceRejected ? ExitStatus::Success : status;
    if (status != ExitStatus::Success)
        return status;
    if (held) {
        result.device = selection.currentText();
        if (devices.contains(*held))
            return ExitStatus::Success;
        reporter.showMessage(MessageMode::Message,
                             ChipDevice::tr("ソケット上のデバイス (シグネチャ %1) は、最初のチップのデバイス %2 ではありません。")
                                 .arg(reporter.panel(StatusPanel::Signature), result.device));
        return ExitStatus::DeviceRejected;
    }
    // The entries sharing a signature are programmed alike.
    selection.select(devices.constFirst());
    result.device = selection.currentText();
    reporter.print(ChipDevice::tr("シグネチャ %1 から、デバイス %2 を選択しました。").arg(reporter.panel(StatusPanel::Signature), result.device));
    return ExitStatus::Success;
}

}
