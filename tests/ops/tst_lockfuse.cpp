// SPDX-License-Identifier: MIT
#include "tests/ops/opsrig.h"

#include <QTest>

using namespace zentrik;
using zentrik::test::OpsRig;
using Choice = LockFuseChoices::Choice;

namespace {

// List indices in the order Fstrt, Rcen, BodLevel, BodEnable, ResetDelay, LockBit; -1 nothing selected.
using Indices = QList<int>;

// Walks the Choice enumerators from zero, so the position in indices decides which list gets which
// index. The argument must hold ChoiceCount entries, six in the tables here, because at() accepts
// no position past the end.
void select(LockFuseChoices &choices, const Indices &indices)
{
    for (int c = 0; c < LockFuseChoices::ChoiceCount; ++c)
        choices.setIndex(Choice(c), indices.at(c));
}

// Reads the lists back in the order select() takes them, so that a row's expected Indices can be
// compared with the whole result at once.
Indices selection(const LockFuseChoices &choices)
{
    Indices indices;
    for (int c = 0; c < LockFuseChoices::ChoiceCount; ++c)
        indices << choices.index(Choice(c));
    return indices;
}

// Gives the text that stands for the selected device in the rig. Two parts carry a clock note
// after the part number; the others go by the plain name.
QString listText(const QString &device)
{
    if (device == QLatin1String("AT90S1200"))
        return QStringLiteral("AT90S1200 (外部ｸﾛｯｸ)");
    if (device == QLatin1String("AT90S1200A"))
        return QStringLiteral("AT90S1200A(内部RCｸﾛｯｸ1MHz)");
    return device;
}

// Returns what follows the letter in the first command that begins with it. With no such command
// the result is empty, which cannot equal the one byte the callers expect, so a missing write
// fails the comparison. Case matters: 'l' and 'L' are different commands.
QByteArray argumentOf(const QByteArrayList &commands, char letter)
{
    for (const QByteArray &command : commands) {
        if (command.startsWith(letter))
            return command.mid(1);
    }
    return QByteArray();
}

}

// Each test sets the lists through an OpsRig, runs a lock or fuse command against the simulated
// writer, and then looks at the letters on the wire, the bytes kept and the text shown. A slot
// ending in _data fills the table for the slot it is named after, which Qt Test runs once per row.
// The rig is built anew in every run, so nothing passes from one row to the next.
class TestLockFuse : public QObject
{
    Q_OBJECT

private slots:
    void bytesWritten_data();
    void bytesWritten();
    void choicesRead_data();
    void choicesRead();
    void writeThenReadAgainstTheChip_data();
    void writeThenReadAgainstTheChip();
    void failedReadSetsNoList_data();
    void failedReadSetsNoList();
    void failedFuseWriteLeavesTheLockBits();
    void readCheckFailureAlwaysShowsTheMismatch();
    void readCheckMismatchNamesTheChip();
    void writeCheckFailureKeepsTheCheckMessage();
};

