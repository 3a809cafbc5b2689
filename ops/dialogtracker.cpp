// SPDX-License-Identifier: MIT
#include "ops/dialogtracker.h"

namespace zentrik {

void DialogTracker::showMessage(MessageMode mode, const QString &text)
{
    m_showsWork = mode == MessageMode::Working;
    m_user.showMessage(mode, text);
}

void DialogTracker::closeMessage()
{
    m_showsWork = false;
    m_user.closeMessage();
}

}
