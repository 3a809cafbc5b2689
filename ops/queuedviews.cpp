// SPDX-License-Identifier: MIT
#include "ops/queuedviews.h"

#include "ops/commandthread.h"

namespace zentrik {

// Every method wraps the matching call on the window's views in a lambda and blocks in
// callOnWindowThread(). The two report methods capture the differences by reference, which holds
// only because of that wait; posting them instead would leave the reference dangling.
QueuedViews::QueuedViews(Views &window, CommandThread &thread)
    : m_window(window)
    , m_thread(thread)
{
}

void QueuedViews::refreshFlashView()
{
    m_thread.callOnWindowThread([this] { m_window.refreshFlashView(); });
}

void QueuedViews::refreshEepromView()
{
    m_thread.callOnWindowThread([this] { m_window.refreshEepromView(); });
}

void QueuedViews::showVerifyReport(const VerifyDifferences &differences)
{
    m_thread.callOnWindowThread([this, &differences] { m_window.showVerifyReport(differences); });
}

void QueuedViews::refreshVerifyReport(const std::optional<VerifyDifferences> &differences)
{
    m_thread.callOnWindowThread([this, &differences] { m_window.refreshVerifyReport(differences); });
}

}
