// SPDX-License-Identifier: MIT
#include "link/writerdetection.h"
#include "tests/link/linkfixture.h"

#include <QTest>

using namespace zentrik;
using namespace zentrik::test;

namespace {

const QByteArray kCr(1, 13);

const QString kFailureMessage = QStringLiteral("ライタと通信ができませんでした。\r\n"
                                               "PCとライタの接続を確認後、メニューバーの\r\n"
                                               "[通信チェック] [COMポート選択]を実行して下さい。\r\n");

// The writes of a complete detection: 'S', 'V', 'v', then 'T' and the
// device code with its zero byte.
constexpr int kIdWrite = 1;
constexpr int kSoftwareWrite = 2;
constexpr int kHardwareWrite = 3;
constexpr int kDeviceWrite = 5;

struct DetectionFixture : LinkFixture
{
    // An AT90S2313's code.
    static constexpr std::uint8_t kDeviceCode = 0x21;

    void savePort(int number) { chosen = PortChoice::com(number); }

    void answerAll()
    {
        port.replyAfterWrite(kIdWrite, "AVR ISP");
        port.replyAfterWrite(kSoftwareWrite, "39");
        port.replyAfterWrite(kHardwareWrite, "10");
        port.replyAfterWrite(kDeviceWrite, kCr);
    }

    bool detect() { return detectWriter(link, reporter, kDeviceCode, chosen); }
    // Detection as the COM port dialog runs it, keeping what it read.
    WriterDetection detection() { return WriterDetection(link, reporter, kDeviceCode, chosen); }

    PortChoice chosen;
};

}

class WriterDetectionTest : public QObject
{
    Q_OBJECT

private slots:
    void writerThatAnswersEverything()
    {
        DetectionFixture f;
        f.savePort(1);
        f.answerAll();

        WriterDetection detection = f.detection();
        QVERIFY(detection.run());
        QCOMPARE(f.reporter.panel(StatusPanel::Writer), QStringLiteral("AVR ISP SW:3.9 HW:1.0"));
        QCOMPARE(f.reporter.panel(StatusPanel::Messages), QStringLiteral("ライタを検出しました。 COM1"));
        QCOMPARE(f.reporter.panel(StatusPanel::Port), QStringLiteral("COM:1"));
        QCOMPARE(f.reporter.messages().first().mode, MessageMode::Working);
        QCOMPARE(f.reporter.messages().first().text, QStringLiteral("ライタと通信中！"));
        QCOMPARE(f.reporter.messages().size(), 1);
        QVERIFY(!f.reporter.messageOpen());
        QVERIFY(f.port.isOpen());
        QCOMPARE(detection.softwareVersion(), QStringLiteral("3.9"));
        const QList<QByteArray> writes{"S", "V", "v", "T", QByteArray("\x21\x00", 2)};
        QCOMPARE(f.port.writes(), writes);
    }

    // The fixture's port is open: detection closes it and opens it again.
    void reopensThePort()
    {
        DetectionFixture f;
        f.savePort(1);
        f.answerAll();
        QVERIFY(f.detect());
        QCOMPARE(f.port.events().mid(0, 3),
                 (QStringList{QStringLiteral("open"), QStringLiteral("close"), QStringLiteral("open")}));
    }

    void savedPortNumberIsUsed()
    {
        DetectionFixture f;
        f.savePort(3);
        f.answerAll();
        QVERIFY(f.detect());
        QCOMPARE(f.port.choice().comNumber, 3);
        QCOMPARE(f.reporter.panel(StatusPanel::Port), QStringLiteral("COM:3"));
        QCOMPARE(f.reporter.panel(StatusPanel::Messages), QStringLiteral("ライタを検出しました。 COM3"));
    }

