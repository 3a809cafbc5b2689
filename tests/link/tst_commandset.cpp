// SPDX-License-Identifier: MIT
#include "link/errorflag.h"
#include "tests/link/linkfixture.h"

#include <QTest>

#include <functional>

using namespace zentrik;
using namespace zentrik::test;

namespace {

// Every command tells its failure through its outcome alone, with its text.
using Command = std::function<LinkOutcome(ProgrammerLink &)>;

// Casts each value to char, so 0xFF can be given as a plain number. Zero bytes are kept too, since
// nothing here ends at a terminator: bytes({0x21, 0x00}) has two bytes.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int value : values)
        result.append(char(value));
    return result;
}

// Makes a command letter the same type as the other writes, so both can stand in one
// QList<QByteArray>.
QByteArray letter(char c)
{
    return QByteArray(1, c);
}

// The carriage return with which the writer acknowledges a command that has no data to return.
const QByteArray kCr = bytes({13});

// What every read hands back, filled by one call of each in order.
struct ReadValues
{
    QString id;
    QString software;
    QString hardware;
    std::uint8_t high = 0;
    std::uint8_t low = 0;
    std::uint8_t data = 0;
    std::uint8_t lockFuse = 0;
    std::uint8_t fuse = 0;
    QByteArray signature;

    // Goes on after a failure, so one silent reply does not keep the later reads from running.
    // Each read sends a single letter, so on a fresh port read number n is also write number n;
    // the tests script their replies by that number, and a change of order here has to be made
    // there too.
    void readAll(ProgrammerLink &link, ErrorFlag &failed)
    {
        failed.note(link.readSoftwareId(id));
        failed.note(link.readSoftwareVersion(software));
        failed.note(link.readHardwareVersion(hardware));
        failed.note(link.readProgramWord(high, low));
        failed.note(link.readDataByte(data));
        failed.note(link.readLockFuseBits(lockFuse));
        failed.note(link.readFuseBits(fuse));
        failed.note(link.readSignature(signature));
    }
};

}

// Lets the type be used as a test data column and fetched again with QFETCH. The macro has to
// stand outside any namespace, after the type is complete.
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(zentrik::Outcome)

