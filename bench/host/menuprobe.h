// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QThread>

#include <atomic>

class QMenu;

namespace zentrik::bench {

// A user who opens a menu every `intervalMs` while a command runs: from a
// thread of its own it asks the window's thread to open `menu`, and times how
// long the menu takes to be on screen from the moment it was asked.
class MenuProbe final : public QThread
{
public:
    MenuProbe(QMenu &menu, int intervalMs = 100);
    ~MenuProbe() override;

    // Stops asking and waits for the last answer.
    void finish();
    // Milliseconds from each request to its menu being shown, in order.
    QList<double> latencies() const;

private:
    void run() override;

    QMenu &m_menu;
    int m_intervalMs;
    std::atomic<bool> m_done{false};
    QList<double> m_latencies;
};

// The median and the largest of `values`; zero for none.
double medianOf(QList<double> values);
double largestOf(const QList<double> &values);

}
