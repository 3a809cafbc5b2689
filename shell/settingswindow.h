// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QGroupBox;
class QScrollArea;

namespace zentrik {

class DeviceFrame;
class DeviceSelection;
class LockFuseChoices;
class LockFuseFrame;

// The inside of frmSetting: the device frame, the lock/fuse frame and the
// frame "PCバッファメモリ修正" that hosts the buffer editor. The buffer
// editor's frame stays hidden until the first device change and is never
// hidden again. Everything shown comes from the device selection and the
// lock/fuse choices.
class SettingsWindow : public QWidget
{
    Q_OBJECT

public:
    SettingsWindow(DeviceSelection &selection, LockFuseChoices &choices, QWidget *parent = nullptr);

    static QString title();

    // What the three frames need to show every control and line, the buffer
    // editor's frame counted also while it is still hidden.
    QSize sizeHint() const override;

    // The frame frmModify; the buffer editor goes into it with setBufferEditor.
    QGroupBox *bufferEditorFrame() const { return m_bufferEditorFrame; }
    void setBufferEditor(QWidget *editor);

    // Off while a device command runs: the lock/fuse buttons, the device list
    // and the buffer editor.
    void setCommandsEnabled(bool enabled);

signals:
    void readLockFuseClicked();
    void writeLockFuseClicked();

private:
    void mirrorSelection();

    DeviceSelection &m_selection;
    DeviceFrame *m_deviceFrame;
    LockFuseFrame *m_lockFuseFrame;
    QGroupBox *m_bufferEditorFrame;
    QWidget *m_content;
};

}
