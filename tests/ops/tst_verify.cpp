// SPDX-License-Identifier: MIT
#include "ops/verifyoperation.h"
#include "ops/verifyreport.h"
#include "tests/ops/opsrig.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <atomic>

using namespace zentrik;
using zentrik::test::OpsRig;

namespace {

// Checks what a verify reports when chip and images agree, differ, or cannot be compared to the
// end. The outcome shows in several places that must fit together: the command result, the
// message, the panel history, the report file and the differences handed to the views. Some tests
// go through the rig's commands; others run VerifyOperation directly to choose its start mode, and
// these open the port themselves first. A report without differences consists of the two headings
// alone.
const QString kHeadings = QStringLiteral("Flash Program memory address verify\r\n\r\n"
                                         "\r\nEEPROM data memory address verify\r\n\r\n");

// 0xFFFF is what an erased flash word reads as, so a test can start from this and set just the
// words it needs.
QList<std::uint16_t> blankFlash(int words)
{
    return QList<std::uint16_t>(words, 0xFFFF);
}

}

class TestVerify : public QObject
{
    Q_OBJECT

private slots:
    void reportAndVerdict_data();
    void reportAndVerdict();
    void standaloneComparesTheWholeDevice();
    void rejectedDeviceLeavesTheReportAlone();
    void flashPhaseFailureStillReachesAVerdict_data();
    void flashPhaseFailureStillReachesAVerdict();
    void eepromPhaseFailureIsACommunicationError();
    void unwritableReportStillShowsTheDifferences();
    void stoppedVerifyShowsNoDifferences();
};

void TestVerify::reportAndVerdict_data()
{
    QTest::addColumn<QList<int>>("flashDiffs");   // words the chip holds as 0xFFFF
    QTest::addColumn<QList<int>>("eepromDiffs");  // bytes the chip holds as 0xFF
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<CommandResult>("result");

    // Addresses are in words and in hex. The three places are the first word, one in between and
    // the last of 1024 (0x03FF = 1023), so a loop that starts late or ends early loses a line.
    const QString flashLines = QStringLiteral("Flash  Address(word) = 0000  Original Data = 0000   NG Data = FFFF\r\n"
                                              "Flash  Address(word) = 0012  Original Data = 940C   NG Data = FFFF\r\n"
                                              "Flash  Address(word) = 03FF  Original Data = 03FF   NG Data = FFFF\r\n");
    // The first and the last of the 128 EEPROM bytes (0x7F = 127).
    const QString eepromLines = QStringLiteral("EEPROM Address(byte) = 0000  Original Data = 00   NG Data = FF\r\n"
                                               "EEPROM Address(byte) = 007F  Original Data = 7F   NG Data = FF\r\n");
    QTest::newRow("identical") << QList<int>{} << QList<int>{} << kHeadings
                               << QStringLiteral("ベリファイ　FLASH : OK / EEPROM : OK") << CommandResult::Done;
    // Flash lines belong between the two headings, so the report is put together from its parts
    // here; EEPROM lines come after both and can simply follow kHeadings.
    QTest::newRow("flash differs") << QList<int>{0, 0x12, 0x3FF} << QList<int>{}
                                   << QStringLiteral("Flash Program memory address verify\r\n\r\n") + flashLines
                                          + QStringLiteral("\r\nEEPROM data memory address verify\r\n\r\n")
                                   << QStringLiteral("ベリファイ　FLASH : NG / EEPROM : OK")
                                   << CommandResult::VerifyMismatch;
    QTest::newRow("EEPROM differs") << QList<int>{} << QList<int>{0, 0x7F} << kHeadings + eepromLines
                                    << QStringLiteral("ベリファイ　FLASH : OK / EEPROM : NG")
                                    << CommandResult::VerifyMismatch;
    QTest::newRow("both differ") << QList<int>{0, 0x12, 0x3FF} << QList<int>{0, 0x7F}
                                 << QStringLiteral("Flash Program memory address verify\r\n\r\n") + flashLines
                                        + QStringLiteral("\r\nEEPROM data memory address verify\r\n\r\n") + eepromLines
                                 << QStringLiteral("ベリファイ　FLASH : NG / EEPROM : NG")
                                 << CommandResult::VerifyMismatch;
}