class CommandSetTest : public QObject
{
    Q_OBJECT

private slots:
    // One row per command: what goes out (each write on its own), the good
    // reply, the time-out and the texts of its failures. An empty wrong-reply
    // text means the command takes whatever arrives.
    void commands_data()
    {
        QTest::addColumn<Command>("command");
        // One element per call to the port's write, so a command that sent the same bytes in other
        // portions would fail.
        QTest::addColumn<QList<QByteArray>>("writes");
        QTest::addColumn<QByteArray>("reply");
        // Whole seconds, counted from the last write of the command: 1 for the LEDs, 2 for the
        // identification reads, 5 for the rest.
        QTest::addColumn<int>("timeout");
        QTest::addColumn<QString>("timeoutText");
        QTest::addColumn<QString>("wrongText");
        QTest::addColumn<QString>("successText");

        QTest::newRow("x LedOn") << Command([](ProgrammerLink &l) { return l.ledOn(); }) << QList{letter('x')} << kCr
                                 << 1 << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : LED on x")
                                 << QStringLiteral("返答ﾃﾞｰﾀﾐｽ : LED on x A") << QString();
        QTest::newRow("y LedOff") << Command([](ProgrammerLink &l) { return l.ledOff(); }) << QList{letter('y')} << kCr
                                  << 1 << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : LED off x")
                                  << QStringLiteral("返答ﾃﾞｰﾀﾐｽ : LED off x A") << QString();
        // The value read goes into a local and is dropped, because a Command gets nothing but the
        // link. What the reads hand back is checked in readsHandBackTheirValues.
        QTest::newRow("S ReadSoftwareId") << Command([](ProgrammerLink &l) {
            QString id;
            return l.readSoftwareId(id);
        }) << QList{letter('S')} << QByteArray("AVR ISP")
                                          << 2 << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Software ID Read S") << QString()
                                          << QString();
        QTest::newRow("V ReadSoftwareVersion") << Command([](ProgrammerLink &l) {
            QString version;
            return l.readSoftwareVersion(version);
        }) << QList{letter('V')} << QByteArray("39")
                                               << 2 << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Software Ver Read V")
                                               << QString() << QString();
        QTest::newRow("v ReadHardwareVersion") << Command([](ProgrammerLink &l) {
            QString version;
            return l.readHardwareVersion(version);
        }) << QList{letter('v')} << QByteArray("10")
                                               << 2 << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Hardware Ver Read v")
                                               << QString() << QString();
        QTest::newRow("P EnterProgrammingMode")
            << Command([](ProgrammerLink &l) { return l.enterProgrammingMode(); }) << QList{letter('P')} << kCr << 5
            << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Enter programming Mode P")
            << QStringLiteral("返答ﾃﾞｰﾀﾐｽ : Enter programming Mode P A") << QString();
        // From here on the commands that test their reply, the device selection aside, use one
        // text for silence and for a wrong byte; the outcome is what tells the two apart.
        QTest::newRow("L LeaveProgrammingMode")
            << Command([](ProgrammerLink &l) { return l.leaveProgrammingMode(); }) << QList{letter('L')} << kCr << 5
            << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Leave programming Mode L")
            << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Leave programming Mode L") << QString();
        QTest::newRow("R ReadProgramWord") << Command([](ProgrammerLink &l) {
            std::uint8_t high = 0;
            std::uint8_t low = 0;
            return l.readProgramWord(high, low);
        }) << QList{letter('R')} << bytes({0x12, 0x34})
                                           << 5 << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Program Memory R") << QString()
                                           << QString();
        QTest::newRow("d ReadDataByte") << Command([](ProgrammerLink &l) {
            std::uint8_t value = 0;
            return l.readDataByte(value);
        }) << QList{letter('d')} << bytes({0x5A})
                                        << 5 << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Data Memory d") << QString()
                                        << QString();
        // The letter and the value are two writes, so the scripted reply is due after the second
        // and the time-out counts from there.
        QTest::newRow("D WriteDataByte") << Command([](ProgrammerLink &l) { return l.writeDataByte(0xA5); })
                                         << QList{letter('D'), bytes({0xA5})} << kCr << 5
                                         << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Write Data Memory D")
                                         << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Write Data Memory D") << QString();
        QTest::newRow("f WriteFuseBits") << Command([](ProgrammerLink &l) { return l.writeFuseBits(0xDF); })
                                         << QList{letter('f'), bytes({0xDF})} << kCr << 5
                                         << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Write Fuse bit f")
                                         << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Write Fuse bit f") << QString();
        QTest::newRow("l WriteLockBits") << Command([](ProgrammerLink &l) { return l.writeLockBits(0xF9); })
                                         << QList{letter('l'), bytes({0xF9})} << kCr << 5
                                         << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Write Lock bit l")
                                         << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Write Lock bit l") << QString();
        QTest::newRow("F ReadLockFuseBits") << Command([](ProgrammerLink &l) {
            std::uint8_t value = 0;
            return l.readLockFuseBits(value);
        }) << QList{letter('F')} << bytes({0x3C})
                                            << 5 << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Lock & Fuse bit F")
                                            << QString() << QString();
        QTest::newRow("r ReadFuseBits") << Command([](ProgrammerLink &l) {
            std::uint8_t value = 0;
            return l.readFuseBits(value);
        }) << QList{letter('r')} << bytes({0xDF})
                                        << 5 << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Fuse bit r") << QString()
                                        << QString();
        // The address goes out high byte first, each byte in a write of its own: 0x0123 becomes
        // 0x01, then 0x23.
        QTest::newRow("A SelectAddress 0x0123") << Command([](ProgrammerLink &l) { return l.selectAddress(0x0123); })
                                                << QList{letter('A'), bytes({0x01}), bytes({0x23})} << kCr << 5
                                                << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Address Select A")
                                                << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Address Select A") << QString();
        // 4095 is 0x0FFF, the last word of a 4096-word flash; the two bytes differ, so a swap
        // would show.
        QTest::newRow("A SelectAddress 4095") << Command([](ProgrammerLink &l) { return l.selectAddress(4095); })
                                              << QList{letter('A'), bytes({0x0F}), bytes({0xFF})} << kCr << 5
                                              << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Address Select A")
                                              << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Address Select A") << QString();
        // The largest address that fits in two bytes; neither half may be cut or take on a sign.
        QTest::newRow("A SelectAddress 65535") << Command([](ProgrammerLink &l) { return l.selectAddress(65535); })
                                               << QList{letter('A'), bytes({0xFF}), bytes({0xFF})} << kCr << 5
                                               << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Address Select A")
                                               << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Address Select A") << QString();
        QTest::newRow("e ChipErase") << Command([](ProgrammerLink &l) { return l.chipErase(); }) << QList{letter('e')}
                                     << kCr << 5 << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Chip Erase e")
                                     << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Chip Erase e") << QString();
        // Unlike the address, the device code and the zero after it leave in one write. This
        // command also announces itself when it succeeds, hence the success text. The time-out and
        // wrong-reply texts differ in the capital S, so they cannot be merged into one.
        QTest::newRow("T SelectDevice 0x21") << Command([](ProgrammerLink &l) { return l.selectDevice(0x21); })
                                             << QList{letter('T'), bytes({0x21, 0x00})} << kCr << 5
                                             << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Select device command T")
                                             << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : select device command T")
                                             << QStringLiteral("ｺﾏﾝﾄﾞ送信 : Select device command T , 0x21");
        // The code is shown in hexadecimal without a leading zero, 0xA and not 0x0A, while the
        // byte sent is the same 0x0A.
        QTest::newRow("T SelectDevice 0x0A") << Command([](ProgrammerLink &l) { return l.selectDevice(0x0A); })
                                             << QList{letter('T'), bytes({0x0A, 0x00})} << kCr << 5
                                             << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Select device command T")
                                             << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : select device command T")
                                             << QStringLiteral("ｺﾏﾝﾄﾞ送信 : Select device command T , 0xA");
        QTest::newRow("s ReadSignature") << Command([](ProgrammerLink &l) {
            QByteArray signature;
            return l.readSignature(signature);
        }) << QList{letter('s')} << bytes({0x1E, 0x91, 0x01})
                                         << 5 << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Signature bytes s") << QString()
                                         << QString();
    }

