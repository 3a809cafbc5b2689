// SPDX-License-Identifier: MIT
#include "sim/terminaldelay.h"

#include <QTest>

using namespace zentrik;

class TerminalDelayTest : public QObject
{
    Q_OBJECT

private slots:
    void nothingIsMadeUpBeforeATurn()
    {
        TerminalDelay delay;
        delay.heardBack(1.0);  // the host spoke first: no turn
        QCOMPARE(delay.perPassage(), 0.0);
    }

    // Turns of 100 µs, with every fourth a slow 2 ms one a busy machine
    // throws in: the slow ones do not count.
    void aTypicalTurnIsTwoPassages()
    {
        TerminalDelay delay;
        double t = 0;
        for (int i = 0; i < 64; ++i) {
            delay.handedOver(t);
            t += i % 4 == 3 ? 2e-3 : 100e-6;
            delay.heardBack(t);
            t += 1e-3;
            delay.heardBack(t);  // more bytes without a reply between: no turn
        }
        QVERIFY(qAbs(delay.perPassage() - 50e-6) < 1e-9);
    }

    void recentTurnsReplaceOldOnes()
    {
        TerminalDelay delay;
        double t = 0;
        const auto turn = [&](double seconds) {
            delay.handedOver(t);
            t += seconds;
            delay.heardBack(t);
        };
        for (int i = 0; i < 64; ++i)
            turn(40e-6);
        QVERIFY(qAbs(delay.perPassage() - 20e-6) < 1e-9);
        // The machine got slower: after a window of slow turns only they count.
        for (int i = 0; i < 64; ++i)
            turn(300e-6);
        QVERIFY(qAbs(delay.perPassage() - 150e-6) < 1e-9);
    }
};

QTEST_GUILESS_MAIN(TerminalDelayTest)
#include "tst_terminaldelay.moc"
