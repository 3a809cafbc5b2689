// SPDX-License-Identifier: MIT
// What the command line means, before any writer is touched: the parse, the
// port and device names, and the lock/fuse assignments.
#include "cli/clihelp.h"
#include "cli/clioptions.h"
#include "cli/deviceoption.h"
#include "cli/fuseassignments.h"
#include "cli/portoption.h"
#include "core/devicecatalogue.h"
#include "core/lockfusechoices.h"
#include "core/settingsstore.h"
#include "link/portresolver.h"
#include "production/jobfile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace zentrik;

// Lets Qt's meta-type system carry the command, which addColumn<CliCommand> and QFETCH rely on in
// commandLine. The macro has to stand outside any namespace, hence the full name.
Q_DECLARE_METATYPE(zentrik::CliCommand)

class TestCliOptions : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests in the order declared. A slot ending in _data is not
    // a test of its own: it fills the table for the slot named before the suffix, which then runs
    // once per row.
    void commandLine_data();
    void commandLine();
    void usageErrors_data();
    void usageErrors();
    void severalPortsAndRepeat();
    void helpNamesEveryJobKey();
    void oneWriterByTwoRoutes_data();
    void oneWriterByTwoRoutes();
    void port_data();
    void port();
    void device_data();
    void device();
    void fuseAssignments_data();
    void fuseAssignments();
    void refusedAssignmentsChangeNothing_data();
    void refusedAssignmentsChangeNothing();
};

// Rows leave out the program name, which commandLine puts in front. A value must be given for each
// column in the order added; an empty string or list means the option was not on the line.
void TestCliOptions::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CliCommand>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QStringList>("assignments");

    // Together with the next row this pins down that options may stand on either side of the
    // command and its file, with the value as a word of its own or after "=".
    QTest::newRow("options after the file")
        << QStringList{"program", "a.hex", "--port", "3", "--device", "AT90S8515"} << CliCommand::Program << "a.hex"
        << "3"
        << "AT90S8515" << QStringList();
    QTest::newRow("options first, = form")
        << QStringList{"--port=/dev/ttyUSB0", "--device=AT90S2313", "verify", "b.rom"} << CliCommand::Verify << "b.rom"
        << "/dev/ttyUSB0"
        << "AT90S2313" << QStringList();
    QTest::newRow("detect") << QStringList{"detect"} << CliCommand::Detect << ""
                            << ""
                            << "" << QStringList();
    // One --set takes the words after it as further assignments. "CKSEL=64ms + 16K CK" holds
    // blanks but is one argument, as the list is what a shell has already split.
    QTest::newRow("fuses --set, several after one --set")
        << QStringList{"fuses", "--set", "LockBit=2", "CKSEL=64ms + 16K CK"} << CliCommand::Fuses << ""
        << ""
        << "" << QStringList{"LockBit=2", "CKSEL=64ms + 16K CK"};
    // A second --set adds to the list instead of replacing it, and the order of the line is kept.
    QTest::newRow("fuses --set, repeated")
        << QStringList{"fuses", "--set", "FSTRT=Enable", "--set", "LockBit=1"} << CliCommand::Fuses << ""
        << ""
        << "" << QStringList{"FSTRT=Enable", "LockBit=1"};
}

void TestCliOptions::commandLine()
{
    QFETCH(QStringList, arguments);
    // QFETCH makes a local copy, so the program name goes into this run's list and not into the
    // table.
    arguments.prepend(QStringLiteral("zentrik-cli"));
    const ParsedCommandLine parsed = parseCommandLine(arguments);
    // Checked before the fields, so that a refused line fails with the parser's own message and
    // not with a puzzling mismatch further down.
    QVERIFY2(parsed.ok(), qPrintable(parsed.error));
    QFETCH(CliCommand, command);
    QCOMPARE(parsed.options.command, command);
    QFETCH(QString, file);
    QCOMPARE(parsed.options.file, file);
    QFETCH(QString, port);
    QCOMPARE(parsed.options.port, port);
    QFETCH(QString, device);
    QCOMPARE(parsed.options.device, device);
    QFETCH(QStringList, assignments);
    QCOMPARE(parsed.options.fuseAssignments, assignments);
}

