// SPDX-License-Identifier: MIT
#pragma once

#include "core/reporter.h"

namespace zentrik {

// The Reporter the device commands talk through: it passes everything on to
// the user's and remembers whether the dialog was left showing work, a
// notice without a button that the user cannot close, or closed, what
// panel 1 last said, and the last text it showed with a button.
class DialogTracker final : public Reporter
{
public:
    explicit DialogTracker(Reporter &user)
        : m_user(user)
    {
    }

    void setStatusText(StatusPanel panel, const QString &text) override;
    void showMessage(MessageMode mode, const QString &text) override;
    void showProgress(double minimum, double value, double maximum) override
    {
        m_user.showProgress(minimum, value, maximum);
    }
    void hideProgress() override { m_user.hideProgress(); }
    void closeMessage() override;
    void beginPhase(OperationPhase phase) override { m_user.beginPhase(phase); }
    QString advice(Advice what, const QString &windowText) const override
    {
        return m_user.advice(what, windowText);
    }

    bool showsWork() const { return m_shown && m_showsWork; }
    // Closed by the command (a success that needs no OK), as far as it knows.
    bool closed() const { return !m_shown; }
    const QString &lastMessagesText() const { return m_messagesText; }
    // The last text shown with a button since forgetMessage().
    const QString &lastMessage() const { return m_lastMessage; }
    void forgetMessage() { m_lastMessage.clear(); }

private:
    Reporter &m_user;
    bool m_shown = false;
    bool m_showsWork = false;
    QString m_messagesText;
    QString m_lastMessage;
};

}
