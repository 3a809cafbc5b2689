// SPDX-License-Identifier: MIT
#include "core/devicecatalogue.h"
#include "ops/devicecheck.h"
#include "sim/chipmodel.h"
#include "tests/ops/opsrig.h"

#include <QTest>

using namespace zentrik;
using zentrik::test::OpsRig;

namespace {

// Expected from run() and identify() alike, and also compared in judgements() to decide whether
// the lock choice should have moved.
const QString kProtected =
    QStringLiteral("デバイスがプロテクトされています。\r\nチップイレース(<消 Erase>ボタン)を実行してください。");
const QString kNoChip = QStringLiteral("デバイスが、ソケットにセットされていません。");
const QString kMismatch =
    QStringLiteral("デバイス選択と、ソケット上のデバイスが一致しません。\r\n"
                   "購入直後のデバイスを使用する場合は、チップイレース(<消 Erase>ボタン)を実行してください。");

// The sentence a mismatch adds when the signature names listed devices.
QString inSocket(const QString &devices)
{
    // Starts with its own line break so that it can be appended directly to kMismatch.
    return QStringLiteral("\r\nソケット上のデバイスは %1 です。").arg(devices);
}

// Replaces one byte of every signature reply: by default the middle one;
// the first is the byte at the chip's address 2.
void answerSignatureWith(OpsRig &rig, int value, int position = 1)
{
    // The filter runs long after this function has returned, so it holds its own copies of the
    // value and the position.
    rig.port.setReplyFilter([value, position](const QByteArray &command, QByteArray reply) {
        // The size test keeps positions 0 to 2 inside the reply; a missing or short reply passes
        // through unchanged, as do the answers to other commands.
        if (command == "s" && reply.size() >= 3)
            reply[position] = char(value);
        return reply;
    });
}

}

// Covers the two ways into DeviceCheck: run(), which judges the socket against the selected device
// inside programming mode, and identify(), which names the chip from its signature alone. The port
// is opened by hand in these tests because the check runs here without the detection that precedes
// it in a full command.
class TestDeviceCheck : public QObject
{
    Q_OBJECT

private slots:
    void judgements_data();
    void judgements();
    void identify_data();
    void identify();
    void identifyWithoutAnswer();
    void timeOutEndsAtOnce();
    void waitsASecondInProgrammingMode();
    void failedBracketCommandFailsTheCheck();
};

// The middle signature byte decides the verdict through the flash size it stands for. The reply
// carries the signature backwards, so an AT90S2313 answers 01 91 1E and the panel shows 1E:91:01;
// replacing position 1 with 0x55 gives 1E:55:01.
void TestDeviceCheck::judgements_data()
{
    QTest::addColumn<QString>("chip");  // in the socket; empty: no chip
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("middle");      // the middle byte shown to the host; -1: the chip's own
    QTest::addColumn<QString>("device");  // selected
    // Signature readings expected: one when the middle byte is a known size, five when it is not,
    // since the check asks again before it settles on a verdict.
    QTest::addColumn<int>("attempts");
    QTest::addColumn<QString>("dialog");     // empty: none
    QTest::addColumn<QString>("signature");  // status panel 3
    QTest::addColumn<CommandResult>("result");

    const QString at2313 = QStringLiteral("AT90S2313");
    const QString at1200 = QStringLiteral("AT90S1200 (外部ｸﾛｯｸ)");
    QTest::newRow("matching chip") << at2313 << false << -1 << at2313 << 1 << QString() << "1E:91:01"
                                   << CommandResult::Done;
    // Only the size has to agree: 1E:91:03 is a different chip from the selected one, but its 0x91
    // also means 1024 words.
    QTest::newRow("equal size passes") << QStringLiteral("AT90S2343") << false << -1 << at2313 << 1 << QString()
                                       << "1E:91:03" << CommandResult::Done;
    // The locked chip answers 00:01:02, so its middle byte is 01; the next two rows show that 00
    // and 02 are judged the same way.
    QTest::newRow("locked chip") << at2313 << true << -1 << at2313 << 5 << kProtected << "00:01:02"
                                 << CommandResult::DeviceRejected;
    QTest::newRow("middle 00") << at2313 << false << 0x00 << at2313 << 5 << kProtected << "1E:00:01"
                               << CommandResult::DeviceRejected;
    QTest::newRow("middle 02") << at2313 << false << 0x02 << at2313 << 5 << kProtected << "1E:02:01"
                               << CommandResult::DeviceRejected;
    QTest::newRow("empty socket") << QString() << false << -1 << at2313 << 5 << kNoChip << "FF:FF:FF"
                                  << CommandResult::DeviceRejected;
    QTest::newRow("wrong size") << QStringLiteral("AT90S8515") << false << -1 << at2313 << 1
                                << kMismatch + inSocket(QStringLiteral("AT90S8515")) << "1E:93:01"
                                << CommandResult::DeviceRejected;
    // Both list entries of the AT90S1200 answer its signature.
    QTest::newRow("wrong size, an AT90S1200")
        << QStringLiteral("AT90S1200A") << false << -1 << QStringLiteral("AT90S4414") << 1
        << kMismatch + inSocket(at1200 + QStringLiteral(" / AT90S1200A(内部RCｸﾛｯｸ1MHz)")) << "1E:90:01"
        << CommandResult::DeviceRejected;
    // A chip the list does not offer is not named.
    QTest::newRow("wrong size, not listed") << QStringLiteral("AT90S4434") << false << -1 << at2313 << 1 << kMismatch
                                            << "1E:92:02" << CommandResult::DeviceRejected;
    // A size byte still unknown after five readings counts as 512 words. That suits the AT90S1200
    // selected here and fails the 1024-word device in the next row, where no chip is named because
    // no listed device has the signature 1E:55:01.
    QTest::newRow("unknown byte, 512 words")
        << at2313 << false << 0x55 << at1200 << 5 << QString() << "1E:55:01" << CommandResult::Done;
    QTest::newRow("unknown byte, 1024 words")
        << at2313 << false << 0x55 << at2313 << 5 << kMismatch << "1E:55:01" << CommandResult::DeviceRejected;
    // 0x97 is a known size, so one reading is enough; it matches this device's 1024 words and is
    // refused for the larger one below.
    QTest::newRow("97 is 1024 words") << at2313 << false << 0x97 << at2313 << 1 << QString() << "1E:97:01"
                                      << CommandResult::Done;
    QTest::newRow("97 is not 4096 words") << QStringLiteral("AT90S8515") << false << 0x97 << QStringLiteral("AT90S8515")
                                          << 1 << kMismatch << "1E:97:01" << CommandResult::DeviceRejected;
}