// Builds image and chip from the same values, blanks the chip at the listed places and checks
// every outlet of the result against those lists. The columns not fetched here, "report" and
// "result", are looked up by QTEST.
void TestVerify::reportAndVerdict()
{
    QFETCH(QList<int>, flashDiffs);
    QFETCH(QList<int>, eepromDiffs);
    QFETCH(QString, verdict);
    OpsRig rig;
    // The images hold word k = k (0x12 holds 0x940C) and byte k = k; the
    // chip the same, except at the listed places.
    QList<std::uint16_t> flash;
    for (int word = 0; word < 1024; ++word) {
        // No image word is 0xFFFF and no byte below 128 is 0xFF, so blanking a place on the chip
        // always makes a difference. Word 0x12 also holds a value unlike its address, so a report
        // that mixed up the two would not match.
        const auto value = std::uint16_t(word == 0x12 ? 0x940C : word);
        rig.setImageWord(word, value);
        flash << (flashDiffs.contains(word) ? 0xFFFF : value);
    }
    QList<std::uint8_t> eeprom;
    for (int address = 0; address < 128; ++address) {
        rig.state.eepromImage[address] = char(address);
        eeprom << (eepromDiffs.contains(address) ? 0xFF : address);
    }
    rig.writer.chip().setFlash(flash);
    rig.writer.chip().setEeprom(eeprom);

    // QTEST needs the exact type of the column, so the CommandResult is taken out of what verify()
    // returns.
    QTEST(rig.commands.verify().result, "result");

    QTEST(rig.reportText(), "report");
    QCOMPARE(rig.reporter.messageText(), verdict);
    QCOMPARE(rig.reporter.messageMode(), MessageMode::Message);
    const QStringList history = rig.reporter.panel1History();
    QCOMPARE(history.mid(history.size() - 2), (QStringList{verdict, QStringLiteral("ベリファイ終了しました。")}));
    // Built in the order of the lists, which must ascend, because the lists are compared element
    // by element. For word 0x12 the entry is {0x12, 0x940C, 0xFFFF}: address, image value, chip
    // value.
    VerifyDifferences expected;
    for (const int word : flashDiffs)
        expected.flash << FlashDifference{word, std::uint16_t(word == 0x12 ? 0x940C : word), 0xFFFF};
    for (const int address : eepromDiffs)
        expected.eeprom << EepromDifference{address, std::uint8_t(address), 0xFF};
    const bool differs = !flashDiffs.isEmpty() || !eepromDiffs.isEmpty();
    // The verify window is fed only when something differs, but the report view is refreshed once
    // in either case. For identical contents it gets an empty set of differences, which is not the
    // same as the nullopt of a stopped verify.
    QCOMPARE(rig.views.verifyReports, differs ? QList<VerifyDifferences>{expected} : QList<VerifyDifferences>{});
    QCOMPARE(rig.views.reportRefreshes, QList<std::optional<VerifyDifferences>>{expected});
    // The full counts hold even when word 0 already differs: a mismatch is noted and the
    // comparison goes on.
    QCOMPARE(rig.port.count('R'), 1024);
    QCOMPARE(rig.port.count('d'), 128);
}

// Runs both start modes on the same chip. After programming, only the used part of the images is
// compared, here one word and one byte; a standalone verify covers the whole device and so finds
// the stray word 500.
void TestVerify::standaloneComparesTheWholeDevice()
{
    OpsRig rig;
    rig.setImageWord(0, 0x1234);
    rig.state.eepromImage[0] = char(0x42);
    QList<std::uint16_t> flash = blankFlash(1024);
    flash[0] = 0x1234;
    flash[500] = 0x0000;  // beyond the image's used part
    rig.writer.chip().setFlash(flash);
    QList<std::uint8_t> eeprom(128, 0xFF);
    eeprom[0] = 0x42;
    rig.writer.chip().setEeprom(eeprom);
    // VerifyOperation is run directly here, so the test has to open the port itself.
    rig.link.port().open();

    // Word 500 differs already, but it lies past the last used word and is never read, so this run
    // ends as Done with bare headings.
    QCOMPARE(VerifyOperation(rig.context).run(VerifyOperation::Start::AfterProgram), CommandResult::Done);
    QCOMPARE(rig.port.count('R'), 1);
    QCOMPARE(rig.port.count('d'), 1);
    QCOMPARE(rig.reportText(), kHeadings);

    // Without this the counts of the first run would be added to those of the second.
    rig.clearTraces();
    QCOMPARE(VerifyOperation(rig.context).run(VerifyOperation::Start::Standalone), CommandResult::VerifyMismatch);
    QCOMPARE(rig.port.count('R'), 1024);
    QCOMPARE(rig.port.count('d'), 128);
    QCOMPARE(rig.reporter.messageText(), QStringLiteral("ベリファイ　FLASH : NG / EEPROM : OK"));
    // 0x01F4 is 500. The image side reads FFFF because the image was never set there.
    QVERIFY(rig.reportText().contains(
        QStringLiteral("Flash  Address(word) = 01F4  Original Data = FFFF   NG Data = 0000\r\n")));
}