// The lock column follows the last index: 0 gives 0xF9, 1 gives 0xFD and 2 gives 0xFF, so only
// bits 1 and 2 vary.
void TestLockFuse::bytesWritten_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<Indices>("choices");
    // The bytes the state holds before the write. They show through where a list is at -1.
    QTest::addColumn<int>("previousFuse");
    QTest::addColumn<int>("previousLock");
    QTest::addColumn<int>("fuse");  // -1: no 'f'
    QTest::addColumn<int>("lock");

    //                                               FSTRT RCEN LEVEL BODEN CKSEL LOCK
    QTest::newRow("1200") << "AT90S1200" << Indices{1, 0, 1, 1, 2, 1} << 0 << 0 << -1 << 0xFD;
    QTest::newRow("1200A") << "AT90S1200A" << Indices{0, 1, 0, 0, 0, 2} << 0 << 0 << -1 << 0xFF;
    QTest::newRow("2313") << "AT90S2313" << Indices{0, 0, 0, 0, 0, 0} << 0 << 0 << -1 << 0xF9;
    QTest::newRow("4414") << "AT90S4414" << Indices{0, 0, 0, 0, 0, 2} << 0 << 0 << -1 << 0xFF;
    QTest::newRow("8515") << "AT90S8515" << Indices{0, 0, 0, 0, 0, 1} << 0 << 0 << -1 << 0xFD;
    // On this part only the Fstrt index reaches the fuse byte, as its lowest bit: 0 gives 0xBE and
    // 1 gives 0xBF. The other non-zero entries of the row must leave no mark on it.
    QTest::newRow("2323 FSTRT Enable") << "AT90S2323" << Indices{0, 1, 1, 1, 2, 1} << 0 << 0 << 0xBE << 0xFD;
    QTest::newRow("2323 FSTRT Disable") << "AT90S2323" << Indices{1, 0, 0, 0, 0, 2} << 0 << 0 << 0xBF << 0xFF;
    QTest::newRow("8535 FSTRT Enable") << "AT90S8535" << Indices{0, 1, 1, 1, 2, 0} << 0 << 0 << 0xBE << 0xF9;
    // Here the lowest bit comes from Rcen. Fstrt holds the opposite index in both 2343 rows, so
    // taking the wrong list would change the byte.
    QTest::newRow("2343 RCEN Enable") << "AT90S2343" << Indices{1, 0, 1, 1, 2, 2} << 0 << 0 << 0xBE << 0xFF;
    QTest::newRow("2343 RCEN Disable") << "AT90S2343" << Indices{0, 1, 0, 0, 0, 2} << 0 << 0 << 0xBF << 0xFF;
    // 0xBA is 0xA0 plus 0x10 for BodLevel index 1, 0x08 for BodEnable index 1, and 2 for the
    // ResetDelay index.
    QTest::newRow("4433 64ms, BOD off, 2.7V") << "AT90S4433" << Indices{1, 0, 1, 1, 2, 2} << 0 << 0 << 0xBA << 0xFF;
    QTest::newRow("4433 64ms, BOD on, 4.0V") << "AT90S4433" << Indices{1, 0, 0, 0, 2, 2} << 0 << 0 << 0xA2 << 0xFF;
    QTest::newRow("2333 1K CK, BOD off, 4.0V") << "AT90S2333" << Indices{1, 0, 0, 1, 7, 1} << 0 << 0 << 0xAF << 0xFD;
    // A list with nothing selected leaves that step's byte as it was.
    QTest::newRow("2333 no start-up choice") << "AT90S2333" << Indices{1, 0, 1, 0, -1, 2} << 0xA5 << 0 << 0xB5 << 0xFF;
    QTest::newRow("2323 no FSTRT, no lock") << "AT90S2323" << Indices{-1, 0, 0, 0, 0, -1} << 0x12 << 0xF9 << 0x12 << 0xF9;
}

void TestLockFuse::bytesWritten()
{
    QFETCH(QString, device);
    QFETCH(Indices, choices);
    QFETCH(int, fuse);
    QFETCH(int, lock);
    // The first argument is the chip in the socket, the second the device that is selected.
    OpsRig rig(device, listText(device));
    select(rig.choices, choices);
    QFETCH(int, previousFuse);
    QFETCH(int, previousLock);
    // Must be set before the write, since a step without a selection keeps its bits from here. In
    // the row without a start-up choice, 0xA5 keeps its low 5 while BodLevel index 1 adds 0x10,
    // which gives 0xB5.
    rig.state.fuseByte = std::uint8_t(previousFuse);
    rig.state.lockByte = std::uint8_t(previousLock);

    QCOMPARE(rig.commands.writeLockFuse(), CommandResult::Done);

    const QByteArray letters = rig.port.letters();
    // The check of the chip runs up to the first 'L'. The fuse byte then has a "PfL" of its own,
    // and the lock byte comes last in "PlL".
    QCOMPARE(letters, fuse < 0 ? QByteArray("SVvTPsLPlL") : QByteArray("SVvTPsLPfLPlL"));
    if (fuse >= 0)
        QCOMPARE(argumentOf(rig.port.commands(), 'f'), QByteArray(1, char(fuse)));
    QCOMPARE(argumentOf(rig.port.commands(), 'l'), QByteArray(1, char(lock)));
    QCOMPARE(int(rig.state.lockByte), lock);
    QCOMPARE(rig.reporter.messageText(), QStringLiteral("Lock/Fuse bit ライトが完了しました。"));
    QCOMPARE(rig.reporter.messageMode(), MessageMode::Message);
}

