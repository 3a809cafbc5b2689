// SPDX-License-Identifier: MIT
#include "tests/ops/opsrig.h"

#include <QTest>

using namespace zentrik;
using zentrik::test::kWindowCommands;
using zentrik::test::OpsRig;

Q_DECLARE_METATYPE(zentrik::OperationPhase)

namespace {

CommandResult runCommand(DeviceCommands &commands, int index)
{
    return (commands.*kWindowCommands.at(index))().result;
}

}

class TestDeviceCommands : public QObject
{
    Q_OBJECT

private slots:
    void toolbarKeysClearPanel1First();
    void writerNotFoundStopsTheCommand_data();
    void writerNotFoundStopsTheCommand();
    void eraseResetsTheChoicesOnlyOnSuccess_data();
    void eraseResetsTheChoicesOnlyOnSuccess();
    void clearTouchesNoPort();
    void ledCommands();
    void phasesOfEachCommand_data();
    void phasesOfEachCommand();
    void outcomeCarriesWhatTheUserWasTold_data();
    void outcomeCarriesWhatTheUserWasTold();
    void mutedCommandKeepsItsEarlierOutcome();
    void failedCheckEndsTheWorkingNoticeWithItsReason_data();
    void failedCheckEndsTheWorkingNoticeWithItsReason();
};

void TestDeviceCommands::toolbarKeysClearPanel1First()
{
    OpsRig rig;
    rig.reporter.setStatusText(StatusPanel::Messages, QStringLiteral("old"));

    rig.commands.verify();

    // Panel 1 is cleared first, then detection writes it.
    QCOMPARE(rig.reporter.panel1History().value(0), QStringLiteral("old"));
    QCOMPARE(rig.reporter.panel1History().value(1), QString());
    QCOMPARE(rig.reporter.panel(StatusPanel::Messages), QStringLiteral("ベリファイ終了しました。"));
}

void TestDeviceCommands::writerNotFoundStopsTheCommand_data()
{
    QTest::addColumn<bool>("portSaved");
    QTest::addColumn<QByteArray>("letters");
    QTest::addColumn<QString>("panel1");

    QTest::newRow("no port saved") << false << QByteArray()
                                   << QStringLiteral("ライタと通信ができませんでした。(レジストリリード)");
    QTest::newRow("writer silent") << true << QByteArray("S")
                                   << QStringLiteral("ライタと通信ができませんでした。(Command_S)");
}

void TestDeviceCommands::writerNotFoundStopsTheCommand()
{
    QFETCH(bool, portSaved);
    OpsRig rig;
    rig.setImageWord(0, 0x1234);
    if (portSaved)
        rig.writer.options().faults.silentAfter = 0;
    else
        rig.commands.setPort(PortChoice());

    QCOMPARE(rig.commands.program(), CommandResult::WriterNotFound);

    QTEST(rig.port.letters(), "letters");
    QTEST(rig.reporter.panel(StatusPanel::Messages), "panel1");
    QCOMPARE(rig.reporter.messageMode(), MessageMode::Message);
    QVERIFY(!rig.reporter.panel1History().contains(QStringLiteral("プログラム終了しました。")));
}

void TestDeviceCommands::eraseResetsTheChoicesOnlyOnSuccess_data()
{
    QTest::addColumn<bool>("fails");
    QTest::newRow("erased") << false;
    QTest::newRow("erase fails") << true;
}