// With an AT90S8515 in the socket and an AT90S2313 selected, the verify is refused before the
// first read. Nothing was compared, so an earlier report must survive unchanged.
void TestVerify::rejectedDeviceLeavesTheReportAlone()
{
    OpsRig rig(QStringLiteral("AT90S8515"), QStringLiteral("AT90S2313"));
    QFile old(rig.state.verifyReportPath());
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old report\r\n");
    old.close();

    QCOMPARE(rig.commands.verify(), CommandResult::DeviceRejected);

    QCOMPARE(rig.reportText(), QStringLiteral("old report\r\n"));
    QCOMPARE(rig.port.count('R'), 0);
    const QStringList history = rig.reporter.panel1History();
    QCOMPARE(history.mid(history.size() - 2),
             (QStringList{QStringLiteral("ベリファイを中止しました。"), QStringLiteral("ベリファイ終了しました。")}));
    // Only the opening sentence, 26 characters long, is compared; the rest of the message is left
    // open.
    QCOMPARE(rig.reporter.messageText().left(26), QStringLiteral("デバイス選択と、ソケット上のデバイスが一致しません。"));
}

void TestVerify::flashPhaseFailureStillReachesAVerdict_data()
{
    QTest::addColumn<bool>("silentRead");
    QTest::addColumn<int>("wordsRead");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("failure");  // the dialog's line under the verdict
    QTest::addColumn<int>("stoppedAt");    // the first word left uncompared; -1: none

    // A wrong 'P' is a failed command, but every word is still read and
    // matches; the failure follows the verdict.
    QTest::newRow("wrong acknowledgement") << false << 1024 << QStringLiteral("ベリファイ　FLASH : OK / EEPROM : OK")
                                           << QStringLiteral("Flash メモリ ベリファイ失敗") << -1;
    // A writer silent on 'R' ends the pass; the words not read are not
    // verified, so the flash has no verdict at all.
    QTest::newRow("silent on R") << true << 1 << QStringLiteral("ベリファイ　通信エラー")
                                 << QStringLiteral("Flash メモリは最後まで比較できませんでした。") << 0;
}

// Makes the flash phase fail in two ways and checks that the EEPROM is still compared in full.
// This differs from the read command, which drops the EEPROM pass once the flash pass has failed.
void TestVerify::flashPhaseFailureStillReachesAVerdict()
{
    QFETCH(bool, silentRead);
    QFETCH(QString, verdict);
    QFETCH(QString, failure);
    OpsRig rig;
    // Matches the blank chip, so no difference can arise and whatever is reported comes from the
    // injected fault.
    for (int word = 0; word < 1024; ++word)
        rig.setImageWord(word, 0xFFFF);
    if (silentRead)
        rig.writer.options().faults.silentCommands = "R";
    else
        rig.wrongReplyTo('P', 2, 0x00);  // the flash pass's, after the device check's
    rig.link.port().open();

    // Both rows end as a communication failure, even the one whose verdict says OK for both
    // memories.
    QCOMPARE(VerifyOperation(rig.context).run(VerifyOperation::Start::Standalone), CommandResult::CommunicationFailed);

    QTEST(rig.port.count('R'), "wordsRead");
    QCOMPARE(rig.port.count('d'), 128);
    QVERIFY(zentrik::test::wasShown(rig.reporter, MessageMode::Message, QStringLiteral("Flash メモリ ベリファイ失敗")));
    QVERIFY(rig.reporter.panel1History().contains(QStringLiteral("Flash メモリ ベリファイ失敗")));
    // The message carries the verdict and the failure on a second line, while the panel shows the
    // verdict alone.
    QCOMPARE(rig.reporter.messageText(), verdict + QStringLiteral("\r\n") + failure);
    QCOMPARE(rig.reporter.panel(StatusPanel::Messages), verdict);
    QVERIFY(rig.views.verifyReports.isEmpty());
    // The differences say how far the comparison got.
    QCOMPARE(rig.views.reportRefreshes.size(), 1);
    QVERIFY(rig.views.reportRefreshes.constFirst().has_value());
    const VerifyDifferences &differences = *rig.views.reportRefreshes.constFirst();
    QFETCH(int, stoppedAt);
    // An unset stop position becomes -1 to fit the int column. On the silent row one 'R' was sent,
    // yet the position is 0, because word 0 was asked for but never compared.
    QCOMPARE(differences.flashStoppedAt.value_or(-1), stoppedAt);
    QVERIFY(differences.eepromComplete());
}