// On the 2323, 8535 and 2343 the top two bits of the 'F' reply select the lock entry: 11 gives
// index 2, 01 gives 1 and 00 gives 0. The pair 10 matches no entry, so 0x81 leaves the lock list
// alone. The lowest bit sets Fstrt or Rcen.
void TestLockFuse::choicesRead_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("fBits");  // the 'F' reply
    QTest::addColumn<int>("rBits");  // the 'r' reply
    QTest::addColumn<QByteArray>("letters");
    QTest::addColumn<Indices>("after");

    // Every list starts from here; a list the read does not set keeps it.
    //                                                             FSTRT RCEN LEVEL BODEN CKSEL LOCK
    const QByteArray one = "SVvTPsLPFL";
    const QByteArray two = "SVvTPsLPrLPFL";
    // Neither 'r' nor 'F' is sent for this part, so the reply columns go unused, yet the command
    // still ends as Done.
    QTest::newRow("8515 reads nothing") << "AT90S8515" << 0x00 << 0x00 << QByteArray("SVvTPsL")
                                        << Indices{1, 1, 0, 0, 5, 1};
    QTest::newRow("2323 C1") << "AT90S2323" << 0xC1 << 0 << one << Indices{1, 1, 0, 0, 5, 2};
    QTest::newRow("2323 3E") << "AT90S2323" << 0x3E << 0 << one << Indices{0, 1, 0, 0, 5, 0};
    QTest::newRow("8535 40") << "AT90S8535" << 0x40 << 0 << one << Indices{0, 1, 0, 0, 5, 1};
    QTest::newRow("2343 81: lock unchanged") << "AT90S2343" << 0x81 << 0 << one << Indices{1, 1, 0, 0, 5, 1};
    QTest::newRow("2343 00") << "AT90S2343" << 0x00 << 0 << one << Indices{1, 0, 0, 0, 5, 0};
    // The 2333 and 4433 give their fuses in the 'r' reply: 0xBA holds 0x10 for BodLevel, 0x08 for
    // BodEnable and 2 for ResetDelay. The lock comes from bits 1 and 2 of 'F': 0x06 gives index 2,
    // 0x04 gives 1, 0x00 gives 0, and 0x02 matches nothing.
    QTest::newRow("2333 BA, lock 02 unchanged") << "AT90S2333" << 0x02 << 0xBA << two << Indices{1, 1, 1, 1, 2, 1};
    QTest::newRow("4433 A7, lock 04") << "AT90S4433" << 0x04 << 0xA7 << two << Indices{1, 1, 0, 0, 7, 1};
    QTest::newRow("4433 B0, lock 06") << "AT90S4433" << 0xFE << 0xB0 << two << Indices{1, 1, 1, 0, 0, 2};
    QTest::newRow("4433 A8, lock 00") << "AT90S4433" << 0xF8 << 0xA8 << two << Indices{1, 1, 0, 1, 0, 0};
}

void TestLockFuse::choicesRead()
{
    QFETCH(QString, device);
    QFETCH(int, fBits);
    QFETCH(int, rBits);
    OpsRig rig(device);
    select(rig.choices, Indices{1, 1, 0, 0, 5, 1});
    // Swaps the first byte of the replies to "F" and "r" only. The session and signature replies
    // pass unchanged, so the check before the read still succeeds.
    rig.port.setReplyFilter([fBits, rBits](const QByteArray &command, QByteArray reply) {
        if (command == "F")
            reply[0] = char(fBits);
        if (command == "r")
            reply[0] = char(rBits);
        return reply;
    });

    QCOMPARE(rig.commands.readLockFuse(), CommandResult::Done);

    QTEST(rig.port.letters(), "letters");
    QTEST(selection(rig.choices), "after");
    QCOMPARE(rig.reporter.messageText(), QStringLiteral("Lock/Fuse bit リードが完了しました。"));
}

