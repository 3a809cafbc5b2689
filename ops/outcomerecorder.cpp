// SPDX-License-Identifier: MIT
#include "ops/outcomerecorder.h"

namespace zentrik {

// Forwards a command's reports to the user's reporter while keeping the last message, writer and
// signature, which begin() empties and outcome() returns with the verdict.
void OutcomeRecorder::begin()
{
    m_message.clear();
    m_writer.clear();
    m_signature.clear();
}

CommandOutcome OutcomeRecorder::outcome(CommandResult result) const
{
    return {result, m_message, m_writer, m_signature};
}

void OutcomeRecorder::setStatusText(StatusPanel panel, const QString &text)
{
    if (panel == StatusPanel::Messages)
        m_messagesText = text;
    else if (panel == StatusPanel::Signature && !muted())
        m_signature = text;
    m_user.setStatusText(panel, text);
}

void OutcomeRecorder::showMessage(MessageMode mode, const QString &text)
{
    m_dialog.showMessage(mode, text);
    // A working notice is no verdict, so it leaves the kept message untouched; muting stops the
    // recording, not the forwarding.
    if (mode != MessageMode::Working && !muted())
        m_message = text;
    m_user.showMessage(mode, text);
}

void OutcomeRecorder::closeMessage()
{
    m_dialog.closeMessage();
    m_user.closeMessage();
}

}
