// SPDX-License-Identifier: MIT
// Each exit status of zentrik-cli produced by the fault it names: a real
// failure of the writer or the chip, served by zentrik-sim.
#include "tests/cli/clirig.h"
#include "tests/support/simprocess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QSerialPort>
#include <QSet>
#include <QTest>

#include <unistd.h>

#include <memory>

using namespace zentrik;
using namespace zentrik::test;

// Runs zentrik-cli against zentrik-sim and compares its exit status, its stderr and, where asked
// for, its JSON with what a fault should give. Qt Test calls each test slot once per row of its
// _data slot, and each call builds its own CliRig. Where chip contents matter, a state file in the
// rig carries them from one simulator to the next and on to readChipState, so a simulator must
// have ended before that file is read. The statuses expected separate a usage error (2), a silent
// writer (4), a rejected chip (5), broken communication (6) and an unusable port (8).
class TestCliFaults : public QObject
{
    Q_OBJECT

private slots:
    void failures_data();
    void failures();
    void chipScenarios_data();
    void chipScenarios();
    void portNamedByItsPath_data();
    void portNamedByItsPath();
    void portCannotBeOpened_data();
    void portCannotBeOpened();
    void oneWriterNamedTwice_data();
    void oneWriterNamedTwice();
    void eraseOfAChipNobodyVouchesFor_data();
    void eraseOfAChipNobodyVouchesFor();
    void failureNamedLast_data();
    void failureNamedLast();
    void chipLoopEndsOnItsReason_data();
    void chipLoopEndsOnItsReason();
};

namespace {

// Shared by the chip scenarios, which compare it with the whole JSON message, and by the chip
// loop, which expects it as the first line of the cause. A change of wording has to suit both.
const QString kSignatureSilent = QString::fromUtf8("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Signature bytes s");

// Gives only the first line of the refusal. Callers append what follows with \r\n, because the
// JSON message is compared whole, line ends included.
QString unlisted(const QString &signature)
{
    return QString::fromUtf8("シグネチャ %1 のデバイスは、デバイスリストにありません。").arg(signature);
}

// The port of a row's writer: zentrik-sim started with `options`, or with
// none a path that nothing is on. Empty when zentrik-sim did not start.
QString startWriter(const CliRig &rig, const QStringList &options, std::unique_ptr<SimProcess> &sim)
{
    // On this path `sim` stays null, which is why callers test it before asking for diagnostics.
    if (options.isEmpty())
        return rig.path(QStringLiteral("no-writer"));
    // The caller owns the process through `sim` and must keep it until the command has run, since
    // the returned path is that of its terminal.
    sim = std::make_unique<SimProcess>(simProgram(), options);
    return sim->terminalPath();
}

// Reduces \r\n to \n so that JSON text and stderr compare alike, then trims so that a final line
// end does not count as an empty last line: "a\r\nb\r\n" gives "b". Empty text gives an empty
// string, because split() still returns one element.
QString lastLine(const QString &text)
{
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return plain.trimmed().split(QLatin1Char('\n')).last();
}

}

// Rows that keep the AT90S8515 selected throughout, so what varies is the writer's behaviour or
// what sits in its socket.
void TestCliFaults::failures_data()
{
    QTest::addColumn<QStringList>("writer");  // zentrik-sim's options; empty: nothing on the port
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QString>("text");  // on stderr

    const QStringList instant{"--instant"};
    // The empty list makes startWriter return a path with no device, so the port itself fails and
    // the status is 8, not the 4 of a writer that opens but stays silent.
    QTest::newRow("nothing on the port") << QStringList() << "detect"
                                         << "AT90S8515" << 8
                                         << QString::fromUtf8("ライタと通信ができませんでした。(Command_S)");
    QTest::newRow("a writer that never answers")
        << (instant + QStringList{"--silent", "S", "--device", "AT90S8515"}) << "program"
        << "AT90S8515" << 4 << QString::fromUtf8("PCとライタの接続を確認後、--port でライタのポートを指定して下さい。");
    // A locked chip stops a verify with status 5. Programming one of the selected kind succeeds
    // instead, as a row of chipScenarios_data shows.
    QTest::newRow("protected chip") << (instant + QStringList{"--protected", "--device", "AT90S8515"}) << "verify"
                                    << "AT90S8515" << 5 << QString::fromUtf8("デバイスがプロテクトされています。");
    QTest::newRow("empty socket") << (instant + QStringList{"--device", "none"}) << "program"
                                  << "AT90S8515" << 5
                                  << QString::fromUtf8("デバイスが、ソケットにセットされていません。");
    // The simulator holds an AT90S2313 while the command selects an AT90S8515; the mismatch counts
    // as a rejected chip (5), not as broken communication (6).
    QTest::newRow("wrong chip") << (instant + QStringList{"--device", "AT90S2313"}) << "program"
                                << "AT90S8515" << 5
                                << QString::fromUtf8("デバイス選択と、ソケット上のデバイスが一致しません。");
    QTest::newRow("writer falls silent while programming")
        << (instant + QStringList{"--device", "AT90S8515", "--silent-after", "40"}) << "program"
        << "AT90S8515" << 6 << QString::fromUtf8("Flashメモリ ライト失敗");
    // Here the writer does answer, but wrongly. That ends in the same status 6 as silence, and the
    // text names the command whose answer was wrong.
    QTest::newRow("wrong acknowledgement while programming")
        << (instant + QStringList{"--device", "AT90S8515", "--wrong", "C=3F"}) << "program"
        << "AT90S8515" << 6 << QString::fromUtf8("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Hi byte Write Data Memory C");
    QTest::newRow("line drops while reading")
        << (instant + QStringList{"--device", "AT90S8515", "--hang-up-after", "40"}) << "read"
        << "AT90S8515" << 6 << QString::fromUtf8("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Program Memory R");
}

