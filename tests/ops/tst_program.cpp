// SPDX-License-Identifier: MIT
#include "ops/filecommands.h"
#include "ops/programoperation.h"
#include "tests/ops/opsrig.h"
#include "tests/support/scriptedprompts.h"

#include <QTest>

using namespace zentrik;
using zentrik::test::kBothVerified;
using zentrik::test::kProgramPrelude;
using zentrik::test::OpsRig;
using zentrik::test::wireCommand;

namespace {

// The closing line in panel 1, expected after a success as well as after a rejected device or a
// failed phase.
const QString kFinished = QStringLiteral("プログラム終了しました。");

// Opens a code file as the user does (its data file beside it, if any);
// false when it did not open.
bool openFile(OpsRig &rig, const QString &codeFile)
{
    // Takes the place of the file dialog: the path queued here is the answer the open command
    // gets.
    zentrik::test::ScriptedPrompts prompts;
    prompts.answers << codeFile;
    // Works on the rig's own state, so the images it loads are the ones a later program() sends to
    // the chip.
    FileCommands files(rig.state, rig.selection, rig.settings, rig.reporter, rig.views, prompts);
    files.openCodeAndData();
    // Judged by the name kept in the state, which must be the full path that was asked for.
    return rig.state.codeFileName == codeFile;
}

}

// Covers the whole program command: check and erase, flash, EEPROM, then the verify. A test fills
// the images in rig.state, runs the command, and compares the commands sent, the contents of the
// simulated chip and the history of panel 1. A word of 0xFFFF or a byte of 0xFF counts as blank,
// and the highest used address decides how far a phase goes.
class TestProgram : public QObject
{
    Q_OBJECT

private slots:
    void wireTraceOfASmallProgram();
    void programmedRangeFollowsTheImages_data();
    void programmedRangeFollowsTheImages();
    void blankImagesAfterTheEraseContactNothingMore();
    void blankImagesAfterAFailedEraseKeepItsFailure();
    void programOfALockedChipErasesItFirst();
    void rejectedDeviceStopsBeforeWriting();
    void phaseFailures_data();
    void phaseFailures();
    void silentWriterMidProgramEndsQuickly();
    void elfFileProgramsLikeItsHexPair_data();
    void elfFileProgramsLikeItsHexPair();
};

void TestProgram::wireTraceOfASmallProgram()
{
    OpsRig rig;
    rig.setImageWord(0, 0x1234);
    rig.setImageWord(2, 0xABCD);  // word 1 stays 0xFFFF and is written all the same
    // EEPROM address 1 is left blank, so the trace shows the gap being skipped in writing but read
    // in the verify.
    rig.state.eepromImage[0] = char(0x11);
    rig.state.eepromImage[2] = char(0x22);

    QCOMPARE(rig.commands.program(), CommandResult::Done);

    // What must follow the check and the erase, in exact order. The flash address is sent once and
    // moves on by itself, so three words need one 'A'. The EEPROM gets an 'A' before each byte,
    // high part first: {0, 2} is address 2. Word 0, 0x1234, goes out as 0x34 and then 0x12.
    const QByteArrayList writes{
        // flash: one address, then 'c' (low) and 'C' (high) per word
        wireCommand("P"),
        wireCommand("A", {0, 0}),
        wireCommand("c", {0x34}),
        wireCommand("C", {0x12}),
        wireCommand("c", {0xFF}),
        wireCommand("C", {0xFF}),
        wireCommand("c", {0xCD}),
        wireCommand("C", {0xAB}),
        wireCommand("L"),
        // EEPROM: address and data for the bytes that are not 0xFF only
        wireCommand("P"),
        wireCommand("A", {0, 0}),
        wireCommand("D", {0x11}),
        wireCommand("A", {0, 2}),
        wireCommand("D", {0x22}),
        wireCommand("L"),
        // the verify of the used part
        wireCommand("P"),
        wireCommand("A", {0, 0}),
        wireCommand("R"),
        wireCommand("R"),
        wireCommand("R"),
        wireCommand("L"),
        wireCommand("P"),
        wireCommand("A", {0, 0}),
        wireCommand("d"),
        wireCommand("A", {0, 1}),
        wireCommand("d"),
        wireCommand("A", {0, 2}),
        wireCommand("d"),
        wireCommand("L"),
    };
    // Compares the full trace, so an extra, missing or reordered command fails the test.
    QCOMPARE(rig.port.commands(), kProgramPrelude + writes);
    // The fourth word lies past the used range and must still be erased.
    QCOMPARE(rig.writer.chip().flash().mid(0, 4), (QList<std::uint16_t>{0x1234, 0xFFFF, 0xABCD, 0xFFFF}));
    QCOMPARE(rig.writer.chip().eeprom().mid(0, 3), (QList<std::uint8_t>{0x11, 0xFF, 0x22}));
    QCOMPARE(rig.reporter.panel(StatusPanel::Messages), kFinished);
    QCOMPARE(rig.reporter.messageText(), kBothVerified);
    QCOMPARE(rig.reporter.messageMode(), MessageMode::Message);
    QVERIFY(rig.views.verifyReports.isEmpty());
    QCOMPARE(rig.views.flashRefreshes, 1);
    QCOMPARE(rig.views.eepromRefreshes, 2);  // after the erase and after the EEPROM phase
}

