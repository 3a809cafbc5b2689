// SPDX-License-Identifier: MIT
#include "ops/dialogtracker.h"

namespace zentrik {

// Updates the remembered dialog and panel state first, then forwards each call unchanged to the
// wrapped Reporter.
void DialogTracker::setStatusText(StatusPanel panel, const QString &text)
{
    if (panel == StatusPanel::Messages)
        m_messagesText = text;
    m_user.setStatusText(panel, text);
}

void DialogTracker::showMessage(MessageMode mode, const QString &text)
{
    m_shown = true;
    m_showsWork = mode == MessageMode::Working;
    if (!m_showsWork)
        m_lastMessage = text;
    m_user.showMessage(mode, text);
}

void DialogTracker::closeMessage()
{
    // The last message text survives the close, so lastMessage() can still return it afterwards.
    m_shown = false;
    m_showsWork = false;
    m_user.closeMessage();
}

}