// Runs one command against one writer, then looks for the same fault in three places: the exit
// status, the text on stderr and the JSON.
void TestCliFaults::failures()
{
    QFETCH(QStringList, writer);
    QFETCH(QString, command);
    QFETCH(QString, device);
    QFETCH(int, exitStatus);
    QFETCH(QString, text);

    CliRig rig;
    std::unique_ptr<SimProcess> sim;
    const QString port = startWriter(rig, writer, sim);
    // The message expression is guarded because `sim` is null on the row that starts no simulator.
    QVERIFY2(!port.isEmpty(), sim ? qPrintable(sim->diagnostics()) : "");
    QStringList arguments{command};
    // A read takes the file to write, detect takes none, and the other commands take the program
    // to compare or write. The read target is also the file whose absence is checked at the end.
    if (command == QLatin1String("read"))
        arguments << rig.path(QStringLiteral("work/back.hex"));
    else if (command != QLatin1String("detect"))
        arguments << rig.copyFixture(QStringLiteral("blink-at90s8515.hex"));
    rig.copyFixture(QStringLiteral("blink-at90s8515.eep"));

    const CliRun run = rig.run(arguments + QStringList{"--port", port, "--device", device, "--json"});
    QVERIFY2(run.exitCode == exitStatus, run.describe());
    QVERIFY2(run.err.contains(text.toUtf8()), run.describe());
    // The status inside the JSON must agree with the one the process returned, so a script may
    // rely on either.
    QCOMPARE(run.json().value("exitStatus").toInt(), exitStatus);
    // A script finds the reason in the result, and advice it can follow at a shell.
    QVERIFY2(!run.json().value("error").toString().isEmpty(), run.out.constData());
    // The two words mean "menu bar" and "button". Advice that mentions them would send a
    // command-line user to a window that is not there.
    for (const char *window : {"メニューバー", "ボタン"})
        QVERIFY2(!run.out.contains(window) && !run.err.contains(window), run.describe());
    // A failed read saves nothing.
    QVERIFY(!QFile::exists(rig.path(QStringLiteral("work/back.hex"))));
}