void TestProgram::programmedRangeFollowsTheImages_data()
{
    QTest::addColumn<QList<int>>("usedWords");
    QTest::addColumn<QList<int>>("usedBytes");
    QTest::addColumn<int>("wordsWritten");
    QTest::addColumn<int>("bytesWritten");
    QTest::addColumn<int>("wordsVerified");
    QTest::addColumn<int>("bytesVerified");

    // With word 0 as the only used one, two words are written but only one is verified. The verify
    // reads at least one location of each memory, which is why the blank EEPROM counts 1 here.
    QTest::newRow("only word 0") << QList<int>{0} << QList<int>{} << 2 << 0 << 1 << 1;
    // The byte count is 1 because blank bytes are skipped in writing, while the verify reads
    // addresses 0 to 10, which makes 11.
    QTest::newRow("only EEPROM address 10") << QList<int>{} << QList<int>{10} << 0 << 1 << 1 << 11;
    QTest::newRow("only EEPROM address 0") << QList<int>{} << QList<int>{0} << 0 << 1 << 1 << 1;
    QTest::newRow("last flash word") << QList<int>{1023} << QList<int>{127} << 1024 << 1 << 1024 << 128;
    // Flash is written without gaps from word 0 to word 7, hence 8. The EEPROM writes only
    // addresses 5 and 6 but verifies 0 to 6, hence 7.
    QTest::newRow("gap between words") << QList<int>{3, 7} << QList<int>{5, 6} << 8 << 2 << 8 << 7;
}

void TestProgram::programmedRangeFollowsTheImages()
{
    QFETCH(QList<int>, usedWords);
    QFETCH(QList<int>, usedBytes);
    OpsRig rig;
    // The values are made from the address, so data landing in the wrong place would show. The
    // highest is 0x0100 + 1023 = 0x04FF, so none of them equals the blank 0xFFFF.
    for (int word : usedWords)
        rig.setImageWord(word, quint16(0x0100 + word));
    // Address 0 gets the value 0x00, which is data to be written: only 0xFF is blank.
    for (int address : usedBytes)
        rig.state.eepromImage[address] = char(address);
    // The operation is run directly here and not through rig.commands, so the test opens the port
    // itself.
    rig.link.port().open();

    QCOMPARE(ProgramOperation(rig.context).run(true), CommandResult::Done);

    QTEST(rig.port.count('c'), "wordsWritten");
    // Each word needs both halves, so the two counts must agree.
    QCOMPARE(rig.port.count('C'), rig.port.count('c'));
    QTEST(rig.port.count('D'), "bytesWritten");
    QTEST(rig.port.count('R'), "wordsVerified");
    QTEST(rig.port.count('d'), "bytesVerified");
    // Flash: one address per pass (program, verify); EEPROM: one per byte written or read.
    QCOMPARE(rig.port.count('A'), 2 + rig.port.count('D') + rig.port.count('d'));
    QCOMPARE(rig.reporter.messageText(), kBothVerified);
    for (int word : usedWords)
        QCOMPARE(rig.writer.chip().flash().at(word), std::uint16_t(0x0100 + word));
    for (int address : usedBytes)
        QCOMPARE(rig.writer.chip().eeprom().at(address), std::uint8_t(address));
}