// Each row is a line the parser must refuse. The test asks for some error, not for a certain one,
// so a new row should break just the rule it is named for; otherwise another rule could refuse it
// and the row would prove nothing.
void TestCliOptions::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");

    // With the program name put in front this is a bare "zentrik-cli", without a command.
    QTest::newRow("nothing") << QStringList();
    QTest::newRow("unknown command") << QStringList{"flash", "a.hex"};
    QTest::newRow("program without a file") << QStringList{"program"};
    QTest::newRow("two files") << QStringList{"verify", "a.hex", "b.hex"};
    QTest::newRow("erase with a file") << QStringList{"erase", "a.hex"};
    QTest::newRow("--set outside fuses") << QStringList{"erase", "--set", "LockBit=2"};
    // The first assignment is well formed and the second is not, so one good word must not let the
    // rest through.
    QTest::newRow("an assignment without =") << QStringList{"fuses", "--set", "LockBit=2", "CKSEL"};
    QTest::newRow("fuses with a word but no --set") << QStringList{"fuses", "LockBit=2"};
    QTest::newRow("unknown option") << QStringList{"detect", "--baud", "9600"};
    // program takes several ports, as severalPortsAndRepeat shows; detect and read take one.
    QTest::newRow("two ports") << QStringList{"detect", "--port", "1", "--port", "2"};
    QTest::newRow("two ports for read") << QStringList{"read", "a.hex", "--port", "1", "--port", "2"};
    QTest::newRow("--repeat for erase") << QStringList{"erase", "--repeat"};
    // A count has a meaning only for a repeated run, so alone it is refused instead of being
    // ignored.
    QTest::newRow("--count without --repeat") << QStringList{"program", "a.hex", "--count", "3"};
    QTest::newRow("--count of no chips") << QStringList{"program", "a.hex", "--repeat", "--count", "0"};
    QTest::newRow("--count not a number") << QStringList{"verify", "a.hex", "--repeat", "--count", "many"};
    QTest::newRow("empty port") << QStringList{"detect", "--port="};
    // --fast is accepted with program; verify and erase have to refuse it.
    QTest::newRow("--fast for verify") << QStringList{"verify", "a.hex", "--fast"};
    QTest::newRow("--fast for erase") << QStringList{"erase", "--fast"};
    QTest::newRow("--count twice") << QStringList{"program", "a.hex", "--repeat", "--count", "1", "--count", "2"};
    QTest::newRow("a value left out") << QStringList{"detect", "--device"};
    QTest::newRow("a value given to a switch") << QStringList{"detect", "--quiet=yes"};
}

void TestCliOptions::usageErrors()
{
    QFETCH(QStringList, arguments);
    arguments.prepend(QStringLiteral("zentrik-cli"));
    const ParsedCommandLine parsed = parseCommandLine(arguments);
    QVERIFY(!parsed.ok());
    // Trimmed first, so a message of nothing but blanks counts as none.
    QVERIFY(!parsed.error.trimmed().isEmpty());
}

// A key the job file takes but --help leaves out is one nobody finds.
void TestCliOptions::helpNamesEveryJobKey()
{
    const QString help = helpText(CliCommand::Program);
    const qsizetype start = help.indexOf(QStringLiteral("--job PATH"));
    QVERIFY(start >= 0);
    // Cuts out the text from "--job PATH" up to "--ledger PATH", so a key mentioned elsewhere in
    // the help does not count. The two options must therefore stay in this order in the help text.
    const QString jobOption = help.mid(start, help.indexOf(QStringLiteral("--ledger PATH"), start) - start);
    // The \b on both sides asks for the key as a whole word: "start" is not found in "started".
    // The keys come from jobFileKeys(), so a new one is checked without touching this test.
    for (const QString &key : jobFileKeys())
        QVERIFY2(jobOption.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(key))), qPrintable(key));
}