void TestDeviceCheck::judgements()
{
    QFETCH(QString, chip);
    QFETCH(bool, locked);
    QFETCH(int, middle);
    QFETCH(QString, device);
    QFETCH(int, attempts);
    QFETCH(QString, dialog);
    SimOptions options;
    options.protectedChip = locked;
    OpsRig rig(chip, device, options);
    // Zero is a real replacement value, used by the "middle 00" row, so only a negative number
    // leaves the chip's own byte in place.
    if (middle >= 0)
        answerSignatureWith(rig, middle);
    // Starts away from 2, the unprotected entry, so that the reset after a protected verdict can
    // be seen.
    rig.choices.setIndex(LockFuseChoices::LockBit, 0);
    rig.link.port().open();

    QTEST(DeviceCheck(rig.context).run().result, "result");

    // The repeated readings share one stay in programming mode, and 'L' follows a rejection too:
    // five attempts give PsssssL.
    QCOMPARE(rig.port.letters(), "P" + QByteArray(attempts, 's') + "L");
    QTEST(rig.reporter.panel(StatusPanel::Signature), "signature");
    if (dialog.isEmpty()) {
        QVERIFY(rig.reporter.messages().isEmpty());
    } else {
        // Five readings still lead to a single dialog.
        QCOMPARE(rig.reporter.messages().size(), 1);
        QCOMPARE(rig.reporter.messageMode(), MessageMode::Message);
        QCOMPARE(rig.reporter.messageText(), dialog);
    }
    // A protected chip is shown as unprotected: the erase asked for clears the lock.
    QCOMPARE(rig.choices.index(LockFuseChoices::LockBit), dialog == kProtected ? 2 : 0);
}

void TestDeviceCheck::identify_data()
{
    QTest::addColumn<QString>("chip");  // in the socket; empty: no chip
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("lastByte");  // the byte at address 2 shown to the host; -1: the chip's own
    QTest::addColumn<SignatureVerdict>("verdict");
    QTest::addColumn<QStringList>("devices");  // the list texts named
    QTest::addColumn<QByteArray>("letters");
    QTest::addColumn<QString>("dialog");  // empty: none

    // Every chip the virtual writer plays, by its own signature table.
    const QStringList both1200{QStringLiteral("AT90S1200 (外部ｸﾛｯｸ)"), QStringLiteral("AT90S1200A(内部RCｸﾛｯｸ1MHz)")};
    for (const ChipModel &model : ChipModels::all()) {
        const QString name = QString::fromLatin1(model.name);
        const DeviceEntry *entry = DeviceCatalogue::findByPart(name);
        // A model missing from the catalogue, or present but not offered in the list, is expected
        // to go unnamed.
        QStringList devices = entry && entry->listed ? QStringList{name} : QStringList{};
        if (name.startsWith(QLatin1String("AT90S1200")))
            devices = both1200;
        // Builds the signature as the dialog prints it, in two-digit upper-case hex: 0x92 and 0x02
        // become 1E:92:02.
        const QString unlisted = QStringLiteral("シグネチャ %1 のデバイスは、デバイスリストにありません。")
                                     .arg(QStringLiteral("1E:%1:%2")
                                              .arg(model.signature[1], 2, 16, QLatin1Char('0'))
                                              .arg(model.signature[2], 2, 16, QLatin1Char('0'))
                                              .toUpper());
        QTest::newRow(model.name) << name << false << -1
                                  << (devices.isEmpty() ? SignatureVerdict::Unlisted : SignatureVerdict::Passed)
                                  << devices << QByteArray("s") << (devices.isEmpty() ? unlisted : QString());
    }
    const QString at2313 = QStringLiteral("AT90S2313");
    // Retries follow the same rule as in run(), but without the 'P' and 'L' around them.
    QTest::newRow("locked chip") << at2313 << true << -1 << SignatureVerdict::Protected << QStringList()
                                 << QByteArray("sssss") << kProtected;
    QTest::newRow("empty socket") << QString() << false << -1 << SignatureVerdict::NoChip << QStringList()
                                  << QByteArray("sssss") << kNoChip;
    // The size byte is known, the whole signature is not.
    QTest::newRow("unknown last byte") << at2313 << false << 0x07 << SignatureVerdict::Unlisted << QStringList()
                                       << QByteArray("s")
                                       << QStringLiteral("シグネチャ 1E:91:07 のデバイスは、デバイスリストにありません。");
}