void TestProgram::blankImagesAfterTheEraseContactNothingMore()
{
    OpsRig rig;
    QCOMPARE(rig.commands.program(), CommandResult::Done);

    // The trace ends with the erase, 'e', and the 'L' after it; neither a write nor a verify
    // follows when there is nothing to program.
    QCOMPARE(rig.port.letters(), QByteArray("SVvTsPeL"));
    const QString text = QStringLiteral("Lock bit & プログラム/EEPROMデータ メモリクリアー完了。");
    QCOMPARE(rig.reporter.messageText(), text);
    QCOMPARE(rig.reporter.messageMode(), MessageMode::Message);
    // With no verdict from a verify, the erase's own success text stays the last message, and only
    // the closing line comes after it in the panel.
    QCOMPARE(rig.reporter.panel1History().mid(rig.reporter.panel1History().size() - 2), (QStringList{text, kFinished}));
}

void TestProgram::blankImagesAfterAFailedEraseKeepItsFailure()
{
    OpsRig rig;
    // The erase is answered with the wrong byte, so it counts as failed although the writer did
    // reply.
    rig.writer.options().faults.wrongReplies.insert('e', 0x3F);

    QCOMPARE(rig.commands.program(), CommandResult::CommunicationFailed);

    const QString failure = QStringLiteral("Flash & EEPROM メモリクリアー失敗");
    QCOMPARE(rig.reporter.messageText(), failure);
    QCOMPARE(rig.reporter.messageMode(), MessageMode::Message);
    // The success text must not have been shown even for a moment, so the whole history is
    // searched and not just its end.
    QVERIFY(!rig.reporter.panel1History().contains(
        QStringLiteral("Lock bit & プログラム/EEPROMデータ メモリクリアー完了。")));
    QCOMPARE(rig.reporter.panel1History().mid(rig.reporter.panel1History().size() - 2),
             (QStringList{failure, kFinished}));
}

void TestProgram::programOfALockedChipErasesItFirst()
{
    SimOptions options;
    options.protectedChip = true;
    OpsRig rig(QStringLiteral("AT90S2313"), QString(), options);
    rig.setImageWord(0, 0xC000);
    // Starts at the fully locked entry, so that the index 2 expected below can only come from the
    // command itself.
    rig.choices.setIndex(LockFuseChoices::LockBit, 0);

    QCOMPARE(rig.commands.program(), CommandResult::Done);

    // The first read saw the lock and said so; the erase removed it.
    QVERIFY(zentrik::test::wasShown(
        rig.reporter, MessageMode::Message,
        QStringLiteral("デバイスがプロテクトされています。\r\nチップイレース(<消 Erase>ボタン)を実行してください。")));
    QCOMPARE(rig.choices.index(LockFuseChoices::LockBit), 2);
    QCOMPARE(rig.reporter.messageText(), kBothVerified);
    QCOMPARE(rig.writer.chip().flash().at(0), std::uint16_t(0xC000));
}

