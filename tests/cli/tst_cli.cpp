// SPDX-License-Identifier: MIT
// zentrik-cli end to end: the executable against zentrik-sim on a
// pseudo-terminal, judged by its exit status, its output and what the
// virtual writer's chip holds afterwards.
#include "core/appinfo.h"
#include "tests/cli/clirig.h"
#include "tests/cli/linetap.h"
#include "tests/cli/testimages.h"
#include "tests/support/japanesetext.h"
#include "tests/support/simprocess.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QTest>

#include <csignal>
#include <memory>

using namespace zentrik;
using namespace zentrik::test;

namespace {

constexpr int kEeprom8515 = 512;

QStringList on(const QString &port, const QString &device = QStringLiteral("AT90S8515"))
{
    return {QStringLiteral("--port"), port, QStringLiteral("--device"), device};
}

// A virtual AT90S8515 without emulated time, keeping its chip in `state`.
std::unique_ptr<SimProcess> instantWriter(const QString &state, const QString &device = QStringLiteral("AT90S8515"))
{
    return std::make_unique<SimProcess>(simProgram(), QStringList{"--instant", "--device", device, "--state", state});
}

QByteArray digest(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// A full AT90S8515 image of bytes that are never 0xFF, so every word and
// every EEPROM byte is programmed.
QString writeFullImage(const CliRig &rig, const QString &name)
{
    QRandomGenerator random(8515);
    rig.writeFile(name.chopped(3) + QStringLiteral("eep"), intelHexText(unerasedBytes(random, kEeprom8515)));
    return rig.writeFile(name, intelHexText(unerasedBytes(random, 2 * kWords8515)));
}

bool waitForCommands(const LineTap &tap, char letter, int count)
{
    return QTest::qWaitFor([&] { return tap.fromHost().count(letter) >= count; }, 60000);
}

}

class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void helpListsTheExitStatuses();
    void versionOfEachProgram_data();
    void versionOfEachProgram();
    void usageErrors_data();
    void usageErrors();
    void fileErrorsComeBeforeTheWriter_data();
    void fileErrorsComeBeforeTheWriter();
    void programVerifyReadErase();
    void jsonResultParsesBack();
    void deviceByItsSignature_data();
    void deviceByItsSignature();
    void programWithTheDeviceBySignature();
    void programAnElfFile();
    void fastProgramOfAGappedImage();
    void missingDataFileIsSaid();
    void lockAndFuseBits();
    void verifyMismatchListsTheDifferences();
    void interruptLeavesProgrammingMode_data();
    void interruptLeavesProgrammingMode();
    void interruptAfterTheEraseWentOut();
    void twoWritersAtOnce();
    void desktopSettingsStayAsTheyWere();
    void quietAndPlainOutput();
};

void TestCli::helpListsTheExitStatuses()
{
    CliRig rig;
    const CliRun overview = rig.run({"--help"});
    QCOMPARE(overview.exitCode, 0);
    for (const char *word : {"detect", "program FILE", "verify FILE", "read FILE", "erase", "fuses --set"})
        QVERIFY2(overview.out.contains(word), word);
    for (const char *code : {"\n  0 ", "\n  2 ", "\n  3 ", "\n  4 ", "\n  5 ", "\n  6 ", "\n  7 ", "\n  8 ", "\n  130"})
        QVERIFY2(overview.out.contains(code), code);

    const CliRun page = rig.run({"fuses", "--help"});
    QCOMPARE(page.exitCode, 0);
    QVERIFY(page.out.contains("NAME=CHOICE"));
    QVERIFY(page.out.contains(QString::fromUtf8("2 プロテクトなし").toUtf8()));
    QVERIFY(page.out.contains("終了ステータス"));
}

void TestCli::versionOfEachProgram_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("name");
    QTest::newRow("zentrik-cli") << cliProgram() << "zentrik-cli";
    QTest::newRow("zentrik-sim") << simProgram() << "zentrik-sim";
}

// As GNU programs answer it, for scripts and logs: one line, the version last.
void TestCli::versionOfEachProgram()
{
    QFETCH(QString, program);
    QFETCH(QString, name);
    QProcess process;
    process.start(program, {QStringLiteral("--version")});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    const QString version = versionText().section(QLatin1Char(' '), -1);
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), QStringLiteral("%1 (Zentrik) %2\n").arg(name, version));
    QCOMPARE(process.readAllStandardError(), QByteArray());
}

