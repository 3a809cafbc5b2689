// SPDX-License-Identifier: MIT
// The device commands against a writer that holds no chip, another chip
// with data on it, a locked chip of the selected kind, or falls silent: what
// goes on the wire, what the chip holds afterwards, what the user is told and
// what the images hold.
#include "link/interruptibleport.h"
#include "tests/ops/opsrig.h"

#include <QRegularExpression>
#include <QTest>

#include <array>
#include <atomic>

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
const QString kMismatch =
    QStringLiteral("デバイス選択と、ソケット上のデバイスが一致しません。\r\n"
                   "購入直後のデバイスを使用する場合は、チップイレース(<消 Erase>ボタン)を実行してください。\r\n"
                   "ソケット上のデバイスは AT90S8515 です。");
const QString kSignatureSilent = QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Signature bytes s");
const QString kReadSilent = QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Program Memory R");
const QString kOkVerdict = zentrik::test::kBothVerified;
const QString kProgramAborted = QStringLiteral("プログラミングを中止しました。");
const QString kProgramDone = QStringLiteral("プログラム終了しました。");
const QString kReadDone = QStringLiteral("リード終了しました。");
const QString kDetected = QStringLiteral("ライタを検出しました。 COM1");
// What only a command that did its work may say.
const QStringList kSuccessTexts{QStringLiteral("Lock bit & Flash & EEPROM メモリクリアー完了。"),
                                QStringLiteral("Lock bit & プログラム/EEPROMデータ メモリクリアー完了。"), kOkVerdict};

}

Q_DECLARE_METATYPE(ChipAfter)

namespace {

enum class SignatureReply { Answered, Silent, Late };
// Who Erase can ask before it wipes a chip nobody can vouch for.
enum class Asker { Nobody, SaysYes, SaysNo };

const QString kReadingSignature = QStringLiteral("シグネチャ リード中...");

QString unlisted(const QString &signature)
{
    return QStringLiteral("シグネチャ %1 のデバイスは、デバイスリストにありません。").arg(signature);
}

QString lastLine(const QString &text)
{
    return text.split(QStringLiteral("\r\n")).last();
}

// An AT90S4433's lists: CKSEL=0, BODEN=Enable, BODLEVEL=4.0V, both lock
// bits programmed.
void chooseFusesAndLock(OpsRig &rig)
{
    const QList<int> choices{1, 0, 0, 0, 0, 0};
    for (int c = 0; c < LockFuseChoices::ChoiceCount; ++c)
        rig.choices.setIndex(LockFuseChoices::Choice(c), choices.at(c));
}

// The rig's writer behind a port that "中止" can cut off, as in the window.
struct StoppableCommands
{
    explicit StoppableCommands(OpsRig &rig)
        : port(rig.port, stop)
        , link(port, rig.clock, rig.reporter)
        , commands(rig.state, link, rig.reporter, rig.views, rig.choices, rig.selection)
    {
        commands.setPort(PortChoice::com(1));
        commands.setStoppable(port, stop);
    }

    std::atomic<bool> stop{false};
    InterruptiblePort port;
    ProgrammerLink link;
    DeviceCommands commands;
};

}

Q_DECLARE_METATYPE(SignatureReply)
Q_DECLARE_METATYPE(Asker)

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
    void signatureGuard_data();
    void signatureGuard();
    void stopDuringTheSignatureGuard();
    void failedLockFuseWrite_data();
    void failedLockFuseWrite();
    void stopDuringTheFuseWrite_data();
    void stopDuringTheFuseWrite();
    void stopDuringProgram_data();
    void stopDuringProgram();
    void failureNamedLast_data();
    void failureNamedLast();
    void deadWriterEndsTheCommand_data();
    void deadWriterEndsTheCommand();
};

