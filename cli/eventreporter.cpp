// SPDX-License-Identifier: MIT
#include "cli/eventreporter.h"

#include "production/eventstream.h"

#include <cmath>

namespace zentrik {

// Passes each call to the inner reporter first, then tells the stream what is new, using the last
// text and percent to drop repeats. Both references must outlive this object.
EventReporter::EventReporter(Reporter &inner, EventStream &events, const QString &port)
    : m_inner(inner)
    , m_events(events)
    , m_port(port)
{
}

void EventReporter::setStatusText(StatusPanel panel, const QString &text)
{
    m_inner.setStatusText(panel, text);
    if (panel == StatusPanel::Messages)
        message(text);
}

void EventReporter::showMessage(MessageMode mode, const QString &text)
{
    m_inner.showMessage(mode, text);
    message(text);
}

void EventReporter::showProgress(double minimum, double value, double maximum)
{
    m_inner.showProgress(minimum, value, maximum);
    const int total = int(std::lround(maximum - minimum));
    const int done = int(std::lround(value - minimum));
    // An empty range counts as complete. The division rounds down: of 2048 words, 20 still give 0
    // and 21 give 1.
    const int percent = total > 0 ? int(100LL * done / total) : 100;
    if (percent == m_lastPercent)
        return;
    m_lastPercent = percent;
    m_events.progress(m_port, done, total);
}

void EventReporter::beginPhase(OperationPhase phase)
{
    m_inner.beginPhase(phase);
    // No real percent is -1, so the new phase's first progress is always told.
    m_lastPercent = -1;
    m_events.phase(m_port, phase);
}

void EventReporter::message(const QString &text)
{
    if (text.isEmpty() || text == m_lastText)
        return;
    m_lastText = text;
    m_events.message(m_port, text);
}

}