void TestLockFuse::writeThenReadAgainstTheChip_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<Indices>("choices");

    QTest::newRow("2323") << "AT90S2323" << Indices{0, 0, 1, 1, 2, 1};
    // Lock index 0 programs both lock bits, so this row and the 4433 row end at the rejected read
    // and compare no lists.
    QTest::newRow("2343") << "AT90S2343" << Indices{1, 1, 1, 1, 2, 0};
    QTest::newRow("8535") << "AT90S8535" << Indices{0, 0, 1, 1, 2, 2};
    QTest::newRow("2333") << "AT90S2333" << Indices{1, 0, 0, 1, 6, 1};
    QTest::newRow("4433") << "AT90S4433" << Indices{1, 0, 1, 0, 3, 0};
}

void TestLockFuse::writeThenReadAgainstTheChip()
{
    QFETCH(QString, device);
    QFETCH(Indices, choices);
    OpsRig rig(device);
    select(rig.choices, choices);
    QCOMPARE(rig.commands.writeLockFuse(), CommandResult::Done);

    // Without the reset the lists would still hold what was written, and a read that set nothing
    // would pass.
    rig.choices.resetToDefaults();
    const CommandResult read = rig.commands.readLockFuse().result;

    if (choices.last() == 0) {
        // Both lock bits programmed: the chip hides its signature from now on.
        QCOMPARE(read, CommandResult::DeviceRejected);
        return;
    }
    QCOMPARE(read, CommandResult::Done);
    const Indices after = selection(rig.choices);
    // The result is used without a test for null, so each row must name a part the catalogue
    // knows.
    const FuseGroup group = DeviceCatalogue::findByPart(device)->fuseGroup;
    // Tells whether this part's fuse byte carries the list. The other lists were reset and are not
    // read back, so comparing them would fail. For the 2333 row, indices {1, 0, 0, 1, 6, 1}, that
    // leaves 0, 1 and 6 to compare.
    const auto shown = [group](Choice c) {
        switch (group) {
        case FuseGroup::Fstrt:
            return c == LockFuseChoices::Fstrt;
        case FuseGroup::Rcen:
            return c == LockFuseChoices::Rcen;
        case FuseGroup::Bod:
            return c == LockFuseChoices::BodLevel || c == LockFuseChoices::BodEnable || c == LockFuseChoices::ResetDelay;
        case FuseGroup::None:
            break;
        }
        return false;
    };
    // Stops short of LockBit, which belongs to no fuse group and is compared on its own below.
    for (int c = 0; c < LockFuseChoices::LockBit; ++c) {
        if (shown(Choice(c)))
            QCOMPARE(after.at(c), choices.at(c));
    }
    QCOMPARE(after.last(), choices.last());
}

void TestLockFuse::failedReadSetsNoList_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QByteArray>("silent");
    QTest::addColumn<Indices>("choices");  // afterwards

    // Before the read every list is at index 0 but the lock, at "プロテクトなし";
    // the chip is unlocked, with its fuses as they come.
    QTest::newRow("2323 'F'") << "AT90S2323" << QByteArray("F") << Indices{0, 0, 0, 0, 0, 2};
    // 'r' is sent before 'F', so its time-out ends the read before any list is set.
    QTest::newRow("4433 'r'") << "AT90S4433" << QByteArray("r") << Indices{0, 0, 0, 0, 0, 2};
    // 'r' is still answered here, so the three BOD lists already show the chip's fuses, while the
    // lock list keeps index 2.
    QTest::newRow("4433 'F'") << "AT90S4433" << QByteArray("F") << Indices{0, 0, 1, 1, 2, 2};
}