void TestCliOptions::severalPortsAndRepeat()
{
    QTemporaryDir folder;
    const QString writer = folder.filePath(QStringLiteral("writer"));
    // Gives the second port an existing path that leads to a device node, without needing
    // hardware. The name is in a fresh folder because QFile::link does not overwrite an existing
    // file.
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), writer));

    const ParsedCommandLine parsed = parseCommandLine(
        {"zentrik-cli", "program", "a.hex", "--port", "COM3", "--port", writer, "--repeat", "--count", "25", "--fast"});
    QVERIFY2(parsed.ok(), qPrintable(parsed.error));
    // ports holds both in the order given, while port holds the first, so code that handles a
    // single writer has its value too.
    QCOMPARE(parsed.options.ports, (QStringList{"COM3", writer}));
    QCOMPARE(parsed.options.port, QStringLiteral("COM3"));
    QVERIFY(parsed.options.repeat);
    QCOMPARE(parsed.options.count, 25);
    QVERIFY(parsed.options.fast);
    // Without the switch fast stays off, which shows that the check above did not just meet a
    // default.
    QVERIFY(!parseCommandLine({"zentrik-cli", "program", "a.hex"}).options.fast);
}

void TestCliOptions::oneWriterByTwoRoutes_data()
{
    // In a folder holding the device files "ttyA" and "ttyB", "linkA" pointing
    // to ttyA, and the system port "ttyUSB0" at ttyA; "@" stands for the folder.
    QTest::addColumn<QStringList>("ports");
    // The position gives the number: the first entry is bound to COM1, the second to COM2.
    QTest::addColumn<QStringList>("bindings");  // COM1=…, COM2=…, … in order; empty: none
    QTest::addColumn<bool>("oneWriter");

    QTest::newRow("3 and COM3") << QStringList{"3", "com3"} << QStringList() << true;
    QTest::newRow("a link and its target") << QStringList{"@/linkA", "@/ttyA"} << QStringList() << true;
    // COM1 leads to linkA and COM2 to ttyA. Neither the numbers nor the bound paths are equal;
    // they meet when the link is followed.
    QTest::newRow("two bindings, a link and its target")
        << QStringList{"COM1", "COM2"} << QStringList{"@/linkA", "@/ttyA"} << true;
    QTest::newRow("a binding and its target's path") << QStringList{"1", "@/ttyA"} << QStringList{"@/linkA"} << true;
    QTest::newRow("a binding and a link to its target") << QStringList{"@/linkA", "1"} << QStringList{"@/ttyA"} << true;
    // The binding "null" has no folder, so it is taken as /dev/null.
    QTest::newRow("a bare binding lies under /dev") << QStringList{"1", "/dev/null"} << QStringList{"null"} << true;
    // Without a binding COM1 counts to the first system port, which lies at ttyA, the very path
    // given as the other port.
    QTest::newRow("a number and the system port it counts to") << QStringList{"@/ttyA", "COM1"} << QStringList() << true;
    // COM1 is bound to ttyB, though the system port would have led it to ttyA. The binding wins,
    // so this is ttyB against linkA's ttyA: two writers.
    QTest::newRow("two writers, a binding before the system port")
        << QStringList{"1", "@/linkA"} << QStringList{"@/ttyB"} << false;
    // There are no bindings and just one system port, so 5 and 6 lead nowhere. Two numbers without
    // a target must not pass for the same writer.
    QTest::newRow("numbers nothing answers to") << QStringList{"5", "6"} << QStringList() << false;
    // Neither the scheme nor the letter case of the host makes it another writer; host and port
    // number decide.
    QTest::newRow("one server port, raw and by RFC 2217")
        << QStringList{"tcp://Rack3:7001", "rfc2217://rack3:7001"} << QStringList() << true;
    // Bindings count from COM1, so four entries fill COM1 to COM4 before the server address can
    // land on COM5.
    QTest::newRow("a number bound to a server and its address")
        << QStringList{"rfc2217://rack3:7001", "5"}
        << QStringList{"@/ttyB", "@/ttyB", "@/ttyB", "@/ttyB", "tcp://rack3:7001"} << true;
    QTest::newRow("two ports of one server")
        << QStringList{"tcp://rack3:7001", "tcp://rack3:7002"} << QStringList() << false;
    QTest::newRow("a server and a local writer") << QStringList{"tcp://rack3:7001", "@/ttyA"} << QStringList() << false;
}

