// SPDX-License-Identifier: MIT
#include "tests/ops/ptyrig.h"

namespace zentrik::test {

PtyRig::PtyRig(const QString &chip, const QString &device, const QStringList &simArguments)
    : ProgramSide(device.isEmpty() ? chip : device)
    , sim(QStringLiteral(ZENTRIK_SIM_PATH), QStringList{QStringLiteral("--device"), chip} + simArguments)
    , serial(sim.terminalPath())
    , port(serial)
    , link(port, clock, reporter)
    , commands(state, link, reporter, views, choices, selection)
{
    commands.setPort(PortChoice::com(1));
    if (!simStarted())
        qWarning("zentrik-sim did not start: %s", qPrintable(sim.diagnostics()));
}

}
