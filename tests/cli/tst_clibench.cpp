// SPDX-License-Identifier: MIT
// zentrik-cli on a production bench, end to end against zentrik-sim: one
// command on several writers at once, and chip after chip on a writer whose
// socket is emptied and refilled while the command runs.
#include "tests/cli/clirig.h"
#include "tests/cli/runningcli.h"
#include "tests/support/simprocess.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <memory>
#include <vector>

using namespace zentrik;
using namespace zentrik::test;

namespace {

// Starts a simulator with --instant ahead of the caller's arguments. The caller owns the process
// through the unique_ptr, and the tests end it by destroying that pointer before they read the
// chip's saved state.
std::unique_ptr<SimProcess> instantWriter(const QStringList &arguments)
{
    return std::make_unique<SimProcess>(simProgram(), QStringList{"--instant"} + arguments);
}

// Gives one --port pair per writer, in vector order. The tests lean on that order: they compare
// board i of the output with writers.at(i).
QStringList portsOf(const std::vector<std::unique_ptr<SimProcess>> &writers)
{
    QStringList arguments;
    for (const auto &writer : writers)
        arguments << QStringLiteral("--port") << writer->terminalPath();
    return arguments;
}

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Printed when the command asks for the next chip, so the tests take it as the sign that the
// emptied socket has been noticed.
const char *const kInsertPrompt = "チップをソケットにセットしてください。";

}

// Qt Test calls each _data slot before the test of the same name and runs the test once per row,
// with QFETCH reading the columns by name. The class keeps no state: each test builds its own rig
// and writers.
class TestCliBench : public QObject
{
    Q_OBJECT

private slots:
    void oneBoardFailsTheOthersSucceed_data();
    void oneBoardFailsTheOthersSucceed();
    void plainRunEndsWithATable_data();
    void plainRunEndsWithATable();
    void chipAfterChipOnTwoWriters();
    void verifyChipAfterChip();
    void autoDeviceHoldsForTheLoop_data();
    void autoDeviceHoldsForTheLoop();
    void ctrlCEndsAfterTheChip_data();
    void ctrlCEndsAfterTheChip();
};

void TestCliBench::oneBoardFailsTheOthersSucceed_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("faultyWriter");  // zentrik-sim's arguments for the middle board
    // Expected twice: as the failing board's exitStatus and as the exit code of the whole command.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("message");  // the start of the failing board's message

    QTest::newRow("silent writer") << "program" << QStringList{"--device", "AT90S8515", "--silent-after", "0"} << 4
                                   << "writer-not-detected" << QString::fromUtf8("ライタと通信ができませんでした。");
    QTest::newRow("empty socket") << "program" << QStringList{"--device", "none"} << 5 << "device-check-failed"
                                  << QString::fromUtf8("デバイスが、ソケットにセットされていません。");
    // The only row with erase, which takes no file argument; the chip in the socket differs from
    // the AT90S8515 the command line asks for.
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
    // Declared before the writers and so destroyed after them, since their state files lie at
    // paths the rig hands out.
    CliRig rig;
    const QString code = rig.copyFixture(kBlink);
    // The command line names only the code file; the EEPROM data just has to be present in the
    // rig.
    rig.copyFixture(kBlinkData);
    const QStringList states{rig.path("first.json"), rig.path("faulty.json"), rig.path("third.json")};
    std::vector<std::unique_ptr<SimProcess>> writers;
    writers.push_back(instantWriter({"--device", "AT90S8515", "--state", states[0]}));
    // The faulty board sits in the middle, so its failure has to leave alone both the board before
    // it and the one after it.
    writers.push_back(instantWriter(faultyWriter + QStringList{"--state", states[1]}));
    writers.push_back(instantWriter({"--device", "AT90S8515", "--state", states[2]}));
    // An empty path means there is no port to pass on, so this stops with the simulator's own
    // diagnostics before the command is run.
    for (const auto &writer : writers)
        QVERIFY2(!writer->terminalPath().isEmpty(), qPrintable(writer->diagnostics()));

    QStringList arguments{command};
    if (command == QLatin1String("program"))
        arguments << code;
    const CliRun run = rig.run(arguments + portsOf(writers) + QStringList{"--device", "AT90S8515", "--json"});
    // Two good boards don't hide the bad one: the silent writer row, for example, must end with 4
    // although the first and third boards report 0.
    QVERIFY2(run.exitCode == status, run.describe());

    // One array, the boards in the order of their ports.
    const QJsonArray boards = QJsonDocument::fromJson(run.out).array();
    // Output that isn't a JSON array parses to an empty one, so it fails here with 0 against 3
    // before any board is looked at.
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
            QVERIFY2(board.value("message").toString().startsWith(message),
                     qPrintable(board.value("message").toString()));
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
    // The list is searched for a whole line, so on stderr nothing may follow the message, while in
    // the JSON above it only has to be the beginning.
    QVERIFY(lines.contains(writers.at(1)->terminalPath() + ": " + message));

    writers.clear();  // the writers save their chips as they go
    if (command == QLatin1String("program")) {
        // Boards 0 and 2 must hold the complete image; the faulty board 1 is left out. An erase
        // run has no image to compare with.
        for (const int index : {0, 2})
            QCOMPARE(readChipState(states.at(index)).flash, flashImageOf(code, kWords8515));
    }
}

