// SPDX-License-Identifier: MIT
#include "core/windowcommandline.h"

#include <QTest>

using namespace zentrik;

// Checks how the window program's arguments are sorted into flags, files, a job path and an error
// text. Each row gives the arguments without the program name and the fields expected from one
// call of the parser. An error does not discard the rest: files and flags found beside an unknown
// option are still reported.
class WindowCommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    // A long name after a single dash counts as a long option, so "-platform" is reported as
    // "--platform". Being unknown, it takes no value, and "offscreen" ends up among the files.
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("help");
        QTest::addColumn<bool>("version");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("job");
        QTest::newRow("nothing") << QStringList{} << false << false << QStringList{} << ""
                                 << "";
        // The files keep the order in which they were given; they are not sorted by name or type.
        QTest::newRow("files in their order")
            << QStringList{"b.eep", "a.hex"} << false << false << QStringList{"b.eep", "a.hex"} << ""
            << "";
        QTest::newRow("--help among files")
            << QStringList{"a.hex", "--help"} << true << false << QStringList{"a.hex"} << ""
            << "";
        QTest::newRow("-h") << QStringList{"-h"} << true << false << QStringList{} << ""
                            << "";
        QTest::newRow("--version") << QStringList{"--version"} << false << true << QStringList{} << ""
                                   << "";
        // After "--" everything is a file, even a name that starts with dashes.
        QTest::newRow("a file named like an option, after --")
            << QStringList{"--", "--help.hex", "-v.eep"} << false << false << QStringList{"--help.hex", "-v.eep"} << ""
            << "";
        // The message names the option with its dashes, and "a.hex" stays in the list of files.
        QTest::newRow("unknown long option") << QStringList{"a.hex", "--verbose"} << false << false
                                             << QStringList{"a.hex"} << "--verbose は使えないオプションです。"
                                             << "";
        // Qt's own options are unknown here until QApplication has taken them out.
        QTest::newRow("--version beside Qt's options")
            << QStringList{"-platform", "offscreen", "--version"} << false << true << QStringList{"offscreen"}
            << "--platform は使えないオプションです。"
            << "";
        QTest::newRow("unknown short option")
            << QStringList{"-x"} << false << false << QStringList{} << "-x は使えないオプションです。"
            << "";
        // --job takes the next argument as its value, so "line.zjob" must not appear among the
        // files. The form with "=" below gives the same path.
        QTest::newRow("--job beside a file")
            << QStringList{"--job", "line.zjob", "a.hex"} << false << false << QStringList{"a.hex"} << ""
            << "line.zjob";
        QTest::newRow("--job=PATH") << QStringList{"--job=line.zjob"} << false << false << QStringList{} << ""
                                    << "line.zjob";
    }

    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, help);
        QFETCH(bool, version);
        QFETCH(QStringList, files);
        QFETCH(QString, error);
        QFETCH(QString, job);
        // The parser expects the program name first, as in QCoreApplication::arguments, and does
        // not count it as a file.
        const WindowCommandLine line = parseWindowCommandLine(QStringList{"zentrik"} + arguments);
        QCOMPARE(line.help, help);
        QCOMPARE(line.version, version);
        QCOMPARE(line.files, files);
        QCOMPARE(line.error, error);
        QCOMPARE(line.jobPath, job);
        // Any one of the three is enough: "-x" sets neither flag but has an error text, so it ends
        // at once. Files or a job alone do not.
        QCOMPARE(line.endsAtOnce(), help || version || !error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(WindowCommandLineTest)
#include "tst_windowcommandline.moc"