void TestCliOptions::oneWriterByTwoRoutes()
{
    QFETCH(QStringList, ports);
    QFETCH(QStringList, bindings);
    QFETCH(bool, oneWriter);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Opening for writing creates the empty files; each is closed again when its QFile leaves the
    // loop body.
    for (const char *name : {"ttyA", "ttyB"}) {
        QFile device(folder.filePath(QString::fromLatin1(name)));
        QVERIFY(device.open(QIODevice::WriteOnly));
    }
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("ttyA")), folder.filePath(QStringLiteral("linkA"))));
    // Takes the text by value because replace() changes the string it is called on. Texts without
    // "@" come back unchanged.
    const auto inFolder = [&](QString text) { return text.replace(QLatin1Char('@'), folder.path()); };
    // The settings file lies in the temporary folder, so each row starts without bindings and the
    // user's own are left alone.
    SettingsStore settings(folder.filePath(QStringLiteral("Zentrik.conf")));
    for (int index = 0; index < bindings.size(); ++index)
        settings.setPortBinding(index + 1, inFolder(bindings.at(index)));
    // The port list comes from this lambda and not from the machine, so the result does not depend
    // on what is plugged in. It captures by reference; folder and inFolder are declared earlier
    // and so outlive the resolver.
    const PortResolver resolver(settings, [&] { return QList<SystemPort>{{"ttyUSB0", inFolder("@/ttyA"), true}}; });
    for (QString &port : ports)
        port = inFolder(port);

    const QString error = sameWriterTwice(ports, resolver);
    // An empty text means the ports are different writers, so the presence of a message is the
    // verdict.
    QCOMPARE(!error.isEmpty(), oneWriter);
    // The message has to quote both ports as they were given, not the target they share, so the
    // user can find them on the command line.
    if (oneWriter)
        QVERIFY2(error.contains(ports.at(0)) && error.contains(ports.at(1)), qPrintable(error));
}

// An accepted local port is either a COM number or a path: comNumber 0 goes with a path, an empty
// path with a number. In refused rows the last two columns are fillers that port() does not
// compare.
void TestCliOptions::port_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("comNumber");
    QTest::addColumn<QString>("path");

    QTest::newRow("number") << "3" << true << 3 << "";
    QTest::newRow("COM name") << "COM20" << true << 20 << "";
    QTest::newRow("lower case") << "com1" << true << 1 << "";
    QTest::newRow("path") << "/dev/ttyUSB0" << true << 0 << "/dev/ttyUSB0";
    QTest::newRow("relative path") << "./writer" << true << 0 << "./writer";
    // COM20 above is accepted and COM21 is not, so the pair marks the upper end of the range; "0"
    // marks the lower one.
    QTest::newRow("above the COM numbers") << "COM21" << false << 0 << "";
    QTest::newRow("zero") << "0" << false << 0 << "";
    QTest::newRow("signed") << "+3" << false << 0 << "";
    QTest::newRow("device name without a path") << "ttyUSB0" << false << 0 << "";
    // A bare name passes when such a file exists in the working folder, where port() creates
    // "writerlink". "ttyUSB0" has no file there and is refused.
    QTest::newRow("an existing file's name") << "writerlink" << true << 0 << "writerlink";
    QTest::newRow("COM alone") << "COM" << false << 0 << "";
    // A network address is accepted but is neither a COM number nor a device path, so both fields
    // stay at 0 and empty.
    QTest::newRow("raw network address") << "tcp://rack3:7001" << true << 0 << "";
    QTest::newRow("RFC 2217 address") << "rfc2217://rack3:7001" << true << 0 << "";
    QTest::newRow("network address without a port") << "rfc2217://rack3" << false << 0 << "";
    QTest::newRow("a scheme it does not speak") << "telnet://rack3:7001" << false << 0 << "";
}

