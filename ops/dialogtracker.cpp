#include "ops/dialogtracker.h"

namespace zentrik {

void DialogTracker::showMessage(int mode, const QString &text)
{
    m_showsWork = mode == 0;
    m_user.showMessage(mode, text);
}

void DialogTracker::closeMessage()
{
    m_showsWork = false;
    m_user.closeMessage();
}

}
