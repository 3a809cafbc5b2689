// SPDX-License-Identifier: MIT
// Program in fast mode: after a good erase the words and bytes it left
// blank are not written, and the verify samples them.
#include "ops/imagescan.h"
#include "ops/programoperation.h"
#include "tests/ops/opsrig.h"

#include <QRandomGenerator>
#include <QTest>

using namespace zentrik;
using zentrik::test::kBothVerified;
using zentrik::test::kProgramPrelude;
using zentrik::test::OpsRig;
using zentrik::test::wireCommand;

Q_DECLARE_METATYPE(zentrik::Span)

namespace {

// Words 0-1, 6 and 8 used, EEPROM bytes 0 and 2: gaps of four, one and the
// rest of the flash; of one and the rest of the EEPROM.
void loadGappedImage(OpsRig &rig)
{
    rig.setImageWord(0, 0x1234);
    rig.setImageWord(1, 0x5678);
    rig.setImageWord(6, 0x9ABC);
    rig.setImageWord(8, 0xFF00);  // one erased byte is still a word to write
    rig.state.eepromImage[0] = char(0x11);
    rig.state.eepromImage[2] = char(0x22);
}

// An older program and its data everywhere, as a used chip holds them.
void fillChip(OpsRig &rig, std::uint16_t word, std::uint8_t byte)
{
    Chip &chip = rig.writer.chip();
    chip.setFlash(QList<std::uint16_t>(chip.flash().size(), word));
    chip.setEeprom(QList<std::uint8_t>(chip.eeprom().size(), byte));
}

QList<std::uint16_t> imageWords(const OpsRig &rig)
{
    QList<std::uint16_t> words;
    for (int word = 0; word < rig.selection.sizes().flashWords; ++word)
        words << rig.imageWord(word);
    return words;
}

QList<std::uint8_t> imageBytes(const OpsRig &rig)
{
    QList<std::uint8_t> bytes;
    for (int address = 0; address < rig.selection.sizes().eepromBytes; ++address)
        bytes << rig.state.eepromByte(address);
    return bytes;
}

}

class TestFastProgram : public QObject
{
    Q_OBJECT

private slots:
    void verifySpans_data();
    void verifySpans();
    void wireTraceOfAGappedImage();
    void chipEqualsTheFile_data();
    void chipEqualsTheFile();
    void eraseNotDoneFailsTheVerify_data();
    void eraseNotDoneFailsTheVerify();
    void failedEraseFallsBackToTheFullSequence();
    void modeIsTakenWhenProgramStarts();
};

void TestFastProgram::verifySpans_data()
{
    QTest::addColumn<QList<Span>>("used");
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<Span>>("read");

    QTest::newRow("blank memory: its first and last") << QList<Span>{} << 100 << QList<Span>{{0, 1}, {99, 1}};
    QTest::newRow("all used") << QList<Span>{{0, 100}} << 100 << QList<Span>{{0, 100}};
    QTest::newRow("gap of one") << QList<Span>{{0, 3}, {4, 96}} << 100 << QList<Span>{{0, 100}};
    QTest::newRow("gap of two") << QList<Span>{{0, 3}, {5, 95}} << 100 << QList<Span>{{0, 100}};
    QTest::newRow("gap of three: both ends, not the middle")
        << QList<Span>{{0, 3}, {6, 94}} << 100 << QList<Span>{{0, 4}, {5, 95}};
    QTest::newRow("leading and trailing blanks") << QList<Span>{{10, 5}} << 100 << QList<Span>{{0, 1}, {9, 7}, {99, 1}};
    QTest::newRow("last item used") << QList<Span>{{99, 1}} << 100 << QList<Span>{{0, 1}, {98, 2}};
    QTest::newRow("one item") << QList<Span>{} << 1 << QList<Span>{{0, 1}};
}

void TestFastProgram::verifySpans()
{
    QFETCH(QList<Span>, used);
    QFETCH(int, size);
    QTEST(fastVerifySpans(used, size), "read");
}