void TestCommandFaults::scenarios_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("socket");     // the chip in it; empty: none
    QTest::addColumn<bool>("locked");        // both lock bits programmed
    QTest::addColumn<QByteArray>("silent");  // letters whose reply is lost
    QTest::addColumn<int>("hangUpAfter");    // -1: the line stays up
    QTest::addColumn<bool>("blankImages");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("wire");  // the letters sent, as a pattern
    QTest::addColumn<ChipAfter>("chipAfter");
    QTest::addColumn<QStringList>("panel1");  // the last texts of panel 1
    QTest::addColumn<QString>("dialog");      // shown with OK at the end; empty: closed

    const int rejected = int(CommandResult::DeviceRejected);
    const int failed = int(CommandResult::CommunicationFailed);
    const int done = int(CommandResult::Done);
    const QString other = QStringLiteral("AT90S8515");
    const QString selected = QStringLiteral("AT90S2313");

    // An empty socket answers 0xFF five times; a known chip of another size once.
    QTest::newRow("Program, socket empty")
        << int(Program) << QString() << false << QByteArray() << -1 << false << rejected << "SVvTsssss"
        << ChipAfter::Unchanged << QStringList{kProgramAborted, kProgramDone} << kNoChip;
    QTest::newRow("Program blank images, socket empty")
        << int(Program) << QString() << false << QByteArray() << -1 << true << rejected << "SVvTsssss"
        << ChipAfter::Unchanged << QStringList{kProgramAborted, kProgramDone} << kNoChip;
    QTest::newRow("Program, another chip with data")
        << int(Program) << other << false << QByteArray() << -1 << false << rejected << "SVvTs" << ChipAfter::Unchanged
        << QStringList{kProgramAborted, kProgramDone} << kMismatch;
    QTest::newRow("Program blank images, another chip with data")
        << int(Program) << other << false << QByteArray() << -1 << true << rejected << "SVvTs" << ChipAfter::Unchanged
        << QStringList{kProgramAborted, kProgramDone} << kMismatch;
    QTest::newRow("Erase, socket empty") << int(Erase) << QString() << false << QByteArray() << -1 << false << rejected
                                         << "SVvTsssss" << ChipAfter::Unchanged << QStringList{kDetected} << kNoChip;
    QTest::newRow("Erase, another chip with data")
        << int(Erase) << other << false << QByteArray() << -1 << false << rejected << "SVvTs" << ChipAfter::Unchanged
        << QStringList{kDetected} << kMismatch;
    // A locked chip hides its signature: it is erased and then programmed.
    QTest::newRow("Program, locked chip of the selected kind")
        << int(Program) << selected << true << QByteArray() << -1 << false << done
        << "SVvTsssssPeLPsLPAcCcCLPADLPARRLPAdL" << ChipAfter::Programmed << QStringList{kOkVerdict, kProgramDone}
        << kOkVerdict;
    QTest::newRow("Erase, locked chip of the selected kind")
        << int(Erase) << selected << true << QByteArray() << -1 << false << done << "SVvTsssssPeL" << ChipAfter::Erased
        << QStringList{QStringLiteral("Lock bit & Flash & EEPROM メモリクリアー完了。")} << QString();
    // A writer that leaves the signature unanswered has told nothing: no
    // erase, one 'L' on the way out.
    QTest::newRow("Program, 's' silent") << int(Program) << selected << false << QByteArray("s") << -1 << false
                                         << failed << "SVvTsL" << ChipAfter::Unchanged
                                         << QStringList{kProgramAborted, kProgramDone} << kSignatureSilent;
    QTest::newRow("Erase, 's' silent") << int(Erase) << selected << false << QByteArray("s") << -1 << false << failed
                                       << "SVvTsL" << ChipAfter::Unchanged << QStringList{kSignatureSilent}
                                       << kSignatureSilent;
    QTest::newRow("Read, 's' silent") << int(Read) << selected << false << QByteArray("s") << -1 << false << failed
                                      << "SVvTPsL" << ChipAfter::Unchanged
                                      << QStringList{QStringLiteral("リードを中止しました。"), kReadDone}
                                      << kSignatureSilent;
    QTest::newRow("Verify, 's' silent") << int(Verify) << selected << false << QByteArray("s") << -1 << false << failed
                                        << "SVvTPsL" << ChipAfter::Unchanged
                                        << QStringList{QStringLiteral("ベリファイを中止しました。"),
                                                       QStringLiteral("ベリファイ終了しました。")}
                                        << kSignatureSilent;
    QTest::newRow("Lock/Fuse WRITE, 's' silent")
        << int(WriteLockFuse) << selected << false << QByteArray("s") << -1 << false << failed << "SVvTPsL"
        << ChipAfter::Unchanged << QStringList{kSignatureSilent} << kSignatureSilent;
    QTest::newRow("Read, 'R' silent") << int(Read) << selected << false << QByteArray("R") << -1 << false << failed
                                      << "SVvTPsLPARL" << ChipAfter::Unchanged << QStringList{kReadSilent, kReadDone}
                                      << kReadSilent;
    QTest::newRow("Read, line hung up") << int(Read) << selected << false << QByteArray() << 30 << false << failed
                                        << "SVvTPsLPAR+L" << ChipAfter::Unchanged << QStringList{kReadSilent, kReadDone}
                                        << kReadSilent;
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

    // An unanswered 'e' ends Program there; its time-out comes first.
    const bool timedOut = fault != QLatin1String("wrong");
    const QString failure = QStringLiteral("Flash & EEPROM メモリクリアー失敗");
    const QStringList history = rig.reporter.panel1History();
    QVERIFY(history.contains(failure));
    QCOMPARE(history.last(), kProgramDone);
    if (!timedOut)
        QCOMPARE(history.mid(history.size() - 2), (QStringList{failure, kProgramDone}));
    QVERIFY(rig.reporter.messageOpen());
    QCOMPARE(rig.reporter.messageMode(), MessageMode::Message);
    QCOMPARE(rig.reporter.messageText(),
             timedOut ? QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Chip Erase e\r\n") + failure : failure);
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

void TestCommandFaults::signatureGuard_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("chip");          // in the socket
    QTest::addColumn<QString>("selected");      // in the device list
    QTest::addColumn<QByteArray>("signature");  // what 's' answers; empty: the chip's own
    QTest::addColumn<SignatureReply>("reply");
    QTest::addColumn<Asker>("asker");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("erased");
    QTest::addColumn<QString>("dialog");  // shown with OK at the end; empty: closed

    const int rejected = int(CommandResult::DeviceRejected);
    const int failed = int(CommandResult::CommunicationFailed);
    const QString s8515 = QStringLiteral("AT90S8515");
    const QString s1200 = QStringLiteral("AT90S1200");
    const QString listed1200 = QStringLiteral("AT90S1200 (外部ｸﾛｯｸ)");
    const QByteArray unknown("\x1E\x94\x03", 3);
    const QByteArray garbled("\x1E\x55\x01", 3);
    const QString advice =
        QStringLiteral("購入直後のデバイスを使用する場合は、チップイレース(<消 Erase>ボタン)を実行してください。");
    const QString notErased = QStringLiteral("チップイレースを中止しました。");

    // Program never asks: a chip nobody vouches for is not erased.
    QTest::newRow("Program, 1E:94:03") << int(Program) << s8515 << s8515 << unknown << SignatureReply::Answered
                                       << Asker::SaysYes << rejected << false << false
                                       << unlisted("1E:94:03") + "\r\n" + advice;
    // A 512-word device passes the size check on an unplaced signature.
    QTest::newRow("Program, garbled 1E:55:01, 1200 selected")
        << int(Program) << s1200 << listed1200 << garbled << SignatureReply::Answered << Asker::SaysYes << rejected
        << false << false << unlisted("1E:55:01") + "\r\n" + advice;
    QTest::newRow("Erase, 1E:94:03, nobody to ask")
        << int(Erase) << s8515 << s8515 << unknown << SignatureReply::Answered << Asker::Nobody << rejected << false
        << false << unlisted("1E:94:03") + "\r\n" + notErased;
    QTest::newRow("Erase, 1E:94:03, No") << int(Erase) << s8515 << s8515 << unknown << SignatureReply::Answered
                                         << Asker::SaysNo << rejected << true << false
                                         << unlisted("1E:94:03") + "\r\n" + notErased;
    QTest::newRow("Erase, 1E:94:03, Yes") << int(Erase) << s8515 << s8515 << unknown << SignatureReply::Answered
                                          << Asker::SaysYes << int(CommandResult::Done) << true << true << QString();
    QTest::newRow("Erase, garbled 1E:55:01, 1200 selected, No")
        << int(Erase) << s1200 << listed1200 << garbled << SignatureReply::Answered << Asker::SaysNo << rejected << true
        << false << unlisted("1E:55:01") + "\r\n" + notErased;
    // No signature at all tells nothing about the chip.
    for (const int command : {int(Program), int(Erase)}) {
        const char *name = command == Program ? "Program" : "Erase";
        QTest::addRow("%s, 's' silent", name) << command << s8515 << s8515 << QByteArray() << SignatureReply::Silent
                                              << Asker::SaysYes << failed << false << false << kSignatureSilent;
        QTest::addRow("%s, 's' answered 5.2 s late", name)
            << command << s8515 << s8515 << QByteArray() << SignatureReply::Late << Asker::SaysYes << failed << false
            << false << kSignatureSilent;
    }
}

