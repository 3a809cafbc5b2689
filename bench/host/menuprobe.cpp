// SPDX-License-Identifier: MIT
#include "bench/host/menuprobe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMenu>

#include <algorithm>

namespace zentrik::bench {

MenuProbe::MenuProbe(QMenu &menu, int intervalMs)
    : m_menu(menu)
    , m_intervalMs(intervalMs)
{
}

MenuProbe::~MenuProbe()
{
    finish();
}

void MenuProbe::finish()
{
    m_done = true;
    // The last request may wait for the window's thread, which is this one.
    while (!wait(5))
        QCoreApplication::processEvents();
}

QList<double> MenuProbe::latencies() const
{
    return m_latencies;
}

void MenuProbe::run()
{
    while (!m_done) {
        QThread::msleep(m_intervalMs);
        QElapsedTimer asked;
        asked.start();
        // Answered on the window's thread whenever its event loop gets to it;
        // blocking, so that one request is out at a time.
        double shownAfter = -1;
        QMetaObject::invokeMethod(
            &m_menu,
            [&] {
                m_menu.popup(QPoint(10, 10));
                shownAfter = double(asked.nsecsElapsed()) / 1e6;
                m_menu.hide();
            },
            Qt::BlockingQueuedConnection);
        if (!m_done)
            m_latencies << shownAfter;
    }
}

double medianOf(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

double largestOf(const QList<double> &values)
{
    return values.isEmpty() ? 0 : *std::max_element(values.begin(), values.end());
}

}