void TestCliBench::plainRunEndsWithATable_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("message");  // every board's, in the last column

    QTest::newRow("program") << "program" << QString::fromUtf8("ベリファイ　FLASH : OK / EEPROM : OK");
    QTest::newRow("erase") << "erase" << QString::fromUtf8("Lock bit & Flash & EEPROM メモリクリアー完了。");
}

void TestCliBench::plainRunEndsWithATable()
{
    QFETCH(QString, command);
    QFETCH(QString, message);
    CliRig rig;
    const QString code = rig.copyFixture(kBlink);
    rig.copyFixture(kBlinkData);
    std::vector<std::unique_ptr<SimProcess>> writers;
    writers.push_back(instantWriter({"--device", "AT90S8515"}));
    writers.push_back(instantWriter({"--device", "AT90S8515"}));
    QStringList arguments{command};
    if (command == QLatin1String("program"))
        arguments << code;
    // With --quiet stderr must stay empty, and without --json the results come as a text table on
    // stdout.
    const CliRun run = rig.run(arguments + QStringList{"--quiet", "--device", "AT90S8515"} + portsOf(writers));
    QVERIFY2(run.exitCode == 0, run.describe());
    QCOMPARE(run.err, QByteArray());

    const QStringList rows = QString::fromUtf8(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One heading row plus two boards makes three; the empty piece after the last newline is
    // dropped by the split.
    QCOMPARE(rows.size(), 3);
    for (const char *heading : {"ポート", "結果", "時間", "メッセージ"})
        QVERIFY2(rows.at(0).contains(QString::fromUtf8(heading)), qPrintable(rows.at(0)));
    for (int index = 0; index < 2; ++index) {
        // Splitting at blanks and dropping empty pieces undoes the column padding: cell 0 is the
        // port, 1 the result, 2 the number of seconds and 3 its unit. The message holds blanks
        // itself, so it is checked against the end of the row instead. value() gives an empty
        // string for a missing cell, which makes the comparison fail rather than the program.
        const QStringList cells = rows.at(index + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QCOMPARE(cells.value(0), writers.at(index)->terminalPath());
        QCOMPARE(cells.value(1), QStringLiteral("success"));
        QCOMPARE(cells.value(3), QStringLiteral("s"));
        QVERIFY2(rows.at(index + 1).endsWith(message), qPrintable(rows.at(index + 1)));
    }
}

// Each writer loops on its own: a wrong chip is counted as failed and the
// loop goes on with the next one.
void TestCliBench::chipAfterChipOnTwoWriters()
{
    CliRig rig;
    const QString code = rig.copyFixture(kBlink);
    rig.copyFixture(kBlinkData);
    // A control file per writer lets the test empty and fill one socket without touching the
    // other.
    const QStringList controls{rig.path("first.control"), rig.path("second.control")};
    const QStringList states{rig.path("first.json"), rig.path("second.json")};
    std::vector<std::unique_ptr<SimProcess>> writers;
    for (int index = 0; index < 2; ++index) {
        writers.push_back(
            instantWriter({"--device", "AT90S8515", "--state", states.at(index), "--control", controls.at(index)}));
        QVERIFY2(!writers.back()->terminalPath().isEmpty(), qPrintable(writers.back()->diagnostics()));
    }
    RunningCli cli(rig, QStringList{"program", code, "--repeat", "--count", "3", "--json", "--device", "AT90S8515"}
                            + portsOf(writers));
    // The chips the hand puts in after the first: a wrong one on the first writer.
    const QList<QByteArrayList> nextChips{{"in AT90S2313", "in"}, {"in", "in"}};
    // Here chip is the number of the chip just finished. Chips 1 and 2 are taken out and replaced
    // by nextChips entries 0 and 1, which makes the three chips of --count 3; the third stays in
    // its socket.
    for (int chip = 1; chip <= 2; ++chip) {
        for (int index = 0; index < 2; ++index) {
            const QString port = writers.at(index)->terminalPath() + QStringLiteral(": ");
            // The text stops before the verdict, so it matches a good chip as well as a failed
            // one. It has to, as chip 2 on the first writer fails.
            QVERIFY(cli.waitFor(port + text("%1 個目 : ").arg(chip)));
            changeSocket(controls.at(index), "out");
            // Seen empty: only now may the next chip go in.
            QVERIFY(cli.waitFor(port + text(kInsertPrompt), chip));
            changeSocket(controls.at(index), nextChips.at(index).at(chip - 1));
        }
    }
    const CliRun run = cli.finish();
    // One failed chip out of six decides the exit code, even though both loops ran to their end.
    QVERIFY2(run.exitCode == 5, run.describe());
    // The first writer's third chip is good, which shows that its loop went on after the wrong
    // part.
    QVERIFY(run.err.contains((writers.at(0)->terminalPath() + text(": 3 個目 : 良品")).toUtf8()));
    // The first writer's final tally, 2 good and 1 failed; the next line is the second writer's, 3
    // and 0.
    QVERIFY(run.err.contains(text("累計 良品 2 / 不良 1").toUtf8()));
    QVERIFY(run.err.contains(text("累計 良品 3 / 不良 0").toUtf8()));

    const QJsonArray boards = QJsonDocument::fromJson(run.out).array();
    QCOMPARE(boards.size(), 2);
    const QList<QStringList> results{{"success", "device-check-failed", "success"}, {"success", "success", "success"}};
    for (int index = 0; index < 2; ++index) {
        const QJsonObject board = boards.at(index).toObject();
        QStringList chipResults;
        for (const QJsonValue &chip : board.value("chips").toArray())
            chipResults << chip.toObject().value("result").toString();
        QCOMPARE(chipResults, results.at(index));
        QCOMPARE(board.value("good").toInt(), index == 0 ? 2 : 3);
        QCOMPARE(board.value("failed").toInt(), index == 0 ? 1 : 0);
        QCOMPARE(board.value("exitStatus").toInt(), index == 0 ? 5 : 0);
    }
    // Ends the simulators so that the state files are complete before they are read.
    writers.clear();
    // The chip in each socket at the end is the last one programmed.
    for (const QString &state : states)
        QCOMPARE(readChipState(state).flash, flashImageOf(code, kWords8515));
}

// A blank chip after a programmed one: its differences are told with it.
void TestCliBench::verifyChipAfterChip()
{
    CliRig rig;
    const QString code = rig.copyFixture(kBlink);
    rig.copyFixture(kBlinkData);
    const QString control = rig.path("socket");
    const auto writer = instantWriter({"--device", "AT90S8515", "--control", control});
    const QStringList port{"--port", writer->terminalPath(), "--device", "AT90S8515"};
    // Programs the chip in the socket first, so that chip 1 of the verify loop matches the file
    // and only the fresh chip put in later differs.
    QCOMPARE(rig.run(QStringList{"program", code} + port).exitCode, 0);

    RunningCli cli(rig, QStringList{"verify", code, "--repeat", "--count", "2", "--json"} + port);
    QVERIFY(cli.waitFor(text("1 個目 : 良品")));
    changeSocket(control, "out");
    QVERIFY(cli.waitFor(text(kInsertPrompt)));
    changeSocket(control, "in");
    const CliRun run = cli.finish();
    QVERIFY2(run.exitCode == 7, run.describe());
    const QString err = run.errText();
    const qsizetype firstDifference = err.indexOf(QStringLiteral("Flash  Address(word) = 0000"));
    // The difference has to appear after chip 1 is first mentioned and before chip 2's verdict.
    // indexOf gives -1 for text that isn't found, so a missing difference fails the first
    // comparison and a missing verdict the second.
    QVERIFY2(firstDifference > err.indexOf(text("1 個目"))
                 && firstDifference < err.indexOf(text("2 個目 : 不良 (verify-mismatch)")),
             qPrintable(err));
    // With a single port the result is read as one object, not as an array of boards.
    const QJsonObject result = run.json();
    QCOMPARE(result.value("good").toInt(), 1);
    QCOMPARE(result.value("failed").toInt(), 1);
    QVERIFY(!result.value("differences").toArray().isEmpty());
}

void TestCliBench::autoDeviceHoldsForTheLoop_data()
{
    QTest::addColumn<QByteArray>("nextChip");  // what the hand puts in after the first AT90S2313
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("result");  // of the second chip

    QTest::newRow("another AT90S2313") << QByteArray("in") << 0 << "success";
    QTest::newRow("an AT90S1200") << QByteArray("in AT90S1200") << 5 << "device-check-failed";
    QTest::newRow("an AT90S8515") << QByteArray("in AT90S8515") << 5 << "device-check-failed";
}

// With --device auto the first chip names the device for the whole loop: a
// chip of another part is counted failed, and nothing is written to it.
void TestCliBench::autoDeviceHoldsForTheLoop()
{
    QFETCH(QByteArray, nextChip);
    QFETCH(int, status);
    QFETCH(QString, result);
    CliRig rig;
    const QString code = rig.copyFixture(QStringLiteral("blink-at90s2313.hex"));
    rig.copyFixture(QStringLiteral("blink-at90s2313.eep"));
    const QString control = rig.path("socket");
    const QString state = rig.path("chip.json");
    // Held in a non-const pointer, because the test has to end the writer itself before it reads
    // the state file.
    auto writer = instantWriter({"--device", "AT90S2313", "--control", control, "--state", state});
    QVERIFY2(!writer->terminalPath().isEmpty(), qPrintable(writer->diagnostics()));

    RunningCli cli(rig, {"program", code, "--repeat", "--count", "2", "--json", "--device", "auto", "--port",
                         writer->terminalPath()});
    QVERIFY(cli.waitFor(text("1 個目 : 良品")));
    changeSocket(control, "out");
    QVERIFY(cli.waitFor(text(kInsertPrompt)));
    changeSocket(control, nextChip);
    const CliRun run = cli.finish();

    QVERIFY2(run.exitCode == status, run.describe());
    const QJsonObject board = run.json();
    // Must name the first chip's part in every row, also when the second chip is an AT90S1200 or
    // an AT90S8515.
    QCOMPARE(board.value("device").toString(), QStringLiteral("AT90S2313"));
    const QJsonArray chips = board.value("chips").toArray();
    QCOMPARE(chips.size(), 2);
    QCOMPARE(chips.at(0).toObject().value("result").toString(), QStringLiteral("success"));
    QCOMPARE(chips.at(1).toObject().value("result").toString(), result);
    writer.reset();  // the writer saves its chip on the way out
    const ChipState after = readChipState(state);
    if (status == 0) {
        // 1024 words of two bytes each are 2048 bytes, so only the first 2 * 1024 bytes of the
        // saved flash are compared.
        QCOMPARE(after.flash.left(2 * 1024), flashImageOf(code, 1024));
        return;
    }
    // The second chip's message has to name the part the loop is holding to.
    QVERIFY2(chips.at(1).toObject().value("message").toString().contains(QStringLiteral("AT90S2313")), run.describe());
    // Without this an empty flash would pass the next check, as 0 bytes of 0xFF equal a size of 0.
    QVERIFY(!after.flash.isEmpty());
    // An erased byte reads 0xFF, so a chip made of nothing else was never written to.
    QCOMPARE(after.flash.count(char(0xFF)), after.flash.size());
    QCOMPARE(after.eeprom.count(char(0xFF)), after.eeprom.size());
}

void TestCliBench::ctrlCEndsAfterTheChip_data()
{
    QTest::addColumn<bool>("whileInWork");  // else: while waiting for the chip to be taken out
    QTest::addColumn<int>("signalCount");
    QTest::addColumn<int>("status");

    QTest::newRow("waiting for the next chip") << false << 1 << 0;
    QTest::newRow("chip in work") << true << 1 << 0;
    // 130 is 128 plus 2, the number of SIGINT: the shell convention for a command ended by that
    // signal.
    QTest::newRow("twice, chip in work") << true << 2 << 130;
}

void TestCliBench::ctrlCEndsAfterTheChip()
{
    QFETCH(bool, whileInWork);
    QFETCH(int, signalCount);
    QFETCH(int, status);
    CliRig rig;
    const QString code = rig.copyFixture(kBlink);
    rig.copyFixture(kBlinkData);
    const QString state = rig.path("chip.json");
    // With the wire's and the chip's times, so a chip takes long enough to be interrupted.
    auto writer = std::make_unique<SimProcess>(simProgram(), QStringList{"--device", "AT90S8515", "--state", state});
    QVERIFY2(!writer->terminalPath().isEmpty(), qPrintable(writer->diagnostics()));
    // No --count is given, so the loop has no end of its own and the signal has to bring it about.
    RunningCli cli(rig, {"program", code, "--repeat", "--port", writer->terminalPath(), "--device", "AT90S8515"});

    if (whileInWork) {
        // The signal must arrive while the flash is being written; sent earlier, it would not test
        // a chip in work.
        QVERIFY(cli.waitFor(QStringLiteral("Flash Program Memory Programming !")));
        cli.signal(SIGINT);
        // The second signal waits for the answer to the first. Two sent back to back could merge
        // into one, since a pending SIGINT isn't queued, and the run would then end as if
        // interrupted once.
        QVERIFY(cli.waitFor(text("このチップが終わったら終了します")));
        if (signalCount == 2)
            cli.signal(SIGINT);
    } else {
        // By now chip 1 is finished, so the signal meets a loop that is only waiting for the
        // socket to be emptied.
        QVERIFY(cli.waitFor(text("チップを取り外してください。")));
        cli.signal(SIGINT);
    }
    const CliRun run = cli.finish();
    QVERIFY2(run.exitCode == status, run.describe());
    // One chip, and the tally at the end.
    QVERIFY2(run.err.endsWith(
                 (text("連続処理を終了しました。 良品 %1 / 不良 %2\n").arg(status == 0 ? 1 : 0).arg(status == 0 ? 0 : 1))
                     .toUtf8()),
             run.describe());
    // The programmed chip is still in the socket, and the loop must not start on it again as chip
    // 2.
    QVERIFY(!run.err.contains(text("2 個目").toUtf8()));
    writer.reset();
    if (status == 0) {
        QVERIFY(run.err.contains(text("1 個目 : 良品").toUtf8()));
        QCOMPARE(readChipState(state).flash, flashImageOf(code, kWords8515));
    } else {
        // Even when cut short, the command has to report that the writer left programming mode,
        // and to count the chip as failed with the result interrupted.
        QVERIFY(run.err.contains(text("中止しました。ライタはプログラミングモードを抜けました。").toUtf8()));
        QVERIFY(run.err.contains(text("1 個目 : 不良 (interrupted)").toUtf8()));
    }
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestCliBench)
#include "tst_clibench.moc"