// The signature read before an erase: a chip the table cannot place, or a
// signature that never came, is not erased unless the user says Yes to a
// question that names it.
void TestCommandFaults::signatureGuard()
{
    QFETCH(int, command);
    QFETCH(QString, chip);
    QFETCH(QString, selected);
    QFETCH(QByteArray, signature);
    QFETCH(SignatureReply, reply);
    QFETCH(Asker, asker);
    QFETCH(int, result);
    QFETCH(bool, asked);
    QFETCH(bool, erased);
    QFETCH(QString, dialog);

    OpsRig rig(chip, selected);
    rig.writer.chip().setFlash(kChipFlash);
    rig.writer.chip().setEeprom(kChipEeprom);
    const Chip before = rig.writer.chip();
    rig.setImageWord(0, 0x940C);
    SimFaults &faults = rig.writer.options().faults;
    faults.signature = signature;
    if (reply == SignatureReply::Silent)
        faults.silentCommands = "s";
    if (reply == SignatureReply::Late) {
        faults.lateBy = 5.2;
        faults.lateCommands = "s";
    }
    QStringList questions;
    if (asker != Asker::Nobody) {
        rig.commands.setEraseConfirmation([&questions, asker](const QString &question) {
            questions << question;
            return asker == Asker::SaysYes;
        });
    }

    QCOMPARE((rig.commands.*kCommands.at(command))(), CommandResult(result));

    QVERIFY2(!rig.port.letters().contains('e') || erased, rig.port.letters());
    QCOMPARE(rig.writer.chip().flash() == before.flash(), !erased);
    if (!erased)
        QCOMPARE(rig.writer.chip().eeprom(), before.eeprom());
    QCOMPARE(questions.size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(questions.first(), unlisted(QString::fromLatin1(signature.toHex(':').toUpper()))
                                        + QStringLiteral("\r\nこのチップをイレースしますか？"));
    }
    // The read is shown as work, so a silent writer can be stopped.
    QCOMPARE(rig.reporter.messages().value(0).mode, MessageMode::Working);
    QVERIFY(zentrik::test::wasShown(rig.reporter, MessageMode::Working, kReadingSignature));
    if (dialog.isEmpty()) {
        QVERIFY(!rig.reporter.messageOpen());
    } else {
        QVERIFY(rig.reporter.messageOpen());
        QCOMPARE(rig.reporter.messageMode(), MessageMode::Message);
        QCOMPARE(rig.reporter.messageText(), dialog);
    }
}

