#include "tests/support/recordingreporter.h"

namespace zentrik::test {

void RecordingReporter::setStatusText(int panel, const QString &text)
{
    m_panels.at(panel - 1) = text;
    if (panel == 1)
        m_panel1History << text;
    m_log << QStringLiteral("status %1: %2").arg(panel).arg(text);
}

void RecordingReporter::showMessage(int mode, const QString &text)
{
    m_messages.append({mode, text});
    m_messageOpen = true;
    m_log << QStringLiteral("message %1: %2").arg(mode).arg(text);
}

void RecordingReporter::updateProgress(const QString &flag, double minimum, double value, double maximum)
{
    Q_UNUSED(flag);
    Q_UNUSED(minimum);
    ++m_progressCalls;
    m_progressValue = value;
    m_progressMaximum = maximum;
}

void RecordingReporter::closeMessage()
{
    m_messageOpen = false;
    m_log << QStringLiteral("close");
}

void RecordingReporter::clear()
{
    *this = RecordingReporter();
}

}
