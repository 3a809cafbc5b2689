// SPDX-License-Identifier: MIT
// The device commands against a writer that holds no chip, another chip
// with data on it, a locked chip of the selected kind, or falls silent: what
// goes on the wire, what the chip holds afterwards, what the user is told and
// what the images hold.
#include "tests/ops/opsrig.h"

#include <QRegularExpression>
#include <QTest>

#include <array>

using namespace zentrik;
using zentrik::test::OpsRig;

namespace {

enum CommandIndex { Program, Read, Verify, Erase, WriteLockFuse };

constexpr std::array kCommands{&DeviceCommands::program, &DeviceCommands::read, &DeviceCommands::verify,
                               &DeviceCommands::erase, &DeviceCommands::writeLockFuse};

enum class ChipAfter { Unchanged, Erased, Programmed };

const QList<std::uint16_t> kChipFlash{0xAAAA, 0x5555, 0x1234};
const QList<std::uint8_t> kChipEeprom{0x42, 0x43};

const QString kNoChip = QStringLiteral("デバイスが、ソケットにセットされていません。");
const QString kMismatch = QStringLiteral("デバイス選択と、ソケット上のデバイスが一致しません。\r\n"
                                         "購入直後のデバイスを使用する場合は、チップイレース(<消 Erase>ボタン)を実行してください。\r\n"
                                         "ソケット上のデバイスは AT90S8515 です。");
const QString kSignatureSilent = QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Signature bytes s");
const QString kReadSilent = QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Program Memory R");
const QString kOkVerdict = QStringLiteral("ベリファイ　FLASH : OK / EEPROM : OK");
const QString kProgramAborted = QStringLiteral("プログラミングを中止しました。");
const QString kProgramDone = QStringLiteral("プログラム終了しました。");
const QString kReadDone = QStringLiteral("リード終了しました。");
const QString kDetected = QStringLiteral("ライタを検出しました。 COM1");
// What only a command that did its work may say.
const QStringList kSuccessTexts{QStringLiteral("Lock bit & Flash & EEPROM メモリクリアー完了。"),
                                QStringLiteral("Lock bit & プログラム/EEPROMデータ メモリクリアー完了。"), kOkVerdict};

}

Q_DECLARE_METATYPE(ChipAfter)

class TestCommandFaults : public QObject
{
    Q_OBJECT

private slots:
    void scenarios_data();
    void scenarios();
    void programAfterAFailedErase_data();
    void programAfterAFailedErase();
    void verifyOfImagesBeyondTheDevice();
    void readAfterAFailedFlashPhase_data();
    void readAfterAFailedFlashPhase();
};