// "中止" from the guard's first exchange: no erase follows.
void TestCommandFaults::stopDuringTheSignatureGuard()
{
    for (const auto command : {&DeviceCommands::program, &DeviceCommands::erase}) {
        OpsRig rig(QStringLiteral("AT90S2313"));
        rig.setImageWord(0, 0x940C);
        rig.writer.chip().setFlash(kChipFlash);
        StoppableCommands stoppable(rig);
        rig.writer.options().faults.silentCommands = "s";
        bool workShown = false;
        rig.writer.setCommandHook([&](const QByteArray &letters) {
            if (letters.startsWith('s')) {
                workShown = rig.reporter.messageOpen() && rig.reporter.messageMode() == MessageMode::Working
                            && rig.reporter.messageText() == kReadingSignature;
                stoppable.stop = true;
            }
        });

        QCOMPARE((stoppable.commands.*command)(), CommandResult::Stopped);

        QVERIFY(workShown);
        QCOMPARE(rig.port.letters(), QByteArray("SVvTsL"));
        QCOMPARE(rig.writer.chip().flash().mid(0, 3), kChipFlash);
        QCOMPARE(rig.reporter.messageText(), QStringLiteral("中止しました。"));
    }
}

void TestCommandFaults::failedLockFuseWrite_data()
{
    QTest::addColumn<bool>("silent");  // unanswered, rather than the letter answered wrongly
    QTest::addColumn<char>("letter");
    QTest::addColumn<int>("occurrence");
    QTest::addColumn<bool>("fusesWritten");  // the fuse write was answered; only the lock write failed
    QTest::addColumn<QString>("tail");       // how the dialog ends

    const QString failed = QStringLiteral("Lock/Fuse bit ライトに失敗しました。\r\n");
    const QString noLock = failed + QStringLiteral("ロックビットは書き込んでいません。");
    QTest::newRow("'f' unanswered") << true << 'f' << 1 << false << noLock;
    QTest::newRow("'f' answered wrongly") << false << 'f' << 1 << false << noLock;
    QTest::newRow("the 'P' before 'f' answered wrongly") << false << 'P' << 2 << false << noLock;
    QTest::newRow("the 'L' after 'f' answered wrongly") << false << 'L' << 2 << false << noLock;
    const QString fusesKept = failed + QStringLiteral("ヒューズビットは書き込みました。");
    QTest::newRow("'l' unanswered") << true << 'l' << 1 << true << fusesKept;
    QTest::newRow("'l' answered wrongly") << false << 'l' << 1 << true << fusesKept;
}