void TestCli::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("no command") << QStringList();
    QTest::newRow("unknown command") << QStringList{"burn", "a.hex"};
    QTest::newRow("program without a file") << QStringList{"program", "--port", "/dev/null", "--device", "AT90S8515"};
    QTest::newRow("COM number out of range") << QStringList{"detect", "--port", "COM21", "--device", "AT90S8515"};
    QTest::newRow("unknown device") << QStringList{"detect", "--port", "/dev/null", "--device", "ATmega8"};
    QTest::newRow("not offered") << QStringList{"detect", "--port", "/dev/null", "--device", "AT90S4434"};
    // The desktop program has never saved a port or a device in this home.
    QTest::newRow("no port anywhere") << QStringList{"detect", "--device", "AT90S8515"};
    QTest::newRow("no device anywhere") << QStringList{"detect", "--port", "/dev/null"};
    QTest::newRow("fuses of a device without readable bits")
        << QStringList{"fuses", "--port", "/dev/null", "--device", "AT90S8515"};
    QTest::newRow("an incomplete fuse write")
        << QStringList{"fuses", "--set", "LockBit=2", "--port", "/dev/null", "--device", "AT90S2323"};
    QTest::newRow("a fuse choice that is not there")
        << QStringList{"fuses", "--set", "LockBit=9", "--port", "/dev/null", "--device", "AT90S2323"};
    QTest::newRow("--port twice for detect") << QStringList{"detect", "--port", "1", "--port", "2"};
    QTest::newRow("one writer named twice") << QStringList{"erase", "--port", "3", "--port", "COM3"};
    QTest::newRow("--count twice") << QStringList{"program", "a.hex", "--repeat", "--count", "1", "--count", "2"}
                                          + on("/dev/null");
    QTest::newRow("unknown option") << QStringList{"detect", "--baud", "9600"};
    QTest::newRow("a value left out") << QStringList{"detect", "--device"};
    QTest::newRow("a file to erase") << QStringList{"erase", "a.hex"};
}

// Each in the language asked for: Japanese by default, English with --language en.
void TestCli::usageErrors()
{
    QFETCH(QStringList, arguments);
    CliRig rig;
    for (const bool inEnglish : {false, true}) {
        // In front, so that an option left without its value stays last.
        const CliRun run =
            rig.run((inEnglish ? QStringList{"--language", "en"} : QStringList()) + QStringList{"--json"} + arguments);
        QVERIFY2(run.exitCode == 2, run.describe());
        QVERIFY(run.err.contains("--help"));
        // One object, even for a command line that made no sense.
        const QJsonObject result = run.json();
        QCOMPARE(result.value("exitStatus").toInt(), 2);
        QCOMPARE(result.value("result").toString(), QStringLiteral("usage-error"));
        const QString error = result.value("error").toString();
        QVERIFY(!error.isEmpty());
        if (inEnglish) {
            QVERIFY2(japaneseIn(QString::fromUtf8(run.out + run.err)).isEmpty(), run.describe());
        } else {
            QVERIFY2(!japaneseIn(error).isEmpty(), qPrintable(error));
            for (const QString &line : run.errText().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                QVERIFY2(!japaneseIn(line).isEmpty(), qPrintable(line));
        }
    }
}

void TestCli::fileErrorsComeBeforeTheWriter_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("code");  // contents of the code file; empty: do not create it
    QTest::addColumn<QByteArray>("data");  // contents of the data file beside it; empty: none
    QTest::addColumn<QString>("folder");   // a folder made in its place first; empty: none

    const QByteArray good = ":020000000CC032\r\n:00000001FF\r\n";
    QTest::newRow("missing code file") << "program"
                                       << "none.hex" << QByteArray() << QByteArray() << QString();
    QTest::newRow("not a code file") << "verify"
                                     << "blink.txt" << good << QByteArray() << QString();
    QTest::newRow("damaged code file") << "program"
                                       << "bad.hex" << QByteArray("0CC0 1FC0\r\n") << QByteArray() << QString();
    QTest::newRow("damaged data file") << "program"
                                       << "good.hex" << good << QByteArray(":10000000zz\r\n") << QString();
    QTest::newRow("data past the EEPROM image")
        << "verify"
        << "good.rom" << good << QByteArray(":020800000102F3\r\n:00000001FF\r\n") << QString();
    QTest::newRow("read into a file that is no code file") << "read"
                                                           << "out.bin" << QByteArray() << QByteArray() << QString();
    QTest::newRow("damaged ELF file") << "program"
                                      << "bad.elf"
                                      << QByteArray("\x7f"
                                                    "ELF, then nothing")
                                      << QByteArray() << QString();
    // read saves Intel HEX, and HEX text never goes under an ELF file's name.
    QTest::newRow("read into an ELF file") << "read"
                                           << "out.elf" << QByteArray() << QByteArray() << QString();
    // Checked before the chip is read: a whole read would be lost on them.
    QTest::newRow("read into a folder named like a code file") << "read"
                                                               << "x.hex" << QByteArray() << QByteArray() << "x.hex";
    QTest::newRow("read beside a folder named like its data file")
        << "read"
        << "back.hex" << QByteArray() << QByteArray() << "back.eep";
    QTest::newRow("read into a folder that takes no files")
        << "read"
        << "/proc/zentrik-back.hex" << QByteArray() << QByteArray() << QString();
}

