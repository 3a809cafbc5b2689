// SPDX-License-Identifier: MIT
// Production jobs end to end: zentrik-cli with a job file against
// zentrik-sim, judged by what each chip holds, the ledger, the counter file
// and the events, with an outside CRC-32 (Python's zlib) for the checksum.
#include "tests/cli/clirig.h"
#include "tests/cli/ledgerrecords.h"
#include "tests/cli/linetap.h"
#include "tests/cli/runningcli.h"
#include "tests/cli/testimages.h"
#include "tests/support/simprocess.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>
#include <QTest>

#include <csignal>
#include <memory>
#include <vector>

using namespace zentrik;
using namespace zentrik::test;

namespace {

// These two must agree with "address" and "bytes" in writeSerialJob, or serialIn reads the wrong
// place in the EEPROM.
constexpr int kSerialAddress = 112;
constexpr int kSerialBytes = 3;

// For the Japanese texts the command prints, which stand in this source as UTF-8.
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Starts a simulated writer; hold the pointer for as long as its port is in use. Tests that must
// catch a run in the middle pass instant = false, because with --instant the work could be over
// before they look.
std::unique_ptr<SimProcess> writer(const QStringList &arguments, bool instant = true)
{
    return std::make_unique<SimProcess>(simProgram(), (instant ? QStringList{"--instant"} : QStringList()) + arguments);
}

// The AT90S8515 blink pair and a job for it that numbers each chip: three
// bytes big-endian at 112, from 1000 on, counted in blink.counter.
QString writeSerialJob(const CliRig &rig, const QByteArray &more = QByteArray())
{
    rig.copyFixture(kBlink, QStringLiteral("blink.hex"));
    // The job does not name this file. It is found by lying beside blink.hex under the same base
    // name, and its bytes go into the EEPROM together with the number.
    rig.copyFixture(kBlinkData, QStringLiteral("blink.eep"));
    // "more" goes in just before the closing brace, so it must be empty or begin with a comma, as
    // in R"(, "checksum": "AE3DC273")". Counter and ledger have relative names and end up beside
    // the job file, in the rig's work folder.
    return rig.writeFile(QStringLiteral("blink.zjob"), R"({ "device": "AT90S8515", "code": "blink.hex",
        "serial": { "address": 112, "bytes": 3, "order": "big", "format": "binary",
                    "start": 1000, "counter": "blink.counter" },
        "ledger": "blink-ledger.jsonl" )" + more + "}");
}

QList<QJsonObject> ledgerOf(const CliRig &rig)
{
    return ledgerRecords(rig.path(QStringLiteral("work/blink-ledger.jsonl")));
}

// Reads the number back as big-endian, matching "order": "big" in the job: 1000 is stored as 00 03
// E8 at 112 to 114.
int serialIn(const QByteArray &eeprom)
{
    return bigEndianNumberAt(eeprom, kSerialAddress, kSerialBytes);
}

// A file that cannot be opened gives an empty array, so a missing counter shows up as a failed
// comparison.
QByteArray fileContents(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

}

class TestCliProduction : public QObject
{
    Q_OBJECT

private slots:
    void serialNumbersChipAfterChipOnTwoWriters();
    void killedInTheMiddleOfAChip();
    void twoProcessesShareOneCounter();
    void changedFileIsRefusedByItsChecksum();
    void checksumOfHexElfAndReadAgree();
    void eventsArriveAsTheyHappen();
    void jobRefusals_data();
    void jobRefusals();
    void jobFusesAreWrittenAndReadBack();
    void jobDataFileUnderAnyName();
    void jobFastSkipsBlankWords_data();
    void jobFastSkipsBlankWords();
};