// Lock bits written after a failed fuse write would lock the chip with its
// fuses unknown: only an erase could mend them, and the lock would hide it.
// A lock write that fails after good fuses says the fuses are on the chip.
void TestCommandFaults::failedLockFuseWrite()
{
    QFETCH(bool, silent);
    QFETCH(char, letter);
    QFETCH(int, occurrence);
    QFETCH(bool, fusesWritten);
    QFETCH(QString, tail);
    OpsRig rig(QStringLiteral("AT90S4433"));
    chooseFusesAndLock(rig);
    if (silent)
        rig.writer.options().faults.silentCommands = QByteArray(1, letter);
    else
        rig.wrongReplyTo(letter, occurrence, 0x3F);

    QCOMPARE(rig.commands.writeLockFuse(), CommandResult::CommunicationFailed);

    QCOMPARE(rig.port.letters().contains('l'), fusesWritten);
    if (!fusesWritten)
        QCOMPARE(rig.writer.chip().lockBits(), Chip::kNoLockBits);
    QVERIFY(rig.reporter.messageOpen());
    QCOMPARE(rig.reporter.messageMode(), MessageMode::Message);
    QVERIFY2(rig.reporter.messageText().endsWith(tail), qPrintable(rig.reporter.messageText()));
}

void TestCommandFaults::stopDuringTheFuseWrite_data()
{
    QTest::addColumn<char>("letter");  // "中止" while the writer answers this letter
    QTest::addColumn<int>("occurrence");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("fusesWritten");
    QTest::addColumn<bool>("lockWritten");
    QTest::addColumn<QString>("dialog");

    const int stopped = int(CommandResult::Stopped);
    // Letters after the device check: P f L P l L.
    QTest::newRow("before the fuses") << 'P' << 1 << stopped << false << false << QStringLiteral("中止しました。");
    QTest::newRow("once the fuses went out") << 'f' << 1 << stopped << true << false
                                             << QStringLiteral("中止しました。\r\n"
                                                               "ヒューズビットは書き込みました。\r\n"
                                                               "ロックビットは書き込んでいません。");
    QTest::newRow("as the writer left after the fuses") << 'L' << 2 << stopped << true << false
                                                        << QStringLiteral("中止しました。\r\n"
                                                                          "ヒューズビットは書き込みました。\r\n"
                                                                          "ロックビットは書き込んでいません。");
    // Lock bits that went out cannot be taken back: the write ends as it would have.
    QTest::newRow("once the lock bits went out") << 'l' << 1 << int(CommandResult::Done) << true << true
                                                 << QStringLiteral("Lock/Fuse bit ライトが完了しました。");
}