void TestCli::fileErrorsComeBeforeTheWriter()
{
    QFETCH(QString, command);
    QFETCH(QString, file);
    QFETCH(QByteArray, code);
    QFETCH(QByteArray, data);
    QFETCH(QString, folder);
    CliRig rig;
    QString path = file.startsWith(QLatin1Char('/')) ? file : rig.path(QStringLiteral("work/") + file);
    if (!code.isEmpty())
        path = rig.writeFile(file, code);
    if (!data.isEmpty())
        rig.writeFile(file.chopped(3) + QStringLiteral("eep"), data);
    if (!folder.isEmpty())
        QVERIFY(QDir(rig.path(QStringLiteral("work"))).mkdir(folder));
    // No writer at this port: a file error reported as such was found first.
    const CliRun run = rig.run(QStringList{command, path} + on(rig.path("no-writer")));
    QVERIFY2(run.exitCode == 3, run.describe());
    QVERIFY(!run.err.contains(QString::fromUtf8("ライタと通信中").toUtf8()));
    // In the default language, whoever found it.
    QVERIFY2(!japaneseIn(run.errText()).isEmpty(), run.describe());
    if (!folder.isEmpty())
        QVERIFY(QFileInfo(rig.path(QStringLiteral("work/") + folder)).isDir());
}

void TestCli::programVerifyReadErase()
{
    CliRig rig;
    const QString state = rig.path("chip.json");
    const QString code = rig.copyFixture(kBlink);
    const QString data = rig.copyFixture(kBlinkData);
    {
        const auto writer = instantWriter(state);
        const QString port = writer->terminalPath();
        QVERIFY2(!port.isEmpty(), qPrintable(writer->diagnostics()));

        const CliRun detect = rig.run(QStringList{"detect"} + on(port));
        QVERIFY2(detect.exitCode == 0, detect.describe());
        QCOMPARE(detect.out, QByteArray("AVR ISP SW:3.9 HW:1.0\nAT90S8515\n"));

        const CliRun program = rig.run(QStringList{"program", code} + on(port));
        QVERIFY2(program.exitCode == 0, program.describe());
        // The checksum is zlib's CRC-32 of the chip's contents.
        QCOMPARE(QString::fromUtf8(program.out),
                 QString::fromUtf8("FLASH 78 / 4,096 ワード (2 %)、EEPROM 22 / 512 バイト\nチェックサム AE3DC273\n"));
        for (const char *text :
             {"ライタを検出しました。", "ベリファイ　FLASH : OK / EEPROM : OK", "プログラム終了しました。"})
            QVERIFY2(program.err.contains(text), text);
    }
    ChipState chip = readChipState(state);
    QCOMPARE(chip.flash, flashImageOf(code, kWords8515));
    QCOMPARE(chip.eeprom, eepromImageOf(data, kEeprom8515));

    const QString readCode = rig.path("work/back.rom");
    const QString readData = rig.path("work/back.eep");
    {
        const auto writer = instantWriter(state);
        const QString port = writer->terminalPath();
        const CliRun verify = rig.run(QStringList{"verify", code} + on(port));
        QVERIFY2(verify.exitCode == 0, verify.describe());
        QVERIFY(verify.err.contains(QString::fromUtf8("ベリファイ終了しました。").toUtf8()));

        const CliRun read = rig.run(QStringList{"read", readCode} + on(port));
        QVERIFY2(read.exitCode == 0, read.describe());

        const CliRun erase = rig.run(QStringList{"erase"} + on(port));
        QVERIFY2(erase.exitCode == 0, erase.describe());
        QVERIFY(erase.err.contains(QString::fromUtf8("Lock bit & Flash & EEPROM メモリクリアー完了。").toUtf8()));
    }
    // What read saved is the chip, and the desktop program opens it as a pair.
    QCOMPARE(flashImageOf(readCode, kWords8515), chip.flash);
    QCOMPARE(eepromImageOf(readData, kEeprom8515), chip.eeprom);
    chip = readChipState(state);
    QCOMPARE(chip.flash, QByteArray(2 * kWords8515, '\xFF'));
    QCOMPARE(chip.eeprom, QByteArray(kEeprom8515, '\xFF'));
}