// Each chip taken out is kept, so its EEPROM can be read: it holds its own
// number, no two chips share one, and the ledger tells the same.
void TestCliProduction::serialNumbersChipAfterChipOnTwoWriters()
{
    CliRig rig;
    const QString job = writeSerialJob(rig);
    // Each writer has a control socket of its own, through which the test takes chips out and puts
    // new ones in.
    const QStringList controls{rig.path("first.control"), rig.path("second.control")};
    std::vector<std::unique_ptr<SimProcess>> writers;
    QStringList ports;
    for (const QString &control : controls) {
        writers.push_back(writer({"--device", "AT90S8515", "--control", control}));
        QVERIFY2(!writers.back()->terminalPath().isEmpty(), qPrintable(writers.back()->diagnostics()));
        // Collects "--port" and path pairs for the command line; the ledger check further down
        // looks the recorded ports up in the same list.
        ports << "--port" << writers.back()->terminalPath();
    }
    // The count holds for each writer, so two writers with 3 chips each make 6 chips: the numbers
    // 1000 to 1005, and 1006 left in the counter.
    RunningCli cli(rig, QStringList{"program", "--job", job, "--repeat", "--count", "3", "--json"} + ports);
    QStringList kept;
    for (int chip = 1; chip <= 3; ++chip) {
        for (int index = 0; index < 2; ++index) {
            const QString port = writers.at(index)->terminalPath() + QStringLiteral(": ");
            // The chip may leave the socket only after the command has reported it done on this
            // port. The port is part of the text because both writers report into one output.
            QVERIFY(cli.waitFor(port + text("%1 個目 : ").arg(chip)));
            kept << rig.path(QStringLiteral("chip-%1-%2.json").arg(index).arg(chip));
            // "out" takes the chip away and saves its state under the given path, which is how
            // each finished chip can still be read at the end.
            changeSocket(controls.at(index), "out " + kept.last().toUtf8());
            // After the third chip the batch is over and no new one is asked for, so waiting for
            // the prompt would fail.
            if (chip < 3) {
                // The prompt reads the same for each chip, so the chip's number is passed along to
                // tell this one from those before. The new chip goes in after the prompt, not
                // earlier.
                QVERIFY(cli.waitFor(port + text("チップをソケットにセットしてください。"), chip));
                changeSocket(controls.at(index), "in");
            }
        }
    }
    const CliRun run = cli.finish();
    QVERIFY2(run.exitCode == 0, run.describe());

    QSet<int> inChips;
    for (const QString &path : std::as_const(kept)) {
        // The simulator is another process and writes the file in its own time, so the test waits
        // for it before reading.
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(path); }, 10000));
        const ChipState chip = readChipState(path);
        QCOMPARE(chip.flash, flashImageOf(rig.path("work/blink.hex"), kWords8515));
        // The data file's bytes are there around the number.
        QCOMPARE(chip.eeprom.left(22), eepromImageOf(rig.path("work/blink.eep"), 22));
        inChips << serialIn(chip.eeprom);
    }
    // Which writer gets which number depends on timing, so sets are compared. A number given twice
    // would leave fewer than six entries.
    QCOMPARE(inChips, (QSet<int>{1000, 1001, 1002, 1003, 1004, 1005}));
    QCOMPARE(fileContents(rig.path("work/blink.counter")), QByteArray("1006\n"));

    const QList<QJsonObject> ledger = ledgerOf(rig);
    QCOMPARE(ledger.size(), 6);
    QSet<int> recorded;
    for (const QJsonObject &record : ledger) {
        QCOMPARE(record.value("result").toString(), QStringLiteral("success"));
        QCOMPARE(record.value("signature").toString(), QStringLiteral("1E:93:01"));
        QCOMPARE(record.value("device").toString(), QStringLiteral("AT90S8515"));
        // The same for each record although the numbers differ: the checksum covers the files'
        // contents, not the serial number.
        QCOMPARE(record.value("checksum").toString(), QStringLiteral("AE3DC273"));
        QVERIFY(record.value("time").toString().endsWith(QLatin1Char('Z')));
        QVERIFY(QDateTime::fromString(record.value("time").toString(), Qt::ISODateWithMs).isValid());
        // Times are compared as text, which works because ISO 8601 times in one format and zone
        // sort in order of time.
        QVERIFY(record.value("start").toString() <= record.value("time").toString());
        QVERIFY(ports.contains(record.value("port").toString()));
        recorded << record.value("serial").toInt();
    }
    // The numbers in the ledger must be those read out of the chips, so neither a record without a
    // chip nor a chip without a record gets by.
    QCOMPARE(recorded, inChips);
    // Each board's JSON object says the batch is whole.
    for (const QJsonValue &board : QJsonDocument::fromJson(run.out).array())
        QCOMPARE(board.toObject().value("completed").toBool(), true);
}

