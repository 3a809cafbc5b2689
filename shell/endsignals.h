// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

#include <csignal>

class QSocketNotifier;

namespace zentrik {

// SIGTERM and SIGHUP (a logout, `kill`) as a request to end the program the
// way "終了(&X)" does, delivered on the UI thread through a self-pipe. A
// second signal meets the default action again and ends the program at
// once, for a sender that will not wait. While an object lives it owns both
// signals; the previous handlers come back when it goes.
class EndSignals : public QObject
{
    Q_OBJECT

public:
    explicit EndSignals(QObject *parent = nullptr);
    ~EndSignals() override;

signals:
    void endRequested();

private:
    QSocketNotifier *m_notifier = nullptr;
    struct sigaction m_previousTerm = {};
    struct sigaction m_previousHup = {};
};

}