void TestCli::jsonResultParsesBack()
{
    CliRig rig;
    const QString code = rig.copyFixture(kBlink);
    rig.copyFixture(kBlinkData);
    const auto writer = instantWriter(rig.path("chip.json"));
    const CliRun run = rig.run(QStringList{"program", code, "--json"} + on(writer->terminalPath()));
    QVERIFY2(run.exitCode == 0, run.describe());
    QCOMPARE(run.out.count('\n'), 1);
    const QJsonObject result = run.json();
    QCOMPARE(result.value("command").toString(), QStringLiteral("program"));
    QCOMPARE(result.value("exitStatus").toInt(), 0);
    QCOMPARE(result.value("result").toString(), QStringLiteral("success"));
    QCOMPARE(result.value("device").toString(), QStringLiteral("AT90S8515"));
    QCOMPARE(result.value("port").toString(), writer->terminalPath());
    QCOMPARE(result.value("writer").toString(), QStringLiteral("AVR ISP SW:3.9 HW:1.0"));
    QCOMPARE(result.value("signature").toString(), QStringLiteral("1E:93:01"));
    QCOMPARE(result.value("message").toString(), QString::fromUtf8("ベリファイ　FLASH : OK / EEPROM : OK"));
    QCOMPARE(result.value("codeFile").toString(), code);
    QCOMPARE(result.value("dataFile").toString(), rig.path("work/" + kBlinkData));
    QCOMPARE(result.value("dataFileFound").toBool(), true);
    QCOMPARE(result.value("differences").toArray().size(), 0);
    QCOMPARE(result.value("differenceList").toArray().size(), 0);
    const QJsonObject usage = result.value("usage").toObject();
    QCOMPARE(usage.value("flashWords").toObject(), (QJsonObject{{"used", 78}, {"size", kWords8515}, {"percent", 2}}));
    QCOMPARE(usage.value("eepromBytes").toObject(), (QJsonObject{{"used", 22}, {"size", kEeprom8515}, {"percent", 4}}));
    // Only detect and --device auto read the signature for the device.
    QVERIFY(!result.contains("identified"));
    const QJsonArray log = result.value("log").toArray();
    QVERIFY(log.contains(QString::fromUtf8("プログラム終了しました。")));
    QCOMPARE(result.value("error"), QJsonValue(QJsonValue::Null));
}

void TestCli::deviceByItsSignature_data()
{
    QTest::addColumn<QStringList>("writer");  // zentrik-sim's options besides --instant
    QTest::addColumn<QString>("device");      // --device
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("identified");  // empty: null
    QTest::addColumn<QString>("chosen");      // the result's device; empty: null
    QTest::addColumn<QString>("message");     // the dialog's last word; empty: null

    const QString autoDevice = QStringLiteral("auto");
    const QString at1200 = QString::fromUtf8("AT90S1200 (外部ｸﾛｯｸ)");
    // The two AT90S1200 entries share the chip's signature; the first is chosen.
    const QString both1200 = at1200 + QString::fromUtf8(" / AT90S1200A(内部RCｸﾛｯｸ1MHz)");
    QTest::newRow("AT90S1200") << QStringList{"--device", "AT90S1200"} << autoDevice << 0 << both1200 << at1200
                               << QString();
    QTest::newRow("AT90S1200A") << QStringList{"--device", "AT90S1200A"} << autoDevice << 0 << both1200 << at1200
                                << QString();
    for (const char *part :
         {"AT90S2313", "AT90S2323", "AT90S2333", "AT90S2343", "AT90S4414", "AT90S4433", "AT90S8515", "AT90S8535"}) {
        QTest::newRow(part) << QStringList{"--device", part} << autoDevice << 0 << QString::fromLatin1(part)
                            << QString::fromLatin1(part) << QString();
    }
    QTest::newRow("protected")
        << QStringList{"--device", "AT90S8515", "--protected"} << autoDevice << 5 << QString() << QString()
        << QString::fromUtf8(
               "デバイスがプロテクトされています。\r\nチップイレース（zentrik-cli erase）を実行してください。");
    QTest::newRow("empty socket") << QStringList{"--device", "none"} << autoDevice << 5 << QString() << QString()
                                  << QString::fromUtf8("デバイスが、ソケットにセットされていません。");
    QTest::newRow("a chip the list does not offer")
        << QStringList{"--device", "AT90S4434"} << autoDevice << 5 << QString() << QString()
        << QString::fromUtf8("シグネチャ 1E:92:02 のデバイスは、デバイスリストにありません。");
    QTest::newRow("an unknown signature")
        << QStringList{"--device", "AT90S2313", "--wrong", "s=07"} << autoDevice << 5 << QString() << QString()
        << QString::fromUtf8("シグネチャ 1E:91:07 のデバイスは、デバイスリストにありません。");
    // detect of a chosen device tells what is in the socket, and only the writer can fail it.
    QTest::newRow("detect a chosen device, another chip")
        << QStringList{"--device", "AT90S2313"} << QStringLiteral("AT90S8515") << 0 << QStringLiteral("AT90S2313")
        << QStringLiteral("AT90S8515") << QString();
    QTest::newRow("detect a chosen device, empty socket")
        << QStringList{"--device", "none"} << QStringLiteral("AT90S8515") << 0 << QString()
        << QStringLiteral("AT90S8515") << QString::fromUtf8("デバイスが、ソケットにセットされていません。");
}

