#include "tests/ops/ptyrig.h"

namespace zentrik::test {

PtyRig::PtyRig(const QString &chip, const QString &device, const QStringList &simArguments)
    : ProgramSide(device.isEmpty() ? chip : device)
    , serial(startSim(chip, simArguments))
    , port(serial)
    , link(port, clock, reporter, state)
    , commands(state, link, settings, reporter, views, choices, selection)
{
}

QString PtyRig::startSim(const QString &chip, const QStringList &simArguments)
{
    if (!sim.start(simExecutable(), QStringList{QStringLiteral("--device"), chip} + simArguments))
        qWarning("zentrik-sim did not start: %s", qPrintable(sim.errorText()));
    return sim.terminalPath();
}

}