    // Takes each row through four cases, each in a block with its own LinkFixture, so clock,
    // recorded writes and panel text start afresh. The row's reply serves all four: whole, absent,
    // one byte short and with its first byte changed.
    void commands()
    {
        QFETCH(Command, command);
        QFETCH(QList<QByteArray>, writes);
        QFETCH(QByteArray, reply);
        QFETCH(int, timeout);
        QFETCH(QString, timeoutText);
        QFETCH(QString, wrongText);
        QFETCH(QString, successText);

        // Success: the writes in order and grouping, after a discard, and
        // no text beyond the select-device announcement.
        {
            LinkFixture f;
            // Bytes left from earlier are waiting when the command starts. Without the discard
            // they would be taken for the reply, and 'l' is not a carriage return.
            f.port.receive("late");
            // The reply comes half a second before the limit, 0.5 s for a LED command and 4.5 s
            // for one with 5 s, so a limit set too short shows up here.
            f.port.replyAfterWrite(writes.size(), reply, timeout - 0.5);
            const LinkOutcome outcome = command(f.link);
            QCOMPARE(outcome, Outcome::Good);
            QVERIFY(outcome.failure.isEmpty());
            QCOMPARE(f.port.writes(), writes);
            QCOMPARE(f.port.events().at(1), QStringLiteral("discard"));  // after the fixture's open
            QCOMPARE(f.port.discards(), 1);
            QCOMPARE(f.reporter.panel(StatusPanel::Messages), successText);
            // The buffer keeps the raw reply: a software version is still "39" there, without the
            // point.
            QCOMPARE(f.link.replyBuffer(), reply);
        }
        // Time-out: strict, after T seconds counted from the last write.
        {
            LinkFixture f;
            const LinkOutcome outcome = command(f.link);
            QCOMPARE(outcome, Outcome::TimedOut);
            QCOMPARE(outcome.failure, timeoutText);
            // Measured from the last write because some commands pause between letter and value;
            // from the first write, that pause would be added to the time-out.
            const double waited = f.clock.now() - f.port.writeTimes().last();
            // A wait of exactly the limit is not yet a time-out, hence the strict comparison. The
            // 0.02 s above it leave room for the step in which the link polls its clock.
            QVERIFY2(waited > timeout && waited < timeout + 0.02, qPrintable(QString::number(waited)));
            QCOMPARE(f.port.writes(), writes);
            QCOMPARE(f.reporter.panel(StatusPanel::Messages), timeoutText);
        }
        // One byte short of the reply is no reply.
        {
            LinkFixture f;
            // For a one-byte reply this leaves nothing at all; for "AVR ISP" six of seven bytes
            // arrive, and the command must still wait for the last one.
            f.port.replyAfterWrite(writes.size(), reply.chopped(1));
            const LinkOutcome outcome = command(f.link);
            QCOMPARE(outcome, Outcome::TimedOut);
            QCOMPARE(outcome.failure, timeoutText);
            QCOMPARE(f.reporter.panel(StatusPanel::Messages), timeoutText);
        }
        // A wrong first byte: the command's own text, or taken as it is by
        // the reads, which have no test.
        {
            LinkFixture f;
            QByteArray wrong = reply;
            // The length stays right and just the first byte changes, so the link sees a complete
            // reply. 'A' is also the letter at the end of the LED and enter-programming texts,
            // which quote the byte received.
            wrong[0] = 'A';
            f.port.replyAfterWrite(writes.size(), wrong);
            const LinkOutcome outcome = command(f.link);
            // An empty text marks the commands without a test of their reply: they must report
            // success even now.
            if (wrongText.isEmpty()) {
                QCOMPARE(outcome, Outcome::Good);
                QCOMPARE(f.reporter.panel(StatusPanel::Messages), successText);
            } else {
                QCOMPARE(outcome, Outcome::Wrong);
                QCOMPARE(outcome.failure, wrongText);
                QCOMPARE(f.reporter.panel(StatusPanel::Messages), wrongText);
            }
        }
    }

