// The Debian package as a fresh machine gets it: built by cpack, unpacked
// with dpkg -x, and run from the unpacked tree.
#include "tests/support/simprocess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Ran
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Ran runProgram(const QString &program, const QStringList &arguments, int timeoutMilliseconds = 120000)
{
    QProcess process;
    process.start(program, arguments);
    Ran ran;
    if (!process.waitForFinished(timeoutMilliseconds)) {
        process.kill();
        process.waitForFinished();
        return ran;
    }
    ran.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    ran.out = process.readAllStandardOutput();
    ran.err = process.readAllStandardError();
    return ran;
}

// The package that owns an installed file; empty when none does. Debian 12
// merged /lib into /usr/lib, and the package database may know either name.
QString owningPackage(const QString &path)
{
    const QString real = QFileInfo(path).canonicalFilePath();
    QStringList candidates{path, real};
    for (const QString &name : QStringList{path, real}) {
        candidates << (name.startsWith(QLatin1String("/usr/")) ? name.mid(4) : QStringLiteral("/usr") + name);
    }
    for (const QString &candidate : std::as_const(candidates)) {
        const Ran owner = runProgram(QStringLiteral("dpkg"), {QStringLiteral("-S"), candidate});
        if (owner.exitCode == 0) {
            const QString package = QString::fromUtf8(owner.out).section(QLatin1Char(':'), 0, 0).trimmed();
            if (!package.contains(QLatin1Char(',')))
                return package;
        }
    }
    return {};
}

}

class TestPackage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void holdsWhatTheDesktopLooksFor();
    void manualPagesKeepTheirJapanese();
    void declaresWhatTheProgramsLink();
    void cliRunsFromTheUnpackedTree();
    void lintianFindsNoErrorOrWarning();
    void menuEntryIsValid();

private:
    QString m_package;
    QTemporaryDir m_root;
};

void TestPackage::initTestCase()
{
    QVERIFY(m_root.isValid());
    const QString output = QStringLiteral(ZENTRIK_BINARY_DIR "/package");
    const Ran cpack = runProgram(QStringLiteral(ZENTRIK_CPACK), {"--config", ZENTRIK_BINARY_DIR "/CPackConfig.cmake",
                                                                 "-B", output},
                                 280000);
    QVERIFY2(cpack.exitCode == 0, cpack.out + cpack.err);
    const QStringList packages = QDir(output).entryList({QStringLiteral("zentrik_*.deb")}, QDir::Files, QDir::Time);
    QVERIFY(!packages.isEmpty());
    m_package = output + QLatin1Char('/') + packages.first();
    const Ran unpack = runProgram(QStringLiteral("dpkg"), {"-x", m_package, m_root.path()});
    QVERIFY2(unpack.exitCode == 0, unpack.err);
}

void TestPackage::holdsWhatTheDesktopLooksFor()
{
    for (const char *program : {"usr/bin/zentrik", "usr/bin/zentrik-cli", "usr/bin/zentrik-sim"})
        QVERIFY2(QFileInfo(m_root.filePath(QString::fromLatin1(program))).isExecutable(), program);
    QVERIFY(QFile::exists(m_root.filePath("usr/share/zentrik/zentrik.hlp")));
    QVERIFY(QFile::exists(m_root.filePath("usr/share/icons/hicolor/scalable/apps/zentrik.svg")));
    for (const char *file : {"usr/share/doc/zentrik/copyright", "usr/share/doc/zentrik/changelog.gz",
                             "usr/share/man/man1/zentrik.1.gz", "usr/share/man/man1/zentrik-cli.1.gz",
                             "usr/share/man/man1/zentrik-sim.1.gz"})
        QVERIFY2(QFileInfo(m_root.filePath(QString::fromLatin1(file))).size() > 0, file);

    QFile entry(m_root.filePath("usr/share/applications/zentrik.desktop"));
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QByteArray text = entry.readAll();
    QVERIFY(text.startsWith("[Desktop Entry]\n"));
    for (const char *line : {"\nType=Application\n", "\nExec=zentrik\n", "\nIcon=zentrik\n", "\nTerminal=false\n"})
        QVERIFY2(text.contains(line), line);
}

// The pages made from --help show its Japanese device names as they stand,
// not as the "?" marks a C locale turns them into.
void TestPackage::manualPagesKeepTheirJapanese()
{
    const Ran page = runProgram(QStringLiteral("gzip"), {"-dc", m_root.filePath("usr/share/man/man1/zentrik-cli.1.gz")});
    QCOMPARE(page.exitCode, 0);
    const QString text = QString::fromUtf8(page.out);
    QVERIFY2(text.contains(QStringLiteral("AT90S1200 (外部ｸﾛｯｸ)")), page.out);
    QVERIFY2(!text.contains(QStringLiteral("??")), page.out);
}

