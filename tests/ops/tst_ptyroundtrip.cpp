// SPDX-License-Identifier: MIT
#include "tests/ops/ptyrig.h"

#include <QTest>

using namespace zentrik;
using zentrik::test::fixturePath;
using zentrik::test::PtyRig;

// Runs the program, verify, read and lock/fuse commands in turn through a PtyRig and its started
// simulator, once for each chip row. Each step relies on the one before: program fills the chip,
// verify and read look at what it holds, and read must bring back the images saved at the start.
class TestPtyRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void programVerifyRead_data();
    void programVerifyRead();
};

void TestPtyRoundTrip::programVerifyRead_data()
{
    QTest::addColumn<QString>("chip");
    QTest::addColumn<QString>("fixture");

    QTest::newRow("no fuses") << QStringLiteral("AT90S8515") << QStringLiteral("blink-at90s8515");
    // This row and the two below load the same fixture into different chips; the image need not be
    // made for the chip, since only the bytes that come back are compared.
    QTest::newRow("FSTRT") << QStringLiteral("AT90S2323") << QStringLiteral("blink-at90s2313");
    QTest::newRow("RCEN") << QStringLiteral("AT90S2343") << QStringLiteral("blink-at90s2313");
    QTest::newRow("BOD") << QStringLiteral("AT90S4433") << QStringLiteral("blink-at90s2313");
}

void TestPtyRoundTrip::programVerifyRead()
{
    QFETCH(QString, chip);
    QFETCH(QString, fixture);
    PtyRig rig(chip, QString(), {QStringLiteral("--instant")});
    // QVERIFY leaves the test on failure, so no command runs without a simulator.
    QVERIFY(rig.simStarted());
    rig.loadImages(fixturePath(fixture + QStringLiteral(".hex")), fixturePath(fixture + QStringLiteral(".eep")));
    // The size is in words of two bytes, so 4096 words keep 8192 bytes.
    const QByteArray flash = rig.state.flashImage.left(2 * rig.selection.sizes().flashWords);
    const QByteArray eeprom = rig.state.eepromImage.left(rig.selection.sizes().eepromBytes);
    const QString allOk = QStringLiteral("ベリファイ　FLASH : OK / EEPROM : OK");

    QCOMPARE(rig.commands.program(), CommandResult::Done);
    QCOMPARE(rig.reporter.messageText(), allOk);
    QCOMPARE(rig.commands.verify(), CommandResult::Done);
    QCOMPARE(rig.reporter.messageText(), allOk);

    // Cleared images make sure the match below comes from the read, not from the loaded files.
    rig.state.flashImage.fill(char(0x00));
    rig.state.eepromImage.fill(char(0x00));
    QCOMPARE(rig.commands.read(), CommandResult::Done);
    QCOMPARE(rig.state.flashImage.left(flash.size()), flash);
    QCOMPARE(rig.state.eepromImage.left(eeprom.size()), eeprom);
    QCOMPARE(rig.reporter.panel(StatusPanel::Messages), QStringLiteral("リード終了しました。"));

    // The lock and fuse bytes, with the pause between letter and value.
    QCOMPARE(rig.commands.writeLockFuse(), CommandResult::Done);
    QCOMPARE(rig.commands.readLockFuse(), CommandResult::Done);
    QCOMPARE(rig.reporter.messageText(), QStringLiteral("Lock/Fuse bit リードが完了しました。"));
}

QTEST_GUILESS_MAIN(TestPtyRoundTrip)
#include "tst_ptyroundtrip.moc"
