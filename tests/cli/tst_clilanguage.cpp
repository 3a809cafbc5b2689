// SPDX-License-Identifier: MIT
// zentrik-cli --language: every message in English when asked, Japanese
// otherwise, and the files it writes the same in either language.
#include "tests/cli/clirig.h"
#include "tests/support/filecontents.h"
#include "tests/support/japanesetext.h"
#include "tests/support/simprocess.h"

#include <QTest>

#include <memory>

using namespace zentrik;
using namespace zentrik::test;

namespace {

QStringList on(const QString &port)
{
    return {QStringLiteral("--port"), port, QStringLiteral("--device"), QStringLiteral("AT90S8515")};
}

const QStringList kEnglish{QStringLiteral("--language"), QStringLiteral("en")};

}

class TestCliLanguage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void englishThroughout_data();
    void englishThroughout();
    void englishErrorsOfTheCommandLine();
    void helpPages_data();
    void helpPages();
    void readWritesTheSameFilesInEitherLanguage();
};

// Every run below is on a system set to English: Japanese stays the default.
void TestCliLanguage::initTestCase()
{
    for (const char *name : {"LANG", "LC_ALL", "LC_MESSAGES"})
        qputenv(name, "en_US.UTF-8");
    qputenv("LANGUAGE", "en_US:en");
}

void TestCliLanguage::englishThroughout_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("chip");  // the virtual writer's options; empty: no writer at the port
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("japanese");  // a line said without --language
    QTest::addColumn<QByteArray>("english");   // the same line in English

    const QStringList blank{"--instant", "--device", "AT90S8515"};
    QTest::newRow("program") << "program" << blank << 0 << QByteArray("プログラム終了しました。")
                             << QByteArray("Program command ended.");
    QTest::newRow("verify mismatch") << "verify" << blank << 7 << QByteArray("ベリファイ　FLASH : NG / EEPROM : NG")
                                     << QByteArray("Verify: FLASH NG / EEPROM NG");
    QTest::newRow("read") << "read" << blank << 0 << QByteArray("リード終了しました。") << QByteArray("Read finished.");
    QTest::newRow("protected chip") << "verify" << (blank + QStringList{"--protected"}) << 5
                                    << QByteArray("デバイスがプロテクトされています。")
                                    << QByteArray("The device is protected.");
    QTest::newRow("no writer") << "erase" << QStringList() << 8 << QByteArray("ライタと通信ができませんでした。")
                               << QByteArray("Could not communicate with the writer.");
}

// The same run twice: without --language the desktop program's Japanese,
// with --language en nothing Japanese at all, on stdout or stderr.
void TestCliLanguage::englishThroughout()
{
    QFETCH(QString, command);
    QFETCH(QStringList, chip);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, japanese);
    QFETCH(QByteArray, english);

    CliRig rig;
    QStringList arguments{command};
    if (command == QLatin1String("read"))
        arguments << rig.path("work/back.hex");
    else if (command != QLatin1String("erase"))
        arguments << rig.copyFixture(kBlink);
    rig.copyFixture(kBlinkData);
    for (const bool inEnglish : {false, true}) {
        std::unique_ptr<SimProcess> writer;
        QString port = rig.path("no-writer");
        if (!chip.isEmpty()) {
            writer = std::make_unique<SimProcess>(simProgram(), chip);
            port = writer->terminalPath();
            QVERIFY2(!port.isEmpty(), qPrintable(writer->diagnostics()));
        }
        const CliRun run = rig.run(arguments + on(port) + (inEnglish ? kEnglish : QStringList()));
        QVERIFY2(run.exitCode == exitCode, run.describe());
        if (inEnglish) {
            QVERIFY2(run.err.contains(english), run.describe());
            const QString left = japaneseIn(QString::fromUtf8(run.out + run.err));
            QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("left in Japanese: %1\n%2").arg(left, run.errText())));
        } else {
            QVERIFY2(run.err.contains(japanese), run.describe());
        }
    }
}