void TestCommandFaults::scenarios_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("socket");      // the chip in it; empty: none
    QTest::addColumn<bool>("locked");         // both lock bits programmed
    QTest::addColumn<QByteArray>("silent");   // letters whose reply is lost
    QTest::addColumn<int>("hangUpAfter");     // -1: the line stays up
    QTest::addColumn<bool>("blankImages");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("wire");        // the letters sent, as a pattern
    QTest::addColumn<ChipAfter>("chipAfter");
    QTest::addColumn<QStringList>("panel1");  // the last texts of panel 1
    QTest::addColumn<QString>("dialog");      // shown with OK at the end; empty: closed

    const int rejected = int(CommandResult::DeviceRejected);
    const int failed = int(CommandResult::CommunicationFailed);
    const int done = int(CommandResult::Done);
    const QString other = QStringLiteral("AT90S8515");
    const QString selected = QStringLiteral("AT90S2313");

    // An empty socket answers 0xFF five times; a known chip of another size once.
    QTest::newRow("Program, socket empty") << int(Program) << QString() << false << QByteArray() << -1 << false
                                           << rejected << "SVvTsssss" << ChipAfter::Unchanged
                                           << QStringList{kProgramAborted, kProgramDone} << kNoChip;
    QTest::newRow("Program blank images, socket empty")
        << int(Program) << QString() << false << QByteArray() << -1 << true << rejected << "SVvTsssss"
        << ChipAfter::Unchanged << QStringList{kProgramAborted, kProgramDone} << kNoChip;
    QTest::newRow("Program, another chip with data")
        << int(Program) << other << false << QByteArray() << -1 << false << rejected << "SVvTs"
        << ChipAfter::Unchanged << QStringList{kProgramAborted, kProgramDone} << kMismatch;
    QTest::newRow("Program blank images, another chip with data")
        << int(Program) << other << false << QByteArray() << -1 << true << rejected << "SVvTs"
        << ChipAfter::Unchanged << QStringList{kProgramAborted, kProgramDone} << kMismatch;
    QTest::newRow("Erase, socket empty") << int(Erase) << QString() << false << QByteArray() << -1 << false
                                         << rejected << "SVvTsssss" << ChipAfter::Unchanged
                                         << QStringList{kDetected} << kNoChip;
    QTest::newRow("Erase, another chip with data") << int(Erase) << other << false << QByteArray() << -1 << false
                                                   << rejected << "SVvTs" << ChipAfter::Unchanged
                                                   << QStringList{kDetected} << kMismatch;
    // A locked chip hides its signature: it is erased and then programmed.
    QTest::newRow("Program, locked chip of the selected kind")
        << int(Program) << selected << true << QByteArray() << -1 << false << done
        << "SVvTsssssPeLPsLPAcCcCLPADLPARRLPAdL" << ChipAfter::Programmed << QStringList{kOkVerdict, kProgramDone}
        << kOkVerdict;
    QTest::newRow("Erase, locked chip of the selected kind")
        << int(Erase) << selected << true << QByteArray() << -1 << false << done << "SVvTsssssPeL"
        << ChipAfter::Erased << QStringList{QStringLiteral("Lock bit & Flash & EEPROM メモリクリアー完了。")}
        << QString();
    // A signature that cannot be judged does not stop the erase.
    QTest::newRow("Program, 's' silent") << int(Program) << selected << false << QByteArray("s") << -1 << false
                                         << failed << "SVvTsPeLPsL" << ChipAfter::Erased
                                         << QStringList{kProgramAborted, kProgramDone} << kSignatureSilent;
    QTest::newRow("Read, 's' silent") << int(Read) << selected << false << QByteArray("s") << -1 << false
                                      << failed << "SVvTPsL" << ChipAfter::Unchanged
                                      << QStringList{QStringLiteral("リードを中止しました。"), kReadDone}
                                      << kSignatureSilent;
    QTest::newRow("Verify, 's' silent") << int(Verify) << selected << false << QByteArray("s") << -1 << false
                                        << failed << "SVvTPsL" << ChipAfter::Unchanged
                                        << QStringList{QStringLiteral("ベリファイを中止しました。"),
                                                       QStringLiteral("ベリファイ終了しました。")}
                                        << kSignatureSilent;
    QTest::newRow("Lock/Fuse WRITE, 's' silent") << int(WriteLockFuse) << selected << false << QByteArray("s") << -1
                                                 << false << failed << "SVvTPsL" << ChipAfter::Unchanged
                                                 << QStringList{kSignatureSilent} << kSignatureSilent;
    QTest::newRow("Read, 'R' silent") << int(Read) << selected << false << QByteArray("R") << -1 << false << failed
                                      << "SVvTPsLPAR" << ChipAfter::Unchanged
                                      << QStringList{kReadSilent, kReadDone} << kReadSilent;
    QTest::newRow("Read, line hung up") << int(Read) << selected << false << QByteArray() << 30 << false << failed
                                        << "SVvTPsLPAR+" << ChipAfter::Unchanged
                                        << QStringList{kReadSilent, kReadDone} << kReadSilent;
}