void TestDeviceCommands::eraseResetsTheChoicesOnlyOnSuccess()
{
    QFETCH(bool, fails);
    SimOptions options;
    options.protectedChip = true;
    OpsRig rig(QStringLiteral("AT90S4433"), QString(), options);
    rig.writer.chip().setFlash({0x0000});
    for (int c = 0; c < LockFuseChoices::ChoiceCount; ++c)
        rig.choices.setIndex(LockFuseChoices::Choice(c), 0);
    if (fails)
        rig.writer.options().faults.silentCommands = "e";
    rig.setImageWord(0, 0x4321);

    QCOMPARE(rig.commands.erase(), fails ? CommandResult::CommunicationFailed : CommandResult::Done);

    // The locked chip's signature is asked for five times, then erased all the same.
    QCOMPARE(rig.port.letters(), QByteArray("SVvTsssssPeL"));
    QCOMPARE(rig.imageWord(0), quint16(0x4321));  // the images stay
    const QList<int> defaults{1, 0, 1, 1, 2, 2};
    // The first signature read saw the lock: the lock list shows the erased state either way.
    const QList<int> kept{0, 0, 0, 0, 0, 2};
    QList<int> now;
    for (int c = 0; c < LockFuseChoices::ChoiceCount; ++c)
        now << rig.choices.index(LockFuseChoices::Choice(c));
    QCOMPARE(now, fails ? kept : defaults);
    if (fails) {
        QCOMPARE(rig.reporter.panel(StatusPanel::Messages), QStringLiteral("Flash & EEPROM メモリクリアー失敗"));
        QCOMPARE(rig.reporter.messageText(),
                 QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Chip Erase e\r\nFlash & EEPROM メモリクリアー失敗"));
    } else {
        QCOMPARE(rig.reporter.panel(StatusPanel::Messages),
                 QStringLiteral("Lock bit & Flash & EEPROM メモリクリアー完了。"));
        QVERIFY(!rig.reporter.messageOpen());
        QCOMPARE(rig.writer.chip().flash().at(0), std::uint16_t(0xFFFF));
        QCOMPARE(rig.views.eepromRefreshes, 1);
        QCOMPARE(rig.views.flashRefreshes, 0);
    }
}

void TestDeviceCommands::clearTouchesNoPort()
{
    OpsRig rig;
    rig.writer.options().faults.silentAfter = 0;
    rig.state.flashImage[65536] = char(0x00);
    rig.state.eepromImage[2048] = char(0x00);
    rig.setImageWord(7, 0x0707);
    rig.choices.setIndex(LockFuseChoices::LockBit, 0);

    QCOMPARE(rig.commands.clear(), CommandResult::Done);

    QVERIFY(rig.port.commands().isEmpty());
    QCOMPARE(rig.state.flashImage, QByteArray(65537, char(0xFF)));
    QCOMPARE(rig.state.eepromImage, QByteArray(2049, char(0xFF)));
    QCOMPARE(rig.views.flashRefreshes, 1);
    QCOMPARE(rig.views.eepromRefreshes, 1);
    QCOMPARE(rig.choices.index(LockFuseChoices::LockBit), 2);
    QCOMPARE(rig.reporter.panel1History(), (QStringList{QString(), QStringLiteral("バッファーをクリアしました。")}));
}

void TestDeviceCommands::ledCommands()
{
    OpsRig rig;
    rig.link.port().open();
    QCOMPARE(rig.commands.ledOn(), CommandResult::Done);
    QCOMPARE(rig.commands.ledOff(), CommandResult::Done);
    QCOMPARE(rig.port.commands(), (QByteArrayList{"x", "y"}));
    // Nothing else: no panel cleared, no detection.
    QVERIFY(rig.reporter.panel1History().isEmpty());
}

// The steps a command tells as it begins them, in the order it runs them,
// for --events; a command that does not reach a step does not tell it.
void TestDeviceCommands::phasesOfEachCommand_data()
{
    using P = OperationPhase;
    QTest::addColumn<int>("command");
    QTest::addColumn<QList<OperationPhase>>("phases");
    // The chip starts blank, so a verify on its own finds the image missing.
    QTest::newRow("program") << 0
                             << QList<P>{P::Erase, P::ProgramFlash, P::ProgramEeprom, P::VerifyFlash, P::VerifyEeprom};
    QTest::newRow("read") << 1 << QList<P>{P::ReadFlash, P::ReadEeprom};
    QTest::newRow("verify") << 2 << QList<P>{P::VerifyFlash, P::VerifyEeprom};
    QTest::newRow("erase") << 3 << QList<P>{P::Erase};
    QTest::newRow("lock and fuse write") << 6 << QList<P>{P::Fuses};
    QTest::newRow("lock and fuse read") << 5 << QList<P>{};
}

void TestDeviceCommands::phasesOfEachCommand()
{
    QFETCH(int, command);
    QFETCH(QList<OperationPhase>, phases);
    OpsRig rig;
    rig.loadImages(test::fixturePath(QStringLiteral("blink-at90s2313.hex")),
                   test::fixturePath(QStringLiteral("blink-at90s2313.eep")));
    const CommandResult result = runCommand(rig.commands, command);
    QCOMPARE(result, command == 2 ? CommandResult::VerifyMismatch : CommandResult::Done);
    QCOMPARE(rig.reporter.phases(), phases);

    // A writer that is not there: no step begins.
    OpsRig absent;
    absent.writer.options().faults.silentAfter = 0;
    runCommand(absent.commands, command);
    QVERIFY(absent.reporter.phases().isEmpty());
}

// The outcome says what the window showed, so nobody needs to read it back:
// the writer and the signature as the panels last said, and the last text
// with a button, each empty when the command did not get that far.
void TestDeviceCommands::outcomeCarriesWhatTheUserWasTold_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("writerThere");
    QTest::addColumn<bool>("protectedChip");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("writerTold");
    QTest::addColumn<bool>("signatureRead");
    QTest::addColumn<bool>("messageLeft");  // the command ends on a text with a button

    const int done = int(CommandResult::Done);
    QTest::newRow("program") << 0 << true << false << done << true << true << true;
    QTest::newRow("verify, chip differs")
        << 2 << true << false << int(CommandResult::VerifyMismatch) << true << true << true;
    QTest::newRow("program, no writer") << 0 << false << false << int(CommandResult::WriterNotFound) << false << false
                                        << true;
    QTest::newRow("verify, chip locked") << 2 << true << true << int(CommandResult::DeviceRejected) << true << true
                                         << true;
    QTest::newRow("erase") << 3 << true << false << done << true << true << false;
    QTest::newRow("lock and fuse read") << 5 << true << false << done << true << true << true;
    QTest::newRow("LED on, no detection") << 7 << true << false << done << false << false << false;
}