// Rows that also care about the chip afterwards. Each pairs the chip in the simulator and its
// earlier contents with a command, and gives the exact result and message expected.
void TestCliFaults::chipScenarios_data()
{
    QTest::addColumn<QStringList>("writer");    // zentrik-sim's options besides --instant and --state
    QTest::addColumn<bool>("programmedFirst");  // the blink program on the chip before, as an AT90S8515
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("file");  // "blink", "blank", "other" (one word blink does not hold) or none
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("message");
    // False means the contents are not compared, not that they must have changed. The rows with
    // true are all programmed first, so there is something to lose.
    QTest::addColumn<bool>("chipKept");  // the chip holds afterwards what it held before

    const QStringList empty{"--device", "none"};
    const QStringList chip8515{"--device", "AT90S8515"};
    const QString noChip = QString::fromUtf8("デバイスが、ソケットにセットされていません。");
    // Three lines joined by \r\n, compared whole. The last names the chip found in the socket, so
    // it fits only rows where an AT90S8515 is there and another device is selected.
    const QString mismatch = QString::fromUtf8(
        "デバイス選択と、ソケット上のデバイスが一致しません。\r\n"
        "購入直後のデバイスを使用する場合は、チップイレース（zentrik-cli erase）を実行してください。\r\n"
        "ソケット上のデバイスは AT90S8515 です。");
    const QString readSilent = QString::fromUtf8("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Program Memory R");
    const QString rejected = QStringLiteral("device-check-failed");
    const QString failed = QStringLiteral("communication-failure");

    QTest::newRow("erase, socket empty") << empty << false << "erase"
                                         << ""
                                         << "AT90S8515" << 5 << rejected << noChip << false;
    QTest::newRow("erase, another chip with data") << chip8515 << true << "erase"
                                                   << ""
                                                   << "AT90S2313" << 5 << rejected << mismatch << true;
    QTest::newRow("program blank, socket empty") << empty << false << "program"
                                                 << "blank"
                                                 << "AT90S8515" << 5 << rejected << noChip << false;
    QTest::newRow("program blank, another chip with data") << chip8515 << true << "program"
                                                           << "blank"
                                                           << "AT90S2313" << 5 << rejected << mismatch << true;
    QTest::newRow("program, another chip with data") << chip8515 << true << "program"
                                                     << "blink"
                                                     << "AT90S2313" << 5 << rejected << mismatch << true;
    // The one row that succeeds: programming gets past the lock and the verify that follows
    // reports both memories OK. It also covers the JSON error being null on status 0.
    QTest::newRow("program, locked chip of the selected kind")
        << (chip8515 + QStringList{"--protected"}) << false << "program"
        << "blink"
        << "AT90S8515" << 0 << "success" << QString::fromUtf8("ベリファイ　FLASH : OK / EEPROM : OK") << false;
    QTest::newRow("verify, 's' silent") << (chip8515 + QStringList{"--silent", "s"}) << true << "verify"
                                        << "blink"
                                        << "AT90S8515" << 6 << failed
                                        << QString::fromUtf8("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Signature bytes s") << true;
    // Its bits land on blink's and fail the verify, but the lost erase is the cause.
    QTest::newRow("program, 'e' lost on a chip with data")
        << (chip8515 + QStringList{"--lose", "e"}) << true << "program"
        << "other"
        << "AT90S8515" << 6 << failed
        << QString::fromUtf8("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Chip Erase e\r\nFlash & EEPROM メモリクリアー失敗") << false;
    // Shares its expected message with the row below whose line hangs up: to the user, a silent
    // writer and a lost line fail the read alike.
    QTest::newRow("read, 'R' silent") << (chip8515 + QStringList{"--silent", "R"}) << true << "read"
                                      << ""
                                      << "AT90S8515" << 6 << failed << readSilent << true;
    // A signature the table cannot place, or none at all: nothing is erased.
    const QString advice =
        QString::fromUtf8("購入直後のデバイスを使用する場合は、チップイレース(<消 Erase>ボタン)を実行してください。");
    QTest::newRow("program, signature 1E:94:03")
        << (chip8515 + QStringList{"--signature", "1E:94:03"}) << true << "program"
        << "blink"
        << "AT90S8515" << 5 << rejected << unlisted("1E:94:03") + "\r\n" + advice << true;
    QTest::newRow("program, 's' silent") << (chip8515 + QStringList{"--silent", "s"}) << true << "program"
                                         << "blink"
                                         << "AT90S8515" << 6 << failed << kSignatureSilent << true;
    // Even a plain erase depends on the signature: without an answer to 's' the command has to
    // stop with the chip's contents intact.
    QTest::newRow("erase, 's' silent") << (chip8515 + QStringList{"--silent", "s"}) << true << "erase"
                                       << ""
                                       << "AT90S8515" << 6 << failed << kSignatureSilent << true;
    QTest::newRow("read, line hung up") << (chip8515 + QStringList{"--hang-up-after", "40"}) << true << "read"
                                        << ""
                                        << "AT90S8515" << 6 << failed << readSilent << true;
}