// Here the flash is compared to the end and the EEPROM fails at its first byte. The result is a
// communication error rather than a mismatch, and no verify window appears.
void TestVerify::eepromPhaseFailureIsACommunicationError()
{
    OpsRig rig;
    rig.writer.options().faults.silentCommands = "d";
    // Byte 5 differs from the blank chip, but the pass ends at byte 0, so this difference is never
    // reached and must not be reported.
    rig.state.eepromImage[5] = char(0x00);

    QCOMPARE(rig.commands.verify(), CommandResult::CommunicationFailed);

    QCOMPARE(rig.port.count('R'), 1024);
    QCOMPARE(rig.port.count('d'), 1);  // the pass ends at the first time-out
    const QString text = QStringLiteral("ベリファイ　通信エラー");
    // The time-out that ended the command, then the verdict.
    QCOMPARE(rig.reporter.messageText(), QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Data Memory d\r\n") + text);
    QVERIFY(rig.reporter.panel1History().contains(text));
    QVERIFY(rig.views.verifyReports.isEmpty());
    QVERIFY(!rig.views.reportRefreshes.isEmpty() && rig.views.reportRefreshes.constLast().has_value());
    const VerifyDifferences &differences = *rig.views.reportRefreshes.constLast();
    QVERIFY(differences.flashComplete());
    // Position 0 marks every EEPROM byte as uncompared; the flash half of the same result stays
    // complete and usable.
    QCOMPARE(differences.eepromStoppedAt, std::optional<int>(0));
}

// The report file is only a copy: the verdict and the verify window come
// from the comparison itself, never from what the folder holds.
void TestVerify::unwritableReportStillShowsTheDifferences()
{
    OpsRig rig;
    // A directory with the report's own name makes it impossible to open the file for writing.
    QVERIFY(QDir().mkpath(rig.state.verifyReportPath()));
    rig.setImageWord(3, 0x1234);

    QCOMPARE(rig.commands.verify(), CommandResult::VerifyMismatch);

    QCOMPARE(rig.reporter.messageText(), QStringLiteral("ベリファイ　FLASH : NG / EEPROM : OK"));
    const VerifyDifferences expected{{FlashDifference{3, 0x1234, 0xFFFF}}, {}};
    QCOMPARE(rig.views.verifyReports, QList<VerifyDifferences>{expected});
    // differenceLines returns lines without a line end, unlike the text in the report file, where
    // each ends in \r\n.
    QCOMPARE(VerifyReport::differenceLines(expected),
             QStringList{QStringLiteral("Flash  Address(word) = 0003  Original Data = 1234   NG Data = FFFF")});
}

// Stopped part-way, the words never read are no differences: no report
// file (an old one goes), no verify window, no verdict.
void TestVerify::stoppedVerifyShowsNoDifferences()
{
    OpsRig rig;
    // Zeros make all 1024 words count as used, so a verify after programming would read them all
    // and is sure to reach the 20th. They also differ from the blank chip, so the words read
    // before the stop are real mismatches that still must not be shown.
    for (int word = 0; word < 1024; ++word)
        rig.setImageWord(word, 0x0000);
    QFile old(rig.state.verifyReportPath());
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old report\r\n");
    old.close();
    std::atomic<bool> stop{false};
    // The context holds just the address, so the flag has to live until the run is over.
    rig.context.stop = &stop;
    int reads = 0;
    // Counts 'R' commands only, since the counter is not touched for other letters, and raises the
    // flag on the 20th, well inside the flash pass.
    rig.writer.setCommandHook([&](const QByteArray &command) {
        if (command.startsWith('R') && ++reads == 20)
            stop = true;
    });
    rig.link.port().open();

    QCOMPARE(VerifyOperation(rig.context).run(VerifyOperation::Start::AfterProgram), CommandResult::Stopped);

    QVERIFY(!QFile::exists(rig.state.verifyReportPath()));
    QVERIFY(rig.views.verifyReports.isEmpty());
    // The single refresh carries nullopt: there is no comparison to show, as opposed to one that
    // found nothing.
    QCOMPARE(rig.views.reportRefreshes, QList<std::optional<VerifyDifferences>>{std::nullopt});
    QVERIFY(!rig.reporter.messageText().contains(QStringLiteral("ベリファイ　FLASH")));
}

QTEST_GUILESS_MAIN(TestVerify)
#include "tst_verify.moc"
