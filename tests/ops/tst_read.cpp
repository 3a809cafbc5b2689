// SPDX-License-Identifier: MIT
#include "ops/imagescan.h"
#include "tests/ops/opsrig.h"

#include <QTest>

using namespace zentrik;
using zentrik::test::fixturePath;
using zentrik::test::OpsRig;

namespace {

// Checks the read command against a simulated writer: what it copies into the flash and EEPROM
// images, and what stays untouched when it fails. Each test builds its own rig, presets chip and
// images, runs the command and then looks at the letters sent on the port, the panel history, the
// message and the view refreshes. One 'R' on the port stands for one flash word and one 'd' for
// one EEPROM byte, so their counts show how far a read got.
const QString kReadDone = QStringLiteral("リード終了しました。");

// Gives each word its own value, so a word stored at the wrong address shows up. 512 words run
// from 0x1000 to 0x11FF and 4096 words end at 0x1FFF; none equals the 0x0000 of a cleared image or
// the 0xFFFF of a blank chip.
QList<std::uint16_t> countingFlash(int words)
{
    QList<std::uint16_t> flash;
    for (int word = 0; word < words; ++word)
        flash << std::uint16_t(0x1000 + word);
    return flash;
}

}

class TestRead : public QObject
{
    Q_OBJECT

private slots:
    void programVerifyReadRoundTrip_data();
    void programVerifyReadRoundTrip();
    void readCoversExactlyTheDevice_data();
    void readCoversExactlyTheDevice();
    void silentWriterOnREndsTheReadAtOnce();
    void eepromFailureEndsThePass();
    void rejectedDeviceReadsNothing();
};

void TestRead::programVerifyReadRoundTrip_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("fixture");

    QTest::newRow("AT90S2313") << QStringLiteral("AT90S2313") << QStringLiteral("blink-at90s2313");
    QTest::newRow("AT90S8515") << QStringLiteral("AT90S8515") << QStringLiteral("blink-at90s8515");
}

// Takes a fixture through program, verify and read on one rig. The chip starts with foreign data
// and the images are cleared before the read, so the final match needs both a working program and
// a working read.
void TestRead::programVerifyReadRoundTrip()
{
    QFETCH(QString, device);
    QFETCH(QString, fixture);
    OpsRig rig(device);
    rig.loadImages(fixturePath(fixture + QStringLiteral(".hex")), fixturePath(fixture + QStringLiteral(".eep")));
    // Guards the fixture itself: a nearly empty image would let the comparisons below pass while
    // proving little.
    QVERIFY(lastUsedFlashWord(rig.state, rig.selection.sizes().flashWords) > 16);
    QVERIFY(lastUsedEepromByte(rig.state, rig.selection.sizes().eepromBytes) > 0);
    // Data left on the chip from before must go with the erase.
    QList<std::uint16_t> old(rig.selection.sizes().flashWords, 0x0000);
    // Programming flash can only turn ones into zeros, so a word that was not erased would stay
    // 0x0000 and fail the verify.
    rig.writer.chip().setFlash(old);
    rig.writer.chip().setEeprom(QList<std::uint8_t>(rig.selection.sizes().eepromBytes, 0x00));
    const QByteArray flash = rig.state.flashImage;
    const QByteArray eeprom = rig.state.eepromImage;

    QCOMPARE(rig.commands.program(), CommandResult::Done);
    QCOMPARE(rig.reporter.messageText(), QStringLiteral("ベリファイ　FLASH : OK / EEPROM : OK"));
    QCOMPARE(rig.commands.verify(), CommandResult::Done);
    QCOMPARE(rig.reporter.messageText(), QStringLiteral("ベリファイ　FLASH : OK / EEPROM : OK"));

    rig.state.flashImage.fill(char(0x00));
    rig.state.eepromImage.fill(char(0x00));
    // Drops what program and verify recorded, so that the refresh counts of 1 below belong to the
    // read alone.
    rig.clearTraces();
    QCOMPARE(rig.commands.read(), CommandResult::Done);

    // Only the device's part is compared, 8192 bytes for 4096 words; the images are larger than
    // the chip.
    const int flashBytes = 2 * rig.selection.sizes().flashWords;
    QCOMPARE(rig.state.flashImage.left(flashBytes), flash.left(flashBytes));
    QCOMPARE(rig.state.eepromImage.left(rig.selection.sizes().eepromBytes),
             eeprom.left(rig.selection.sizes().eepromBytes));
    QCOMPARE(rig.reporter.panel(StatusPanel::Messages), kReadDone);
    // A good read ends with a panel line and no open message, unlike a failed one, which leaves
    // its message up.
    QVERIFY(!rig.reporter.messageOpen());
    QCOMPARE(rig.views.flashRefreshes, 1);
    QCOMPARE(rig.views.eepromRefreshes, 1);
}

void TestRead::readCoversExactlyTheDevice_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<bool>("blankChip");

    QTest::newRow("512 words") << QStringLiteral("AT90S1200") << false;
    QTest::newRow("4096 words") << QStringLiteral("AT90S8515") << false;
    QTest::newRow("blank chip") << QStringLiteral("AT90S2313") << true;
}

