// SPDX-License-Identifier: MIT
#include "tests/link/linkfixture.h"

#include <QTest>

using namespace zentrik;
using namespace zentrik::test;

Q_DECLARE_METATYPE(zentrik::Outcome)

namespace {

const QByteArray kCr(1, 13);

}

class ExchangeTest : public QObject
{
    Q_OBJECT

private slots:
    void replyWaitingAtOnceNeedsNoEvents()
    {
        LinkFixture f;
        f.port.replyAfterWrite(1, kCr);
        QCOMPARE(f.link.chipErase(), Outcome::Good);
        QCOMPARE(f.eventRuns, 0);
        QCOMPARE(f.port.waits(), 0);
    }

    // While it waits the link blocks on the port in short slices with the
    // events run between them, and takes the reply as soon as it is there.
    void waitsInShortSlicesRunningEvents()
    {
        LinkFixture f;
        f.port.replyAfterWrite(1, kCr, 0.5);
        QCOMPARE(f.link.chipErase(), Outcome::Good);
        QVERIFY(f.port.waits() >= 50);
        QVERIFY(f.port.waits() <= 500);
        QCOMPARE(f.eventRuns, f.port.waits());
        QVERIFY(qAbs(f.clock.now() - f.port.writeTimes().first() - 0.5) < 1e-6);
    }

    // Replies quicker than a slice: the events run once a slice, not once
    // an exchange.
    void quickRepliesRunTheEventsOnceASlice()
    {
        LinkFixture f;
        constexpr int kExchanges = 50;
        for (int i = 1; i <= kExchanges; ++i)
            f.port.replyAfterWrite(i, kCr, 0.002);
        const double start = f.clock.now();
        for (int i = 0; i < kExchanges; ++i)
            QCOMPARE(f.link.chipErase(), Outcome::Good);
        const double slices = (f.clock.now() - start) / 0.010;
        QVERIFY2(f.eventRuns >= slices - 1 && f.eventRuns <= slices + 1,
                 qPrintable(QStringLiteral("%1 runs in %2 slices").arg(f.eventRuns).arg(slices)));
    }

    void longerReplyIsTakenWhole()
    {
        LinkFixture f;
        f.port.replyAfterWrite(1, QByteArray("\r\r\rZ"));
        QCOMPARE(f.link.chipErase(), Outcome::Good);
        QCOMPARE(f.link.replyBuffer(), QByteArray("\r\r\rZ"));
        QVERIFY(f.port.pendingInput().isEmpty());
    }

    void replyInTwoPartsIsReadOnceComplete()
    {
        LinkFixture f;
        f.port.replyAfterWrite(1, "AVR ", 0.3);
        f.port.replyAfterWrite(1, "ISP", 0.8);
        QString id;
        QCOMPARE(f.link.readSoftwareId(id), Outcome::Good);
        QCOMPARE(id, QStringLiteral("AVR ISP"));
        QVERIFY(qAbs(f.clock.now() - f.port.writeTimes().first() - 0.8) < 1e-6);
    }

    void lateReplyIsDiscardedByTheNextCommand()
    {
        LinkFixture f;
        f.port.replyAfterWrite(1, QByteArray(1, '?'), 1.5);  // after the LED command gave up
        f.port.replyAfterWrite(2, kCr);
        QCOMPARE(f.link.ledOn(), Outcome::TimedOut);
        f.clock.advance(1.0);
        QCOMPARE(f.link.enterProgrammingMode(), Outcome::Good);
        QCOMPARE(f.link.replyBuffer(), kCr);
    }

    // A writer that answers after 1.5 s is too slow for the 1-second
    // commands only.
    void slowWriterAgainstEachTimeOut_data()
    {
        QTest::addColumn<char>("letter");
        QTest::addColumn<Outcome>("outcome");
        QTest::newRow("x, 1 s") << 'x' << Outcome::TimedOut;
        QTest::newRow("S, 2 s") << 'S' << Outcome::Good;
        QTest::newRow("P, 5 s") << 'P' << Outcome::Good;
    }

    void slowWriterAgainstEachTimeOut()
    {
        QFETCH(char, letter);
        QFETCH(Outcome, outcome);
        LinkFixture f;
        f.port.replyAfterWrite(1, letter == 'S' ? QByteArray("AVR ISP") : kCr, 1.5);
        QString id;
        const LinkOutcome got = letter == 'x'   ? f.link.ledOn()
                                : letter == 'S' ? f.link.readSoftwareId(id)
                                                : f.link.enterProgrammingMode();
        QCOMPARE(got, outcome);
    }