void TestDeviceCommands::outcomeCarriesWhatTheUserWasTold()
{
    QFETCH(int, command);
    QFETCH(bool, writerThere);
    QFETCH(bool, protectedChip);
    QFETCH(int, result);
    QFETCH(bool, writerTold);
    QFETCH(bool, signatureRead);
    QFETCH(bool, messageLeft);
    SimOptions options;
    options.protectedChip = protectedChip;
    OpsRig rig(QStringLiteral("AT90S2313"), QString(), options);
    rig.loadImages(test::fixturePath(QStringLiteral("blink-at90s2313.hex")),
                   test::fixturePath(QStringLiteral("blink-at90s2313.eep")));
    if (!writerThere)
        rig.writer.options().faults.silentAfter = 0;
    if (command == 7)
        rig.link.port().open();

    const CommandOutcome outcome = (rig.commands.*kWindowCommands.at(command))();

    QCOMPARE(outcome, CommandResult(result));
    QString lastMessage;
    for (const test::RecordingReporter::Message &message : rig.reporter.messages()) {
        if (message.mode != MessageMode::Working)
            lastMessage = message.text;
    }
    QCOMPARE(outcome.message, lastMessage);
    QCOMPARE(outcome.message.isEmpty(), !messageLeft);
    QCOMPARE(outcome.writer, writerTold ? rig.reporter.panel(StatusPanel::Writer) : QString());
    QCOMPARE(outcome.writer.isEmpty(), !writerTold);
    QCOMPARE(outcome.signature, signatureRead ? rig.reporter.panel(StatusPanel::Signature) : QString());
    QCOMPARE(outcome.signature.isEmpty(), !signatureRead);
}

