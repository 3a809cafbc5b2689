// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QStringList>

namespace zentrik {

class LockFuseChoices;
class SettingsStore;
class Views;
struct ProgramState;

// The settings window's device frame as data: the device list, its
// selection, the two size labels and whether the buffer editor is shown. A
// selection runs the device change, which publishes the device's sizes and
// code, applies its lock/fuse controls, rebuilds both dump views and
// remembers the choice.
class DeviceSelection : public QObject
{
    Q_OBJECT

public:
    DeviceSelection(ProgramState &state, LockFuseChoices &choices, SettingsStore &settings, Views &views,
                    QObject *parent = nullptr);

    // Clears the list and adds the listed devices; leaves nothing selected.
    void fillList();

    const QStringList &names() const { return m_names; }
    int currentIndex() const { return m_current; }
    QString currentText() const;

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

    ProgramState &m_state;
    LockFuseChoices &m_choices;
    SettingsStore &m_settings;
    Views &m_views;
    QStringList m_names;
    int m_current = -1;
    QString m_programSizeLabel;
    QString m_eepromSizeLabel;
    bool m_bufferEditorVisible = false;
};

}
