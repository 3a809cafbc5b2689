// SPDX-License-Identifier: MIT
#pragma once

#include "core/reporter.h"

namespace zentrik {

class MessageDialogModel;
class StatusBar;

// What the link and the operations tell the user, shown in the main window:
// status texts in its panels, messages and progress in the frmMsg dialog
// (through its model, which the window follows).
class WindowReporter final : public Reporter
{
public:
    WindowReporter(StatusBar &statusBar, MessageDialogModel &dialog);

    void setStatusText(StatusPanel panel, const QString &text) override;
    void showMessage(MessageMode mode, const QString &text) override;
    void showProgress(double minimum, double value, double maximum) override;
    void hideProgress() override;
    void closeMessage() override;

private:
    StatusBar &m_statusBar;
    MessageDialogModel &m_dialog;
};

}