// A run killed while it programs, then a new one: the killed chip's number
// is never given again, and the new chip's line is whole.
void TestCliProduction::killedInTheMiddleOfAChip()
{
    CliRig rig;
    const QString job = writeSerialJob(rig);
    const QString state = rig.path("chip.json");
    // Not instant, so that there is time to kill the command while it programs. The state file
    // lets the test read the chip after the second run.
    const auto sim = writer({"--device", "AT90S8515", "--state", state}, false);
    {
        RunningCli cli(rig, {"program", "--job", job, "--port", sim->terminalPath()});
        // At this message the chip is being written, so its number has already been taken.
        QVERIFY(cli.waitFor(QStringLiteral("Flash Program Memory Programming !")));
        // SIGKILL cannot be caught, so the command gets no chance to tidy up; what the files hold
        // now is what it had already written.
        cli.signal(SIGKILL);
        cli.finish();
    }
    // The counter is moved on before the chip is written. Here 1000 was taken, so 1001 is stored
    // although the chip was never finished: a number may be lost, but not given twice.
    QCOMPARE(fileContents(rig.path("work/blink.counter")), QByteArray("1001\n"));
    // A record is written for a finished chip, so the killed run leaves no line, not even part of
    // one.
    QVERIFY(ledgerOf(rig).isEmpty());

    // The same writer and chip again. This run needs both the port and the counter to be free
    // after the kill.
    const CliRun run = rig.run({"program", "--job", job, "--port", sim->terminalPath(), "--quiet"});
    QVERIFY2(run.exitCode == 0, run.describe());
    const QList<QJsonObject> ledger = ledgerOf(rig);
    QCOMPARE(ledger.size(), 1);
    // The number 1000 is gone with the killed run; the new one goes on at 1001.
    QCOMPARE(ledger.at(0).value("serial").toInt(), 1001);
    QCOMPARE(fileContents(rig.path("work/blink.counter")), QByteArray("1002\n"));
    QVERIFY(QTest::qWaitFor([&] { return serialIn(readChipState(state).eeprom) == 1001; }, 10000));
}

// Two command lines, each on its own writer, one counter and one ledger.
void TestCliProduction::twoProcessesShareOneCounter()
{
    CliRig rig;
    const QString job = writeSerialJob(rig);
    const auto first = writer({"--device", "AT90S8515"});
    const auto second = writer({"--device", "AT90S8515"});
    // Four rounds of two processes make 8 chips: the numbers 1000 to 1007 and a counter at 1008.
    constexpr int kRuns = 4;
    for (int round = 0; round < kRuns; ++round) {
        QProcess one;
        QProcess two;
        // Both are started before either is waited for, so they can reach the counter and the
        // ledger at the same time. Waiting for the first one here would take the contest out of
        // the test.
        rig.start(one, {"program", "--job", job, "--port", first->terminalPath(), "--quiet"});
        rig.start(two, {"program", "--job", job, "--port", second->terminalPath(), "--quiet"});
        for (QProcess *process : {&one, &two}) {
            const CliRun run = CliRig::finish(*process);
            QVERIFY2(run.exitCode == 0, run.describe());
        }
    }
    const QList<QJsonObject> ledger = ledgerOf(rig);
    // One record per run: a line overwritten by the other process would be missing here.
    QCOMPARE(ledger.size(), 2 * kRuns);
    QSet<int> numbers;
    for (const QJsonObject &record : ledger)
        numbers << record.value("serial").toInt();
    // A number given to both processes would make the set smaller than the ledger.
    QCOMPARE(numbers.size(), 2 * kRuns);
    // Together with the distinct numbers this shows that none was skipped: 8 runs moved the
    // counter by exactly 8.
    QCOMPARE(fileContents(rig.path("work/blink.counter")), QByteArray::number(1000 + 2 * kRuns) + '\n');
}

