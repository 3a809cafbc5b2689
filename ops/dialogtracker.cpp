// SPDX-License-Identifier: MIT
#include "ops/dialogtracker.h"

namespace zentrik {

void DialogTracker::showMessage(MessageMode mode, const QString &text)
{
    m_showsWork = mode == MessageMode::Working;
    if (!m_showsWork)
        m_lastMessage = text;
    m_user.showMessage(mode, text);
}

void DialogTracker::closeMessage()
{
    m_showsWork = false;
    m_user.closeMessage();
}

}