    // The time-out is strict, and the count is looked at before the clock:
    // a reply complete at the deadline, or found complete just after it, is
    // in time.
    void deadlineIsStrict_data()
    {
        QTest::addColumn<double>("delay");
        QTest::addColumn<Outcome>("outcome");
        QTest::newRow("at the deadline") << 1.0 << Outcome::Good;
        QTest::newRow("found after it") << 1.0005 << Outcome::Good;
        QTest::newRow("just after") << 1.002 << Outcome::TimedOut;
    }

    void deadlineIsStrict()
    {
        QFETCH(double, delay);
        QFETCH(Outcome, outcome);
        LinkFixture f;
        f.port.replyAfterWrite(1, kCr, delay);
        QCOMPARE(f.link.ledOn(), outcome);
    }

    // A failed line ends the command with its time-out text at once.
    void portFailureEndsTheCommandAtOnce_data()
    {
        QTest::addColumn<int>("failure");
        QTest::newRow("not open") << 0;
        QTest::newRow("line broken") << 1;
        QTest::newRow("breaks while waiting") << 2;
        QTest::newRow("closed while waiting") << 3;
    }

    void portFailureEndsTheCommandAtOnce()
    {
        QFETCH(int, failure);
        LinkFixture f;
        if (failure == 0)
            f.port.close();
        else if (failure == 1)
            f.port.breakLine(QStringLiteral("gone"));
        else if (failure == 2)
            f.link.setEventHook([&f] { f.port.breakLine(QStringLiteral("gone")); });
        else
            f.link.setEventHook([&f] { f.port.close(); });  // a window closed it meanwhile
        const double start = f.clock.now();
        QCOMPARE(f.link.enterProgrammingMode(), Outcome::TimedOut);
        QVERIFY(f.clock.now() - start < 0.1);
        QCOMPARE(f.reporter.panel(StatusPanel::Messages), QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Enter programming Mode P"));
    }

    // The LED commands report their failure even on a port that is not open.
    void ledOnClosedPort()
    {
        LinkFixture f;
        f.port.close();
        QCOMPARE(f.link.ledOff(), Outcome::TimedOut);
        QCOMPARE(f.reporter.panel(StatusPanel::Messages), QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : LED off x"));
    }

    void waitSeconds_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::newRow("0.1 s") << 0.1;
        QTest::newRow("1 s") << 1.0;
        QTest::newRow("none") << 0.0;
    }

    void waitSeconds()
    {
        QFETCH(double, seconds);
        LinkFixture f;
        const double start = f.clock.now();
        f.link.waitSeconds(seconds);
        const double waited = f.clock.now() - start;
        QVERIFY2(waited >= seconds - 1e-9 && waited < seconds + 0.011, qPrintable(QString::number(waited)));
        QCOMPARE(f.eventRuns > 0, seconds > 0);
    }

    void statusTextGoesToItsPanelOnly()
    {
        LinkFixture f;
        f.link.setStatusText(StatusPanel::Messages, QStringLiteral("one"));
        f.link.setStatusText(StatusPanel::Writer, QStringLiteral("two"));
        QCOMPARE(f.reporter.panel(StatusPanel::Messages), QStringLiteral("one"));
        f.link.setStatusText(StatusPanel::Messages, QString());
        QCOMPARE(f.reporter.panel(StatusPanel::Messages), QString());
        QCOMPARE(f.reporter.panel(StatusPanel::Writer), QStringLiteral("two"));
    }

    // On the real clock: the wait ends when the reply comes, not before.
    void realTimeReplyAndPause()
    {
        SteadyClock clock;
        ScriptedPort port(clock);
        RecordingReporter reporter;
        ProgrammerLink link(port, clock, reporter);
        port.open();
        port.replyAfterWrite(1, kCr, 0.2);
        const double start = clock.now();
        QCOMPARE(link.leaveProgrammingMode(), Outcome::Good);
        QVERIFY(clock.now() - start >= 0.3);
    }
};

QTEST_GUILESS_MAIN(ExchangeTest)
#include "tst_exchange.moc"