void TestProgram::rejectedDeviceStopsBeforeWriting()
{
    // The socket holds an AT90S8515 while the AT90S2313 is selected.
    OpsRig rig(QStringLiteral("AT90S8515"), QStringLiteral("AT90S2313"));
    rig.setImageWord(0, 0x1111);

    QCOMPARE(rig.commands.program(), CommandResult::DeviceRejected);

    // Neither a flash write nor a verify read may reach a chip that does not match.
    QCOMPARE(rig.port.count('c'), 0);
    QCOMPARE(rig.port.count('R'), 0);
    QCOMPARE(rig.reporter.messageText(),
             QStringLiteral("デバイス選択と、ソケット上のデバイスが一致しません。\r\n"
                            "購入直後のデバイスを使用する場合は、チップイレース(<消 Erase>ボタン)を実行してください。\r\n"
                            "ソケット上のデバイスは AT90S8515 です。"));
    const QStringList history = rig.reporter.panel1History();
    // The line saying the programming was stopped comes just before the closing line.
    QCOMPARE(history.mid(history.size() - 2), (QStringList{QStringLiteral("プログラミングを中止しました。"), kFinished}));
}

void TestProgram::phaseFailures_data()
{
    QTest::addColumn<char>("wrongLetter");
    QTest::addColumn<QStringList>("panelTexts");  // in order, among panel 1's history
    QTest::addColumn<QString>("lastMessage");
    QTest::addColumn<CommandResult>("result");

    const QString flashFailed = QStringLiteral("Flashメモリ ライト失敗");
    const QString eepromFailed = QStringLiteral("EEPROMメモリ ライト失敗");
    // A wrong acknowledgement: the command took effect, the loop goes on,
    // the phase reports its failure and the verify still runs and passes;
    // its verdict is followed by the failure, which the dialog ends with.
    QTest::newRow("wrong 'c'") << 'c'
                               << QStringList{QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Low byte Write Data Memory c"),
                                              flashFailed, kBothVerified, kFinished}
                               << kBothVerified + "\r\n" + flashFailed << CommandResult::CommunicationFailed;
    QTest::newRow("wrong 'C'") << 'C'
                               << QStringList{QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Hi byte Write Data Memory C"),
                                              flashFailed, kBothVerified, kFinished}
                               << kBothVerified + "\r\n" + flashFailed << CommandResult::CommunicationFailed;
    QTest::newRow("wrong 'D'") << 'D'
                               << QStringList{QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Write Data Memory D"), eepromFailed,
                                              kBothVerified, kFinished}
                               << kBothVerified + QStringLiteral("\r\nEEROMメモリ ライト失敗")
                               << CommandResult::CommunicationFailed;
}

// Runs a small program in which one command gets a wrong reply, then checks that no phase was cut
// short and that the failure is still what the command reports.
void TestProgram::phaseFailures()
{
    QFETCH(char, wrongLetter);
    QFETCH(QStringList, panelTexts);
    OpsRig rig;
    // Gives 0x0F0F, 0x1F0F, 0x2F0F and 0x3F0F: four used words whose high and low bytes all differ
    // from 0xFF.
    for (int word = 0; word < 4; ++word)
        rig.setImageWord(word, quint16(0x1000 * word + 0x0F0F));
    rig.state.eepromImage[1] = char(0x5A);
    rig.state.eepromImage[3] = char(0xA5);
    rig.writer.options().faults.wrongReplies.insert(wrongLetter, 0x3F);

    QTEST(rig.commands.program().result, "result");

    // Four words and two used bytes were sent in full, so the wrong reply did not end the loop it
    // occurred in; four 'R' show that the verify ran too.
    QCOMPARE(rig.port.count('c'), 4);
    QCOMPARE(rig.port.count('D'), 2);
    QCOMPARE(rig.port.count('R'), 4);
    const QStringList history = rig.reporter.panel1History();
    qsizetype from = 0;
    for (const QString &text : panelTexts) {
        // Each search starts where the last text was found, so the texts must appear in this
        // order, with others allowed in between. A result of -1 means the text is missing or came
        // too early.
        from = history.indexOf(text, from);
        QVERIFY2(from >= 0, qPrintable(text));
    }
    QTEST(rig.reporter.messageText(), "lastMessage");
    if (wrongLetter == 'D')
        QVERIFY(zentrik::test::wasShown(rig.reporter, MessageMode::Message, QStringLiteral("EEROMメモリ ライト失敗")));
}