    // Each step that fails ends the detection there: its text, the port
    // closed, the message with an OK button, no further command sent.
    void failingStep_data()
    {
        QTest::addColumn<int>("silentWrite");
        QTest::addColumn<QString>("stepText");
        QTest::addColumn<int>("writeCount");
        QTest::addColumn<QString>("softwareVersion");
        QTest::newRow("S") << kIdWrite << QStringLiteral("ライタと通信ができませんでした。(Command_S)") << 1 << QString();
        QTest::newRow("V") << kSoftwareWrite << QStringLiteral("ライタと通信ができませんでした。(Command_V)") << 2
                           << QString();
        QTest::newRow("v") << kHardwareWrite << QStringLiteral("ライタと通信ができませんでした。(Command_v)") << 3
                           << QStringLiteral("3.9");
        QTest::newRow("T") << kDeviceWrite << QStringLiteral("ライタと通信ができませんでした。(Command_T)") << 5
                           << QStringLiteral("3.9");
    }

    void failingStep()
    {
        QFETCH(int, silentWrite);
        QFETCH(QString, stepText);
        QFETCH(int, writeCount);
        QFETCH(QString, softwareVersion);
        DetectionFixture f;
        f.savePort(1);
        if (silentWrite != kIdWrite)
            f.port.replyAfterWrite(kIdWrite, "AVR ISP");
        if (silentWrite != kSoftwareWrite)
            f.port.replyAfterWrite(kSoftwareWrite, "39");
        if (silentWrite != kHardwareWrite)
            f.port.replyAfterWrite(kHardwareWrite, "10");

        WriterDetection detection = f.detection();
        QVERIFY(!detection.run());
        QCOMPARE(f.reporter.panel(StatusPanel::Messages), stepText);
        QVERIFY(!f.port.isOpen());
        QCOMPARE(f.reporter.messageMode(), MessageMode::Message);
        QCOMPARE(f.reporter.messageText(), kFailureMessage);
        QVERIFY(f.reporter.messageOpen());
        QCOMPARE(f.port.writes().size(), writeCount);
        QCOMPARE(detection.softwareVersion(), softwareVersion);
        QVERIFY(f.reporter.panel(StatusPanel::Writer).isEmpty());
    }

    void wrongAnswerToSelectDevice()
    {
        DetectionFixture f;
        f.savePort(1);
        f.port.replyAfterWrite(kIdWrite, "AVR ISP");
        f.port.replyAfterWrite(kSoftwareWrite, "39");
        f.port.replyAfterWrite(kHardwareWrite, "10");
        f.port.replyAfterWrite(kDeviceWrite, "?");
        QVERIFY(!f.detect());
        QCOMPARE(f.reporter.panel(StatusPanel::Messages), QStringLiteral("ライタと通信ができませんでした。(Command_T)"));
        QVERIFY(f.reporter.panel1History().contains(QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : select device command T")));
        QVERIFY(!f.port.isOpen());
    }

    void noSavedPort()
    {
        DetectionFixture f;
        f.port.close();
        QVERIFY(!f.detect());
        QCOMPARE(f.reporter.panel(StatusPanel::Messages),
                 QStringLiteral("ライタと通信ができませんでした。(レジストリリード)"));
        QCOMPARE(f.reporter.panel(StatusPanel::Port), QStringLiteral("COM:1"));
        QCOMPARE(f.port.choice().comNumber, 1);
        QCOMPARE(f.port.opens(), 1);  // the fixture's own
        QVERIFY(f.port.writes().isEmpty());
        QCOMPARE(f.reporter.messageText(), kFailureMessage);
        QCOMPARE(f.clock.now(), 1000.0);
    }

    // The port cannot be opened: a failed detection at the identifier step,
    // with the system's reason below the usual lines.
    void portThatCannotBeOpened()
    {
        DetectionFixture f;
        f.savePort(2);
        f.port.refuseOpen(QStringLiteral("/dev/ttyUSB0: Permission denied"));
        QVERIFY(!f.detect());
        QCOMPARE(f.reporter.panel(StatusPanel::Messages), QStringLiteral("ライタと通信ができませんでした。(Command_S)"));
        QCOMPARE(f.reporter.messageText(), kFailureMessage + QStringLiteral("/dev/ttyUSB0: Permission denied\r\n"));
        QVERIFY(f.port.writes().isEmpty());
        QVERIFY(!f.port.isOpen());
    }
};

QTEST_GUILESS_MAIN(WriterDetectionTest)
#include "tst_writerdetection.moc"