void TestCommandFaults::scenarios()
{
    QFETCH(int, command);
    QFETCH(QString, socket);
    QFETCH(bool, locked);
    QFETCH(QByteArray, silent);
    QFETCH(int, hangUpAfter);
    QFETCH(bool, blankImages);
    QFETCH(int, result);
    QFETCH(QString, wire);
    QFETCH(ChipAfter, chipAfter);
    QFETCH(QStringList, panel1);
    QFETCH(QString, dialog);

    SimOptions options;
    options.protectedChip = locked;
    OpsRig rig(socket, QStringLiteral("AT90S2313"), options);
    rig.writer.chip().setFlash(kChipFlash);
    rig.writer.chip().setEeprom(kChipEeprom);
    const Chip before = rig.writer.chip();
    if (!blankImages) {
        rig.setImageWord(0, 0x940C);
        rig.setImageWord(1, 0x002A);
        rig.state.eepromImage[0] = char(0x11);
    }
    const QByteArray flashImage = rig.state.flashImage;
    const QByteArray eepromImage = rig.state.eepromImage;
    rig.writer.options().faults.silentCommands = silent;
    rig.writer.options().faults.hangUpAfter = hangUpAfter;

    QCOMPARE((rig.commands.*kCommands.at(command))(), CommandResult(result));

    const QRegularExpression expectedWire(QRegularExpression::anchoredPattern(wire));
    QVERIFY2(expectedWire.match(QString::fromLatin1(rig.port.letters())).hasMatch(), rig.port.letters());

    const Chip &chip = rig.writer.chip();
    switch (chipAfter) {
    case ChipAfter::Unchanged:
        QCOMPARE(chip.flash(), before.flash());
        QCOMPARE(chip.eeprom(), before.eeprom());
        QCOMPARE(chip.lockBits(), before.lockBits());
        break;
    case ChipAfter::Erased:
        QCOMPARE(chip.flash(), Chip(chip.model()).flash());
        QCOMPARE(chip.eeprom(), Chip(chip.model()).eeprom());
        QCOMPARE(chip.lockBits(), Chip::kNoLockBits);
        break;
    case ChipAfter::Programmed:
        QCOMPARE(chip.flash().mid(0, 3), (QList<std::uint16_t>{0x940C, 0x002A, 0xFFFF}));
        QCOMPARE(chip.eeprom().mid(0, 2), (QList<std::uint8_t>{0x11, 0xFF}));
        QCOMPARE(chip.lockBits(), Chip::kNoLockBits);
        break;
    }

    const QStringList history = rig.reporter.panel1History();
    QCOMPARE(history.mid(history.size() - panel1.size()), panel1);
    // The user is never left with a notice that has no button.
    if (dialog.isEmpty()) {
        QVERIFY(!rig.reporter.messageOpen());
    } else {
        QVERIFY(rig.reporter.messageOpen());
        QCOMPARE(rig.reporter.messageMode(), MessageMode::Message);
        QCOMPARE(rig.reporter.messageText(), dialog);
    }
    if (CommandResult(result) != CommandResult::Done) {
        for (const QString &text : kSuccessTexts) {
            QVERIFY2(!history.contains(text), qPrintable(text));
            QVERIFY2(!zentrik::test::wasShown(rig.reporter, MessageMode::Message, text), qPrintable(text));
        }
    }

    QCOMPARE(rig.state.flashImage, flashImage);
    QCOMPARE(rig.state.eepromImage, eepromImage);
    QCOMPARE(rig.views.flashRefreshes, chipAfter == ChipAfter::Programmed ? 1 : 0);
}

QTEST_GUILESS_MAIN(TestCommandFaults)
#include "tst_commandfaults.moc"

void TestCommandFaults::programAfterAFailedErase_data()
{
    QTest::addColumn<QString>("fault");  // "wrong", "silent" (it still erased) or "lost" (it never arrived)
    QTest::newRow("'e' answered wrongly") << "wrong";
    QTest::newRow("'e' unanswered") << "silent";
    // The file's bits land on the old ones and the verify finds them wrong:
    // the erase that never happened is the cause, not the chip.
    QTest::newRow("'e' lost, the chip holding other data") << "lost";
}

