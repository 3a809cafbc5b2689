// SPDX-License-Identifier: MIT
#include "sim/virtualwriter.h"
#include "tests/sim/writerdialog.h"

#include <QTest>

using namespace zentrik;
using zentrik::test::bytes;
using zentrik::test::WriterDialog;

Q_DECLARE_METATYPE(zentrik::SimOptions)

namespace {

constexpr double kByteTime = 10.0 / 19200.0;

SimOptions instant()
{
    SimOptions options;
    options.flashByteWriteTime = 0;
    options.eepromByteWriteTime = 0;
    options.eraseTime = 0;
    return options;
}

QList<double> readyTimes(const QList<TimedByte> &bytes)
{
    QList<double> times;
    for (const TimedByte &byte : bytes)
        times << byte.readyAt;
    return times;
}

void compareTimes(const QList<double> &actual, const QList<double> &expected)
{
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i)
        QVERIFY2(qAbs(actual.at(i) - expected.at(i)) < 1e-9, qPrintable(QStringLiteral("byte %1: %2 s, expected %3 s")
                                                                            .arg(i)
                                                                            .arg(actual.at(i), 0, 'f', 7)
                                                                            .arg(expected.at(i), 0, 'f', 7)));
}

}

class WriterFaultsTest : public QObject
{
    Q_OBJECT

private slots:
    // Bytes sent at t = 0; times of the reply bytes relative to that.
    void timing_data()
    {
        QTest::addColumn<SimOptions>("options");
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QList<double>>("times");
        const double b = kByteTime;
        SimOptions wire = instant();
        wire.wireTime = true;
        SimOptions delayed = instant();
        delayed.replyDelay = 0.25;
        SimOptions chipTimes;
        chipTimes.flashByteWriteTime = 0.004;
        chipTimes.eepromByteWriteTime = 0.008;
        chipTimes.eraseTime = 0.020;

        QTest::newRow("instant") << instant() << QByteArray("S") << QList<double>(7, 0.0);
        QTest::newRow("wire one byte each way") << wire << QByteArray("x") << QList<double>{2 * b};
        QTest::newRow("wire seven back") << wire << QByteArray("S")
                                         << QList<double>{2 * b, 3 * b, 4 * b, 5 * b, 6 * b, 7 * b, 8 * b};
        QTest::newRow("wire three bytes out") << wire << bytes({'A', 1, 2}) << QList<double>{4 * b};
        QTest::newRow("reply delay") << delayed << QByteArray("V") << QList<double>{0.25, 0.25};
        QTest::newRow("flash byte") << chipTimes << bytes({'c', 0}) << QList<double>{0.004};
        QTest::newRow("flash high byte") << chipTimes << bytes({'C', 0}) << QList<double>{0.004};
        QTest::newRow("EEPROM byte") << chipTimes << bytes({'D', 0}) << QList<double>{0.008};
        QTest::newRow("erase") << chipTimes << QByteArray("e") << QList<double>{0.020};
        QTest::newRow("reads cost nothing") << chipTimes << QByteArray("R") << QList<double>{0, 0};
        // The writer is busy with the first byte while the second command waits.
        QTest::newRow("queued behind a write") << chipTimes << bytes({'c', 0, 'x'}) << QList<double>{0.004, 0.004};
    }

    void timing()
    {
        QFETCH(SimOptions, options);
        QFETCH(QByteArray, command);
        QFETCH(QList<double>, times);
        VirtualWriter writer(options);
        compareTimes(readyTimes(writer.receive(command, 0.0)), times);
    }

    void wireTimeQueuesBytesWrittenBackToBack()
    {
        SimOptions options = instant();
        options.wireTime = true;
        VirtualWriter writer(options);
        // 'x' and 'y' written at once: the second arrives one byte time
        // later and its reply waits for the first reply to leave.
        compareTimes(readyTimes(writer.receive("xy", 0.0)), {2 * kByteTime, 3 * kByteTime});
        // A command sent long after starts from its own time.
        compareTimes(readyTimes(writer.receive("x", 1.0)), {1.0 + 2 * kByteTime});
    }

    void silentCommandStillTakesEffect()
    {
        SimOptions options = instant();
        options.faults.silentCommands = "c";
        VirtualWriter writer(options);
        WriterDialog dialog(writer);
        QCOMPARE(dialog.ask(bytes({'A', 0, 4})), QByteArray("\r"));
        QCOMPARE(dialog.ask(bytes({'c', 0x55})), QByteArray());
        QCOMPARE(dialog.ask(bytes({'C', 0x66})), QByteArray("\r"));
        QCOMPARE(writer.chip().flash().at(4), 0x6655);
    }

    // The erase the host is told of but the chip never saw: memories and
    // lock bits stay, and the acknowledgement still waits out the erase time.
    void eraseNotDoneKeepsTheChip()
    {
        SimOptions options;
        options.faults.eraseNotDone = true;
        VirtualWriter writer(options);
        WriterDialog dialog(writer);
        QCOMPARE(dialog.ask(bytes({'A', 0, 4})), QByteArray("\r"));
        QCOMPARE(dialog.ask(bytes({'c', 0x55})), QByteArray("\r"));
        QCOMPARE(dialog.ask(bytes({'A', 0, 9})), QByteArray("\r"));
        QCOMPARE(dialog.ask(bytes({'D', 0x12})), QByteArray("\r"));
        QCOMPARE(dialog.ask(bytes({'l', 0xF9})), QByteArray("\r"));
        const double sent = dialog.now();
        QCOMPARE(dialog.ask("e"), QByteArray("\r"));
        compareTimes(readyTimes(dialog.lastTimes()), {sent + 0.020});
        QCOMPARE(writer.chip().flash().at(4), 0xFF55);
        QCOMPARE(writer.chip().eeprom().at(9), 0x12);
        QVERIFY(writer.chip().readProtected());

        writer.options().faults.eraseNotDone = false;
        QCOMPARE(dialog.ask("e"), QByteArray("\r"));
        QCOMPARE(writer.chip().flash().at(4), 0xFFFF);
        QVERIFY(!writer.chip().readProtected());
    }