void TestProgram::silentWriterMidProgramEndsQuickly()
{
    OpsRig rig;
    // Fills the whole flash, so that going on after the writer falls silent would mean more than a
    // thousand further words.
    for (int word = 0; word < 1024; ++word)
        rig.setImageWord(word, quint16(word));
    for (int address = 0; address < 128; ++address)
        rig.state.eepromImage[address] = char(address);
    rig.silenceFrom('c', 10);  // the cable is pulled during the tenth word

    QCOMPARE(rig.commands.program(), CommandResult::CommunicationFailed);

    // The tenth low byte was sent but never answered, so its high byte never followed.
    QCOMPARE(rig.port.count('c'), 10);
    QCOMPARE(rig.port.count('C'), 9);
    // The first time-out ends the command: the flash phase's 'L', then
    // nothing of the phases after.
    QCOMPARE(rig.port.count('D'), 0);
    QCOMPARE(rig.port.count('R'), 0);
    QCOMPARE(rig.port.count('d'), 0);
    // Nine full "cC" pairs and the tenth 'c' make 19 letters; skipping them leaves what was sent
    // after the silence began.
    const QByteArray afterSilence = rig.port.letters().mid(rig.port.letters().indexOf("cCcCcCcCcCcCcCcCcCc") + 19);
    QCOMPARE(afterSilence, QByteArray("L"));
    const QStringList history = rig.reporter.panel1History();
    for (const char *text :
         {"ｺﾐﾆｭｹｰｼｮﾝ失敗 : Low byte Write Program Memory c", "Flashメモリ ライト失敗", "プログラム終了しました。"})
        QVERIFY2(history.contains(QString::fromUtf8(text)), text);
    QCOMPARE(rig.reporter.messageText(),
             QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Low byte Write Program Memory c\r\nFlashメモリ ライト失敗"));
    // One 5 s time-out and the short 'L' after it, not one per phase.
    QVERIFY(rig.clock.now() - 1000.0 < 10.0);
}

// Each stem names a .hex and a .elf fixture, which the test opens in turn for the same device.
void TestProgram::elfFileProgramsLikeItsHexPair_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("stem");
    QTest::newRow("AT90S2313") << "AT90S2313"
                               << "blink-at90s2313";
    QTest::newRow("AT90S8515") << "AT90S8515"
                               << "blink-at90s8515";
}

// avr-gcc's ELF file and the HEX pair avr-objcopy made from it program the
// chip with the same commands, byte for byte.
void TestProgram::elfFileProgramsLikeItsHexPair()
{
    QFETCH(QString, device);
    QFETCH(QString, stem);
    // Each file gets a rig of its own, so the two traces and the two chips can be compared at the
    // end.
    OpsRig fromHex(device);
    QVERIFY(openFile(fromHex, zentrik::test::fixturePath(stem + QStringLiteral(".hex"))));
    QCOMPARE(fromHex.commands.program(), CommandResult::Done);
    OpsRig fromElf(device);
    QVERIFY(openFile(fromElf, zentrik::test::fixturePath(stem + QStringLiteral(".elf"))));
    QCOMPARE(fromElf.commands.program(), CommandResult::Done);

    // Without this, two runs that both lost the EEPROM data would still agree with each other.
    QVERIFY(fromHex.port.count('D') > 0);  // the EEPROM tables are programmed too
    // Compares the full traces, from the check of the chip to the last command of the verify.
    QCOMPARE(fromElf.port.commands(), fromHex.port.commands());
    QCOMPARE(fromElf.reporter.messageText(), kBothVerified);
    QCOMPARE(fromElf.writer.chip().flash(), fromHex.writer.chip().flash());
    QCOMPARE(fromElf.writer.chip().eeprom(), fromHex.writer.chip().eeprom());
}

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
