// SPDX-License-Identifier: MIT
#include "station/writertile.h"

namespace zentrik {

// Turns a tile's state, progress and tallies into its display texts; description() is built from
// stateText() and tallyText(), so a change of wording there reaches it too.
int WriterTile::percent() const
{
    // 100LL widens the product so that it cannot overflow int; 1850 of 4096 gives 45, rounded
    // down.
    return total > 0 ? int(100LL * done / total) : 0;
}

QString WriterTile::stateText() const
{
    switch (state) {
    case State::Idle:
        return tr("待機");
    case State::SetChip:
        return tr("チップをセット");
    case State::Writing:
        return tr("書込み中 %1 %").arg(percent());
    case State::Good:
        return tr("良品");
    case State::Failed:
        return tr("不良");
    }
    return {};
}

QString WriterTile::tallyText() const
{
    return tr("チップ %1  良品 %2  不良 %3").arg(chips()).arg(good).arg(failed);
}

QString WriterTile::description() const
{
    QString text = port + QStringLiteral(": ") + stateText();
    if (!reason.isEmpty())
        text += QStringLiteral(" (") + reason + QLatin1Char(')');
    return text + QStringLiteral(", ") + tallyText();
}

QString WriterTile::totalsText(int good, int failed)
{
    const int chips = good + failed;
    // 7 good and 2 failed give "77.8 %"; with no chips a dash replaces the division by zero.
    const QString yield =
        chips > 0 ? QString::number(100.0 * good / chips, 'f', 1) + QStringLiteral(" %") : QStringLiteral("-");
    return tr("合計 %1  良品 %2  不良 %3  歩留まり %4").arg(chips).arg(good).arg(failed).arg(yield);
}

}