    void wrongReplyReplacesTheFirstByte_data()
    {
        QTest::addColumn<char>("letter");
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("c answered 3F") << 'c' << bytes({'c', 0}) << QByteArray("?");
        QTest::newRow("signature") << 's' << QByteArray("s") << bytes({0x3F, 0x91, 0x1E});
        QTest::newRow("other letters untouched") << 'c' << QByteArray("P") << QByteArray("\r");
    }

    void wrongReplyReplacesTheFirstByte()
    {
        QFETCH(char, letter);
        QFETCH(QByteArray, command);
        QFETCH(QByteArray, reply);
        SimOptions options = instant();
        options.faults.wrongReplies.insert(letter, 0x3F);
        VirtualWriter writer(options);
        WriterDialog dialog(writer);
        QCOMPARE(dialog.ask(command), reply);
    }

    void goesSilentAfterCommands()
    {
        SimOptions options = instant();
        options.faults.silentAfter = 2;
        VirtualWriter writer(options);
        WriterDialog dialog(writer);
        QCOMPARE(dialog.ask("P"), QByteArray("\r"));
        QCOMPARE(dialog.ask(bytes({'A', 0, 1})), QByteArray("\r"));
        QCOMPARE(dialog.ask(bytes({'D', 0x12})), QByteArray());
        QCOMPARE(writer.chip().eeprom().at(1), 0xFF);  // nor does it act
        QCOMPARE(writer.commandCount(), 2);
        // Lifted at run time, it answers again.
        writer.options().faults.silentAfter = -1;
        QCOMPARE(dialog.ask("L"), QByteArray("\r"));
    }

    void hangsUpOnceTheLastReplyIsOut()
    {
        SimOptions options = instant();
        options.wireTime = true;
        options.faults.hangUpAfter = 1;
        VirtualWriter writer(options);
        QVERIFY(!writer.hangUpTime());
        const QList<TimedByte> reply = writer.receive("S", 0.0);
        QCOMPARE(reply.size(), 7);
        QCOMPARE(writer.hangUpTime().value_or(-1), reply.last().readyAt);
        QVERIFY(!writer.isHungUp(reply.last().readyAt - 1e-6));
        QVERIFY(writer.isHungUp(reply.last().readyAt));
        QVERIFY(writer.receive("V", 1.0).isEmpty());
    }

    void hangUpSetAtRunTimeDropsTheLineAtOnce()
    {
        VirtualWriter writer(instant());
        writer.receive("PPP", 0.0);
        writer.options().faults.hangUpAfter = 1;
        QVERIFY(writer.isHungUp(0.0));
        writer.options().faults.hangUpAfter = -1;
        QVERIFY(!writer.isHungUp(0.0));
    }

    void splitRepliesArriveInTwoParts_data()
    {
        QTest::addColumn<QByteArray>("limitTo");
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QList<double>>("times");
        QTest::newRow("identifier 4 + 3")
            << QByteArray() << QByteArray("S") << QList<double>{0, 0, 0, 0, 0.5, 0.5, 0.5};
        QTest::newRow("signature 2 + 1") << QByteArray() << QByteArray("s") << QList<double>{0, 0, 0.5};
        QTest::newRow("one byte is not split") << QByteArray() << QByteArray("P") << QList<double>{0};
        QTest::newRow("only the letters given") << QByteArray("s") << QByteArray("V") << QList<double>{0, 0};
    }

    void splitRepliesArriveInTwoParts()
    {
        QFETCH(QByteArray, limitTo);
        QFETCH(QByteArray, command);
        QFETCH(QList<double>, times);
        SimOptions options = instant();
        options.faults.splitGap = 0.5;
        options.faults.splitCommands = limitTo;
        VirtualWriter writer(options);
        compareTimes(readyTimes(writer.receive(command, 0.0)), times);
    }

    void lateRepliesComeAfterTheDelay()
    {
        SimOptions options = instant();
        options.faults.lateBy = 1.5;
        options.faults.lateCommands = "S";
        VirtualWriter writer(options);
        compareTimes(readyTimes(writer.receive("V", 0.0)), {0, 0});
        compareTimes(readyTimes(writer.receive("S", 10.0)), QList<double>(7, 11.5));
    }

    // A hook sees each command before the writer acts, so a fault can be
    // aimed at exactly one of them.
    void commandHookCanAimAFaultAtOneCommand()
    {
        VirtualWriter writer(instant());
        QList<QByteArray> seen;
        writer.setCommandHook([&](const QByteArray &command) {
            seen << command;
            writer.options().faults.silentCommands = seen.size() == 2 ? "P" : "";
        });
        WriterDialog dialog(writer);
        QCOMPARE(dialog.ask("P"), QByteArray("\r"));
        QCOMPARE(dialog.ask("P"), QByteArray());
        QCOMPARE(dialog.ask(bytes({'T', 0x21, 0})), QByteArray("\r"));
        QCOMPARE(seen, (QList<QByteArray>{"P", "P", bytes({'T', 0x21})}));
    }
};

QTEST_GUILESS_MAIN(WriterFaultsTest)
#include "tst_writerfaults.moc"
