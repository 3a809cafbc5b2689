// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QAction;

namespace zentrik {

class DeviceCommands;
class SettingsStore;

// The checkable "高速プログラム" item beside the writer's commands: ticked
// while Program runs in fast mode. The choice is stored at once and set on
// the device commands, which take it when the next Program starts.
class FastProgramChoice : public QObject
{
    Q_OBJECT

public:
    FastProgramChoice(QAction *item, SettingsStore &settings, DeviceCommands &commands);

private:
    void choose(bool fast);

    SettingsStore &m_settings;
    DeviceCommands &m_commands;
};

}