void TestFastProgram::wireTraceOfAGappedImage()
{
    OpsRig rig;
    loadGappedImage(rig);
    rig.commands.setProgramMode(ProgramMode::Fast);

    QCOMPARE(rig.commands.program(), CommandResult::Done);

    const QByteArrayList writes{
        // flash: the used words only, the address selected again after each gap
        wireCommand("P"),
        wireCommand("A", {0, 0}),
        wireCommand("c", {0x34}),
        wireCommand("C", {0x12}),
        wireCommand("c", {0x78}),
        wireCommand("C", {0x56}),
        wireCommand("A", {0, 6}),
        wireCommand("c", {0xBC}),
        wireCommand("C", {0x9A}),
        wireCommand("A", {0, 8}),
        wireCommand("c", {0x00}),
        wireCommand("C", {0xFF}),
        wireCommand("L"),
        // EEPROM: as without fast mode
        wireCommand("P"),
        wireCommand("A", {0, 0}),
        wireCommand("D", {0x11}),
        wireCommand("A", {0, 2}),
        wireCommand("D", {0x22}),
        wireCommand("L"),
        // flash verify: words 0-1 and the first word of the gap after them;
        // the gap's last word 5 on to word 9, the first of the rest; and
        // the last word of the flash
        wireCommand("P"),
        wireCommand("A", {0, 0}),
        wireCommand("R"),
        wireCommand("R"),
        wireCommand("R"),
        wireCommand("A", {0, 5}),
        wireCommand("R"),
        wireCommand("R"),
        wireCommand("R"),
        wireCommand("R"),
        wireCommand("R"),
        wireCommand("A", {0x03, 0xFF}),
        wireCommand("R"),
        wireCommand("L"),
        // EEPROM verify: bytes 0-3 (written, the gap of one, the first of
        // the rest) and the last byte
        wireCommand("P"),
        wireCommand("A", {0, 0}),
        wireCommand("d"),
        wireCommand("A", {0, 1}),
        wireCommand("d"),
        wireCommand("A", {0, 2}),
        wireCommand("d"),
        wireCommand("A", {0, 3}),
        wireCommand("d"),
        wireCommand("A", {0, 127}),
        wireCommand("d"),
        wireCommand("L"),
    };
    QCOMPARE(rig.port.commands(), kProgramPrelude + writes);
    QCOMPARE(rig.reporter.messageText(), kBothVerified);
    QCOMPARE(rig.writer.chip().flash(), imageWords(rig));
    QCOMPARE(rig.writer.chip().eeprom(), imageBytes(rig));
}

void TestFastProgram::chipEqualsTheFile_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("data");
    QTest::newRow("blink AT90S2313") << "AT90S2313"
                                     << "blink-at90s2313.hex"
                                     << "blink-at90s2313.eep";
    QTest::newRow("BLINK.HEX") << "AT90S2313"
                               << "BLINK.HEX"
                               << "BLINK.EEP";
    QTest::newRow("blink AT90S8515") << "AT90S8515"
                                     << "blink-at90s8515.hex"
                                     << "blink-at90s8515.eep";
    QTest::newRow("srec AT90S8515") << "AT90S8515"
                                    << "blink-at90s8515-srec.hex"
                                    << "blink-at90s8515-srec.eep";
    QTest::newRow("big AT90S8515") << "AT90S8515"
                                   << "big-at90s8515.hex"
                                   << "big-at90s8515.eep";
    QTest::newRow("gapped AT90S8515") << "AT90S8515" << QString() << QString();
}

// On a chip that held another program: the erase clears what fast mode
// leaves alone, so the whole chip ends equal to the files.
void TestFastProgram::chipEqualsTheFile()
{
    QFETCH(QString, device);
    QFETCH(QString, code);
    QFETCH(QString, data);
    OpsRig rig(device);
    if (code.isEmpty()) {
        // 256 bytes at 0x0000 and 256 at 0x1F00, as a program and a table at the top
        QRandomGenerator random(24);
        for (int word = 0; word < 128; ++word) {
            rig.setImageWord(word, quint16(random.bounded(0xFFFF)));
            rig.setImageWord(0xF80 + word, quint16(random.bounded(0xFFFF)));
        }
    } else {
        rig.loadImages(zentrik::test::fixturePath(code), zentrik::test::fixturePath(data));
    }
    fillChip(rig, 0x0000, 0x00);
    rig.commands.setProgramMode(ProgramMode::Fast);

    QCOMPARE(rig.commands.program(), CommandResult::Done);

    QCOMPARE(rig.reporter.messageText(), kBothVerified);
    QCOMPARE(rig.writer.chip().flash(), imageWords(rig));
    QCOMPARE(rig.writer.chip().eeprom(), imageBytes(rig));
    // Not one blank word went to the writer.
    int usedWords = 0;
    for (const Span &span : usedFlashSpans(rig.state, rig.selection.sizes().flashWords))
        usedWords += span.count;
    QCOMPARE(rig.port.count('C'), usedWords);
}

