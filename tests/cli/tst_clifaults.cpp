// Each exit status of zentrik-cli produced by the fault it names: a real
// failure of the writer or the chip, served by zentrik-sim.
#include "tests/cli/clirig.h"
#include "tests/support/simprocess.h"

#include <QTest>

#include <memory>

using namespace zentrik;
using namespace zentrik::test;

class TestCliFaults : public QObject
{
    Q_OBJECT

private slots:
    void failures_data();
    void failures();
};

void TestCliFaults::failures_data()
{
    QTest::addColumn<QStringList>("writer");  // zentrik-sim's options; empty: nothing on the port
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QString>("text");  // on stderr

    const QStringList instant{"--instant"};
    QTest::newRow("nothing on the port") << QStringList() << "detect" << "AT90S8515" << 4
                                         << QString::fromUtf8("ライタと通信ができませんでした。(Command_S)");
    QTest::newRow("a writer that never answers")
        << (instant + QStringList{"--silent", "S", "--device", "AT90S8515"}) << "program" << "AT90S8515" << 4
        << QString::fromUtf8("[通信チェック] [COMポート選択]を実行して下さい。");
    QTest::newRow("protected chip") << (instant + QStringList{"--protected", "--device", "AT90S8515"}) << "verify"
                                    << "AT90S8515" << 5 << QString::fromUtf8("デバイスがプロテクトされています。");
    QTest::newRow("empty socket") << (instant + QStringList{"--device", "none"}) << "program" << "AT90S8515" << 5
                                  << QString::fromUtf8("デバイスが、ソケットにセットされていません。");
    QTest::newRow("wrong chip") << (instant + QStringList{"--device", "AT90S2313"}) << "program" << "AT90S8515" << 5
                                << QString::fromUtf8("デバイス選択と、ソケット上のデバイスが一致しません。");
    QTest::newRow("writer falls silent while programming")
        << (instant + QStringList{"--device", "AT90S8515", "--silent-after", "40"}) << "program" << "AT90S8515" << 6
        << QString::fromUtf8("Flashメモリ ライト失敗");
    QTest::newRow("wrong acknowledgement while programming")
        << (instant + QStringList{"--device", "AT90S8515", "--wrong", "C=3F"}) << "program" << "AT90S8515" << 6
        << QString::fromUtf8("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Hi byte Write Data Memory C");
    QTest::newRow("line drops while reading")
        << (instant + QStringList{"--device", "AT90S8515", "--hang-up-after", "40"}) << "read" << "AT90S8515" << 6
        << QString::fromUtf8("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Program Memory R");
}

void TestCliFaults::failures()
{
    QFETCH(QStringList, writer);
    QFETCH(QString, command);
    QFETCH(QString, device);
    QFETCH(int, exitStatus);
    QFETCH(QString, text);

    CliRig rig;
    std::unique_ptr<SimProcess> sim;
    QString port = rig.path(QStringLiteral("no-writer"));
    if (!writer.isEmpty()) {
        sim = std::make_unique<SimProcess>(simProgram(), writer);
        port = sim->terminalPath();
        QVERIFY2(!port.isEmpty(), qPrintable(sim->diagnostics()));
    }
    QStringList arguments{command};
    if (command == QLatin1String("read"))
        arguments << rig.path(QStringLiteral("work/back.hex"));
    else if (command != QLatin1String("detect"))
        arguments << rig.copyFixture(QStringLiteral("blink-at90s8515.hex"));
    rig.copyFixture(QStringLiteral("blink-at90s8515.eep"));

    const CliRun run = rig.run(arguments + QStringList{"--port", port, "--device", device, "--json"});
    QVERIFY2(run.exitCode == exitStatus, run.describe());
    QVERIFY2(run.err.contains(text.toUtf8()), run.describe());
    QCOMPARE(run.json().value("exitStatus").toInt(), exitStatus);
    // A failed read saves nothing.
    QVERIFY(!QFile::exists(rig.path(QStringLiteral("work/back.hex"))));
}

QTEST_GUILESS_MAIN(TestCliFaults)
#include "tst_clifaults.moc"