void TestCliOptions::port()
{
    // Files named like COM ports lie in the working folder: a COM number
    // still means the COM port.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (const char *name : {"3", "COM20", "com1", "writerlink"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    QFETCH(QString, text);
    const std::optional<PortChoice> choice = parsePortOption(text);
    // The working folder belongs to the whole process. It is set back straight after the parse,
    // before any check on the result can leave the function, or later tests would run in a folder
    // that is gone.
    QVERIFY(QDir::setCurrent(before));
    QFETCH(bool, valid);
    QCOMPARE(choice.has_value(), valid);
    if (!choice)
        return;
    QFETCH(int, comNumber);
    QCOMPARE(choice->comNumber, comNumber);
    QFETCH(QString, path);
    QCOMPARE(choice->devicePath, path);
}

void TestCliOptions::device_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("listIndex");  // -1: refused

    QTest::newRow("list text") << "AT90S8515" << 8;
    QTest::newRow("any letter case") << "at90s2313" << 2;
    // The list text carries a remark in brackets after the name. Both the full text and the name
    // alone must find the entry, and "AT90S1200" must not land on the AT90S1200A.
    QTest::newRow("AT90S1200 by its list text") << QString::fromUtf8("AT90S1200 (外部ｸﾛｯｸ)") << 0;
    QTest::newRow("AT90S1200 by its short form") << "AT90S1200" << 0;
    QTest::newRow("AT90S1200A by its short form") << "at90s1200a" << 1;
    QTest::newRow("AT90S1200A by its list text") << QString::fromUtf8("AT90S1200A(内部RCｸﾛｯｸ1MHz)") << 1;
    QTest::newRow("known but not offered") << "AT90S4434" << -1;
    // The name has to match as a whole: neither a piece of "AT90S8515" nor a text that merely
    // begins with it is taken.
    QTest::newRow("a part of a name") << "8515" << -1;
    QTest::newRow("a longer name") << "AT90S85155" << -1;
}

void TestCliOptions::device()
{
    QFETCH(QString, name);
    QFETCH(int, listIndex);
    const std::optional<int> index = deviceListIndex(name);
    // A refused name gives no index; value_or turns that into the table's -1.
    QCOMPARE(index.value_or(-1), listIndex);
}

namespace {

// Fills the lists and then shows the controls of the device's fuse group, so the choices are at
// their starting state for that part. deviceName must be a part the catalogue holds.
void showDevice(LockFuseChoices &choices, const QString &deviceName)
{
    choices.fill();
    choices.showFuseControls(DeviceCatalogue::findByPart(deviceName)->fuseGroup);
}

}