void TestFastProgram::eraseNotDoneFailsTheVerify_data()
{
    QTest::addColumn<int>("staleWord");  // -1: none
    QTest::addColumn<int>("staleByte");  // -1: none
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<CommandResult>("result");

    QTest::newRow("first word of a gap") << 2 << -1 << "ベリファイ　FLASH : NG / EEPROM : OK"
                                         << CommandResult::VerifyMismatch;
    QTest::newRow("last word of a gap") << 5 << -1 << "ベリファイ　FLASH : NG / EEPROM : OK"
                                        << CommandResult::VerifyMismatch;
    QTest::newRow("last word of the flash")
        << 1023 << -1 << "ベリファイ　FLASH : NG / EEPROM : OK" << CommandResult::VerifyMismatch;
    QTest::newRow("last EEPROM byte") << -1 << 127 << "ベリファイ　FLASH : OK / EEPROM : NG"
                                      << CommandResult::VerifyMismatch;
    QTest::newRow("whole chip stale") << 1024 << 128 << "ベリファイ　FLASH : NG / EEPROM : NG"
                                      << CommandResult::VerifyMismatch;
}

// The chip already holds this very image (written and verified before),
// apart from a stale word or byte where the image is blank; the erase is
// acknowledged but does nothing. Only the samples can tell.
void TestFastProgram::eraseNotDoneFailsTheVerify()
{
    QFETCH(int, staleWord);
    QFETCH(int, staleByte);
    OpsRig rig;
    loadGappedImage(rig);
    Chip &chip = rig.writer.chip();
    QList<std::uint16_t> flash = imageWords(rig);
    QList<std::uint8_t> eeprom = imageBytes(rig);
    if (staleWord == flash.size())
        flash.fill(0x0000);
    else if (staleWord >= 0)
        flash[staleWord] = 0x0F0F;
    if (staleByte == eeprom.size())
        eeprom.fill(0x00);
    else if (staleByte >= 0)
        eeprom[staleByte] = 0x5A;
    chip.setFlash(flash);
    chip.setEeprom(eeprom);
    rig.writer.options().faults.eraseNotDone = true;
    rig.commands.setProgramMode(ProgramMode::Fast);

    QTEST(rig.commands.program().result, "result");

    QTEST(rig.reporter.messageText(), "verdict");
    QCOMPARE(rig.views.verifyReports.size(), 1);
    const VerifyDifferences &differences = rig.views.verifyReports.constFirst();
    if (staleWord >= 0 && staleWord < flash.size())
        QCOMPARE(differences.flash, (QList<FlashDifference>{{staleWord, 0xFFFF, 0x0F0F}}));
    if (staleByte >= 0 && staleByte < eeprom.size())
        QCOMPARE(differences.eeprom, (QList<EepromDifference>{{staleByte, 0xFF, 0x5A}}));
}

void TestFastProgram::failedEraseFallsBackToTheFullSequence()
{
    OpsRig full;
    loadGappedImage(full);
    full.writer.options().faults.wrongReplies.insert('e', 0x3F);
    QCOMPARE(full.commands.program(), CommandResult::CommunicationFailed);

    OpsRig fast;
    loadGappedImage(fast);
    fast.writer.options().faults.wrongReplies.insert('e', 0x3F);
    fast.commands.setProgramMode(ProgramMode::Fast);
    QCOMPARE(fast.commands.program(), CommandResult::CommunicationFailed);

    // Nothing is left to an erase that may not have happened.
    QCOMPARE(fast.port.commands(), full.port.commands());
    QCOMPARE(fast.port.count('C'), 9);
    QCOMPARE(fast.reporter.messageText(), QStringLiteral("Flash & EEPROM メモリクリアー失敗"));
}

void TestFastProgram::modeIsTakenWhenProgramStarts()
{
    OpsRig rig;
    loadGappedImage(rig);
    rig.commands.setProgramMode(ProgramMode::Fast);
    // The user unticks fast mode while the erase runs.
    rig.writer.setCommandHook([&rig](const QByteArray &command) {
        if (command == "e")
            rig.commands.setProgramMode(ProgramMode::Full);
    });

    QCOMPARE(rig.commands.program(), CommandResult::Done);

    QCOMPARE(rig.port.count('C'), 4);
    QCOMPARE(rig.commands.programMode(), ProgramMode::Full);
}

QTEST_GUILESS_MAIN(TestFastProgram)
#include "tst_fastprogram.moc"