    // A phase's flag, once raised, stays raised through later good commands.
    void failureIsNeverCleared()
    {
        LinkFixture f;
        ErrorFlag failed;
        // No reply is scripted yet, so this command times out and raises the flag. note() hands
        // the outcome on, which lets the call stand inside the comparison.
        QCOMPARE(failed.note(f.link.enterProgrammingMode()), Outcome::TimedOut);
        // The port counts writes from its creation: the 'P' that timed out was the first, so this
        // reply belongs to the second.
        f.port.replyAfterWrite(2, kCr);
        QCOMPARE(failed.note(f.link.enterProgrammingMode()), Outcome::Good);
        QVERIFY(failed.raised());
        // Lowering the flag takes an explicit clear(); a good outcome does not do it.
        failed.clear();
        QVERIFY(!failed.raised());
    }

    void readsHandBackTheirValues()
    {
        LinkFixture f;
        // One reply for each read, numbered in the order in which readAll sends the letters.
        f.port.replyAfterWrite(1, "AVR ISP");
        f.port.replyAfterWrite(2, "39");
        f.port.replyAfterWrite(3, "10");
        f.port.replyAfterWrite(4, bytes({0x12, 0x34}));
        f.port.replyAfterWrite(5, bytes({0x5A}));
        f.port.replyAfterWrite(6, bytes({0x3C}));
        f.port.replyAfterWrite(7, bytes({0xDF}));
        // One byte more than a signature has, to show that the reply is cut to three.
        f.port.replyAfterWrite(8, bytes({0x1E, 0x91, 0x01, 0x77}));
        ReadValues values;
        ErrorFlag failed;
        values.readAll(f.link, failed);
        QVERIFY(!failed.raised());
        QCOMPARE(values.id, QStringLiteral("AVR ISP"));
        // The writer sends two digits and the link puts the point between them: "39" becomes
        // "3.9".
        QCOMPARE(values.software, QStringLiteral("3.9"));
        QCOMPARE(values.hardware, QStringLiteral("1.0"));
        // The first byte of the reply is the high one, 0x12 of 0x12 0x34.
        QCOMPARE(values.high, std::uint8_t(0x12));
        QCOMPARE(values.low, std::uint8_t(0x34));
        QCOMPARE(values.data, std::uint8_t(0x5A));
        QCOMPARE(values.lockFuse, std::uint8_t(0x3C));
        QCOMPARE(values.fuse, std::uint8_t(0xDF));
        // In the order they arrive; a fourth byte is ignored.
        QCOMPARE(values.signature, bytes({0x1E, 0x91, 0x01}));
    }