void TestPackage::declaresWhatTheProgramsLink()
{
    const Ran control = runProgram(QStringLiteral("dpkg-deb"), {"-f", m_package, "Depends"});
    QCOMPARE(control.exitCode, 0);
    QSet<QString> declared;
    for (const QString &item : QString::fromUtf8(control.out).split(QLatin1Char(',')))
        declared << item.trimmed().section(QLatin1Char(' '), 0, 0);
    QVERIFY(declared.contains(QStringLiteral("fonts-noto-cjk")));  // the texts are Japanese

    // The libraries each program names itself (theirs come with their packages), found where ldd finds them.
    const QRegularExpression needed(QStringLiteral("\\(NEEDED\\).*\\[(.+)\\]"));
    for (const char *program : {"usr/bin/zentrik", "usr/bin/zentrik-cli", "usr/bin/zentrik-sim"}) {
        const QString path = m_root.filePath(QString::fromLatin1(program));
        const Ran dynamic = runProgram(QStringLiteral("readelf"), {"-d", path});
        const Ran libraries = runProgram(QStringLiteral("ldd"), {path});
        QCOMPARE(libraries.exitCode, 0);
        QVERIFY2(!libraries.out.contains("not found"), libraries.out);
        for (const QRegularExpressionMatch &match : needed.globalMatch(QString::fromUtf8(dynamic.out))) {
            const QRegularExpression line(QRegularExpression::escape(match.captured(1)) + QStringLiteral(" => (/\\S+)"));
            const QString library = line.match(QString::fromUtf8(libraries.out)).captured(1);
            const QString package = owningPackage(library);
            QVERIFY2(!package.isEmpty(), qPrintable(match.captured(1)));
            QVERIFY2(declared.contains(package),
                     qPrintable(QStringLiteral("%1 needs %2 (%3)").arg(QString::fromLatin1(program), package, library)));
        }
    }
}

void TestPackage::cliRunsFromTheUnpackedTree()
{
    const QString cli = m_root.filePath("usr/bin/zentrik-cli");
    const Ran help = runProgram(cli, {"--help"});
    QCOMPARE(help.exitCode, 0);
    QVERIFY(help.out.contains("Exit status"));

    zentrik::test::SimProcess writer(m_root.filePath("usr/bin/zentrik-sim"), {"--instant", "--device", "AT90S2313"});
    QVERIFY2(!writer.terminalPath().isEmpty(), qPrintable(writer.diagnostics()));
    const QStringList on{"--port", writer.terminalPath(), "--device", "AT90S2313"};
    const Ran detect = runProgram(cli, QStringList{"detect"} + on);
    QVERIFY2(detect.exitCode == 0, detect.err);
    QCOMPARE(detect.out, QByteArray("AVR ISP SW:3.9 HW:1.0\nAT90S2313\n"));

    QTemporaryDir work;
    const QString code = work.filePath("blink.hex");
    QVERIFY(QFile::copy(ZENTRIK_SOURCE_DIR "/tests/fixtures/blink-at90s2313.hex", code));
    QVERIFY(QFile::copy(ZENTRIK_SOURCE_DIR "/tests/fixtures/blink-at90s2313.eep", work.filePath("blink.eep")));
    const Ran program = runProgram(cli, QStringList{"program", code} + on);
    QVERIFY2(program.exitCode == 0, program.err);
    QVERIFY(program.err.contains(QString::fromUtf8("ベリファイ　FLASH : OK / EEPROM : OK").toUtf8()));
}

// Debian's own checker, as a distribution would run it on the package.
void TestPackage::lintianFindsNoErrorOrWarning()
{
    const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
    if (lintian.isEmpty())
        QSKIP("lintian is not installed");
    const Ran check = runProgram(lintian, {"--fail-on", "error,warning", m_package}, 280000);
    QVERIFY2(check.exitCode == 0, check.out + check.err);
    const QRegularExpression tag(QStringLiteral("^[EW]: "), QRegularExpression::MultilineOption);
    QVERIFY2(!tag.match(QString::fromUtf8(check.out)).hasMatch(), check.out);
}

void TestPackage::menuEntryIsValid()
{
    const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validate.isEmpty())
        QSKIP("desktop-file-validate is not installed");
    const Ran check = runProgram(validate, {m_root.filePath("usr/share/applications/zentrik.desktop")});
    QVERIFY2(check.exitCode == 0, check.out + check.err);
    // It reports hints and deprecations with a zero exit status too.
    QVERIFY2(check.out.trimmed().isEmpty(), check.out);
}

QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