// Checks that a read asks for each word and byte of the device once, stores each at its own
// address and writes nothing past the end. The blank row leaves the chip as the rig built it and
// expects 0xFF throughout.
void TestRead::readCoversExactlyTheDevice()
{
    QFETCH(QString, device);
    QFETCH(bool, blankChip);
    // The first argument is the chip in the socket, the second the device selected. The AT90S1200
    // is selected under a longer name than the chip's own, so it has to be spelled out here.
    OpsRig rig(device, device == QLatin1String("AT90S1200") ? QStringLiteral("AT90S1200 (外部ｸﾛｯｸ)") : QString());
    const int words = rig.selection.sizes().flashWords;
    const int bytes = rig.selection.sizes().eepromBytes;
    if (!blankChip) {
        rig.writer.chip().setFlash(countingFlash(words));
        QList<std::uint8_t> eeprom;
        // The product is cut to eight bits: address 37 gives 259, stored as 3. As 7 is odd, the
        // values repeat only after 256 addresses, so neighbouring bytes always differ.
        for (int address = 0; address < bytes; ++address)
            eeprom << std::uint8_t(address * 7);
        rig.writer.chip().setEeprom(eeprom);
    }
    // Zero differs from the 0xFF of a blank chip, so the blank row too can tell a byte that was
    // read from one that was not.
    rig.state.flashImage.fill(char(0x00));
    rig.state.eepromImage.fill(char(0x00));

    QCOMPARE(rig.commands.read(), CommandResult::Done);

    QCOMPARE(rig.port.count('R'), words);
    QCOMPARE(rig.port.count('d'), bytes);
    for (int word = 0; word < words; ++word)
        QCOMPARE(rig.imageWord(word), blankChip ? quint16(0xFFFF) : quint16(0x1000 + word));
    for (int address = 0; address < bytes; ++address)
        QCOMPARE(rig.state.eepromByte(address), blankChip ? quint8(0xFF) : quint8(address * 7));
    // Beyond the device the images keep what they held.
    QCOMPARE(rig.state.flashImage.mid(2 * words), QByteArray(rig.state.flashImage.size() - 2 * words, '\0'));
    QCOMPARE(rig.state.eepromImage.mid(bytes), QByteArray(rig.state.eepromImage.size() - bytes, '\0'));
}

// Lets the writer fall silent in the middle of the flash pass. The read must give up at the first
// missing answer, leave programming mode and keep the images as they were.
void TestRead::silentWriterOnREndsTheReadAtOnce()
{
    OpsRig rig;
    rig.writer.chip().setFlash(countingFlash(1024));
    rig.state.flashImage.fill(char(0x00));
    // The 100th 'R' is the first without an answer: 99 words arrive, and the count of 100 below
    // shows that no further word was asked for.
    rig.silenceFrom('R', 100);

    QCOMPARE(rig.commands.read(), CommandResult::CommunicationFailed);

    // One 'L' on the way out, no EEPROM pass.
    QVERIFY(rig.port.letters().endsWith("PA" + QByteArray(100, 'R') + "L"));
    QCOMPARE(rig.port.count('R'), 100);
    QCOMPARE(rig.port.count('d'), 0);
    // The closing line is written after a failure too, so it must not be taken as a sign of
    // success; the line before it tells the outcome.
    const QStringList history = rig.reporter.panel1History();
    QCOMPARE(history.mid(history.size() - 2),
             (QStringList{QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Program Memory R"), kReadDone}));
    // The working notice turns into the failure, with its OK button.
    QVERIFY(rig.reporter.messageOpen());
    QCOMPARE(rig.reporter.messageMode(), MessageMode::Message);
    QCOMPARE(rig.reporter.messageText(), QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Program Memory R"));
    // The words read before the silence went into a copy, not the image.
    QCOMPARE(rig.state.flashImage, QByteArray(kFlashImageBytes, char(0x00)));
    QCOMPARE(rig.views.flashRefreshes, 0);
}

// Lets the flash pass succeed and the EEPROM pass fail at its first byte, to show that a read is
// taken over as a whole or not at all.
void TestRead::eepromFailureEndsThePass()
{
    OpsRig rig;
    rig.writer.chip().setFlash(countingFlash(1024));
    // Only the EEPROM image is cleared. The flash image keeps 0xFFFF, while the chip's word 1023
    // holds 0x13FF, so a flash image taken over too early would be seen below.
    rig.state.eepromImage.fill(char(0x00));
    rig.writer.options().faults.silentCommands = "d";

    QCOMPARE(rig.commands.read(), CommandResult::CommunicationFailed);

    QCOMPARE(rig.port.count('d'), 1);
    QVERIFY(rig.port.letters().endsWith("PAdL"));
    // The flash that was read whole is not taken over either: both images,
    // and so both views, stay as they were.
    QCOMPARE(rig.imageWord(1023), quint16(0xFFFF));
    QCOMPARE(rig.state.eepromImage, QByteArray(kEepromImageBytes, char(0x00)));
    QCOMPARE(rig.views.flashRefreshes, 0);
    QCOMPARE(rig.views.eepromRefreshes, 0);
    QVERIFY(rig.reporter.panel1History().contains(QStringLiteral("EEPROMメモリ リード失敗")));
    QVERIFY(zentrik::test::wasShown(rig.reporter, MessageMode::Message, QStringLiteral("EEROMメモリ リード失敗")));
}

// An empty socket is found before any memory is read, so no 'R' goes out. The history still gets
// the closing line, after the one that says the read was called off.
void TestRead::rejectedDeviceReadsNothing()
{
    OpsRig rig(QString(), QStringLiteral("AT90S2313"));  // empty socket

    QCOMPARE(rig.commands.read(), CommandResult::DeviceRejected);

    QCOMPARE(rig.port.count('R'), 0);
    QCOMPARE(rig.reporter.messageText(), QStringLiteral("デバイスが、ソケットにセットされていません。"));
    const QStringList history = rig.reporter.panel1History();
    QCOMPARE(history.mid(history.size() - 2), (QStringList{QStringLiteral("リードを中止しました。"), kReadDone}));
}

QTEST_GUILESS_MAIN(TestRead)
#include "tst_read.moc"