// A file changed after the job was made: refused, with both checksums, and
// not a byte on the line.
void TestCliProduction::changedFileIsRefusedByItsChecksum()
{
    CliRig rig;
    const QString job = writeSerialJob(rig, R"(, "checksum": "AE3DC273")");
    const auto sim = writer({"--device", "AT90S8515"});
    // The tap sits between the command and the simulator and records what passes. The command must
    // be given the tap's terminal, not the simulator's, or nothing is seen.
    LineTap tap(sim->terminalPath());
    QVERIFY2(rig.run({"program", "--job", job, "--port", tap.hostTerminal(), "--quiet"}).exitCode == 0,
             "the job's own files pass");
    // What the good run sent is the baseline; the refused run must not add a byte to it.
    const qsizetype sent = tap.fromHost().size();

    // One data byte changed.
    QByteArray data = eepromImageOf(rig.path("work/blink.eep"), 22);
    // XOR with 1 flips the lowest bit, so the byte is sure to differ whatever it held.
    data[5] = char(data.at(5) ^ 0x01);
    rig.writeFile(QStringLiteral("blink.eep"), intelHexText(data));

    const CliRun run = rig.run({"program", "--job", job, "--port", tap.hostTerminal(), "--json"});
    QVERIFY2(run.exitCode == 3, run.describe());
    const QString error = run.json().value("error").toString();
    QVERIFY2(error.contains(QStringLiteral("AE3DC273")), qPrintable(error));
    // The message has to name the checksum found as well as the one expected, so the user can
    // compare the two.
    QVERIFY2(error.contains(run.json().value("checksum").toString()), qPrintable(error));
    QVERIFY(run.json().value("checksum").toString() != QStringLiteral("AE3DC273"));
    QCOMPARE(tap.fromHost().size(), sent);
    // The good run took 1000 and left 1001. The refused run must not use up a number.
    QCOMPARE(fileContents(rig.path("work/blink.counter")), QByteArray("1001\n"));
}

