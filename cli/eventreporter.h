// SPDX-License-Identifier: MIT
#pragma once

#include "core/reporter.h"

#include <QString>

namespace zentrik {

class EventStream;

// --events: passes everything on to the terminal and tells the stream the
// steps, the progress and the texts the window would show, for one port.
// Progress is told once a percent, not once a word.
class EventReporter final : public Reporter
{
public:
    EventReporter(Reporter &inner, EventStream &events, const QString &port);

    void setStatusText(StatusPanel panel, const QString &text) override;
    void showMessage(MessageMode mode, const QString &text) override;
    void showProgress(double minimum, double value, double maximum) override;
    void hideProgress() override { m_inner.hideProgress(); }
    void closeMessage() override { m_inner.closeMessage(); }
    void beginPhase(OperationPhase phase) override;

private:
    void message(const QString &text);

    Reporter &m_inner;
    EventStream &m_events;
    QString m_port;
    QString m_lastText;  // the window often puts one text in the panel and the dialog
    int m_lastPercent = -1;
};

}