// Expected entries stand in the order of current(), with the lock first, whatever the order of the
// assignments.
void TestCliOptions::fuseAssignments_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QStringList>("assignments");
    QTest::addColumn<QStringList>("expected");  // what current() then holds, as NAME=CHOICE

    // A value may be the text of a choice or its index from 0: "LockBit=1" picks the second entry
    // of the lock list.
    QTest::newRow("AT90S4433 by control names")
        << "AT90S4433" << QStringList{"LockBit=1", "CKSEL=4ms + 1K CK", "BODEN=Enable", "BODLEVEL=4.0V"}
        << QStringList{QString::fromUtf8("LockBit=書込み禁止"), "CKSEL=4ms + 1K CK", "BODEN=Enable", "BODLEVEL=4.0V"};
    // A list answers to its label as well as its control name, and blanks and case are dropped on
    // both sides of "=": "reset delay=16kck" sets CKSEL to "16K CK".
    QTest::newRow("AT90S4433 by labels, case and blanks ignored")
        << "AT90S4433"
        << QStringList{QString::fromUtf8("lock=プロテクトなし"), "reset delay=16kck", "BOD ENABLE=disable",
                       "bod level=2.7v"}
        << QStringList{QString::fromUtf8("LockBit=プロテクトなし"), "CKSEL=16K CK", "BODEN=Disable", "BODLEVEL=2.7V"};
    QTest::newRow("AT90S2323 FSTRT") << "AT90S2323" << QStringList{"FSTRT=0", "LockBit=0"}
                                     << QStringList{QString::fromUtf8("LockBit=書込み & ベリファイ 禁止"),
                                                    "FSTRT=Enable"};
    QTest::newRow("AT90S8515 has the lock only")
        << "AT90S8515" << QStringList{"LockBit=2"} << QStringList{QString::fromUtf8("LockBit=プロテクトなし")};
}

void TestCliOptions::fuseAssignments()
{
    LockFuseChoices choices;
    QFETCH(QString, device);
    showDevice(choices, device);
    QFETCH(QStringList, assignments);
    const QString error = FuseAssignments::apply(choices, assignments);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QStringList current;
    for (const FuseAssignments::Entry &entry : FuseAssignments::current(choices))
        current << entry.name + QLatin1Char('=') + entry.value;
    QFETCH(QStringList, expected);
    // Comparing the whole list also checks which lists the device has: the AT90S8515 must yield
    // the lock and nothing else.
    QCOMPARE(current, expected);
}

void TestCliOptions::refusedAssignmentsChangeNothing_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QStringList>("assignments");

    // A list left out would be written from its default, not from the chip.
    QTest::newRow("a fuse left out") << "AT90S4433" << QStringList{"LockBit=0", "CKSEL=0", "BODEN=0"};
    // The first assignment is good and the second is not. This shows that all are checked before
    // one is applied.
    QTest::newRow("a list the device lacks") << "AT90S8515" << QStringList{"LockBit=2", "FSTRT=Enable"};
    QTest::newRow("an unknown name") << "AT90S8515" << QStringList{"LockBit=2", "SPIEN=0"};
    QTest::newRow("an unknown choice") << "AT90S2343" << QStringList{"LockBit=2", "RCEN=maybe"};
    // The lock list has the indexes 0 to 2, so 3 is the first one past its end.
    QTest::newRow("an index past the list") << "AT90S2343" << QStringList{"LockBit=3", "RCEN=0"};
    // "LockBit" and "Lock" are the control name and the label of one list, so the repeat shows
    // only after both names are looked up.
    QTest::newRow("named twice") << "AT90S8515" << QStringList{"LockBit=2", "Lock=0"};
}

void TestCliOptions::refusedAssignmentsChangeNothing()
{
    LockFuseChoices choices;
    QFETCH(QString, device);
    showDevice(choices, device);
    // Taken after showDevice, so it holds the starting choices that a refusal must leave as they
    // are.
    const QList<FuseAssignments::Entry> before = FuseAssignments::current(choices);
    QFETCH(QStringList, assignments);
    QVERIFY(!FuseAssignments::apply(choices, assignments).isEmpty());
    const QList<FuseAssignments::Entry> after = FuseAssignments::current(choices);
    // Equal sizes are a precondition of the loop, which uses one index for both lists.
    QCOMPARE(after.size(), before.size());
    for (qsizetype i = 0; i < after.size(); ++i)
        QCOMPARE(after.at(i).value, before.at(i).value);
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc file is included below
// because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestCliOptions)
#include "tst_clioptions.moc"