// The same contents from the HEX pair, the ELF file and a read of the chip
// give one checksum, the one zlib gives the flat binaries padded with 0xFF.
void TestCliProduction::checksumOfHexElfAndReadAgree()
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        QSKIP("python3 is not installed: no outside CRC-32 to compare with");
    CliRig rig;
    const QString code = rig.copyFixture(kBlink);
    // Lies beside the HEX file, from where info picks it up as the data, so both checksums cover
    // flash and EEPROM.
    rig.copyFixture(kBlinkData);
    const QString elf = rig.copyFixture(QStringLiteral("blink-at90s8515.elf"));
    QProcess zlib;
    // The CRC runs over the flash padded to 8192 bytes, followed by the EEPROM padded to 512.
    // Blank bytes count as 0xFF, and changing the order or the padding would give another value.
    zlib.start(python, {"-c",
                        "import sys, zlib\n"
                        "f = open(sys.argv[1], 'rb').read(); e = open(sys.argv[2], 'rb').read()\n"
                        "f += b'\\xff' * (8192 - len(f)); e += b'\\xff' * (512 - len(e))\n"
                        "print('%08X' % zlib.crc32(f + e))\n",
                        QStringLiteral(ZENTRIK_SOURCE_DIR "/tests/fixtures/blink-at90s8515.bin"),
                        QStringLiteral(ZENTRIK_SOURCE_DIR "/tests/fixtures/blink-at90s8515.eep.bin")});
    QVERIFY(zlib.waitForFinished());
    const QString expected = QString::fromLatin1(zlib.readAllStandardOutput().trimmed());
    // "%08X" prints eight digits. If the script fails the output is empty, and the test stops here
    // and not at a confusing comparison below.
    QCOMPARE(expected.size(), 8);

    const QStringList device{"--device", "AT90S8515"};
    const CliRun hex = rig.run(QStringList{"info", code, "--json"} + device);
    QVERIFY2(hex.exitCode == 0, hex.describe());
    QCOMPARE(hex.json().value("checksum").toString(), expected);
    // Run without --json, to check that the plain text shows the checksum as well.
    const CliRun fromElf = rig.run(QStringList{"info", elf} + device);
    QVERIFY2(fromElf.out.contains(text("チェックサム %1").arg(expected).toUtf8()), fromElf.describe());

    const auto sim = writer({"--device", "AT90S8515"});
    const QStringList port = QStringList{"--port", sim->terminalPath()} + device;
    const CliRun program = rig.run(QStringList{"program", elf, "--json"} + port);
    QVERIFY2(program.exitCode == 0, program.describe());
    QCOMPARE(program.json().value("checksum").toString(), expected);
    QCOMPARE(program.json().value("schema").toInt(), 1);
    QVERIFY(!program.json().value("version").toString().isEmpty());
    // Reads back the chip just programmed. Its unused bytes read as 0xFF, which matches the
    // padding, so the whole read gives the same CRC.
    const CliRun read = rig.run(QStringList{"read", rig.path("back.hex")} + port);
    QVERIFY2(read.exitCode == 0, read.describe());
    QVERIFY2(read.out.contains(text("チェックサム %1").arg(expected).toUtf8()), read.describe());
}

// Read from the pipe while the command runs: every line is JSON, the steps
// come in their order while the chip is still in work, the result last.
void TestCliProduction::eventsArriveAsTheyHappen()
{
    CliRig rig;
    const QString job = writeSerialJob(rig);
    // Not instant, so that the events spread over the run and some can be seen before it ends.
    const auto sim = writer({"--device", "AT90S8515"}, false);
    RunningCli cli(rig, {"program", "--job", job, "--port", sim->terminalPath(), "--events"});
    QList<QJsonObject> events;
    bool phaseWhileRunning = false;
    QVERIFY(QTest::qWaitFor(
        [&] {
            // Asked before the lines are taken: the pass that finds the command ended then still
            // collects what it had left in the pipe.
            const bool running = cli.running();
            for (const QByteArray &line : cli.takeOutputLines()) {
                QJsonParseError error{};
                const QJsonDocument document = QJsonDocument::fromJson(line, &error);
                // QVERIFY leaves with a plain return, which a lambda returning bool cannot do, so
                // a broken line ends the whole program.
                if (error.error != QJsonParseError::NoError)
                    qFatal("not a JSON line: %s", line.constData());
                events << document.object();
                // The flash verify is seen while the command still runs.
                if (running && events.last().value("phase").toString() == QLatin1String("verify-flash"))
                    phaseWhileRunning = true;
            }
            return !running;
        },
        60000));
    const CliRun run = cli.finish();
    QVERIFY2(run.exitCode == 0, run.describe());
    // Output that the loop did not take comes with finish(). It is added after the events already
    // held, so the list stays in the order of output.
    for (const QByteArray &line : run.out.split('\n')) {
        if (!line.isEmpty())
            events << QJsonDocument::fromJson(line).object();
    }
    // Fails if the command holds its output back and prints everything at the end, even though the
    // list of events would then be the same.
    QVERIFY(phaseWhileRunning);
    QStringList phases;
    QStringList kinds;
    for (const QJsonObject &event : std::as_const(events)) {
        kinds << event.value("event").toString();
        if (kinds.last() == QLatin1String("phase"))
            phases << event.value("phase").toString();
        if (kinds.last() == QLatin1String("progress"))
            QVERIFY(event.value("done").toInt() <= event.value("total").toInt());
    }
    // An exact comparison: each phase once, in this order. The verify starts after both memories
    // are written.
    QCOMPARE(phases, (QStringList{"erase", "program-flash", "program-eeprom", "verify-flash", "verify-eeprom"}));
    QVERIFY(kinds.contains(QStringLiteral("progress")));
    QVERIFY(kinds.contains(QStringLiteral("message")));
    QCOMPARE(kinds.count(QStringLiteral("chip")), 1);
    QCOMPARE(kinds.last(), QStringLiteral("result"));
    // With one chip the last two events are fixed: the chip's record and then the result of the
    // run.
    QCOMPARE(kinds.at(kinds.size() - 2), QStringLiteral("chip"));
    // kinds has one entry per event, so the same index finds the chip event in both lists. Its
    // record carries the serial number as the ledger does.
    QCOMPARE(events.at(kinds.size() - 2).value("record").toObject().value("serial").toInt(), 1000);
    const QJsonObject result = events.last().value("result").toObject();
    QCOMPARE(result.value("result").toString(), QStringLiteral("success"));
    QCOMPARE(result.value("schema").toInt(), 1);
}

