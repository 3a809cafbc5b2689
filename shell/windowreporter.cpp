// SPDX-License-Identifier: MIT
#include "shell/windowreporter.h"

#include "ops/messagedialogmodel.h"
#include "shell/statusbar.h"

namespace zentrik {

// Forwards each call to the status bar or the dialog model and keeps no state beyond the two
// references, so both objects must outlive it.
WindowReporter::WindowReporter(StatusBar &statusBar, MessageDialogModel &dialog)
    : m_statusBar(statusBar)
    , m_dialog(dialog)
{
}

void WindowReporter::setStatusText(StatusPanel panel, const QString &text)
{
    // The enum's values serve directly as the status bar's panel indexes.
    m_statusBar.setPanelText(static_cast<int>(panel), text);
}

void WindowReporter::showMessage(MessageMode mode, const QString &text)
{
    m_dialog.showMessage(mode, text);
}

void WindowReporter::showProgress(double minimum, double value, double maximum)
{
    m_dialog.showProgress(minimum, value, maximum);
}

void WindowReporter::hideProgress()
{
    m_dialog.hideProgress();
}

void WindowReporter::closeMessage()
{
    m_dialog.closeMessage();
}

}