void TestCli::deviceByItsSignature()
{
    QFETCH(QStringList, writer);
    QFETCH(QString, device);
    QFETCH(int, exitCode);
    QFETCH(QString, identified);
    QFETCH(QString, chosen);
    QFETCH(QString, message);
    CliRig rig;
    SimProcess sim(simProgram(), QStringList{"--instant", "--state", rig.path("chip.json")} + writer);
    QVERIFY2(!sim.terminalPath().isEmpty(), qPrintable(sim.diagnostics()));

    const CliRun run = rig.run(QStringList{"detect", "--json"} + on(sim.terminalPath(), device));
    QVERIFY2(run.exitCode == exitCode, run.describe());
    const QJsonObject result = run.json();
    const auto textOrNull = [](const QString &text) { return text.isEmpty() ? QJsonValue() : QJsonValue(text); };
    QCOMPARE(result.value("identified"), textOrNull(identified));
    QCOMPARE(result.value("device"), textOrNull(chosen));
    QCOMPARE(result.value("message"), textOrNull(message));
    QCOMPARE(result.value("writer").toString(), QStringLiteral("AVR ISP SW:3.9 HW:1.0"));

    // The plain form: the writer, then the device or "?".
    const CliRun plain = rig.run(QStringList{"detect"} + on(sim.terminalPath(), device));
    QVERIFY2(plain.exitCode == exitCode, plain.describe());
    const QString lines = QStringLiteral("AVR ISP SW:3.9 HW:1.0\n%1\n").arg(identified.isEmpty() ? "?" : identified);
    QCOMPARE(QString::fromUtf8(plain.out), exitCode == 0 ? lines : QString());
}

// With --device auto the signature chooses the device before the command
// runs: its detection tells the writer that device, the images are measured
// against it, and its lock and fuse choices are the ones read and written.
void TestCli::programWithTheDeviceBySignature()
{
    CliRig rig;
    const QString state = rig.path("chip.json");
    const QString code = rig.copyFixture(kBlink);
    const QString data = rig.copyFixture(kBlinkData);
    const QStringList automatic{QStringLiteral("--device"), QStringLiteral("auto")};
    {
        const auto writer = instantWriter(state, QStringLiteral("AT90S2333"));
        const QStringList port{QStringLiteral("--port"), writer->terminalPath()};
        const CliRun program = rig.run(QStringList{"program", code} + port + automatic);
        QVERIFY2(program.exitCode == 0, program.describe());
        // The checksum once the chip has named the device.
        QCOMPARE(QString::fromUtf8(program.out),
                 QString::fromUtf8("FLASH 78 / 1,024 ワード (8 %)、EEPROM 22 / 128 バイト\nチェックサム 66B5F89E\n"));
        QVERIFY2(program.err.contains(
                     QString::fromUtf8("シグネチャ 1E:91:05 から、デバイス AT90S2333 を選択しました。").toUtf8()),
                 program.describe());
        QVERIFY2(program.err.contains("Select device command T , 0x22"), program.describe());

        const CliRun verify = rig.run(QStringList{"verify", code, "--json"} + port + automatic);
        QVERIFY2(verify.exitCode == 0, verify.describe());
        QCOMPARE(verify.json().value("device").toString(), QStringLiteral("AT90S2333"));
        QCOMPARE(verify.json().value("usage").toObject().value("flashWords").toObject().value("size").toInt(), 1024);

        const CliRun fuses = rig.run(QStringList{"fuses"} + port + automatic);
        QVERIFY2(fuses.exitCode == 0, fuses.describe());
        QVERIFY2(fuses.out.startsWith("LockBit=") && fuses.out.contains("\nBODLEVEL="), fuses.describe());
    }
    const ChipState chip = readChipState(state);
    QCOMPARE(chip.flash, flashImageOf(code, 1024));
    QCOMPARE(chip.eeprom, eepromImageOf(data, 128));

    // An empty socket names no device: nothing is measured or programmed.
    const auto empty = instantWriter(rig.path("none.json"), QStringLiteral("none"));
    const CliRun none = rig.run(QStringList{"program", code, "--json", "--port", empty->terminalPath()} + automatic);
    QVERIFY2(none.exitCode == 5, none.describe());
    QCOMPARE(none.json().value("usage"), QJsonValue());
    QCOMPARE(none.json().value("device"), QJsonValue());
    QVERIFY(!none.errText().contains(QString::fromUtf8("Eraseing")));
}

// avr-gcc's ELF file programs the chip as the HEX pair made from it does;
// the ELF file is its own data file.
void TestCli::programAnElfFile()
{
    CliRig rig;
    const QString elf = rig.copyFixture(QStringLiteral("blink-at90s8515.elf"));
    const QString state = rig.path("chip.json");
    {
        const auto writer = instantWriter(state);
        const CliRun run = rig.run(QStringList{"program", elf, "--json"} + on(writer->terminalPath()));
        QVERIFY2(run.exitCode == 0, run.describe());
        const QJsonObject result = run.json();
        QCOMPARE(result.value("message").toString(), QString::fromUtf8("ベリファイ　FLASH : OK / EEPROM : OK"));
        QCOMPARE(result.value("codeFile").toString(), elf);
        QCOMPARE(result.value("dataFile").toString(), elf);
        QCOMPARE(result.value("dataFileFound").toBool(), true);
    }
    const ChipState chip = readChipState(state);
    QCOMPARE(chip.flash, flashImageOf(rig.copyFixture(kBlink), kWords8515));
    QCOMPARE(chip.eeprom, eepromImageOf(rig.copyFixture(kBlinkData), kEeprom8515));
}