void TestLockFuse::failedReadSetsNoList()
{
    QFETCH(QString, device);
    QFETCH(QByteArray, silent);
    QFETCH(Indices, choices);
    OpsRig rig(device);
    select(rig.choices, {0, 0, 0, 0, 0, 2});
    // Stale bytes that would decode to "書込み & ベリファイ 禁止".
    rig.state.lockByte = 0x00;
    rig.state.fuseByte = 0x00;
    // The writer gives no reply to this command, so the read ends in a time-out after the check
    // has passed.
    rig.writer.options().faults.silentCommands = silent;

    QCOMPARE(rig.commands.readLockFuse(), CommandResult::CommunicationFailed);
    // Under the time-out that ended it.
    QVERIFY(rig.reporter.messageText().endsWith(QStringLiteral("\r\nLock/Fuse bit リードに失敗しました。")));
    QCOMPARE(selection(rig.choices), choices);

    // So the next WRITE leaves the chip unprotected.
    rig.writer.options().faults.silentCommands.clear();
    // Forgets the commands of the failed read, so that the checks below see only the write.
    rig.clearTraces();
    QCOMPARE(rig.commands.writeLockFuse(), CommandResult::Done);
    QVERIFY(rig.port.commands().contains(QByteArray("l\xFF")));
    QCOMPARE(rig.writer.chip().lockBits(), Chip::kNoLockBits);
}

// Lock bits after fuses that failed would hide the failure behind a lock
// only an erase can lift.
void TestLockFuse::failedFuseWriteLeavesTheLockBits()
{
    OpsRig rig(QStringLiteral("AT90S4433"));
    // The fault is a wrong answer and not a missing one, so the session is still closed with 'L'.
    rig.writer.options().faults.wrongReplies.insert('f', 0x00);

    QCOMPARE(rig.commands.writeLockFuse(), CommandResult::CommunicationFailed);

    // The trace ends with the fuse session; a "PlL" after it would mean the lock byte had gone
    // out.
    QCOMPARE(rig.port.letters(), QByteArray("SVvTPsLPfL"));
    QCOMPARE(rig.reporter.panel(StatusPanel::Messages), QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Write Fuse bit f"));
    QCOMPARE(rig.reporter.messageText(),
             QStringLiteral("Lock/Fuse bit ライトに失敗しました。\r\nロックビットは書き込んでいません。"));
}

void TestLockFuse::readCheckFailureAlwaysShowsTheMismatch()
{
    OpsRig rig(QString(), QStringLiteral("AT90S2323"));  // the real cause: an empty socket

    QCOMPARE(rig.commands.readLockFuse(), CommandResult::DeviceRejected);

    // The mismatch is found by the signature check, before any fuse or lock bit is asked for.
    QCOMPARE(rig.port.count('F'), 0);
    QCOMPARE(rig.reporter.messageText(), QStringLiteral("設定デバイスと、ソケット上のデバイスがミスマッチです。"));
    QCOMPARE(rig.reporter.messageMode(), MessageMode::Message);
}

// A chip of another size whose signature the list knows is named.
void TestLockFuse::readCheckMismatchNamesTheChip()
{
    // The socket holds an AT90S4433 while the AT90S2323 is selected; the message must name the
    // first.
    OpsRig rig(QStringLiteral("AT90S4433"), QStringLiteral("AT90S2323"));

    QCOMPARE(rig.commands.readLockFuse(), CommandResult::DeviceRejected);

    QCOMPARE(rig.port.count('F'), 0);
    QCOMPARE(rig.reporter.messageText(), QStringLiteral("設定デバイスと、ソケット上のデバイスがミスマッチです。\r\n"
                                                        "ソケット上のデバイスは AT90S4433 です。"));
}

void TestLockFuse::writeCheckFailureKeepsTheCheckMessage()
{
    SimOptions options;
    options.protectedChip = true;
    OpsRig rig(QStringLiteral("AT90S2323"), QString(), options);

    QCOMPARE(rig.commands.writeLockFuse(), CommandResult::DeviceRejected);

    // Neither byte may go to a chip the check rejected, and the advice to erase must stay on show
    // instead of a general write failure.
    QCOMPARE(rig.port.count('f'), 0);
    QCOMPARE(rig.port.count('l'), 0);
    QCOMPARE(rig.reporter.messageText(),
             QStringLiteral("デバイスがプロテクトされています。\r\nチップイレース(<消 Erase>ボタン)を実行してください。"));
}

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestLockFuse)
#include "tst_lockfuse.moc"
