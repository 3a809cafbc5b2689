// SPDX-License-Identifier: MIT
#include "core/language.h"
#include "sim/simcommandline.h"
#include "sim/textwrap.h"
#include "tests/support/filecontents.h"
#include "tests/support/japanesetext.h"

#include <QTest>

using namespace zentrik;
using namespace zentrik::test;

namespace {

// Feeds argument lists to the simulator's command-line parser and checks what comes out: the
// options and faults meant for the writer, the paths, the help page, or a refusal with an error
// text. The helper puts a program name in front, because the parser expects a full argument list
// as a process receives it. Each case starts with a new parser, so nothing carries over from an
// earlier parse. No simulator is started here.
bool parse(SimCommandLine &commandLine, const QStringList &arguments)
{
    return commandLine.parse(QStringList{QStringLiteral("zentrik-sim")} + arguments);
}

}

class SimCommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAreRealistic()
    {
        SimCommandLine commandLine;
        QVERIFY(parse(commandLine, {}));
        const SimOptions &options = commandLine.options();
        QCOMPARE(options.device, QStringLiteral("AT90S2313"));
        // The device has a default, so its name alone cannot tell whether the user asked for it;
        // this flag can.
        QVERIFY(!commandLine.deviceGiven());
        QVERIFY(options.wireTime);
        // Times are held in seconds, while the command line takes milliseconds: this default is 4
        // ms.
        QCOMPARE(options.flashByteWriteTime, 0.004);
        QCOMPARE(options.eepromByteWriteTime, 0.004);
        QCOMPARE(options.eraseTime, 0.020);
        QCOMPARE(options.identifier, QByteArray("AVR ISP"));
        QCOMPARE(options.softwareVersion, QByteArray("39"));
        QCOMPARE(options.hardwareVersion, QByteArray("10"));
        // Without the option both counts hold -1, a value that no number of commands can reach.
        QCOMPARE(options.faults.silentAfter, -1);
        QCOMPARE(options.faults.hangUpAfter, -1);
        QVERIFY(!options.faults.eraseNotDone);
    }

    void everyOptionReachesTheWriter()
    {
        SimCommandLine commandLine;
        // One long list sets every value away from its default, so an option that was parsed but
        // not passed on would show. On failure the parser's own error text goes to the log.
        QVERIFY2(
            parse(commandLine,
                  {"--device", "at90s8535",          "--protected", "--identifier",    "ISP 2",  "--software-version",
                   "3.8",      "--hardware-version", "20",          "--reply-delay",   "1.5",    "--wire-time",
                   "off",      "--flash-write",      "9",           "--eeprom-write",  "8.5",    "--erase",
                   "30",       "--silent",           "cC",          "--wrong",         "c=3F",   "--wrong",
                   "P=0",      "--silent-after",     "10",          "--hang-up-after", "12",     "--split-gap",
                   "100",      "--split-for",        "S",           "--late-by",       "1500",   "--late-for",
                   "sV",       "--erase-not-done",   "--state",     "/tmp/chip.json",  "--link", "/tmp/writer"}),
            qPrintable(commandLine.errorText()));
        const SimOptions &options = commandLine.options();
        // The name was typed in lower case; the options hold the model's own spelling.
        QCOMPARE(options.device, QStringLiteral("AT90S8535"));
        QVERIFY(commandLine.deviceGiven());
        QVERIFY(options.protectedChip);
        QCOMPARE(options.identifier, QByteArray("ISP 2"));
        // The dot is dropped, so 3.8 becomes the two characters 38. The hardware version, typed as
        // 20, passes unchanged.
        QCOMPARE(options.softwareVersion, QByteArray("38"));
        QCOMPARE(options.hardwareVersion, QByteArray("20"));
        // 1.5 ms divided by 1000. QCOMPARE allows a tiny relative difference between doubles, so
        // the rounding of the division does no harm.
        QCOMPARE(options.replyDelay, 0.0015);
        QVERIFY(!options.wireTime);
        QCOMPARE(options.flashByteWriteTime, 0.009);
        QCOMPARE(options.eepromByteWriteTime, 0.0085);
        QCOMPARE(options.eraseTime, 0.030);
        const SimFaults &faults = options.faults;
        QCOMPARE(faults.silentCommands, QByteArray("cC"));
        // The reply byte is read as hex, so 3F is 63. A second --wrong adds to the first instead
        // of replacing it.
        QCOMPARE(faults.wrongReplies.value('c'), 0x3F);
        QCOMPARE(faults.wrongReplies.value('P'), 0x00);
        QCOMPARE(faults.silentAfter, 10);
        QCOMPARE(faults.hangUpAfter, 12);
        // Fault times follow the same rule: 100 ms is stored as 0.1 s, and the 1500 ms of
        // --late-by as 1.5 s.
        QCOMPARE(faults.splitGap, 0.1);
        QCOMPARE(faults.splitCommands, QByteArray("S"));
        QCOMPARE(faults.lateBy, 1.5);
        QCOMPARE(faults.lateCommands, QByteArray("sV"));
        QVERIFY(faults.eraseNotDone);
        // The two paths come from the command line object itself, not from the options handed to
        // the writer.
        QCOMPARE(commandLine.statePath(), QStringLiteral("/tmp/chip.json"));
        QCOMPARE(commandLine.linkPath(), QStringLiteral("/tmp/writer"));
    }

    void shorthands_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("device");
        QTest::addColumn<bool>("wireTime");
        QTest::addColumn<double>("flashTime");
        // The word none turns into an empty device name, and the timing defaults stay as they
        // were.
        QTest::newRow("empty socket") << QStringList{"--device", "none"} << QString() << true << 0.004;
        // A device may be given with the remark that follows it in a list; only the name in front
        // of the bracket is kept.
        QTest::newRow("list text") << QStringList{"--device", "AT90S1200 (外部ｸﾛｯｸ)"} << "AT90S1200" << true << 0.004;
        QTest::newRow("instant") << QStringList{"--instant"} << "AT90S2313" << false << 0.0;
        // The 7 ms given first would be 0.007 s, yet --instant sets it to zero.
        QTest::newRow("instant wins") << QStringList{"--flash-write", "7", "--instant"} << "AT90S2313" << false << 0.0;
    }

    void shorthands()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, device);
        QFETCH(bool, wireTime);
        QFETCH(double, flashTime);
        SimCommandLine commandLine;
        QVERIFY2(parse(commandLine, arguments), qPrintable(commandLine.errorText()));
        QCOMPARE(commandLine.options().device, device);
        QCOMPARE(commandLine.options().wireTime, wireTime);
        // The comparison of doubles is relative, so an expected 0.0 is met by exactly zero and not
        // by a very small time.
        QCOMPARE(commandLine.options().flashByteWriteTime, flashTime);
    }

    void badArgumentsAreRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("unknown option") << QStringList{"--colour"};
        QTest::newRow("stray argument") << QStringList{"AT90S2313"};
        QTest::newRow("unknown device") << QStringList{"--device", "ATmega8"};
        // Nine characters are refused, whereas the seven of the default AVR ISP are accepted.
        QTest::newRow("long identifier") << QStringList{"--identifier", "AVR ISP 2"};
        QTest::newRow("non-ASCII identifier") << QStringList{"--identifier", "ライタ"};
        // Without its dot this leaves three digits, where 3.8 leaves two.
        QTest::newRow("version of three") << QStringList{"--software-version", "3.10"};
        QTest::newRow("wire maybe") << QStringList{"--wire-time", "maybe"};
        QTest::newRow("negative delay") << QStringList{"--reply-delay", "-1"};
        QTest::newRow("delay not a number") << QStringList{"--late-by", "soon"};
        QTest::newRow("negative count") << QStringList{"--hang-up-after", "-2"};
        QTest::newRow("wrong without byte") << QStringList{"--wrong", "c"};
        // 0x123 is 291, more than one reply byte can hold.
        QTest::newRow("wrong with word") << QStringList{"--wrong", "c=123"};
        QTest::newRow("blank letters") << QStringList{"--silent", "c C"};
        // Asking for help does not excuse the rest of the line: a language that is not known still
        // fails the parse.
        QTest::newRow("unknown language") << QStringList{"--help", "--language", "fr"};
    }

    void badArgumentsAreRefused()
    {
        QFETCH(QStringList, arguments);
        SimCommandLine commandLine;
        QVERIFY(!parse(commandLine, arguments));
        // A refusal has to come with a reason, since the user is shown this text.
        QVERIFY(!commandLine.errorText().isEmpty());
    }

    void helpNamesEveryOption()
    {
        SimCommandLine commandLine;
        // Help counts as a successful parse; the caller has to look at helpRequested() to know
        // that it should print the page and stop.
        QVERIFY(parse(commandLine, {"--help"}));
        QVERIFY(commandLine.helpRequested());
        // The option itself is the failure message, so the log names the one that the page lacks.
        for (const char *option :
             {"--device",      "--protected", "--identifier",  "--software-version", "--hardware-version",
              "--reply-delay", "--wire-time", "--flash-write", "--eeprom-write",     "--erase",
              "--instant",     "--silent",    "--wrong",       "--silent-after",     "--hang-up-after",
              "--split-gap",   "--split-for", "--late-by",     "--late-for",         "--erase-not-done",
              "--state",       "--link"})
            QVERIFY2(commandLine.helpText().contains(QLatin1String(option)), option);
    }

    // Japanese unless told, no line wider than a terminal's 80 columns; in
    // English the page scripts and the manual page know, byte for byte.
    void helpInEitherLanguage()
    {
        SimCommandLine commandLine;
        QVERIFY(parse(commandLine, {"--help", "--language", "en"}));
        QCOMPARE(commandLine.language(), Language::English);
        // Until the program installs the English texts, the page is the sources' Japanese.
        const QString japanese = commandLine.helpText();
        // Lines still in English would be texts that nobody translated; they are joined into the
        // message so that all of them show at once.
        const QStringList english = englishLinesIn(japanese);
        QVERIFY2(english.isEmpty(), qPrintable(QStringLiteral("left in English:\n") + english.join(QLatin1Char('\n'))));
        // Width is counted in terminal columns rather than characters, as a full-width Japanese
        // character takes up two.
        for (const QString &line : japanese.split(QLatin1Char('\n')))
            QVERIFY2(terminalColumns(line) <= 80, qPrintable(line));

        // The object has to stay alive until helpText() has been called again below.
        const ProgramTexts texts(commandLine.language());
        const QString fixture = QStringLiteral(ZENTRIK_SOURCE_DIR "/tests/fixtures/help/zentrik-sim.en.txt");
        // An empty result means the page equals the fixture; otherwise it goes into the failure
        // message together with the path of the file to refresh.
        const QString difference = firstDifference(commandLine.helpText(), QString::fromUtf8(contentsOf(fixture)));
        QVERIFY2(difference.isEmpty(),
                 qPrintable(QStringLiteral("%1\nrefresh %2 when the change is meant").arg(difference, fixture)));
    }
};

QTEST_GUILESS_MAIN(SimCommandLineTest)
#include "tst_simcommandline.moc"
