// SPDX-License-Identifier: MIT
#pragma once

#include "core/reporter.h"
#include "ops/commandoutcome.h"
#include "ops/messagedialogmodel.h"

#include <atomic>

namespace zentrik {

// The Reporter the device commands talk through: everything goes on to the
// user's, and what a command tells on the way is kept for its outcome. The
// dialog's state is kept by a MessageDialogModel, as the window keeps it.
class OutcomeRecorder final : public Reporter
{
public:
    explicit OutcomeRecorder(Reporter &user)
        : m_user(user)
    {
    }

    // A new command starts: it has told nothing yet. The dialog and panel 1
    // stay as the last one left them.
    void begin();
    // What the command has told, with `result` as its verdict.
    CommandOutcome outcome(CommandResult result) const;
    // Once `mute` is raised the command is being torn down and the user is
    // shown nothing more: what it tells after that is no part of its outcome.
    void setMute(const std::atomic<bool> &mute) { m_mute = &mute; }

    void setStatusText(StatusPanel panel, const QString &text) override;
    void showMessage(MessageMode mode, const QString &text) override;
    void showProgress(double minimum, double value, double maximum) override
    {
        m_user.showProgress(minimum, value, maximum);
    }
    void hideProgress() override { m_user.hideProgress(); }
    void closeMessage() override;
    void beginPhase(OperationPhase phase) override { m_user.beginPhase(phase); }
    QString advice(Advice what, const QString &windowText) const override { return m_user.advice(what, windowText); }

    // A working notice, without a button, is up.
    bool showsWork() const { return m_dialog.shown() && m_dialog.mode() == MessageMode::Working; }
    // Closed by the command (a success that needs no OK), as far as it knows.
    bool closed() const { return !m_dialog.shown(); }
    const QString &messagesText() const { return m_messagesText; }
    // The last text shown with a button since begin().
    const QString &message() const { return m_message; }
    // The writer's identity, which detection shows in a panel of the link's.
    void setWriter(const QString &writer)
    {
        if (!muted())
            m_writer = writer;
    }

private:
    bool muted() const { return m_mute && m_mute->load(); }

    Reporter &m_user;
    const std::atomic<bool> *m_mute = nullptr;
    MessageDialogModel m_dialog;
    QString m_messagesText;
    QString m_message;
    QString m_writer;
    QString m_signature;
};

}
