// SPDX-License-Identifier: MIT
#pragma once

#include "core/lockfusechoices.h"

#include <QGroupBox>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;

namespace zentrik {

// The settings window's frame "Lock/Fuse ビット": the WRITE and READ buttons,
// the lock list and the five fuse lists with their labels, all shown from the
// lock/fuse choices. A hidden list keeps its place, so the frame does not
// jump when the device changes.
class LockFuseFrame : public QGroupBox
{
    Q_OBJECT

public:
    explicit LockFuseFrame(LockFuseChoices &choices, QWidget *parent = nullptr);

    // The buttons are off while a device command runs, whatever the device allows.
    void setCommandsEnabled(bool enabled);

signals:
    void readClicked();
    void writeClicked();

private:
    void mirror();

    LockFuseChoices &m_choices;
    QPushButton *m_write;
    QPushButton *m_read;
    std::array<QComboBox *, LockFuseChoices::ChoiceCount> m_lists{};
    std::array<QLabel *, LockFuseChoices::ChoiceCount> m_labels{};
    bool m_commandsEnabled = true;
};

}
