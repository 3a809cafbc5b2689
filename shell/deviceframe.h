// SPDX-License-Identifier: MIT
#pragma once

#include <QGroupBox>

class QComboBox;
class QLabel;

namespace zentrik {

class DeviceSelection;

// The settings window's frame "デバイス選択": the device list and the two
// memory-size labels, shown from the device selection. Picking a device runs
// the device change.
class DeviceFrame : public QGroupBox
{
    Q_OBJECT

public:
    explicit DeviceFrame(DeviceSelection &selection, QWidget *parent = nullptr);

    // The list cannot be changed while a device command runs.
    void setCommandsEnabled(bool enabled);

private:
    void mirror();

    DeviceSelection &m_selection;
    QComboBox *m_devices;
    QLabel *m_programSize;
    QLabel *m_eepromSize;
};

}