// Uses up to two simulators in turn on one state file: the first puts the blink program on the
// chip, the second plays the faulty writer. Comparing the file before and after the second shows
// whether the failed command touched the chip.
void TestCliFaults::chipScenarios()
{
    QFETCH(QStringList, writer);
    QFETCH(bool, programmedFirst);
    QFETCH(QString, command);
    QFETCH(QString, file);
    QFETCH(QString, device);
    QFETCH(int, exitStatus);
    QFETCH(QString, result);
    QFETCH(QString, message);
    QFETCH(bool, chipKept);

    CliRig rig;
    const QString state = rig.path(QStringLiteral("chip.json"));
    const QString blink = rig.copyFixture(QStringLiteral("blink-at90s8515.hex"));
    rig.copyFixture(QStringLiteral("blink-at90s8515.eep"));
    // A lone Intel HEX end record, so the file is valid but holds no data.
    const QString blank = rig.writeFile(QStringLiteral("blank.hex"), ":00000001FF\r\n");
    // One record of two bytes, 55 55, at address 0. Its checksum is 54, because 02 + 55 + 55 is AC
    // in hex and AC + 54 is 100, whose low byte is zero.
    const QString other = rig.writeFile(QStringLiteral("other.hex"), ":02000000555554\r\n:00000001FF\r\n");
    if (programmedFirst) {
        // Limited to this block on purpose: the simulator saves its chip when it ends, and that
        // must happen before the state is read below.
        SimProcess sim(simProgram(), {"--instant", "--device", "AT90S8515", "--state", state});
        const CliRun program = rig.run({"program", blink, "--port", sim.terminalPath(), "--device", "AT90S8515"});
        QVERIFY2(program.exitCode == 0, program.describe());
    }
    // On rows that skip the programming no simulator has used this file yet; `before` is then left
    // unused, since those rows have chipKept false.
    const ChipState before = readChipState(state);

    QStringList arguments{command};
    if (command == QLatin1String("read"))
        arguments << rig.path(QStringLiteral("work/back.hex"));
    else if (!file.isEmpty())
        arguments << (file == QLatin1String("blink") ? blink : file == QLatin1String("blank") ? blank : other);
    CliRun run;
    {
        // The row's options supply the chip and the fault, while the shared state file supplies
        // the contents. The block ends this simulator before `after` is read.
        SimProcess sim(simProgram(), QStringList{"--instant", "--state", state} + writer);
        QVERIFY2(!sim.terminalPath().isEmpty(), qPrintable(sim.diagnostics()));
        run = rig.run(arguments + QStringList{"--port", sim.terminalPath(), "--device", device, "--json"});
    }

    QVERIFY2(run.exitCode == exitStatus, run.describe());
    const QJsonObject json = run.json();
    QCOMPARE(json.value("result").toString(), result);
    QCOMPARE(json.value("message").toString(), message);
    // Checked in both directions: a failure must carry an error, and a success must carry null.
    QCOMPARE(json.value("error").isNull(), exitStatus == 0);
    // A failed run must not print a success phrase along the way, even for a phase that went well,
    // as a script searching stderr would take it for the verdict.
    for (const char *success : {"メモリクリアー完了。", "FLASH : OK"}) {
        if (exitStatus != 0)
            QVERIFY2(!run.err.contains(success), run.describe());
    }
    const ChipState after = readChipState(state);
    if (chipKept) {
        QCOMPARE(after.flash, before.flash);
        QCOMPARE(after.eeprom, before.eeprom);
        QCOMPARE(after.lockBits, before.lockBits);
    }
    // No row expects a read to succeed, so a file here would be a partial read passed off as a
    // whole one.
    QVERIFY(!QFile::exists(rig.path(QStringLiteral("work/back.hex"))));
}

void TestCliFaults::portNamedByItsPath_data()
{
    // The relative names are links made under the rig's work folder, so they resolve only for a
    // command that runs there.
    QTest::addColumn<QString>("given");  // how --port names the terminal; empty: its own path
    QTest::newRow("absolute") << QString();
    QTest::newRow("relative, with a folder") << "w/rel";
    QTest::newRow("relative, in the folder") << "rel";
}

// A bench with several writers tells them apart by the device in every text.
void TestCliFaults::portNamedByItsPath()
{
    QFETCH(QString, given);
    CliRig rig;
    SimProcess sim(simProgram(), {"--instant", "--device", "AT90S8515"});
    QVERIFY2(!sim.terminalPath().isEmpty(), qPrintable(sim.diagnostics()));
    if (given.isEmpty()) {
        given = sim.terminalPath();
    } else {
        // QFile::link does not create folders, so "w" must exist before "w/rel" can be made. For
        // plain "rel" the extra folder does no harm.
        QDir(rig.path(QStringLiteral("work"))).mkpath(QStringLiteral("w"));
        QVERIFY(QFile::link(sim.terminalPath(), rig.path(QStringLiteral("work/")) + given));
    }

    const CliRun run = rig.run({"detect", "--port", given, "--device", "AT90S8515", "--json"});

    QVERIFY2(run.exitCode == 0, run.describe());
    // The name has to appear as it was given: a link must not be replaced by the terminal it leads
    // to, nor by a COM number.
    QVERIFY2(run.err.contains((QString::fromUtf8("ライタを検出しました。 ") + given).toUtf8()), run.describe());
    QVERIFY2(!run.err.contains("COM1"), run.describe());
    const QJsonObject json = run.json();
    QCOMPARE(json.value("port").toString(), given);
    // QJsonArray::contains compares whole elements, so the log line must be exactly this text with
    // nothing around it.
    QVERIFY(json.value("log").toArray().contains(QString::fromUtf8("ライタを検出しました。 ") + given));
}

