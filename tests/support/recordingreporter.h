// SPDX-License-Identifier: MIT
#pragma once

#include "core/reporter.h"
#include "core/views.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace zentrik::test {

// Keeps what a Reporter was told: every call in order, and the resulting
// state of the five panels and the message dialog.
class RecordingReporter : public Reporter
{
public:
    struct Message
    {
        MessageMode mode;
        QString text;
    };

    void setStatusText(StatusPanel panel, const QString &text) override;
    void showMessage(MessageMode mode, const QString &text) override;
    void showProgress(double minimum, double value, double maximum) override;
    void hideProgress() override;
    void closeMessage() override;
    void beginPhase(OperationPhase phase) override { m_phases << phase; }

    QString panel(StatusPanel panel) const { return m_panels.at(static_cast<int>(panel) - 1); }
    // Every text panel 1 was given, in order.
    const QStringList &panel1History() const { return m_panel1History; }
    const QList<Message> &messages() const { return m_messages; }
    // The dialog as the user would see it now.
    bool messageOpen() const { return m_messageOpen; }
    // The last mode shown; none before the first message.
    std::optional<MessageMode> messageMode() const
    {
        return m_messages.isEmpty() ? std::nullopt : std::optional(m_messages.last().mode);
    }
    QString messageText() const { return m_messages.isEmpty() ? QString() : m_messages.last().text; }
    int progressCalls() const { return m_progressCalls; }
    double progressValue() const { return m_progressValue; }
    double progressMaximum() const { return m_progressMaximum; }
    // The steps the commands began, in order.
    const QList<OperationPhase> &phases() const { return m_phases; }
    // Every call as one line, for checking sequences.
    const QStringList &log() const { return m_log; }
    void clear();

private:
    std::array<QString, 5> m_panels;
    QStringList m_panel1History;
    QList<Message> m_messages;
    bool m_messageOpen = false;
    int m_progressCalls = 0;
    double m_progressValue = 0;
    double m_progressMaximum = 0;
    QStringList m_log;
    QList<OperationPhase> m_phases;
};

// Counts view refreshes and remembers every verify report shown.
class RecordingViews : public Views
{
public:
    void refreshFlashView() override { ++flashRefreshes; }
    void refreshEepromView() override { ++eepromRefreshes; }
    void showVerifyReport(const VerifyDifferences &differences) override { verifyReports << differences; }
    void refreshVerifyReport(const std::optional<VerifyDifferences> &differences) override
    {
        reportRefreshes << differences;
    }

    int flashRefreshes = 0;
    int eepromRefreshes = 0;
    QList<VerifyDifferences> verifyReports;
    // Each refresh's report; none after a stop.
    QList<std::optional<VerifyDifferences>> reportRefreshes;
};

}