// Status 2 goes with a job that makes no sense or contradicts the command line, 3 with a file that
// is missing, unreadable or cannot be written. "named" is the text the error must contain.
void TestCliProduction::jobRefusals_data()
{
    QTest::addColumn<QByteArray>("job");  // blink.zjob; blink.hex and blink.eep are beside it
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("named");
    // Left without its closing brace, so that each row can add entries and close the object
    // itself.
    const QByteArray good = R"({"device": "AT90S8515", "code": "blink.hex")";
    QTest::newRow("unknown key") << good + R"(, "speed": 9})" << QStringList() << 2 << "\"speed\"";
    QTest::newRow("a number as text") << good + R"(, "serial": {"address": "1", "bytes": 2, "counter": "c"}})"
                                      << QStringList() << 2 << "\"serial.address\"";
    QTest::newRow("code not there") << QByteArray(R"({"device": "AT90S8515", "code": "gone.hex"})") << QStringList()
                                    << 3 << "gone.hex";
    QTest::newRow("not JSON") << QByteArray("{") << QStringList() << 3 << "blink.zjob";
    QTest::newRow("unknown device") << QByteArray(R"({"device": "AT90S9999", "code": "blink.hex"})") << QStringList()
                                    << 2 << "AT90S9999";
    QTest::newRow("another device beside it") << good + "}" << QStringList{"--device", "AT90S2313"} << 2 << "AT90S2313";
    QTest::newRow("a file beside it") << good + "}" << QStringList{"blink.hex"} << 2 << "blink.hex";
    QTest::newRow("another data file beside it")
        << good + R"(, "data": "blink.eep"})" << QStringList{"--data", "other.eep"} << 2 << "other.eep";
    // "fast": false is a decision of the job, not the same as leaving the entry out, so --fast
    // beside it is a contradiction.
    QTest::newRow("--fast against the job") << good + R"(, "fast": false})" << QStringList{"--fast"} << 2 << "fast";
    QTest::newRow("another ledger beside it")
        << good + R"(, "ledger": "a.jsonl"})" << QStringList{"--ledger", "b.jsonl"} << 2 << "b.jsonl";
    // Four bytes from 20 cover 20 to 23, and the data file fills 0 to 21, so they clash at 20 and
    // 21.
    QTest::newRow("serial over the data")
        << good + R"(, "serial": {"address": 20, "bytes": 4, "counter": "c"}})" << QStringList() << 2 << "20";
    // The EEPROM has 512 bytes, 0 to 511. Four bytes from 510 would reach 513.
    QTest::newRow("serial beyond the EEPROM")
        << good + R"(, "serial": {"address": 510, "bytes": 4, "counter": "c"}})" << QStringList() << 2 << "510";
    // The AT90S8515 has no CKSEL list, just the lock, so the entry is refused instead of being
    // skipped.
    QTest::newRow("fuses the device lacks") << good + R"(, "fuses": {"CKSEL": 1}})" << QStringList() << 2 << "CKSEL";
    QTest::newRow("ledger in no folder") << good + R"(, "ledger": "none/l.jsonl"})" << QStringList() << 3 << "l.jsonl";
}