void TestCliLanguage::englishErrorsOfTheCommandLine()
{
    CliRig rig;
    const CliRun badLanguage = rig.run({"detect", "--language", "fr"});
    QCOMPARE(badLanguage.exitCode, 2);
    QVERIFY2(badLanguage.err.contains("--language"), badLanguage.describe());

    // The help and a usage error, asked for in English, are told in English.
    for (const QStringList &arguments : {QStringList{"--help"}, QStringList{"fuses", "--help"}, QStringList{"program"},
                                         QStringList{"fuses", "--set", "Lock=9"}}) {
        const CliRun run = rig.run(arguments + kEnglish + QStringList{"--port", "/dev/null", "--device", "AT90S2313"});
        QVERIFY2(japaneseIn(QString::fromUtf8(run.out + run.err)).isEmpty(), run.describe());
    }
}

void TestCliLanguage::helpPages_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QString>("page");  // tests/fixtures/help/PAGE.en.txt holds the English page
    QTest::newRow("overview") << QStringList() << "zentrik-cli";
    for (const char *command : {"detect", "program", "verify", "read", "erase", "fuses", "info"})
        QTest::newRow(command) << QStringList{QLatin1String(command)} << QStringLiteral("zentrik-cli-%1").arg(command);
}

// Every help page is Japanese by default, with no sentence left in English,
// and in English word for word the page scripts and the manual page know.
void TestCliLanguage::helpPages()
{
    QFETCH(QStringList, command);
    QFETCH(QString, page);

    CliRig rig;
    const CliRun japanese = rig.run(command + QStringList{"--help"});
    QVERIFY2(japanese.exitCode == 0, japanese.describe());
    const QStringList english = englishLinesIn(QString::fromUtf8(japanese.out));
    QVERIFY2(english.isEmpty(), qPrintable(QStringLiteral("left in English:\n") + english.join(QLatin1Char('\n'))));

    const CliRun run = rig.run(command + QStringList{"--help"} + kEnglish);
    QVERIFY2(run.exitCode == 0, run.describe());
    const QString fixture = QStringLiteral(ZENTRIK_SOURCE_DIR "/tests/fixtures/help/%1.en.txt").arg(page);
    const QString difference = firstDifference(QString::fromUtf8(run.out), QString::fromUtf8(contentsOf(fixture)));
    QVERIFY2(difference.isEmpty(),
             qPrintable(QStringLiteral("%1\nrefresh %2 when the change is meant").arg(difference, fixture)));
}

// Files are data, not messages: the HEX pair read back is the same bytes
// whatever language the messages were in.
void TestCliLanguage::readWritesTheSameFilesInEitherLanguage()
{
    CliRig rig;
    SimProcess writer(simProgram(), {"--instant", "--device", "AT90S8515"});
    const QString port = writer.terminalPath();
    QVERIFY2(!port.isEmpty(), qPrintable(writer.diagnostics()));
    rig.copyFixture(kBlinkData);
    QCOMPARE(rig.run(QStringList{"program", rig.copyFixture(kBlink)} + on(port)).exitCode, 0);

    const CliRun japanese = rig.run(QStringList{"read", rig.path("work/ja.hex")} + on(port));
    QVERIFY2(japanese.exitCode == 0, japanese.describe());
    const CliRun english = rig.run(QStringList{"read", rig.path("work/en.hex")} + on(port) + kEnglish);
    QVERIFY2(english.exitCode == 0, english.describe());
    QVERIFY(!contentsOf(rig.path("work/ja.hex")).isEmpty());
    QCOMPARE(contentsOf(rig.path("work/en.hex")), contentsOf(rig.path("work/ja.hex")));
    QCOMPARE(contentsOf(rig.path("work/en.eep")), contentsOf(rig.path("work/ja.eep")));
}

QTEST_GUILESS_MAIN(TestCliLanguage)
#include "tst_clilanguage.moc"