// "中止" during Lock/Fuse WRITE: the user learns what the chip already holds.
void TestCommandFaults::stopDuringTheFuseWrite()
{
    QFETCH(char, letter);
    QFETCH(int, occurrence);
    QFETCH(int, result);
    QFETCH(bool, fusesWritten);
    QFETCH(bool, lockWritten);
    QFETCH(QString, dialog);
    OpsRig rig(QStringLiteral("AT90S4433"));
    chooseFusesAndLock(rig);
    const std::uint8_t fusesBefore = rig.writer.chip().fuseByte();
    StoppableCommands stoppable(rig);
    bool checked = false;
    int seen = 0;
    rig.writer.setCommandHook([&](const QByteArray &command) {
        // The device check's 's' comes first; count from there.
        checked = checked || command.startsWith('s');
        if (checked && command.startsWith(letter) && ++seen == occurrence)
            stoppable.stop = true;
    });

    QCOMPARE(stoppable.commands.writeLockFuse(), CommandResult(result));

    QCOMPARE(rig.writer.chip().fuseByte() != fusesBefore, fusesWritten);
    QCOMPARE(rig.writer.chip().lockBits() != Chip::kNoLockBits, lockWritten);
    QVERIFY(rig.reporter.messageOpen());
    QCOMPARE(rig.reporter.messageText(), dialog);
}

void TestCommandFaults::stopDuringProgram_data()
{
    QTest::addColumn<char>("letter");  // "中止" while the writer answers this letter
    QTest::addColumn<int>("occurrence");
    QTest::addColumn<bool>("fast");
    QTest::addColumn<bool>("erased");
    QTest::addColumn<QString>("dialog");

    // Letters after the guard's 's': P e L (erase), the check, P c C … L, P D … L, the verify.
    const QString partlyWritten = QStringLiteral("中止しました。\r\nチップは消去済みで、書込みは途中です。");
    QTest::newRow("before the erase") << 'P' << 1 << false << false << QStringLiteral("中止しました。");
    // An erase that went out is done: Program stops after it.
    QTest::newRow("once the erase went out") << 'e' << 1 << false << true << partlyWritten;
    QTest::newRow("during the flash write") << 'c' << 1 << false << true << partlyWritten;
    QTest::newRow("during the fast flash write") << 'c' << 1 << true << true << partlyWritten;
    QTest::newRow("during the EEPROM write") << 'D' << 1 << false << true << partlyWritten;
    // Both images are on the chip by then.
    QTest::newRow("during the verify") << 'R' << 1 << false << true << QStringLiteral("中止しました。");
}

