// SPDX-License-Identifier: MIT
#include "shell/settingswindow.h"

#include "core/deviceselection.h"
#include "shell/deviceframe.h"
#include "shell/lockfuseframe.h"

#include <QGroupBox>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace zentrik {

// Stacks the three frames in one content widget inside a scroll area and joins them to the rest of
// the program. Lock/fuse clicks leave as this window's own signals, so whoever connects to them
// runs the command. Selection changes come in through mirrorSelection(), which sets only the
// visibility of the editor's frame, while setCommandsEnabled() sets only whether the frames can be
// used. The selection is kept by reference and must outlive the window.
SettingsWindow::SettingsWindow(DeviceSelection &selection, LockFuseChoices &choices, QWidget *parent)
    : QWidget(parent)
    , m_selection(selection)
{
    auto *content = new QWidget;
    m_content = content;
    m_deviceFrame = new DeviceFrame(selection, content);
    m_lockFuseFrame = new LockFuseFrame(choices, content);
    m_bufferEditorFrame = new QGroupBox(tr("PCバッファメモリ修正"), content);
    m_bufferEditorFrame->setObjectName(QStringLiteral("frmModify"));
    auto *editorLayout = new QVBoxLayout(m_bufferEditorFrame);
    editorLayout->setContentsMargins(6, 4, 6, 4);

    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(m_deviceFrame);
    layout->addWidget(m_lockFuseFrame);
    layout->addWidget(m_bufferEditorFrame);
    layout->addStretch(1);

    // The window opens at least as large as the frames need (sizeHint); only
    // a window the user makes smaller scrolls.
    auto *scroll = new QScrollArea(this);
    // QScrollArea needs the content's layout in place before setWidget(), and it takes ownership
    // of the content here.
    scroll->setWidget(content);
    // Lets the content grow with the viewport: the frames take the extra width and the stretch at
    // the end takes the extra height.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    connect(m_lockFuseFrame, &LockFuseFrame::readClicked, this, &SettingsWindow::readLockFuseClicked);
    connect(m_lockFuseFrame, &LockFuseFrame::writeClicked, this, &SettingsWindow::writeLockFuseClicked);
    connect(&m_selection, &DeviceSelection::changed, this, &SettingsWindow::mirrorSelection);
    // Sets the first visibility, since the signal reports only later changes.
    mirrorSelection();
}

QString SettingsWindow::title()
{
    return tr("AVRシリーズISPプログラマ　設定ウインドウ");
}

QSize SettingsWindow::sizeHint() const
{
    const QLayout *layout = m_content->layout();
    const QMargins margins = layout->contentsMargins();
    // Three frames have two gaps between them: with the margins and spacing of 4 set in the
    // constructor, the height starts at 4 + 4 + 2 * 4 = 16.
    QSize size(0, margins.top() + margins.bottom() + 2 * layout->spacing());
    // Added up by hand because a layout leaves hidden widgets out of its size hint, and the window
    // would then open too small for the editor's frame.
    for (const QWidget *frame : {static_cast<QWidget *>(m_deviceFrame), static_cast<QWidget *>(m_lockFuseFrame),
                                 static_cast<QWidget *>(m_bufferEditorFrame)}) {
        const QSize frameSize = frame->sizeHint().expandedTo(frame->minimumSizeHint());
        size.setWidth(std::max(size.width(), frameSize.width()));
        size.rheight() += frameSize.height();
    }
    size.rwidth() += margins.left() + margins.right();
    return size;
}

void SettingsWindow::setBufferEditor(QWidget *editor)
{
    m_bufferEditorFrame->layout()->addWidget(editor);
}

void SettingsWindow::setCommandsEnabled(bool enabled)
{
    m_deviceFrame->setCommandsEnabled(enabled);
    m_lockFuseFrame->setCommandsEnabled(enabled);
    m_bufferEditorFrame->setEnabled(enabled);
}

void SettingsWindow::mirrorSelection()
{
    m_bufferEditorFrame->setVisible(m_selection.bufferEditorVisible());
}

}