// The command line mutes a command it tears down: what the command tells
// after that was never shown, and is no part of its outcome.
void TestDeviceCommands::mutedCommandKeepsItsEarlierOutcome()
{
    OpsRig rig;
    rig.loadImages(test::fixturePath(QStringLiteral("blink-at90s2313.hex")),
                   test::fixturePath(QStringLiteral("blink-at90s2313.eep")));
    std::atomic<bool> mute{false};
    rig.commands.setMute(mute);
    rig.writer.setCommandHook([&](const QByteArray &command) {
        if (command.startsWith('c'))
            mute.store(true);
    });

    const CommandOutcome outcome = rig.commands.program();

    QCOMPARE(outcome, CommandResult::Done);
    // Told before the mute: the writer and the signature.
    QCOMPARE(outcome.writer, rig.reporter.panel(StatusPanel::Writer));
    QVERIFY(!outcome.signature.isEmpty());
    // The verify's verdict came after it.
    QVERIFY(!rig.reporter.messageText().isEmpty());
    QVERIFY(outcome.message.isEmpty());

    // The next command starts afresh once the mute is lowered.
    mute.store(false);
    QCOMPARE(rig.commands.verify().message, rig.reporter.messageText());
}

// The checks that open an operation only raise their flag on a wrong 'P' or
// 'L', or stop on a line that dropped: the operation stops with its working
// notice up, and the writer's failure is what the dialog is left saying.
void TestDeviceCommands::failedCheckEndsTheWorkingNoticeWithItsReason_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<char>("letter");  // answered wrongly; 0: the line drops instead
    // The wrong answer's, counted from the command's start; or the commands
    // served before the line drops.
    QTest::addColumn<int>("occurrence");
    QTest::addColumn<QString>("reason");

    const QString enter = QStringLiteral("返答ﾃﾞｰﾀﾐｽ : Enter programming Mode P ?");
    const QString leave = QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Leave programming Mode L");
    const QString signature = QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Signature bytes s");
    // Program erases first, in programming mode of its own.
    QTest::newRow("program, P") << 0 << 'P' << 2 << enter;
    QTest::newRow("read, P") << 1 << 'P' << 1 << enter;
    QTest::newRow("read, L") << 1 << 'L' << 1 << leave;
    QTest::newRow("verify, P") << 2 << 'P' << 1 << enter;
    QTest::newRow("lock and fuse write, L") << 6 << 'L' << 1 << leave;
    // The signature read before the erase, once detection's four were served.
    QTest::newRow("program, line drops") << 0 << char(0) << 4 << signature;
    QTest::newRow("erase, line drops") << 3 << char(0) << 4 << signature;
}

void TestDeviceCommands::failedCheckEndsTheWorkingNoticeWithItsReason()
{
    QFETCH(int, command);
    QFETCH(char, letter);
    QFETCH(int, occurrence);
    QFETCH(QString, reason);
    OpsRig rig;
    rig.loadImages(test::fixturePath(QStringLiteral("blink-at90s2313.hex")),
                   test::fixturePath(QStringLiteral("blink-at90s2313.eep")));
    if (letter)
        rig.wrongReplyTo(letter, occurrence, 0x3F);
    else
        rig.writer.options().faults.hangUpAfter = occurrence;

    const CommandOutcome outcome = (rig.commands.*kWindowCommands.at(command))();

    QCOMPARE(outcome, CommandResult::CommunicationFailed);
    QCOMPARE(rig.reporter.messageMode(), MessageMode::Message);
    QVERIFY(rig.reporter.messageOpen());
    QCOMPARE(rig.reporter.messageText(), reason);
    QCOMPARE(outcome.message, reason);
}

QTEST_GUILESS_MAIN(TestDeviceCommands)
#include "tst_devicecommands.moc"
