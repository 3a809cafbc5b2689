// SPDX-License-Identifier: MIT
#pragma once

#include "ops/gui/messagedialog.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>

namespace zentrik {

// Keeps one frmMsg window in step with the dialog model: makes a window when
// the model creates one (placed where the caller says, in screen pixels),
// updates it on every change and destroys it when the model closes it.
class MessageDialogHost : public QObject
{
    Q_OBJECT

public:
    using PositionSource = std::function<QPoint()>;

    MessageDialogHost(MessageDialogModel &model, PositionSource creationPosition, QObject *parent = nullptr);
    ~MessageDialogHost() override;

    // The window now on screen; null while the model has none.
    MessageDialog *window() const { return m_window; }

private:
    void follow();
    void dropWindow();

    MessageDialogModel &m_model;
    PositionSource m_creationPosition;
    QPointer<MessageDialog> m_window;
};

}