// A code file without its data file programs a blank EEPROM; the user is
// told so, which a pair that was found never says.
// 256 bytes at 0x0000 and 256 at 0x1F00, blank between: with --fast only
// those are written, on a chip that held a program everywhere; a writer that
// only pretends to erase fails the verify.
void TestCli::fastProgramOfAGappedImage()
{
    CliRig rig;
    QRandomGenerator random(24);
    const QString code = rig.writeFile(QStringLiteral("gapped.hex"), gappedHexText(random));
    const QString state = rig.path("chip.json");
    {
        // An erase leaves the state file of a blank chip.
        const auto blank = instantWriter(state);
        QCOMPARE(rig.run(QStringList{"erase"} + on(blank->terminalPath())).exitCode, 0);
    }
    ChipState used = readChipState(state);
    used.flash.fill('\0');
    used.eeprom.fill('\0');
    QVERIFY(writeChipState(state, used));
    {
        const auto writer = instantWriter(state);
        LineTap tap(writer->terminalPath());
        const CliRun run = rig.run(QStringList{"program", code, "--fast"} + on(tap.hostTerminal()));
        QVERIFY2(run.exitCode == 0, run.describe());
        QCOMPARE(LineTap::count(LineTap::commands(tap.fromHost()), 'C'), 256);
    }
    ChipState chip = readChipState(state);
    QCOMPARE(chip.flash, flashImageOf(code, kWords8515));
    QCOMPARE(chip.eeprom, QByteArray(kEeprom8515, '\xFF'));

    QVERIFY(writeChipState(state, used));
    SimProcess liar(simProgram(), {"--instant", "--device", "AT90S8515", "--state", state, "--erase-not-done"});
    const CliRun run = rig.run(QStringList{"program", code, "--fast"} + on(liar.terminalPath()));
    QVERIFY2(run.exitCode == 7, run.describe());
    QVERIFY(run.err.contains(QString::fromUtf8("ベリファイ　FLASH : NG / EEPROM : NG").toUtf8()));
}

void TestCli::missingDataFileIsSaid()
{
    CliRig rig;
    const QString code = rig.copyFixture(kBlink);
    const auto writer = instantWriter(rig.path("chip.json"));
    const CliRun alone = rig.run(QStringList{"program", code, "--json"} + on(writer->terminalPath()));
    QVERIFY2(alone.exitCode == 0, alone.describe());
    QCOMPARE(alone.json().value("dataFileFound").toBool(), false);
    const QString expected = QStringLiteral("EEPROM memory : Not found EEP file : ") + rig.path("work/" + kBlinkData);
    QVERIFY2(alone.err.contains(expected.toUtf8()), alone.describe());

    rig.copyFixture(kBlinkData);
    const CliRun paired = rig.run(QStringList{"program", code} + on(writer->terminalPath()));
    QVERIFY2(paired.exitCode == 0, paired.describe());
    QVERIFY2(!paired.err.contains("Not found EEP file"), paired.describe());
}

void TestCli::lockAndFuseBits()
{
    CliRig rig;
    const QString state = rig.path("chip.json");
    const auto writer = instantWriter(state, QStringLiteral("AT90S4433"));
    const QStringList port = on(writer->terminalPath(), QStringLiteral("AT90S4433"));

    const CliRun write = rig.run(QStringList{"fuses", "--set", "CKSEL=64ms + 16K CK", "BODEN=Disable", "BODLEVEL=2.7V",
                                             QString::fromUtf8("LockBit=プロテクトなし")}
                                 + port);
    QVERIFY2(write.exitCode == 0, write.describe());
    QVERIFY(write.err.contains(QString::fromUtf8("Lock/Fuse bit ライトが完了しました。").toUtf8()));

    const CliRun read = rig.run(QStringList{"fuses"} + port);
    QVERIFY2(read.exitCode == 0, read.describe());
    QCOMPARE(QString::fromUtf8(read.out), QString::fromUtf8("LockBit=プロテクトなし\nCKSEL=64ms + 16K CK\n"
                                                            "BODEN=Disable\nBODLEVEL=2.7V\n"));

    const CliRun other = rig.run(
        QStringList{"fuses", "--set", "Reset Delay=0", "BOD ENABLE=Enable", "BOD LEVEL=4.0V", "Lock=2", "--json"} + port);
    QVERIFY2(other.exitCode == 0, other.describe());
    const CliRun json = rig.run(QStringList{"fuses", "--json"} + port);
    const QJsonObject fuses = json.json().value("fuses").toObject();
    QCOMPARE(fuses.value("CKSEL").toString(), QStringLiteral("4ms + 6 CK"));
    QCOMPARE(fuses.value("BODEN").toString(), QStringLiteral("Enable"));
    QCOMPARE(fuses.value("BODLEVEL").toString(), QStringLiteral("4.0V"));
    QCOMPARE(fuses.size(), 4);
}