    // Both versions arrive as two digits by the same kind of exchange, so this guards against the
    // second read changing the string the first one filled.
    void hardwareVersionLeavesSoftwareVersionAlone()
    {
        LinkFixture f;
        f.port.replyAfterWrite(1, "39");
        f.port.replyAfterWrite(2, "20");
        QString software;
        QString hardware;
        f.link.readSoftwareVersion(software);
        f.link.readHardwareVersion(hardware);
        QCOMPARE(hardware, QStringLiteral("2.0"));
        QCOMPARE(software, QStringLiteral("3.9"));
    }

    void outValuesSurviveATimeOut()
    {
        LinkFixture f;
        // Just the first write gets an answer. It gives the data byte and the reply buffer real
        // content; the eight reads that follow all time out.
        f.port.replyAfterWrite(1, bytes({0x42}));
        ReadValues values;
        f.link.readDataByte(values.data);
        // Kept before the failing reads, for the comparison at the end: a time-out must leave the
        // last complete reply in the buffer.
        const QByteArray previousReply = f.link.replyBuffer();

        // Values no read would leave by accident: neither zero nor empty, so a read that reset its
        // output before the reply came would be noticed. The data byte is not set here because it
        // still holds 0x42.
        values.id = QStringLiteral("before");
        values.software = QStringLiteral("1.1");
        values.hardware = QStringLiteral("2.2");
        values.high = 7;
        values.low = 8;
        values.lockFuse = 9;
        values.fuse = 10;
        values.signature = bytes({1, 2, 3});
        ErrorFlag failed;
        values.readAll(f.link, failed);
        QVERIFY(failed.raised());
        QCOMPARE(values.id, QStringLiteral("before"));
        QCOMPARE(values.software, QStringLiteral("1.1"));
        QCOMPARE(values.hardware, QStringLiteral("2.2"));
        QCOMPARE(values.high, std::uint8_t(7));
        QCOMPARE(values.low, std::uint8_t(8));
        QCOMPARE(values.data, std::uint8_t(0x42));
        QCOMPARE(values.lockFuse, std::uint8_t(9));
        QCOMPARE(values.fuse, std::uint8_t(10));
        QCOMPARE(values.signature, bytes({1, 2, 3}));
        QCOMPARE(f.link.replyBuffer(), previousReply);
    }

    void wrongReplyByteIsShownAsACharacter()
    {
        LinkFixture f;
        // 0x41 is the letter A, and the text has to end with that letter and not with the number
        // 65.
        f.port.replyAfterWrite(1, bytes({0x41}));
        QCOMPARE(f.link.ledOn(), Outcome::Wrong);
        QCOMPARE(f.reporter.panel(StatusPanel::Messages), QStringLiteral("返答ﾃﾞｰﾀﾐｽ : LED on x A"));
    }

    // Both exchanges of a program word, each with its own discard, time-out
    // and test; a silent 'c' ends the word, a wrong one does not.
    void writeProgramWord_data()
    {
        QTest::addColumn<QByteArray>("lowReply");
        QTest::addColumn<QByteArray>("highReply");
        QTest::addColumn<Outcome>("outcome");
        // Two writes if the word ends after the low byte, four if the high byte is sent too.
        QTest::addColumn<int>("writeCount");
        QTest::addColumn<QStringList>("texts");

        const QString lowSilent = QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Low byte Write Program Memory c");
        const QString lowWrong = QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Low byte Write Data Memory c");
        const QString highSilent = QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Hi byte Write Program Memory C");
        const QString highWrong = QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Hi byte Write Data Memory C");
        QTest::newRow("both acknowledged") << kCr << kCr << Outcome::Good << 4 << QStringList();
        // A reply to the high byte is scripted but never comes due, since the fourth write is not
        // made.
        QTest::newRow("c silent") << QByteArray() << kCr << Outcome::TimedOut << 2 << QStringList{lowSilent};
        // The good reply to the high byte does not wipe out the earlier failure: the word as a
        // whole stays Wrong.
        QTest::newRow("c wrong, C good") << bytes({0x3F}) << kCr << Outcome::Wrong << 4 << QStringList{lowWrong};
        QTest::newRow("C silent") << kCr << QByteArray() << Outcome::TimedOut << 4 << QStringList{highSilent};
        QTest::newRow("C wrong") << kCr << bytes({0x3F}) << Outcome::Wrong << 4 << QStringList{highWrong};
        // Both bytes fail. The time-out of the second decides the outcome over the wrong reply to
        // the first, while both texts are shown in the order they arose.
        QTest::newRow("c wrong, C silent")
            << bytes({0x3F}) << QByteArray() << Outcome::TimedOut << 4 << QStringList{lowWrong, highSilent};
    }