void TestCliFaults::portCannotBeOpened_data()
{
    QTest::addColumn<QString>("port");  // "missing", "binding to nothing", "in use", "no permission"
    QTest::addColumn<QString>("text");  // on stderr; {port} is the device path
    // Only the path and colon are expected here, leaving the reason after them unchecked. The two
    // rows further down require a full sentence.
    QTest::newRow("no such device") << "missing"
                                    << "{port}: ";
    QTest::newRow("a COM number bound to nothing") << "binding to nothing"
                                                   << "{port}: ";
    QTest::newRow("held by another program") << "in use"
                                             << "{port} は他のプログラムが使用中です。";
    QTest::newRow("no permission")
        << "no permission"
        << "{port} を開く権限がありません。ユーザーを dialout グループに加えてから、ログインし直してください。";
}

// A port that never opened is told apart from a writer that never answered
// (exit status 4), so a script knows to look at the port, not the cable.
void TestCliFaults::portCannotBeOpened()
{
    // Selects the way the port is spoiled, not a port name; the names used are `device` and
    // `given` below.
    QFETCH(QString, port);
    QFETCH(QString, text);
    CliRig rig;
    SimProcess sim(simProgram(), {"--instant", "--device", "AT90S8515"});
    QVERIFY2(!sim.terminalPath().isEmpty(), qPrintable(sim.diagnostics()));
    // `device` is the path the message must show and `given` is what --port receives. They differ
    // only for the COM number, where the user must be told the path behind it.
    QString device = sim.terminalPath();
    QString given = device;
    // Built on each row but opened only for "in use". It lives at function level because its
    // destructor closes the port, which must stay held while the command runs.
    QSerialPort holder(device);
    if (port == QLatin1String("missing")) {
        device = given = rig.path(QStringLiteral("no-writer"));
    } else if (port == QLatin1String("binding to nothing")) {
        device = rig.path(QStringLiteral("unplugged"));
        // Opening a QFile for writing does not create missing folders, so the folder of the
        // settings file comes first.
        QDir().mkpath(QFileInfo(rig.desktopSettingsFile()).path());
        // Local to this branch, so its destructor flushes and closes the file before the command
        // starts and reads the binding.
        QFile settings(rig.desktopSettingsFile());
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[Ports]\nCOM5=" + device.toUtf8() + "\n");
        given = QStringLiteral("COM5");
    } else if (port == QLatin1String("in use")) {
        QVERIFY2(holder.open(QIODevice::ReadWrite), qPrintable(holder.errorString()));
    } else {
        // Permission bits do not stop root, so the open would succeed and the row would prove
        // nothing.
        if (geteuid() == 0)
            QSKIP("root opens any device");
        // Leaves the owner with read access only, so opening the terminal for both reading and
        // writing is denied.
        QVERIFY(QFile::setPermissions(device, QFileDevice::ReadOwner));
    }

    const CliRun run = rig.run({"detect", "--port", given, "--device", "AT90S8515", "--json"});

    QVERIFY2(run.exitCode == 8, run.describe());
    // replace() changes the string in place, hence the copy of `text`.
    QVERIFY2(run.errText().contains(QString(text).replace(QStringLiteral("{port}"), device)), run.describe());
    const QJsonObject json = run.json();
    QCOMPARE(json.value("result").toString(), QStringLiteral("port-unavailable"));
    QVERIFY2(json.value("error").toString().contains(QString::fromUtf8("ライタと通信ができませんでした。")),
             run.out.constData());
}

void TestCliFaults::oneWriterNamedTwice_data()
{
    // Each route to the writer: "link" (a symbolic link to its terminal),
    // "terminal" (the terminal's own path), or a COM number bound to one of them.
    QTest::addColumn<QStringList>("ports");
    // Position decides the number: the first entry is bound to COM3 and the second to COM4.
    QTest::addColumn<QStringList>("bindings");  // COM3=…, COM4=…

    // A bare number is passed to --port as it stands, while the last row spells it "COM3"; both
    // forms must lead to the binding.
    QTest::newRow("two bindings: a link and the terminal") << QStringList{"3", "4"} << QStringList{"link", "terminal"};
    QTest::newRow("a binding to a link, and the terminal") << QStringList{"3", "terminal"} << QStringList{"link"};
    QTest::newRow("a binding to the terminal, and a link") << QStringList{"link", "COM3"} << QStringList{"terminal"};
}