void TestCli::verifyMismatchListsTheDifferences()
{
    CliRig rig;
    const QString state = rig.path("chip.json");
    const QString code = rig.copyFixture(kBlink);
    rig.copyFixture(kBlinkData);
    {
        const auto writer = instantWriter(state);
        QCOMPARE(rig.run(QStringList{"program", code} + on(writer->terminalPath())).exitCode, 0);
    }
    // Bits lost in the chip after programming: word 0x0001 and EEPROM byte 3.
    ChipState chip = readChipState(state);
    const QByteArray originalWord = chip.flash.mid(2, 2).toHex().toUpper();
    chip.flash[2] = '\0';
    chip.flash[3] = '\0';
    chip.eeprom[3] = '\0';
    QVERIFY(writeChipState(state, chip));

    const auto writer = instantWriter(state);
    const CliRun run = rig.run(QStringList{"verify", code, "--json"} + on(writer->terminalPath()));
    QVERIFY2(run.exitCode == 7, run.describe());
    QVERIFY(run.err.contains(QString::fromUtf8("ベリファイ　FLASH : NG / EEPROM : NG").toUtf8()));
    const QString flashLine = "Flash  Address(word) = 0001  Original Data = " + originalWord + "   NG Data = 0000";
    QVERIFY(run.err.contains(flashLine.toUtf8()));
    const QJsonObject result = run.json();
    QCOMPARE(result.value("result").toString(), QStringLiteral("verify-mismatch"));
    QCOMPARE(result.value("differences").toArray(),
             (QJsonArray{flashLine, "EEPROM Address(byte) = 0003  Original Data = 08   NG Data = 00"}));
    // The same two as values, for scripts that would rather not parse the lines.
    QCOMPARE(result.value("differenceList").toArray(),
             (QJsonArray{
                 QJsonObject{{"memory", "flash"}, {"address", 1}, {"file", originalWord.toInt(nullptr, 16)}, {"chip", 0}},
                 QJsonObject{{"memory", "eeprom"}, {"address", 3}, {"file", 8}, {"chip", 0}}}));
}

void TestCli::interruptLeavesProgrammingMode_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<char>("busyLetter");  // the command the writer is kept busy with when the signal comes
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("note");  // what the stop leaves on the chip, after the stop's own line

    const QString partlyWritten = QStringLiteral("\nチップは消去済みで、書込みは途中です。");
    QTest::newRow("program, Ctrl-C") << "program" << 'C' << SIGINT << partlyWritten;
    QTest::newRow("read, Ctrl-C") << "read" << 'R' << SIGINT << QString();
    QTest::newRow("program, terminal closed") << "program" << 'C' << SIGHUP << partlyWritten;
}

void TestCli::interruptLeavesProgrammingMode()
{
    QFETCH(QString, command);
    QFETCH(char, busyLetter);
    QFETCH(int, signal);
    QFETCH(QString, note);
    CliRig rig;
    const QString full = writeFullImage(rig, QStringLiteral("full.hex"));
    const QByteArray before = digest(full);
    const QString target = command == QLatin1String("read") ? rig.path("work/back.hex") : full;

    // Emulated wire and write times, so the command is still running when interrupted.
    SimProcess writer(simProgram(), {"--device", "AT90S8515", "--state", rig.path("chip.json")});
    QVERIFY2(!writer.terminalPath().isEmpty(), qPrintable(writer.diagnostics()));
    LineTap tap(writer.terminalPath());
    QVERIFY(!tap.hostTerminal().isEmpty());

    QProcess process;
    rig.start(process, QStringList{command, target} + on(tap.hostTerminal()));
    QVERIFY2(waitForCommands(tap, busyLetter, 100), tap.fromHost().right(40).toHex().constData());
    ::kill(pid_t(process.processId()), signal);
    const CliRun run = CliRig::finish(process, 30000);

    QVERIFY2(run.exitCode == 130, run.describe());
    QVERIFY2(run.err.contains(
                 (QStringLiteral("中止しました。ライタはプログラミングモードを抜けました。") + note + '\n').toUtf8()),
             run.describe());
    // The last word on the wire was "leave programming mode", and the writer acknowledged it.
    const QList<QByteArray> commands = LineTap::commands(tap.fromHost());
    QCOMPARE(commands.last(), QByteArray("L"));
    QVERIFY(tap.fromWriter().endsWith('\r'));
    // Ended within one exchange of the signal, not by running into time-outs.
    QVERIFY(commands.count(QByteArray(1, busyLetter)) < kWords8515);
    QCOMPARE(digest(full), before);
    QVERIFY(!QFile::exists(rig.path("work/back.hex")));
    QVERIFY(!QFile::exists(rig.path("work/back.eep")));
}

