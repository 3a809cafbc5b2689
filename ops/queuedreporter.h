// SPDX-License-Identifier: MIT
#pragma once

#include "core/reporter.h"

namespace zentrik {

class CommandThread;

// The window's Reporter as the command thread talks to it: every call is
// handed to the window's thread and runs there in the order it was made,
// while the caller goes on. Called on the window's thread, it passes the
// call straight on.
class QueuedReporter final : public Reporter
{
public:
    QueuedReporter(Reporter &window, CommandThread &thread);

    void setStatusText(StatusPanel panel, const QString &text) override;
    void showMessage(MessageMode mode, const QString &text) override;
    void showProgress(double minimum, double value, double maximum) override;
    void hideProgress() override;
    void closeMessage() override;
    void beginPhase(OperationPhase phase) override;
    // The window's wording is a value of its own, the same on every thread.
    QString advice(Advice what, const QString &windowText) const override { return m_window.advice(what, windowText); }

private:
    template<typename Call>
    void pass(Call call);

    Reporter &m_window;
    CommandThread &m_thread;
};

}