    void writeProgramWord()
    {
        QFETCH(QByteArray, lowReply);
        QFETCH(QByteArray, highReply);
        QFETCH(Outcome, outcome);
        QFETCH(int, writeCount);
        QFETCH(QStringList, texts);
        LinkFixture f;
        // An empty column means silence, so no reply is scripted for it. The low byte's reply is
        // due after write 2, its value, and the high byte's after write 4.
        if (!lowReply.isEmpty())
            f.port.replyAfterWrite(2, lowReply);
        if (!highReply.isEmpty())
            f.port.replyAfterWrite(4, highReply);

        // The high byte is the first argument but the low byte is sent first: 'c' with 0xCD, then
        // 'C' with 0xAB.
        QCOMPARE(f.link.writeProgramWord(0xAB, 0xCD), outcome);
        const QList<QByteArray> all{letter('c'), bytes({0xCD}), letter('C'), bytes({0xAB})};
        QCOMPARE(f.port.writes(), all.first(writeCount));
        // Each exchange is a letter and a value with one discard before them, so four writes go
        // with two discards and two writes with one.
        QCOMPARE(f.port.discards(), writeCount / 2);
        // The history is needed here because the panel itself shows just the latest text, and the
        // last row expects two.
        QCOMPARE(f.reporter.panel1History(), texts);
    }

    // 'L' rests 0.1 s after any reply, never after a time-out.
    void leaveProgrammingModePause_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::newRow("acknowledged") << kCr << 0.1 << 0.11;
        QTest::newRow("wrong") << bytes({0x3F}) << 0.1 << 0.11;
        // The upper bound lies below 5.1 s, so a pause added after the time-out would fail this
        // row.
        QTest::newRow("timed out") << QByteArray() << 5.0 << 5.02;
    }

    void leaveProgrammingModePause()
    {
        QFETCH(QByteArray, reply);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        LinkFixture f;
        if (!reply.isEmpty())
            f.port.replyAfterWrite(1, reply);
        f.link.leaveProgrammingMode();
        // The command writes a single letter, so the first write time is the moment the wait for
        // the reply begins.
        const double elapsed = f.clock.now() - f.port.writeTimes().first();
        // The tiny allowance is for rounding: 0.1 has no exact binary form, and a difference of
        // two clock readings may fall just short of it.
        QVERIFY2(elapsed >= minimum - 1e-9 && elapsed < maximum, qPrintable(QString::number(elapsed)));
    }

    // The letter, 0.1 s, the value; the time-out counts from the value byte,
    // so a reply 4.95 s after it is still in time.
    void lockAndFuseWritesPauseBeforeTheValue_data()
    {
        QTest::addColumn<Command>("command");
        QTest::newRow("f") << Command([](ProgrammerLink &l) { return l.writeFuseBits(0xDF); });
        QTest::newRow("l") << Command([](ProgrammerLink &l) { return l.writeLockBits(0xF9); });
    }

    void lockAndFuseWritesPauseBeforeTheValue()
    {
        QFETCH(Command, command);
        LinkFixture f;
        // Due 4.95 s after the value, which is 5.05 s after the letter. Counted from the letter,
        // the 5 s limit would already have passed and the outcome would be TimedOut.
        f.port.replyAfterWrite(2, kCr, 4.95);
        QCOMPARE(command(f.link), Outcome::Good);
        QCOMPARE(f.port.writes().size(), 2);
        const double pause = f.port.writeTimes().at(1) - f.port.writeTimes().at(0);
        QVERIFY2(pause >= 0.1 - 1e-9 && pause < 0.11, qPrintable(QString::number(pause)));
        // The fixture's hook counts its calls, so this shows that the link runs the event hook
        // while it waits and does not block through it.
        QVERIFY(f.eventRuns > 0);
    }
};

// No windows are involved, so the tests run on a core application and need no display.
QTEST_GUILESS_MAIN(CommandSetTest)
#include "tst_commandset.moc"
