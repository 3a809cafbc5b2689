// SPDX-License-Identifier: MIT
#include "shell/fastprogramchoice.h"

#include "core/settingsstore.h"
#include "ops/devicecommands.h"

#include <QAction>

namespace zentrik {

namespace {

// Ties a checkable menu item to the stored program mode: the constructor reads the setting into
// the item and the device commands, and each later toggle writes to both the store and the
// commands.
const QString kOn = QStringLiteral("1");

}

FastProgramChoice::FastProgramChoice(QAction *item, SettingsStore &settings, DeviceCommands &commands)
    : QObject(item)
    , m_settings(settings)
    , m_commands(commands)
{
    // Only "1" means fast, spaces ignored; an empty or other value gives the full mode.
    const bool fast = settings.read(SettingsKeys::kFastProgram).trimmed() == kOn;
    m_commands.setProgramMode(fast ? ProgramMode::Fast : ProgramMode::Full);
    item->setCheckable(true);
    item->setChecked(fast);
    // Connected after setChecked(), so the initial tick is not saved again.
    connect(item, &QAction::toggled, this, &FastProgramChoice::choose);
}

void FastProgramChoice::choose(bool fast)
{
    m_settings.save(SettingsKeys::kFastProgram, fast ? kOn : QStringLiteral("0"));
    m_commands.setProgramMode(fast ? ProgramMode::Fast : ProgramMode::Full);
}

}
