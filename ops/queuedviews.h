// SPDX-License-Identifier: MIT
#pragma once

#include "core/views.h"

namespace zentrik {

class CommandThread;

// The window's views as the command thread refreshes them: each refresh runs
// on the window's thread while the command waits, so the images are read
// there only while the command leaves them alone.
class QueuedViews final : public Views
{
public:
    QueuedViews(Views &window, CommandThread &thread);

    void refreshFlashView() override;
    void refreshEepromView() override;
    void showVerifyReport(const VerifyDifferences &differences) override;
    void refreshVerifyReport(const std::optional<VerifyDifferences> &differences) override;

private:
    Views &m_window;
    CommandThread &m_thread;
};

}