void TestDeviceCheck::identify()
{
    QFETCH(QString, chip);
    QFETCH(bool, locked);
    SimOptions options;
    options.protectedChip = locked;
    // The selected device plays no part.
    OpsRig rig(chip, QStringLiteral("AT90S8515"), options);
    QFETCH(int, lastByte);
    // Position 0 of the reply is the last byte shown, so 0x07 turns 1E:91:01 into 1E:91:07.
    if (lastByte >= 0)
        answerSignatureWith(rig, lastByte, 0);
    rig.link.port().open();

    const ChipIdentity identity = DeviceCheck(rig.context).identify();

    QTEST(identity.verdict, "verdict");
    // Without SkipEmptyParts an empty list would split into one empty string and not match the
    // empty expectation.
    QTEST(DeviceCatalogue::listTextsOf(identity.devices).split(QStringLiteral(" / "), Qt::SkipEmptyParts), "devices");
    // Outside programming mode, as Program and Erase read it.
    QTEST(rig.port.letters(), "letters");
    QTEST(rig.reporter.messageText(), "dialog");
    QCOMPARE(rig.reporter.messages().size(), identity.verdict == SignatureVerdict::Passed ? 0 : 1);
}

// Silence is a verdict of its own: it is told on panel 1 only, with no dialog and no devices.
void TestDeviceCheck::identifyWithoutAnswer()
{
    OpsRig rig;
    rig.writer.options().faults.silentCommands = "s";
    rig.link.port().open();

    const ChipIdentity identity = DeviceCheck(rig.context).identify();
    QCOMPARE(identity.verdict, SignatureVerdict::NoReply);
    QVERIFY(identity.devices.isEmpty());
    QCOMPARE(rig.reporter.panel(StatusPanel::Messages), QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Signature bytes s"));
    QVERIFY(rig.reporter.messages().isEmpty());
}

// Only a doubtful signature is read again. A missing answer ends the check after one 's', though
// 'L' is still sent and the signature panel shows dashes.
void TestDeviceCheck::timeOutEndsAtOnce()
{
    OpsRig rig;
    rig.writer.options().faults.silentCommands = "s";
    rig.link.port().open();

    QCOMPARE(DeviceCheck(rig.context).run(), CommandResult::CommunicationFailed);

    QCOMPARE(rig.port.letters(), QByteArray("PsL"));
    QCOMPARE(rig.reporter.panel(StatusPanel::Signature), QStringLiteral("--:--:--"));
    QCOMPARE(rig.reporter.panel(StatusPanel::Messages), QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Signature bytes s"));
    QVERIFY(rig.reporter.messages().isEmpty());
}

void TestDeviceCheck::waitsASecondInProgrammingMode()
{
    OpsRig rig;
    rig.link.port().open();
    double enteredAt = 0;
    double askedAt = 0;
    // Both times come from the rig's clock as the writer receives the commands, so the difference
    // is the wait between entering programming mode and asking for the signature.
    rig.writer.setCommandHook([&](const QByteArray &command) {
        if (command == "P")
            enteredAt = rig.clock.now();
        if (command == "s")
            askedAt = rig.clock.now();
    });

    // Kept as a named object because the flash size is read from it after run().
    DeviceCheck check(rig.context);
    QCOMPARE(check.run(), CommandResult::Done);
    QVERIFY(askedAt - enteredAt >= 1.0);
    QCOMPARE(check.signatureFlashWords(), std::int16_t(1024));
}

// The signature itself is good here, so the failure can only come from the wrong answer to 'P'.
// The panel text ends with the byte received, 'x'.
void TestDeviceCheck::failedBracketCommandFailsTheCheck()
{
    OpsRig rig;
    rig.writer.options().faults.wrongReplies.insert('P', 'x');
    rig.link.port().open();

    // Every step runs all the same.
    QCOMPARE(DeviceCheck(rig.context).run(), CommandResult::CommunicationFailed);
    QCOMPARE(rig.port.letters(), QByteArray("PsL"));
    QCOMPARE(rig.reporter.panel(StatusPanel::Messages), QStringLiteral("返答ﾃﾞｰﾀﾐｽ : Enter programming Mode P x"));
    QVERIFY(rig.reporter.messages().isEmpty());
}

QTEST_GUILESS_MAIN(TestDeviceCheck)
#include "tst_devicecheck.moc"
