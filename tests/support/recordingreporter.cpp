// SPDX-License-Identifier: MIT
#include "tests/support/recordingreporter.h"

namespace zentrik::test {

// Turns reporter calls into state that tests read back through the accessors. Status, message and
// close calls also append a line to one shared log, so their relative order can be checked.
void RecordingReporter::setStatusText(StatusPanel panel, const QString &text)
{
    const int number = static_cast<int>(panel);
    // Panel numbers start at 1, so panel 1 lands in slot 0.
    m_panels.at(number - 1) = text;
    if (panel == StatusPanel::Messages)
        m_panel1History << text;
    m_log << QStringLiteral("status %1: %2").arg(number).arg(text);
}

void RecordingReporter::showMessage(MessageMode mode, const QString &text)
{
    m_messages.append({mode, text});
    m_messageOpen = true;
    m_log << QStringLiteral("message %1: %2").arg(static_cast<int>(mode)).arg(text);
}

void RecordingReporter::showProgress(double minimum, double value, double maximum)
{
    Q_UNUSED(minimum);
    ++m_progressCalls;
    m_progressValue = value;
    m_progressMaximum = maximum;
}

void RecordingReporter::hideProgress()
{
    ++m_progressCalls;
}

void RecordingReporter::closeMessage()
{
    // The message itself stays in m_messages, so messageText() still returns it after closing.
    m_messageOpen = false;
    m_log << QStringLiteral("close");
}

void RecordingReporter::clear()
{
    *this = RecordingReporter();
}

}
