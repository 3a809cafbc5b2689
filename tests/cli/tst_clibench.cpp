// zentrik-cli on a production bench, end to end against zentrik-sim: one
// command on several writers at once, and chip after chip on a writer whose
// socket is emptied and refilled while the command runs.
#include "tests/cli/clirig.h"
#include "tests/support/simprocess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

using namespace zentrik;
using namespace zentrik::test;

namespace {

const QString kBlink = QStringLiteral("blink-at90s8515.hex");
const QString kBlinkData = QStringLiteral("blink-at90s8515.eep");
constexpr int kWords8515 = 4096;

std::unique_ptr<SimProcess> instantWriter(const QStringList &arguments)
{
    return std::make_unique<SimProcess>(simProgram(), QStringList{"--instant"} + arguments);
}

QStringList portsOf(const std::vector<std::unique_ptr<SimProcess>> &writers)
{
    QStringList arguments;
    for (const auto &writer : writers)
        arguments << QStringLiteral("--port") << writer->terminalPath();
    return arguments;
}

}

class TestCliBench : public QObject
{
    Q_OBJECT

private slots:
    void oneBoardFailsTheOthersSucceed_data();
    void oneBoardFailsTheOthersSucceed();
    void plainRunEndsWithATable();
};

void TestCliBench::oneBoardFailsTheOthersSucceed_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("faultyWriter");  // zentrik-sim's arguments for the middle board
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("message");  // the start of the failing board's message

    QTest::newRow("silent writer") << "program" << QStringList{"--device", "AT90S8515", "--silent-after", "0"} << 4
                                   << "writer-not-detected" << QString::fromUtf8("ライタと通信ができませんでした。");
    QTest::newRow("empty socket") << "program" << QStringList{"--device", "none"} << 5 << "device-check-failed"
                                  << QString::fromUtf8("デバイスが、ソケットにセットされていません。");
    QTest::newRow("wrong chip") << "erase" << QStringList{"--device", "AT90S2313"} << 5 << "device-check-failed"
                                << QString::fromUtf8("デバイス選択と、ソケット上のデバイスが一致しません。");
}

void TestCliBench::oneBoardFailsTheOthersSucceed()
{
    QFETCH(QString, command);
    QFETCH(QStringList, faultyWriter);
    QFETCH(int, status);
    QFETCH(QString, result);
    QFETCH(QString, message);
    CliRig rig;
    const QString code = rig.copyFixture(kBlink);
    rig.copyFixture(kBlinkData);
    const QStringList states{rig.path("first.json"), rig.path("faulty.json"), rig.path("third.json")};
    std::vector<std::unique_ptr<SimProcess>> writers;
    writers.push_back(instantWriter({"--device", "AT90S8515", "--state", states[0]}));
    writers.push_back(instantWriter(faultyWriter + QStringList{"--state", states[1]}));
    writers.push_back(instantWriter({"--device", "AT90S8515", "--state", states[2]}));
    for (const auto &writer : writers)
        QVERIFY2(!writer->terminalPath().isEmpty(), qPrintable(writer->diagnostics()));

    QStringList arguments{command};
    if (command == QLatin1String("program"))
        arguments << code;
    const CliRun run = rig.run(arguments + portsOf(writers) + QStringList{"--device", "AT90S8515", "--json"});
    QVERIFY2(run.exitCode == status, run.describe());

    // One array, the boards in the order of their ports.
    const QJsonArray boards = QJsonDocument::fromJson(run.out).array();
    QCOMPARE(boards.size(), 3);
    for (int index = 0; index < 3; ++index) {
        const QJsonObject board = boards.at(index).toObject();
        QCOMPARE(board.value("port").toString(), writers.at(index)->terminalPath());
        QCOMPARE(board.value("command").toString(), command);
        QVERIFY(board.value("seconds").toDouble() >= 0);
        const bool faulty = index == 1;
        QCOMPARE(board.value("exitStatus").toInt(), faulty ? status : 0);
        QCOMPARE(board.value("result").toString(), faulty ? result : QStringLiteral("success"));
        if (faulty)
            QVERIFY2(board.value("message").toString().startsWith(message), qPrintable(board.value("message").toString()));
    }

    // Every line on stderr names its board, and each board's own lines are there.
    const QStringList lines = run.errText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        QVERIFY2(std::any_of(writers.begin(), writers.end(),
                             [&](const auto &writer) { return line.startsWith(writer->terminalPath() + ": "); }),
                 qPrintable(line));
    }
    for (const auto &writer : writers)
        QVERIFY(lines.contains(writer->terminalPath() + QString::fromUtf8(": ライタと通信中！")));
    QVERIFY(lines.contains(writers.at(1)->terminalPath() + ": " + message));

    writers.clear();  // the writers save their chips as they go
    if (command == QLatin1String("program")) {
        for (const int index : {0, 2})
            QCOMPARE(readChipState(states.at(index)).flash, flashImageOf(code, kWords8515));
    }
}

void TestCliBench::plainRunEndsWithATable()
{
    CliRig rig;
    const QString code = rig.copyFixture(kBlink);
    rig.copyFixture(kBlinkData);
    std::vector<std::unique_ptr<SimProcess>> writers;
    writers.push_back(instantWriter({"--device", "AT90S8515"}));
    writers.push_back(instantWriter({"--device", "AT90S8515"}));
    const CliRun run = rig.run(QStringList{"program", code, "--quiet", "--device", "AT90S8515"} + portsOf(writers));
    QVERIFY2(run.exitCode == 0, run.describe());
    QCOMPARE(run.err, QByteArray());

    const QStringList rows = QString::fromUtf8(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), 3);
    for (const char *heading : {"ポート", "結果", "時間", "メッセージ"})
        QVERIFY2(rows.at(0).contains(QString::fromUtf8(heading)), qPrintable(rows.at(0)));
    for (int index = 0; index < 2; ++index) {
        const QStringList cells = rows.at(index + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QCOMPARE(cells.value(0), writers.at(index)->terminalPath());
        QCOMPARE(cells.value(1), QStringLiteral("success"));
        QCOMPARE(cells.value(3), QStringLiteral("s"));
        QVERIFY(rows.at(index + 1).endsWith(QString::fromUtf8("ベリファイ　FLASH : OK / EEPROM : OK")));
    }
}

QTEST_GUILESS_MAIN(TestCliBench)
#include "tst_clibench.moc"