// "中止" during Program: the user learns whether the chip was already erased.
void TestCommandFaults::stopDuringProgram()
{
    QFETCH(char, letter);
    QFETCH(int, occurrence);
    QFETCH(bool, fast);
    QFETCH(bool, erased);
    QFETCH(QString, dialog);
    OpsRig rig(QStringLiteral("AT90S2313"));
    rig.setImageWord(0, 0x940C);
    rig.setImageWord(1, 0x0102);
    rig.state.eepromImage[0] = char(0x11);
    rig.writer.chip().setFlash(kChipFlash);
    StoppableCommands stoppable(rig);
    stoppable.commands.setProgramMode(fast ? ProgramMode::Fast : ProgramMode::Full);
    bool guarded = false;
    int seen = 0;
    rig.writer.setCommandHook([&](const QByteArray &command) {
        guarded = guarded || command.startsWith('s');
        if (guarded && command.startsWith(letter) && ++seen == occurrence)
            stoppable.stop = true;
    });

    QCOMPARE(stoppable.commands.program(), CommandResult::Stopped);

    QCOMPARE(rig.writer.chip().flash().at(2), erased ? std::uint16_t(0xFFFF) : kChipFlash.at(2));
    QVERIFY(rig.reporter.messageOpen());
    QCOMPARE(rig.reporter.messageText(), dialog);
}

void TestCommandFaults::failureNamedLast_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<char>("letter");
    QTest::addColumn<int>("occurrence");
    QTest::addColumn<bool>("silent");      // from then on unanswered, rather than answered wrongly once
    QTest::addColumn<QString>("verdict");  // the verdict line in the dialog; empty: none
    QTest::addColumn<QString>("last");     // the dialog's last line

    const QString flashVerifyFailed = QStringLiteral("Flash メモリ ベリファイ失敗");
    // Program: L 1 erase, 2 check, 3 flash write, 4 EEPROM write, 5 flash verify.
    QTest::newRow("Program, 'c' answered wrongly")
        << int(Program) << 'c' << 1 << false << kOkVerdict << QStringLiteral("Flashメモリ ライト失敗");
    QTest::newRow("Program, 'D' answered wrongly")
        << int(Program) << 'D' << 1 << false << kOkVerdict << QStringLiteral("EEROMメモリ ライト失敗");
    QTest::newRow("Program, the 'L' after the flash verify answered wrongly")
        << int(Program) << 'L' << 5 << false << kOkVerdict << flashVerifyFailed;
    QTest::newRow("Verify, the 'L' after the flash compare answered wrongly")
        << int(Verify) << 'L' << 2 << false << kOkVerdict << flashVerifyFailed;
    QTest::newRow("Verify, the 'A' of the flash compare answered wrongly")
        << int(Verify) << 'A' << 1 << false << kOkVerdict << flashVerifyFailed;
    // A flash that was never read to its end was not compared: no NG.
    QTest::newRow("Verify, 'R' unanswered")
        << int(Verify) << 'R' << 7 << true << QStringLiteral("ベリファイ　通信エラー")
        << QStringLiteral("Flash メモリは最後まで比較できませんでした。");
}

// A command that failed never ends on a line that reads as success.
void TestCommandFaults::failureNamedLast()
{
    QFETCH(int, command);
    QFETCH(char, letter);
    QFETCH(int, occurrence);
    QFETCH(bool, silent);
    QFETCH(QString, verdict);
    QFETCH(QString, last);
    OpsRig rig;
    rig.setImageWord(0, 0x940C);
    rig.setImageWord(1, 0x002A);
    rig.state.eepromImage[0] = char(0x11);
    if (command == Verify) {
        rig.writer.chip().setFlash({0x940C, 0x002A});
        rig.writer.chip().setEeprom({0x11});
    }
    if (silent)
        rig.silenceFrom(letter, occurrence);
    else
        rig.wrongReplyTo(letter, occurrence, 0x3F);

    QCOMPARE((rig.commands.*kCommands.at(command))(), CommandResult::CommunicationFailed);

    QVERIFY(rig.reporter.messageOpen());
    QCOMPARE(rig.reporter.messageMode(), MessageMode::Message);
    const QString text = rig.reporter.messageText();
    QVERIFY2(text.split(QStringLiteral("\r\n")).contains(verdict), qPrintable(text));
    QCOMPARE(lastLine(text), last);
    for (const auto &shown : rig.reporter.messages())
        QVERIFY2(!shown.text.contains(QStringLiteral("FLASH : NG")), qPrintable(shown.text));
    QVERIFY(rig.views.verifyReports.isEmpty());
}