// Two boards on one writer interleave their commands on one chip: refused
// before either opens the port.
void TestCliFaults::oneWriterNamedTwice()
{
    QFETCH(QStringList, ports);
    QFETCH(QStringList, bindings);
    CliRig rig;
    const QString link = rig.path(QStringLiteral("writer"));
    const QString state = rig.path(QStringLiteral("chip.json"));
    // Held by pointer so that the test can end the simulator before its own scope ends and then
    // read the saved chip.
    auto sim = std::make_unique<SimProcess>(simProgram(), QStringList{"--instant", "--device", "AT90S8515", "--link",
                                                                      link, "--state", state});
    const QString terminal = sim->terminalPath();
    QVERIFY2(!terminal.isEmpty(), qPrintable(sim->diagnostics()));
    // Turns the words of the table into real paths and passes other names through: "link" becomes
    // the link's path, while "3" and "COM3" stay unchanged.
    const auto route = [&](const QString &name) {
        return name == QLatin1String("link") ? link : name == QLatin1String("terminal") ? terminal : name;
    };
    QByteArray settings = "[Ports]\n";
    // For the first row this writes COM3= with the link's path, then COM4= with the terminal's
    // path, each on its own line.
    for (int index = 0; index < bindings.size(); ++index)
        settings += "COM" + QByteArray::number(3 + index) + '=' + route(bindings.at(index)).toUtf8() + '\n';
    QDir().mkpath(QFileInfo(rig.desktopSettingsFile()).path());
    QFile file(rig.desktopSettingsFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(settings);
    // `file` stays in scope until the end, so without this the settings could still be in its
    // buffer when the command starts.
    file.close();
    QStringList arguments{"program", rig.copyFixture(kBlink), "--device", "AT90S8515", "--json"};
    for (const QString &port : std::as_const(ports))
        arguments << QStringLiteral("--port") << route(port);

    const CliRun run = rig.run(arguments);

    QVERIFY2(run.exitCode == 2, run.describe());
    const QJsonObject json = run.json();
    QCOMPARE(json.value("result").toString(), QStringLiteral("usage-error"));
    // The second port is the one that repeats a writer already named, so the error must quote it
    // in the form the user typed.
    QVERIFY2(json.value("error").toString().contains(route(ports.at(1))), run.describe());
    // The text says that communication with the writer is under way; its absence shows that the
    // refusal came first.
    QVERIFY2(!run.err.contains(QString::fromUtf8("ライタと通信中").toUtf8()), run.describe());
    sim.reset();  // the writer saves its chip on the way out
    const QByteArray flash = readChipState(state).flash;
    // Erased flash reads FF throughout. A single other byte would mean that one of the two boards
    // had started programming.
    QCOMPARE(flash.count(char(0xFF)), flash.size());
}

// Supplies main() with a QCoreApplication, so no display is needed. The .moc include after it is
// required because a class with Q_OBJECT is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestCliFaults)
#include "tst_clifaults.moc"

void TestCliFaults::eraseOfAChipNobodyVouchesFor_data()
{
    QTest::addColumn<QString>("signature");
    QTest::addColumn<bool>("force");
    QTest::addColumn<int>("exitStatus");

    // The same signature appears with and without --force, so the option alone accounts for the
    // change from status 5 to 0.
    QTest::newRow("1E:94:03") << "1E:94:03" << false << 5;
    QTest::newRow("1E:94:03, --force") << "1E:94:03" << true << 0;
    QTest::newRow("garbled 1E:55:01") << "1E:55:01" << false << 5;
}

// A chip the table cannot place is erased only when --force says so, and
// the refusal says which option does.
void TestCliFaults::eraseOfAChipNobodyVouchesFor()
{
    QFETCH(QString, signature);
    QFETCH(bool, force);
    QFETCH(int, exitStatus);
    CliRig rig;
    const QString state = rig.path(QStringLiteral("chip.json"));
    const QString blink = rig.copyFixture(kBlink);
    rig.copyFixture(kBlinkData);
    {
        // Puts a real program on the chip under its proper signature first; on a blank chip an
        // erase would leave no trace to check.
        SimProcess sim(simProgram(), {"--instant", "--device", "AT90S8515", "--state", state});
        const CliRun program = rig.run({"program", blink, "--port", sim.terminalPath(), "--device", "AT90S8515"});
        QVERIFY2(program.exitCode == 0, program.describe());
    }
    const ChipState before = readChipState(state);

    CliRun run;
    {
        // Same chip contents, but the simulator now reports the row's signature, while the command
        // still selects the AT90S8515.
        SimProcess sim(simProgram(), {"--instant", "--state", state, "--signature", signature});
        QStringList arguments{"erase", "--port", sim.terminalPath(), "--device", "AT90S8515", "--quiet", "--json"};
        if (force)
            arguments << "--force";
        run = rig.run(arguments);
    }

    QVERIFY2(run.exitCode == exitStatus, run.describe());
    const ChipState after = readChipState(state);
    // One comparison covers both outcomes: without --force the flash must be unchanged, and with
    // it the flash must differ, as blink was there.
    QCOMPARE(after.flash == before.flash, !force);
    const QJsonObject json = run.json();
    if (force) {
        QVERIFY(json.value("error").isNull());
        // Being different is not enough for a forced erase: each byte of flash must read FF.
        QCOMPARE(after.flash, QByteArray(after.flash.size(), char(0xFF)));
        return;
    }
    QCOMPARE(json.value("result").toString(), QStringLiteral("device-check-failed"));
    // The JSON message ends with the statement that the erase was stopped. The hint about --force
    // belongs to `error`, checked separately below.
    QCOMPARE(json.value("message").toString(),
             unlisted(signature) + QString::fromUtf8("\r\nチップイレースを中止しました。"));
    const QString hint =
        QString::fromUtf8("シグネチャ %1 のチップは、--force を付けたときだけイレースします。").arg(signature);
    QCOMPARE(json.value("error").toString(), hint);
    // Under --quiet: the refusal, then the way through it.
    QCOMPARE(run.errText().trimmed().split(QLatin1Char('\n')),
             (QStringList{unlisted(signature), QString::fromUtf8("チップイレースを中止しました。"), hint}));
}

// Covers faults in different phases, so the last line has to follow the phase that failed: flash,
// EEPROM or the comparison.
void TestCliFaults::failureNamedLast_data()
{
    QTest::addColumn<QStringList>("writer");  // zentrik-sim's options besides --instant and the chip
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("last");  // the last line on stderr and of JSON's message

    QTest::newRow("program, 'c' answered wrongly")
        << QStringList{"--wrong", "c=3F"} << "program" << QString::fromUtf8("Flashメモリ ライト失敗");
    QTest::newRow("program, 'D' answered wrongly")
        << QStringList{"--wrong", "D=3F"} << "program" << QString::fromUtf8("EEROMメモリ ライト失敗");
    QTest::newRow("verify, 'R' silent") << QStringList{"--silent", "R"} << "verify"
                                        << QString::fromUtf8("Flash メモリは最後まで比較できませんでした。");
    QTest::newRow("program, the writer dies mid-flash")
        << QStringList{"--silent-after", "40"} << "program" << QString::fromUtf8("Flashメモリ ライト失敗");
}

// Under --quiet the final line is all a script sees: for a failure it names
// the failure, never an OK verdict; a dead writer costs one time-out.
void TestCliFaults::failureNamedLast()
{
    QFETCH(QStringList, writer);
    QFETCH(QString, command);
    QFETCH(QString, last);
    CliRig rig;
    const QString state = rig.path(QStringLiteral("chip.json"));
    const QString blink = rig.copyFixture(kBlink);
    rig.copyFixture(kBlinkData);
    // A verify needs a chip that already matches, so that the silent 'R' is the only thing that
    // can go wrong. The programming rows start without this step.
    if (command == QLatin1String("verify")) {
        SimProcess sim(simProgram(), {"--instant", "--device", "AT90S8515", "--state", state});
        const CliRun program = rig.run({"program", blink, "--port", sim.terminalPath(), "--device", "AT90S8515"});
        QVERIFY2(program.exitCode == 0, program.describe());
    }
    CliRun run;
    {
        SimProcess sim(simProgram(), QStringList{"--instant", "--device", "AT90S8515", "--state", state} + writer);
        run = rig.run({command, blink, "--port", sim.terminalPath(), "--device", "AT90S8515", "--quiet", "--json"});
    }

    QVERIFY2(run.exitCode == 6, run.describe());
    QCOMPARE(lastLine(run.errText()), last);
    const QJsonObject json = run.json();
    QCOMPARE(lastLine(json.value("message").toString()), last);
    // NG is the verdict of a finished comparison that found differences. These runs broke off
    // earlier, so showing it would blame the chip for a fault of the writer.
    QVERIFY2(!run.out.contains("FLASH : NG") && !run.err.contains("FLASH : NG"), run.describe());
    // One failure text: after a time-out every phase fails without waiting its own.
    QSet<QString> timeOuts;
    // A set keeps each text once, so repeats of one failure count as one, while a second command
    // timing out adds another entry. None at all is accepted too.
    for (const QJsonValue &line : json.value("log").toArray()) {
        if (line.toString().startsWith(QString::fromUtf8("ｺﾐﾆｭｹｰｼｮﾝ失敗")))
            timeOuts << line.toString();
    }
    QVERIFY2(timeOuts.size() <= 1, qPrintable(QStringList(timeOuts.values()).join(QLatin1Char('\n'))));
}

// Two faults in three output styles make six rows; the ending must be the same however the output
// is requested.
void TestCliFaults::chipLoopEndsOnItsReason_data()
{
    QTest::addColumn<QStringList>("writer");  // zentrik-sim's options; empty: nothing on the port
    QTest::addColumn<QString>("style");       // --json, --quiet or neither
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QString>("cause");   // the first line of the reason; {port} is the port's path
    QTest::addColumn<QString>("reason");  // the last line on stderr and of JSON's error

    const QString noPort = QString::fromUtf8("ポートを開けないため、連続処理を終了します。");
    const QString noWriter = QString::fromUtf8("ライタが応答しないため、連続処理を終了します。");
    const QStringList silent{"--instant", "--device", "AT90S8515", "--silent", "s"};
    for (const char *style : {"", "--json", "--quiet"}) {
        // Keeps row names distinct: the empty style leaves "no port", and --json gives "no port,
        // --json".
        const QByteArray suffix = *style ? QByteArray(", ") + style : QByteArray();
        QTest::newRow("no port" + suffix) << QStringList() << QString::fromLatin1(style) << 8 << "{port}: " << noPort;
        QTest::newRow("a port with no writer" + suffix)
            << silent << QString::fromLatin1(style) << 4 << kSignatureSilent << noWriter;
    }
}

// A chip loop whose writer cannot be used ends on why, not on its tally: the
// last line an operator reads and the error a script reads name the reason.
void TestCliFaults::chipLoopEndsOnItsReason()
{
    QFETCH(QStringList, writer);
    QFETCH(QString, style);
    QFETCH(int, exitStatus);
    QFETCH(QString, cause);
    QFETCH(QString, reason);

    CliRig rig;
    std::unique_ptr<SimProcess> sim;
    const QString port = startWriter(rig, writer, sim);
    QVERIFY2(!port.isEmpty(), sim ? qPrintable(sim->diagnostics()) : "");
    // Filled in here because the path is known only once the rig exists. The cause for a silent
    // writer has no placeholder and stays as it is.
    cause.replace(QStringLiteral("{port}"), port);
    QStringList arguments{"program", rig.copyFixture(kBlink), "--repeat", "--port", port, "--device", "AT90S8515"};
    if (!style.isEmpty())
        arguments << style;

    const CliRun run = rig.run(arguments);
    QVERIFY2(run.exitCode == exitStatus, run.describe());
    QCOMPARE(lastLine(run.errText()), reason);
    // The cause is on the terminal even under --quiet, and the tally comes before the reason.
    QVERIFY2(run.errText().contains(cause), run.describe());
    // The reason must follow the tally directly. The tally reads 0 good and 0 bad: a chip that was
    // never reached is not counted as a bad one.
    QVERIFY2(run.errText().contains(QString::fromUtf8("連続処理を終了しました。 良品 0 / 不良 0\n") + reason),
             run.describe());
    // Only this style is expected to give JSON, so the other two are judged by stderr and status
    // alone.
    if (style == QLatin1String("--json")) {
        const QJsonObject json = run.json();
        QCOMPARE(json.value("exitStatus").toInt(), exitStatus);
        const QString error = json.value("error").toString();
        // The error is read from both ends: it opens with the cause and its last line is the
        // reason for stopping.
        QVERIFY2(error.startsWith(cause), qPrintable(error));
        QCOMPARE(lastLine(error), reason);
        // Agrees with the tally of 0 and 0: a pass that failed on the port or the writer leaves no
        // chip entry.
        QVERIFY(json.value("chips").toArray().isEmpty());
    }
}