// Refused before a byte goes to a writer (none is there to answer), naming
// what is wrong.
void TestCliProduction::jobRefusals()
{
    QFETCH(QByteArray, job);
    QFETCH(QStringList, options);
    QFETCH(int, status);
    QFETCH(QString, named);
    CliRig rig;
    rig.copyFixture(kBlink, QStringLiteral("blink.hex"));
    rig.copyFixture(kBlinkData, QStringLiteral("blink.eep"));
    const QString path = rig.writeFile(QStringLiteral("blink.zjob"), job);
    QStringList arguments{"program"};
    // A code file is turned into its full path in the work folder; the other options go in as they
    // are.
    for (const QString &option : std::as_const(options))
        arguments << (option.endsWith(QLatin1String(".hex")) ? rig.path(QStringLiteral("work/") + option) : option);
    // No device exists at this port path. A job that slipped through would fail on the port, with
    // an error that does not contain the expected text.
    const CliRun run = rig.run(arguments + QStringList{"--job", path, "--port", rig.path("no-writer"), "--json"});
    QVERIFY2(run.exitCode == status, run.describe());
    QVERIFY2(run.json().value("error").toString().contains(named), run.describe());
    // "c" is the counter some rows name. A refused job must not create it, as that would mean a
    // number had been touched.
    QVERIFY(!QFile::exists(rig.path("work/c")));
}

// Lock and fuse bits of the job go in after the verify, the lock last, and
// are read back into the ledger.
void TestCliProduction::jobFusesAreWrittenAndReadBack()
{
    CliRig rig;
    rig.copyFixture(kBlink, QStringLiteral("blink.hex"));
    // The values are indexes into the choice lists, counted from 0. All four lists of the
    // AT90S4433 are given, as one left out would be refused.
    const QString job = rig.writeFile(QStringLiteral("j.zjob"), R"({"device": "AT90S4433", "code": "blink.hex",
        "fuses": {"CKSEL": 2, "BODEN": 0, "BODLEVEL": 1, "LockBit": 1}, "ledger": "blink-ledger.jsonl"})");
    const QString state = rig.path("chip.json");
    const auto sim = writer({"--device", "AT90S4433", "--state", state});
    const CliRun run = rig.run({"program", "--job", job, "--port", sim->terminalPath(), "--json"});
    QVERIFY2(run.exitCode == 0, run.describe());
    const QList<QJsonObject> ledger = ledgerOf(rig);
    QCOMPARE(ledger.size(), 1);
    const QJsonObject fuses = ledger.at(0).value("fuses").toObject();
    // QJsonObject returns its keys sorted, so this is alphabetical order and says nothing about
    // the order of writing.
    QCOMPARE(fuses.keys(), (QStringList{"BODEN", "BODLEVEL", "CKSEL", "LockBit"}));
    for (const QString &name : fuses.keys()) {
        const QJsonObject fuse = fuses.value(name).toObject();
        // Checked first because two missing values would both read as empty text and compare
        // equal.
        QVERIFY2(!fuse.value("written").toString().isEmpty(), qPrintable(name));
        QCOMPARE(fuse.value("read").toString(), fuse.value("written").toString());
    }
    sim->waitForExit(0);
    // Write-protected (lock choice 1), still readable: the flash is the file's.
    QVERIFY(QTest::qWaitFor([&] { return readChipState(state).lockBits == 0xFD; }, 10000));
}