void TestCommandFaults::deadWriterEndsTheCommand_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<char>("letter");  // the writer dies at its occurrence
    QTest::addColumn<int>("occurrence");
    QTest::addColumn<bool>("unplugged");  // the line closes, rather than going silent
    QTest::addColumn<QString>("timeOut");

    QTest::newRow("Program, mid-flash") << int(Program) << 'C' << 40 << false
                                        << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Hi byte Write Program Memory C");
    QTest::newRow("Program, mid-EEPROM") << int(Program) << 'D' << 3 << false
                                         << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Write Data Memory D");
    QTest::newRow("Program, in its verify")
        << int(Program) << 'R' << 20 << false << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Program Memory R");
    QTest::newRow("Verify, mid-flash") << int(Verify) << 'R' << 100 << false
                                       << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Program Memory R");
    QTest::newRow("Read, mid-EEPROM") << int(Read) << 'd' << 10 << false
                                      << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Data Memory d");
    QTest::newRow("Erase, at 'e'") << int(Erase) << 'e' << 1 << false << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Chip Erase e");
    // Unplugged, the writer is as gone: the first exchange that failed names it.
    QTest::newRow("Program, unplugged mid-flash")
        << int(Program) << 'C' << 40 << true << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Hi byte Write Program Memory C");
    QTest::newRow("Verify, unplugged mid-flash")
        << int(Verify) << 'R' << 100 << true << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Program Memory R");
    QTest::newRow("Erase, unplugged at 'P'")
        << int(Erase) << 'P' << 1 << true << QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Enter programming Mode P");
}

// A writer gone silent or unplugged is given up on at its first failed
// exchange: one 'L' (best effort), the exchange's text
// first, in seconds rather than a minute.
void TestCommandFaults::deadWriterEndsTheCommand()
{
    QFETCH(int, command);
    QFETCH(char, letter);
    QFETCH(int, occurrence);
    QFETCH(bool, unplugged);
    QFETCH(QString, timeOut);
    OpsRig rig;
    for (int word = 0; word < 64; ++word)
        rig.setImageWord(word, 0x1000 + word);
    for (int address = 0; address < 16; ++address)
        rig.state.eepromImage[address] = char(address);
    int seen = 0;
    qsizetype deadFrom = -1;
    rig.writer.setCommandHook([&](const QByteArray &sent) {
        if (deadFrom < 0 && sent.startsWith(letter) && ++seen == occurrence) {
            (unplugged ? rig.writer.options().faults.hangUpAfter : rig.writer.options().faults.silentAfter) =
                int(rig.writer.commandCount());
            deadFrom = rig.port.letters().size();
        }
    });
    const double start = rig.clock.now();

    QCOMPARE((rig.commands.*kCommands.at(command))(), CommandResult::CommunicationFailed);

    const double seconds = rig.clock.now() - start;
    QVERIFY(deadFrom > 0);
    // The letter that went unanswered, then one 'L', then nothing.
    QCOMPARE(rig.port.letters().mid(deadFrom - 1), QByteArray(1, letter) + "L");
    // One 5-second time-out, the 'L' and the pauses the writer is owed.
    QVERIFY2(seconds < 10, qPrintable(QString::number(seconds)));
    QCOMPARE(rig.reporter.messageMode(), MessageMode::Message);
    QCOMPARE(rig.reporter.messageText().split(QStringLiteral("\r\n")).first(), timeOut);
}
