// SPDX-License-Identifier: MIT
#include "core/clock.h"
#include "sim/simport.h"
#include "sim/virtualwriter.h"

#include <QTest>

using namespace zentrik;

namespace {

SimOptions delayed(double seconds)
{
    SimOptions options;
    options.replyDelay = seconds;
    return options;
}

struct Line
{
    explicit Line(const SimOptions &options = {})
        : writer(options)
    {
        port.configure(PortChoice::com(1));
    }

    ManualClock clock;
    VirtualWriter writer;
    SimPort port{writer, clock};
};

}

class SimPortTest : public QObject
{
    Q_OBJECT

private slots:
    void repliesAppearOnlyWhenDue()
    {
        Line line(delayed(0.3));
        QVERIFY(line.port.open());
        const double start = line.clock.now();
        QVERIFY(line.port.write("S"));
        QCOMPARE(line.port.bytesAvailable(), 0);
        line.clock.advance(0.299);
        QCOMPARE(line.port.bytesAvailable(), 0);
        line.clock.advance(0.001);
        QCOMPARE(line.port.bytesAvailable(), 7);
        QCOMPARE(line.port.takeAll(), QByteArray("AVR ISP"));
        QCOMPARE(line.port.bytesAvailable(), 0);
        QCOMPARE(line.clock.now() - start, 0.3);
    }

    // Waiting moves the clock to the reply and no further.
    void waitForDataSleepsUntilTheNextByte()
    {
        Line line(delayed(0.3));
        line.port.open();
        line.port.write("V");
        const double start = line.clock.now();
        QVERIFY(line.port.waitForData(1000));
        QVERIFY(qAbs(line.clock.now() - start - 0.3) < 1e-9);
        QCOMPARE(line.port.takeAll(), QByteArray("39"));
    }

    void waitForDataTimesOutAfterItsTime_data()
    {
        QTest::addColumn<QByteArray>("silent");
        QTest::addColumn<bool>("open");
        QTest::newRow("reply later than the wait") << QByteArray() << true;
        QTest::newRow("no reply at all") << QByteArray("V") << true;
        QTest::newRow("closed port") << QByteArray() << false;
    }

    void waitForDataTimesOutAfterItsTime()
    {
        QFETCH(QByteArray, silent);
        QFETCH(bool, open);
        SimOptions options = delayed(2.5);
        options.faults.silentCommands = silent;
        Line line(options);
        line.port.open();
        line.port.write("V");
        if (!open)
            line.port.close();
        const double start = line.clock.now();
        QVERIFY(!line.port.waitForData(500));
        QVERIFY(qAbs(line.clock.now() - start - 0.5) < 1e-9);
        QCOMPARE(line.port.bytesAvailable(), 0);
    }

    void splitReplyIsSeenInTwoParts()
    {
        SimOptions options;
        options.faults.splitGap = 0.2;
        Line line(options);
        line.port.open();
        line.port.write("S");
        QCOMPARE(line.port.bytesAvailable(), 4);
        QVERIFY(line.port.waitForData(1000));
        QCOMPARE(line.port.bytesAvailable(), 7);
    }

    // A late reply still arrives after the host has discarded its input,
    // ahead of the next command's reply.
    void discardKeepsWhatIsStillOnTheWay()
    {
        SimOptions options;
        options.faults.lateBy = 1.5;
        options.faults.lateCommands = "S";
        Line line(options);
        line.port.open();
        line.port.write("S");
        line.clock.advance(1.0);
        line.port.discardInput();
        line.port.write("V");
        QCOMPARE(line.port.bytesAvailable(), 0);
        line.clock.advance(0.5);
        QCOMPARE(line.port.takeAll(), QByteArray("AVR ISP39"));
    }

    void closingLosesWhatWasOnTheWay()
    {
        Line line(delayed(0.1));
        line.port.open();
        line.port.write("S");
        line.port.close();
        line.clock.advance(1.0);
        QVERIFY(line.port.open());
        QCOMPARE(line.port.bytesAvailable(), 0);
        QVERIFY(!line.port.hasError());
        // The writer itself kept going: the board does not see the port close.
        QCOMPARE(line.writer.commandCount(), 1);
    }

    void writingToAClosedPortFails()
    {
        Line line;
        QVERIFY(!line.port.isOpen());
        QVERIFY(!line.port.write("S"));
        QVERIFY(line.port.hasError());
        QCOMPARE(line.writer.commandCount(), 0);
        QVERIFY(line.port.open());
        QVERIFY(!line.port.hasError());
    }

    void refusedOpenReportsWhy()
    {
        Line line;
        line.port.configure(PortChoice::com(3));
        line.port.setOpenRefused(true);
        QVERIFY(!line.port.open());
        QVERIFY(!line.port.isOpen());
        QVERIFY(line.port.hasError());
        QVERIFY(!line.port.errorString().isEmpty());
        QCOMPARE(line.port.choice().comNumber, 3);
        line.port.setOpenRefused(false);
        QVERIFY(line.port.open());
        QVERIFY(!line.port.hasError());
    }

    void hangUpBreaksTheLine()
    {
        SimOptions options;
        options.faults.hangUpAfter = 1;
        Line line(options);
        line.port.open();
        QVERIFY(line.port.write("V"));
        QCOMPARE(line.port.takeAll(), QByteArray("39"));
        QVERIFY(line.port.hasError());
        QVERIFY(!line.port.write("V"));
        QVERIFY(!line.port.waitForData(100));
        line.port.close();
        QVERIFY(!line.port.open());
        // Once the fault is lifted the line can be opened again.
        line.writer.options().faults.hangUpAfter = -1;
        QVERIFY(line.port.open());
        QVERIFY(!line.port.hasError());
        QVERIFY(line.port.write("v"));
        QCOMPARE(line.port.takeAll(), QByteArray("10"));
    }

    void wireTimeOnTheSteadyClock()
    {
        SimOptions options;
        options.wireTime = true;
        VirtualWriter writer(options);
        SteadyClock clock;
        SimPort port(writer, clock);
        port.open();
        const double start = clock.now();
        port.write("S");
        while (port.bytesAvailable() < 7)
            QVERIFY(port.waitForData(1000));
        // One byte out, seven back, 10 bits each at 19200 bit/s.
        QVERIFY(clock.now() - start >= 8 * 10 / 19200.0);
        QCOMPARE(port.takeAll(), QByteArray("AVR ISP"));
    }
};

QTEST_GUILESS_MAIN(SimPortTest)
#include "tst_simport.moc"
