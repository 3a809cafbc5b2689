#include "shell/windowreporter.h"

#include "ops/messagedialogmodel.h"
#include "shell/statusbar.h"

namespace zentrik {

WindowReporter::WindowReporter(StatusBar &statusBar, MessageDialogModel &dialog)
    : m_statusBar(statusBar)
    , m_dialog(dialog)
{
}

void WindowReporter::setStatusText(int panel, const QString &text)
{
    m_statusBar.setPanelText(panel, text);
}

void WindowReporter::showMessage(int mode, const QString &text)
{
    m_dialog.showMessage(mode, text);
}

void WindowReporter::updateProgress(const QString &flag, double minimum, double value, double maximum)
{
    m_dialog.updateProgress(flag, minimum, value, maximum);
}

void WindowReporter::closeMessage()
{
    m_dialog.closeMessage();
}

}
