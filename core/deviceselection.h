// SPDX-License-Identifier: MIT
#pragma once

#include "core/devicecatalogue.h"

#include <QObject>
#include <QStringList>

namespace zentrik {

class LockFuseChoices;
class SettingsStore;
class Views;

// The settings window's device frame as data: the device list, its
// selection, the two size labels and whether the buffer editor is shown. A
// selection runs the device change, which takes the catalogue entry at that
// list index as the selected device, applies its lock/fuse controls,
// rebuilds both dump views and remembers the choice.
class DeviceSelection : public QObject
{
    Q_OBJECT

public:
    DeviceSelection(LockFuseChoices &choices, SettingsStore &settings, Views &views, QObject *parent = nullptr);

    // Clears the list and adds the listed devices; leaves nothing selected.
    void fillList();

    const QStringList &names() const { return m_names; }
    int currentIndex() const { return m_current; }
    // The list text of the selection, for showing; empty while nothing is selected.
    QString currentText() const;

    // The selected device: null until the first device change; a selection
    // outside the list keeps the device it had.
    const DeviceEntry *device() const { return m_device; }
    // Its sizes; zero while no device is selected.
    MemorySizes sizes() const { return m_device ? m_device->sizes : MemorySizes{}; }
    // The writer's code for it, sent with 'T'; 0 while none is selected.
    std::uint8_t deviceCode() const { return m_device ? m_device->deviceCode : 0; }

    // Sets the list's selection (by the user or by a program step) and runs
    // the device change. An index outside the list selects nothing.
    void select(int index);

    QString programSizeLabel() const { return m_programSizeLabel; }
    QString eepromSizeLabel() const { return m_eepromSizeLabel; }
    bool bufferEditorVisible() const { return m_bufferEditorVisible; }

signals:
    void changed();

private:
    void changeDevice();
    void lookUpDevice();

    LockFuseChoices &m_choices;
    SettingsStore &m_settings;
    Views &m_views;
    QStringList m_names;
    int m_current = -1;
    const DeviceEntry *m_device = nullptr;
    QString m_programSizeLabel;
    QString m_eepromSizeLabel;
    bool m_bufferEditorVisible = false;
};

}