// The erase is the only step that clears the chip beyond the file's last
// word and byte, and its lock bits: after it failed, a verify of the file's
// range is no proof, and the user is left with the erase's failure.
void TestCommandFaults::programAfterAFailedErase()
{
    QFETCH(QString, fault);
    OpsRig rig;
    rig.setImageWord(0, 0x940C);
    rig.setImageWord(1, 0x002A);
    if (fault == QLatin1String("silent")) {
        rig.writer.options().faults.silentCommands = "e";
    } else if (fault == QLatin1String("wrong")) {
        rig.wrongReplyTo('e', 1, 0x3F);
    } else {
        rig.writer.chip().setFlash({0x1111, 0x0000});
        rig.writer.options().faults.lostCommands = "e";
    }

    QCOMPARE(rig.commands.program(), CommandResult::CommunicationFailed);

    const QString failure = QStringLiteral("Flash & EEPROM メモリクリアー失敗");
    const QStringList history = rig.reporter.panel1History();
    QCOMPARE(history.mid(history.size() - 2), (QStringList{failure, kProgramDone}));
    QVERIFY(rig.reporter.messageOpen());
    QCOMPARE(rig.reporter.messageMode(), MessageMode::Message);
    QCOMPARE(rig.reporter.messageText(), failure);
}

// A chip holding the part of the file that fits it does not hold the file:
// Verify refuses, as Program does, before anything is sent.
void TestCommandFaults::verifyOfImagesBeyondTheDevice()
{
    OpsRig rig;
    rig.writer.chip().setFlash({0x940C});
    rig.setImageWord(0, 0x940C);
    rig.setImageWord(0x800, 0x1122);

    QCOMPARE(rig.commands.verify(), CommandResult::ImageDoesNotFit);

    QCOMPARE(rig.port.letters(), QByteArray());
    const QString stopped = QStringLiteral("ベリファイを中止しました。");
    QCOMPARE(rig.reporter.panel(StatusPanel::Messages), stopped);
    QCOMPARE(rig.reporter.messageMode(), MessageMode::Message);
    QCOMPARE(rig.reporter.messageText(),
             QStringLiteral("FLASH : データの最後のアドレス 1001 がデバイスの容量 2048 バイトを超えています\n") + stopped);
    QVERIFY(!zentrik::test::wasShown(rig.reporter, MessageMode::Message, kOkVerdict));
}

void TestCommandFaults::readAfterAFailedFlashPhase_data()
{
    QTest::addColumn<char>("letter");  // answered wrongly in the flash phase
    QTest::addColumn<int>("occurrence");
    QTest::newRow("'P'") << 'P' << 2;
    QTest::newRow("'A'") << 'A' << 1;
    QTest::newRow("'L'") << 'L' << 2;
}

// The EEPROM phase still runs after a failed flash phase and closes the
// dialog on its own success; the Read has failed and left the images as they
// were, and the user must still see why.
void TestCommandFaults::readAfterAFailedFlashPhase()
{
    QFETCH(char, letter);
    QFETCH(int, occurrence);
    OpsRig rig;
    rig.writer.chip().setFlash(kChipFlash);
    rig.writer.chip().setEeprom(kChipEeprom);
    const QByteArray flashImage = rig.state.flashImage;
    const QByteArray eepromImage = rig.state.eepromImage;
    rig.wrongReplyTo(letter, occurrence, 0x3F);

    QCOMPARE(rig.commands.read(), CommandResult::CommunicationFailed);

    const QString failure = QStringLiteral("Flashメモリ リード失敗");
    const QStringList history = rig.reporter.panel1History();
    QCOMPARE(history.mid(history.size() - 2), (QStringList{failure, kReadDone}));
    QVERIFY(rig.reporter.messageOpen());
    QCOMPARE(rig.reporter.messageMode(), MessageMode::Message);
    QCOMPARE(rig.reporter.messageText(), failure);
    QCOMPARE(rig.state.flashImage, flashImage);
    QCOMPARE(rig.state.eepromImage, eepromImage);
}