// The job's "data" names the EEPROM file, whatever its name.
void TestCliProduction::jobDataFileUnderAnyName()
{
    CliRig rig;
    rig.copyFixture(kBlink, QStringLiteral("blink.hex"));
    // The name shares no base name with blink.hex, so the file cannot be found by lying beside it;
    // only the "data" entry leads there.
    rig.copyFixture(kBlinkData, QStringLiteral("eeprom-contents.bin.hex"));
    const QString job = rig.writeFile(QStringLiteral("j.zjob"), R"({"device": "AT90S8515", "code": "blink.hex",
        "data": "eeprom-contents.bin.hex"})");
    const QString state = rig.path("chip.json");
    const auto sim = writer({"--device", "AT90S8515", "--state", state});
    const CliRun run = rig.run({"program", "--job", job, "--port", sim->terminalPath(), "--json"});
    QVERIFY2(run.exitCode == 0, run.describe());
    QCOMPARE(run.json().value("dataFile").toString(), rig.path("work/eeprom-contents.bin.hex"));
    // The same checksum as for the pair under its usual names, so the data did count.
    QCOMPARE(run.json().value("checksum").toString(), QStringLiteral("AE3DC273"));
    // The chip itself is the proof. Its state file is written by the simulator, so the test polls
    // until the bytes are there.
    QVERIFY(QTest::qWaitFor(
        [&] {
            return readChipState(state).eeprom.left(22) == eepromImageOf(rig.path("work/eeprom-contents.bin.hex"), 22);
        },
        10000));
}

void TestCliProduction::jobFastSkipsBlankWords_data()
{
    QTest::addColumn<QByteArray>("fast");  // the job's "fast" entry, if any
    QTest::addColumn<int>("words");        // flash words written: 'C' commands on the wire
    // 256 + 256 bytes are 512 bytes, which makes 256 words of two bytes.
    QTest::newRow("fast") << QByteArray(R"(, "fast": true)") << 256;
    // The second block ends at 0x1F00 + 0x100 = 0x2000, so the range is 8192 bytes or 4096 words,
    // blank ones included. Leaving the entry out must give the same.
    QTest::newRow("not fast") << QByteArray(R"(, "fast": false)") << 4096;
    QTest::newRow("no entry") << QByteArray() << 4096;
}

// A job's "fast" programs as --fast does: 256 bytes at 0x0000 and 256 at
// 0x1F00, blank between, take 256 words, not the whole range.
void TestCliProduction::jobFastSkipsBlankWords()
{
    QFETCH(QByteArray, fast);
    QFETCH(int, words);
    CliRig rig;
    // A fixed seed, so each run gets the same contents and a failure can be repeated.
    QRandomGenerator random(26);
    rig.writeFile(QStringLiteral("gapped.hex"), gappedHexText(random));
    // The row's entry goes in before the closing brace and brings its own comma; the empty one
    // leaves a valid object.
    const QString job =
        rig.writeFile(QStringLiteral("j.zjob"), R"({"device": "AT90S8515", "code": "gapped.hex")" + fast + "}");
    const auto sim = writer({"--device", "AT90S8515"});
    LineTap tap(sim->terminalPath());
    const CliRun run = rig.run({"program", "--job", job, "--port", tap.hostTerminal()});
    QVERIFY2(run.exitCode == 0, run.describe());
    // Counts among the commands taken from the host's bytes, not in the raw stream, where a data
    // byte could happen to equal 'C'.
    QCOMPARE(LineTap::count(LineTap::commands(tap.fromHost()), 'C'), words);
}

// No GUI is needed, just an event loop for the processes and waits. The moc file follows because
// the test class is defined in this source file.
QTEST_GUILESS_MAIN(TestCliProduction)
#include "tst_cliproduction.moc"
