// SPDX-License-Identifier: MIT
#pragma once

#include "station/writertile.h"

#include <QFrame>

class QLabel;
class QProgressBar;

namespace zentrik {

// One writer's tile: its port, a large coloured state that reads from
// across the bench (green good, red failed), the progress of the chip in
// work, the reason of a failure and the tallies. Its accessible name says
// all of it in words.
class WriterTileView : public QFrame
{
    Q_OBJECT

public:
    explicit WriterTileView(QWidget *parent = nullptr);

    void show(const WriterTile &tile);

private:
    QLabel *m_port;
    QLabel *m_state;
    QProgressBar *m_progress;
    QLabel *m_reason;
    QLabel *m_tally;
};

}