// Ctrl-C while the chip erases: an erase that went out cannot be taken
// back, so the command ends as the erase did, and says so, rather than
// claiming a stop that left the chip as it was.
void TestCli::interruptAfterTheEraseWentOut()
{
    CliRig rig;
    const QString state = rig.path("chip.json");
    {
        const auto blank = instantWriter(state);
        QCOMPARE(rig.run(QStringList{"erase"} + on(blank->terminalPath())).exitCode, 0);
    }
    ChipState used = readChipState(state);
    used.flash.fill('\0');
    QVERIFY(writeChipState(state, used));

    {
        // The erase takes long enough for the signal to come while the writer works on it.
        SimProcess writer(simProgram(), {"--device", "AT90S8515", "--state", state, "--erase", "500"});
        QVERIFY2(!writer.terminalPath().isEmpty(), qPrintable(writer.diagnostics()));
        LineTap tap(writer.terminalPath());
        QProcess process;
        rig.start(process, QStringList{"erase"} + on(tap.hostTerminal()));
        QVERIFY2(waitForCommands(tap, 'e', 1), tap.fromHost().right(40).toHex().constData());
        ::kill(pid_t(process.processId()), SIGINT);
        const CliRun run = CliRig::finish(process, 30000);

        QVERIFY2(run.exitCode == 0, run.describe());
        QVERIFY2(run.err.contains(QString::fromUtf8("Lock bit & Flash & EEPROM メモリクリアー完了。").toUtf8()),
                 run.describe());
        QVERIFY2(!run.err.contains(QString::fromUtf8("中止しました").toUtf8()), run.describe());
        QCOMPARE(LineTap::commands(tap.fromHost()).last(), QByteArray("L"));
    }
    // The chip as the writer handed it back when it ended.
    QCOMPARE(readChipState(state).flash, QByteArray(used.flash.size(), '\xFF'));
}

void TestCli::twoWritersAtOnce()
{
    CliRig rig;
    const QString code = rig.copyFixture(kBlink);
    rig.copyFixture(kBlinkData);
    // Emulated time, so that the two runs overlap.
    SimProcess first(simProgram(), {"--device", "AT90S8515", "--state", rig.path("first.json")});
    SimProcess second(simProgram(), {"--device", "AT90S8515", "--state", rig.path("second.json")});
    QProcess one;
    QProcess two;
    rig.start(one, QStringList{"program", code} + on(first.terminalPath()));
    rig.start(two, QStringList{"program", code} + on(second.terminalPath()));
    const CliRun firstRun = CliRig::finish(one);
    const CliRun secondRun = CliRig::finish(two);
    QVERIFY2(firstRun.exitCode == 0, firstRun.describe());
    QVERIFY2(secondRun.exitCode == 0, secondRun.describe());
}

void TestCli::desktopSettingsStayAsTheyWere()
{
    CliRig rig;
    const QString code = rig.copyFixture(kBlink);
    rig.copyFixture(kBlinkData);
    const auto writer = instantWriter(rig.path("chip.json"));
    // The desktop program's own settings: COM4 bound to the writer, device 8 (AT90S8515).
    QDir().mkpath(QFileInfo(rig.desktopSettingsFile()).path());
    QFile settings(rig.desktopSettingsFile());
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[Ports]\nCOM4=" + writer->terminalPath().toUtf8()
                   + "\n\n[Settings]\nComNox=4\ndevice=8\nOPEN_DIR=/home/someone\n");
    settings.close();
    const QByteArray before = digest(rig.desktopSettingsFile());

    // Port and device from the desktop program's settings, COM4 through its binding.
    const CliRun byDefault = rig.run({"program", code});
    QVERIFY2(byDefault.exitCode == 0, byDefault.describe());
    const CliRun byNumber = rig.run({"verify", code, "--port", "COM4", "--device", "AT90S1200"});
    QVERIFY2(byNumber.exitCode == 5, byNumber.describe());  // a 512-word device selected: wrong chip

    QCOMPARE(digest(rig.desktopSettingsFile()), before);
    // The verify report and the settings of the run went into a temporary directory, now gone.
    QCOMPARE(QDir(rig.temporaryDirectory()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(QDir(rig.path("work")).entryList(QDir::Files), (QStringList{kBlink.chopped(3) + "eep", kBlink}));
    QCOMPARE(QDir(rig.path("data")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestCli::quietAndPlainOutput()
{
    CliRig rig;
    const QString code = rig.copyFixture(kBlink);
    const auto writer = instantWriter(rig.path("chip.json"));
    const QString port = writer->terminalPath();

    const CliRun quiet = rig.run(QStringList{"program", code, "--quiet"} + on(port));
    QVERIFY2(quiet.exitCode == 0, quiet.describe());
    QCOMPARE(quiet.err, QByteArray());

    // Only the dialog's last word on the failure.
    const CliRun quietFailure = rig.run(QStringList{"verify", code, "-q"} + on(port, "AT90S2313"));
    QVERIFY2(quietFailure.exitCode == 5, quietFailure.describe());
    QCOMPARE(QString::fromUtf8(quietFailure.err),
             QString::fromUtf8("デバイス選択と、ソケット上のデバイスが一致しません。\n"
                               "購入直後のデバイスを使用する場合は、チップイレース（zentrik-cli erase）を実行してください。\n"
                               "ソケット上のデバイスは AT90S8515 です。\n"));

    // stderr is a pipe here: lines, and no bar drawn over them.
    const CliRun plain = rig.run(QStringList{"program", code} + on(port));
    QVERIFY2(plain.exitCode == 0, plain.describe());
    QVERIFY(!plain.err.contains('\r'));
    QVERIFY(!plain.err.contains('\x1b'));
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
