// SPDX-License-Identifier: MIT
// The Debian packages as a distribution builds them: dpkg-buildpackage on a
// copy of the source tree, each .deb unpacked with dpkg -x and run from the
// unpacked tree, then checked with lintian.
#include "tests/support/simprocess.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Ran
{
    // Stays -1 when the program cannot start, runs out of time or crashes, so a comparison with 0
    // fails in each of these cases.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// An empty directory leaves the program in the test's own working directory. The default limit is
// two minutes; the slow callers pass their own.
Ran runProgram(const QString &program, const QStringList &arguments, int timeoutMilliseconds = 120000,
               const QString &directory = QString(),
               const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setWorkingDirectory(directory);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Ran ran;
    // This also returns false when the program could not be started, so a missing tool takes this
    // branch too and carries the "timed out" note.
    if (!process.waitForFinished(timeoutMilliseconds)) {
        process.kill();
        // kill() does not wait for the end, so a second wait lets the process finish and its last
        // output arrive before it is read.
        process.waitForFinished();
        ran.out = process.readAllStandardOutput();
        ran.err = process.readAllStandardError() + "\n(timed out)";
        return ran;
    }
    // After a crash exitCode() has no meaning, so it is replaced by -1.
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
        // Adds the other spelling of both names: /usr/lib/libx.so loses its first four characters
        // and becomes /lib/libx.so, while /lib/libx.so becomes /usr/lib/libx.so.
        candidates << (name.startsWith(QLatin1String("/usr/")) ? name.mid(4) : QStringLiteral("/usr") + name);
    }
    for (const QString &candidate : std::as_const(candidates)) {
        const Ran owner = runProgram(QStringLiteral("dpkg"), {QStringLiteral("-S"), candidate});
        if (owner.exitCode == 0) {
            // dpkg -S answers "package:architecture: path" or "package: path", so the text before
            // the first colon is the name. A path shared by several packages gives a
            // comma-separated list there, which names no single owner, and the next candidate is
            // tried.
            const QString package = QString::fromUtf8(owner.out).section(QLatin1Char(':'), 0, 0).trimmed();
            if (!package.contains(QLatin1Char(',')))
                return package;
        }
    }
    return {};
}

// The package names of a control field ("a (>= 1), b | c" gives a, b, c).
QSet<QString> packagesIn(const QByteArray &field)
{
    QSet<QString> names;
    // Alternatives are split like separate entries, so both sides of "b | c" count as named.
    // Trimming has to come before the cut at the first space, or " b" would give an empty name.
    for (const QString &item : QString::fromUtf8(field).split(QRegularExpression(QStringLiteral("[,|]"))))
        names << item.trimmed().section(QLatin1Char(' '), 0, 0);
    // An empty field or a trailing comma leaves an empty name behind.
    names.remove(QString());
    return names;
}

// The source tree as a fresh clone holds it: no build folders, no git data.
bool copySourceTree(const QString &from, const QString &to)
{
    const QRegularExpression left(QStringLiteral("^(build.*|obj-.*|\\.git|\\.cache)$"));
    // Hidden files are asked for explicitly, since the iterator would otherwise pass over them.
    // Only files are listed, so an empty folder is not recreated.
    QDirIterator files(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = QDir(from).relativeFilePath(path);
        // Only the first part of the relative path is tested: build/x.o is left out, but
        // src/build/x.cpp is copied. A top-level file whose name begins with "build" is left out
        // as well.
        if (left.match(relative.section(QLatin1Char('/'), 0, 0)).hasMatch())
            continue;
        const QString target = to + QLatin1Char('/') + relative;
        // QFile::copy neither creates folders nor overwrites a file, so the parent is made first
        // and the target tree must be new.
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(path, target))
            return false;
        // Scripts that the build runs need their execute permission in the copy too.
        QFile::setPermissions(target, QFile::permissions(path));
    }
    return true;
}

// Debian package names, to be compared with control fields; the library names inside the programs
// are spelled differently.
const QStringList kDesktopLibraries{"libqt6gui6", "libqt6widgets6", "libqt6svg6", "libqt6opengl6"};

}

class TestPackage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before the other slots, data functions included, and runs none of them if
    // it fails.
    void initTestCase();
    void eachPackageHoldsItsOwnFiles_data();
    void eachPackageHoldsItsOwnFiles();
    void declaresWhatTheProgramsLink_data();
    void declaresWhatTheProgramsLink();
    void cliNeedsNoDesktop();
    void buildTakesDpkgBuildflags();
    void programsAreHardened_data();
    void programsAreHardened();
    void desktopOpensHexAndElfFiles();
    void manualPagesReadInTheCLocale_data();
    void manualPagesReadInTheCLocale();
    void cliRunsFromTheUnpackedTree();
    void lintianFindsNothingToFix();
    void menuEntryIsValid();

private:
    // Only puts the path together and does not check that it exists. The path is relative to the
    // package's root, without a leading slash.
    QString unpacked(const QString &package, const QString &path) const
    {
        return m_work.filePath(package + QLatin1Char('/') + path);
    }

    // The folder and everything unpacked in it are deleted along with the test object.
    QTemporaryDir m_work;
    // Lintian is given this file rather than a .deb, so one run covers all the packages it lists.
    QString m_changes;
    QByteArray m_buildLog;          // dh builds with the compiler's command lines shown
    QMap<QString, QString> m_debs;  // package name -> .deb
};

void TestPackage::initTestCase()
{
    QVERIFY(m_work.isValid());
    // dpkg-buildpackage leaves its results in the parent of the source folder, so a copy one level
    // down makes them land in m_work itself. The zentrik package is later unpacked into this same
    // folder, its usr directory beside the sources.
    const QString source = m_work.filePath(QStringLiteral("zentrik"));
    QVERIFY(copySourceTree(QStringLiteral(ZENTRIK_SOURCE_DIR), source));

    // Only the programs: the suite that would run in the build is this one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DEB_BUILD_OPTIONS"), QStringLiteral("nocheck parallel=4"));
    // Builds binary packages only, with neither the source nor the changes signed, so no key is
    // needed. The limit is 25 minutes.
    const Ran build = runProgram(QStringLiteral("dpkg-buildpackage"), {"-us", "-uc", "-b"}, 1500000, source, environment);
    // Shows only the last 6000 bytes of each stream, because a failed build usually stops near its
    // cause.
    QVERIFY2(build.exitCode == 0, build.out.right(6000) + build.err.right(6000));
    m_buildLog = build.out;

    for (const QString &changes : QDir(m_work.path()).entryList({QStringLiteral("*.changes")}))
        m_changes = m_work.filePath(changes);
    QVERIFY(!m_changes.isEmpty());
    for (const QString &deb : QDir(m_work.path()).entryList({QStringLiteral("*.deb")})) {
        // Debian file names have the form name_version_architecture.deb and a package name cannot
        // contain an underscore, so the part before the first one is the name.
        const QString name = deb.section(QLatin1Char('_'), 0, 0);
        if (name.endsWith(QLatin1String("-dbgsym")))  // the debugging symbols debhelper splits off
            continue;
        m_debs.insert(name, m_work.filePath(deb));
        const Ran unpack = runProgram(QStringLiteral("dpkg"), {"-x", m_work.filePath(deb), m_work.filePath(name)});
        QVERIFY2(unpack.exitCode == 0, unpack.err);
    }
    // QMap returns its keys sorted, so the order is fixed whatever order the files were found in.
    // One package too many fails just like a missing one.
    QCOMPARE(m_debs.keys(), (QStringList{"zentrik", "zentrik-cli"}));
}

void TestPackage::eachPackageHoldsItsOwnFiles_data()
{
    QTest::addColumn<QString>("package");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("absent");
    // The program comes first in each list of files, because the test checks the first entry for
    // execute permission.
    QTest::newRow("zentrik") << "zentrik"
                             << QStringList{"usr/bin/zentrik",
                                            "usr/share/zentrik/zentrik.hlp",
                                            "usr/share/applications/zentrik.desktop",
                                            "usr/share/icons/hicolor/scalable/apps/zentrik.svg",
                                            "usr/share/mime/packages/zentrik.xml",
                                            "usr/share/man/man1/zentrik.1.gz",
                                            "usr/share/doc/zentrik/copyright",
                                            "usr/share/doc/zentrik/changelog.gz"}
                             << QStringList{"usr/bin/zentrik-cli", "usr/bin/zentrik-sim"};
    QTest::newRow("zentrik-cli") << "zentrik-cli"
                                 << QStringList{"usr/bin/zentrik-cli",
                                                "usr/bin/zentrik-sim",
                                                "usr/share/man/man1/zentrik-cli.1.gz",
                                                "usr/share/man/man1/zentrik-sim.1.gz",
                                                "usr/share/doc/zentrik-cli/copyright",
                                                "usr/share/doc/zentrik-cli/changelog.gz"}
                                 << QStringList{"usr/bin/zentrik", "usr/share/zentrik"};
}

void TestPackage::eachPackageHoldsItsOwnFiles()
{
    QFETCH(QString, package);
    QFETCH(QStringList, files);
    QFETCH(QStringList, absent);
    // size() is 0 for a missing file, so this one check catches both a missing and an empty file.
    for (const QString &file : files)
        QVERIFY2(QFileInfo(unpacked(package, file)).size() > 0, qPrintable(file));
    for (const QString &file : absent)
        QVERIFY2(!QFileInfo::exists(unpacked(package, file)), qPrintable(file));
    QVERIFY(QFileInfo(unpacked(package, files.first())).isExecutable());

    QFile copyright(unpacked(package, QStringLiteral("usr/share/doc/%1/copyright").arg(package)));
    QVERIFY(copyright.open(QIODevice::ReadOnly));
    const QByteArray text = copyright.readAll();
    // Both the short licence name on a line of its own and the start of the licence text must be
    // there.
    QVERIFY2(text.contains("\nLicense: Expat\n") && text.contains("Permission is hereby granted, free of charge"), text);
}

void TestPackage::declaresWhatTheProgramsLink_data()
{
    QTest::addColumn<QString>("package");
    QTest::addColumn<QStringList>("programs");
    QTest::newRow("zentrik") << "zentrik" << QStringList{"usr/bin/zentrik"};
    QTest::newRow("zentrik-cli") << "zentrik-cli" << QStringList{"usr/bin/zentrik-cli", "usr/bin/zentrik-sim"};
}

// Every library a program names itself comes from a package its own
// package depends on, as dpkg-shlibdeps found them.
void TestPackage::declaresWhatTheProgramsLink()
{
    QFETCH(QString, package);
    QFETCH(QStringList, programs);
    // Asked for a single field, dpkg-deb prints its value without the field's name, so the output
    // can go straight to packagesIn.
    const Ran control = runProgram(QStringLiteral("dpkg-deb"), {"-f", m_debs.value(package), "Depends"});
    QCOMPARE(control.exitCode, 0);
    const QSet<QString> declared = packagesIn(control.out);

    // Takes the name out of the brackets: a NEEDED line ending in [libQt6Core.so.6] gives
    // libQt6Core.so.6.
    const QRegularExpression needed(QStringLiteral("\\(NEEDED\\).*\\[(.+)\\]"));
    for (const QString &program : programs) {
        const QString path = unpacked(package, program);
        // readelf lists only the libraries the program names itself but gives no paths. ldd gives
        // paths but adds the libraries of libraries, so names come from the first and their paths
        // from the second.
        const Ran dynamic = runProgram(QStringLiteral("readelf"), {"-d", path});
        const Ran libraries = runProgram(QStringLiteral("ldd"), {path});
        QCOMPARE(libraries.exitCode, 0);
        QVERIFY2(!libraries.out.contains("not found"), libraries.out);
        for (const QRegularExpressionMatch &match : needed.globalMatch(QString::fromUtf8(dynamic.out))) {
            // The name is escaped because dots and plus signs, as in libstdc++.so.6, have a
            // meaning in a regular expression.
            const QRegularExpression line(QRegularExpression::escape(match.captured(1)) + QStringLiteral(" => (/\\S+)"));
            const QString library = line.match(QString::fromUtf8(libraries.out)).captured(1);
            const QString owner = owningPackage(library);
            QVERIFY2(!owner.isEmpty(), qPrintable(match.captured(1)));
            QVERIFY2(declared.contains(owner),
                     qPrintable(QStringLiteral("%1 needs %2 (%3)").arg(program, owner, library)));
        }
    }
}

// A headless bench installs zentrik-cli alone: neither its control data nor
// its programs reach for Qt's desktop libraries, and the fonts are only
// recommended to the window's package.
void TestPackage::cliNeedsNoDesktop()
{
    const Ran cli = runProgram(QStringLiteral("dpkg-deb"), {"-f", m_debs.value("zentrik-cli"), "Depends", "Recommends"});
    QCOMPARE(cli.exitCode, 0);
    // With two fields dpkg-deb puts the name before each value. "Depends: a, b" and "Recommends:
    // c" on two lines become " a, b, c,"; without the comma in place of the line break, b and c
    // would run together.
    const QSet<QString> cliNeeds =
        packagesIn(QByteArray(cli.out).replace("Depends:", "").replace("Recommends:", "").replace('\n', ','));
    QVERIFY(cliNeeds.contains(QStringLiteral("libqt6core6")));
    QVERIFY(cliNeeds.contains(QStringLiteral("libqt6serialport6")));
    for (const QString &library : kDesktopLibraries)
        QVERIFY2(!cliNeeds.contains(library), qPrintable(library));
    // A dependency on the window's package would bring the desktop libraries in indirectly.
    QVERIFY(!cliNeeds.contains(QStringLiteral("zentrik")));

    for (const char *program : {"usr/bin/zentrik-cli", "usr/bin/zentrik-sim"}) {
        const Ran dynamic = runProgram(QStringLiteral("readelf"), {"-d", unpacked("zentrik-cli", program)});
        QCOMPARE(dynamic.exitCode, 0);
        // Finding a library that must be there also proves that names appear in this bracketed
        // form, on which the absence checks below rely.
        QVERIFY(dynamic.out.contains("[libQt6Core.so.6]"));
        // The names have no ending, so each matches any version and anything that begins alike:
        // libGL also catches libGLX.
        for (const char *library : {"libQt6Gui", "libQt6Widgets", "libQt6Svg", "libGL", "libX11", "libxcb"})
            QVERIFY2(!dynamic.out.contains(QByteArray("[") + library), library);
    }

    const Ran window = runProgram(QStringLiteral("dpkg-deb"), {"-f", m_debs.value("zentrik"), "Depends"});
    QVERIFY(!packagesIn(window.out).contains(QStringLiteral("fonts-noto-cjk")));
    // The two fields are read separately, so moving the fonts from Recommends to Depends would be
    // noticed.
    const Ran recommends = runProgram(QStringLiteral("dpkg-deb"), {"-f", m_debs.value("zentrik"), "Recommends"});
    QVERIFY2(packagesIn(recommends.out).contains(QStringLiteral("fonts-noto-cjk")), recommends.out);
}

void TestPackage::programsAreHardened_data()
{
    QTest::addColumn<QString>("program");
    // One row for each program, not each package, since zentrik-cli holds two.
    QTest::newRow("zentrik") << unpacked("zentrik", "usr/bin/zentrik");
    QTest::newRow("zentrik-cli") << unpacked("zentrik-cli", "usr/bin/zentrik-cli");
    QTest::newRow("zentrik-sim") << unpacked("zentrik-cli", "usr/bin/zentrik-sim");
}

// dpkg-buildflags' hardening reached every compile and link of the
// project's own sources.
void TestPackage::buildTakesDpkgBuildflags()
{
    // The counts guard against a log without command lines, in which the loop would find nothing
    // to check and pass.
    int compiles = 0;
    int links = 0;
    for (const QByteArray &line : m_buildLog.split('\n')) {
        // The project's objects only, not CMake's and moc's probes of the compiler.
        if ((!line.contains("/usr/bin/c++ ") && !line.contains("/usr/bin/g++ ")) || !line.contains(".cpp.o"))
            continue;
        // A compile line contains " -o " as well, so it has to be recognised first; what remains
        // with object files and " -o " is a link.
        if (line.contains(".cpp.o -c ")) {
            ++compiles;
            for (const char *flag : {"-D_FORTIFY_SOURCE=2", "-fstack-protector-strong", "-O2", "-Werror=format-security"})
                QVERIFY2(line.contains(flag), line);
        } else if (line.contains(" -o ")) {
            ++links;
            QVERIFY2(line.contains("-Wl,-z,relro") && line.contains("-Wl,-z,now"), line);
        }
    }
    // These are lower limits, not exact counts, so adding a source file does not break the test.
    // Three links are the least for the three programs packaged.
    QVERIFY(compiles > 100);
    QVERIFY(links >= 3);
}

// ... and shows in the programs: position-independent, read-only
// relocations bound at start, a stack protector.
void TestPackage::programsAreHardened()
{
    QFETCH(QString, program);
    // -W keeps readelf from breaking or shortening long lines, which the searches below depend on.
    const Ran header = runProgram(QStringLiteral("readelf"), {"-h", "-d", "-l", "--dyn-syms", "-W", program});
    QCOMPARE(header.exitCode, 0);
    QVERIFY(header.out.contains("DYN (Position-Independent Executable file)"));
    QVERIFY(header.out.contains("GNU_RELRO"));
    // The dot does not cross a line break, so NOW must stand as a whole word on the FLAGS_1 line
    // itself.
    QVERIFY(
        QRegularExpression(QStringLiteral("\\(FLAGS_1\\).*\\bNOW\\b")).match(QString::fromUtf8(header.out)).hasMatch());
    // Code built with the stack protector calls this function from the C library, so it appears
    // among the dynamic symbols.
    QVERIFY(header.out.contains("__stack_chk_fail"));
}

// The menu entry offers the window for the files it opens; the types it
// names are those the shared MIME database gives them, the Intel HEX one
// from the package's own file.
void TestPackage::desktopOpensHexAndElfFiles()
{
    QFile entry(unpacked("zentrik", "usr/share/applications/zentrik.desktop"));
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    // The line breaks on both sides make this match the whole line; %F passes all the selected
    // files to one start of the program.
    QVERIFY(text.contains(QStringLiteral("\nExec=zentrik %F\n")));
    const QRegularExpressionMatch types = QRegularExpression(QStringLiteral("\nMimeType=(.*)\n")).match(text);
    QVERIFY(types.hasMatch());
    // The list normally ends in a semicolon, and the empty piece after it is dropped.
    const QStringList offered = types.captured(1).split(QLatin1Char(';'), Qt::SkipEmptyParts);

    // QMimeDatabase reads XDG_DATA_DIRS on first use: the package's tree first.
    qputenv("XDG_DATA_DIRS", (unpacked("zentrik", "usr/share") + QStringLiteral(":/usr/share")).toLocal8Bit());
    // The variable stays set for the rest of the run, so programs started later with the default
    // environment inherit it. The manual page test passes its own environment.
    const QMimeDatabase types_;
    // Only the names are matched, so these files need not exist. The upper-case one checks that
    // letter case does not matter.
    for (const char *name : {"blink.hex", "BLINK.ROM", "blink.eep"}) {
        const QMimeType type = types_.mimeTypeForFile(QString::fromLatin1(name), QMimeDatabase::MatchExtension);
        QCOMPARE(type.name(), QStringLiteral("text/x-ihex"));
        QVERIFY2(offered.contains(type.name()), name);
    }
    // Matched by content, so the type comes from the bytes of a real ELF file and not from its
    // ending.
    const QMimeType elf = types_.mimeTypeForFile(QStringLiteral(ZENTRIK_SOURCE_DIR "/tests/fixtures/blink-at90s2313.elf"),
                                                 QMimeDatabase::MatchContent);
    QVERIFY2(offered.contains(elf.name()), qPrintable(elf.name()));
}

void TestPackage::manualPagesReadInTheCLocale_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("expected");
    // Each expected text is searched for as it stands, so it must come out on a single line at the
    // width of 80 columns set by the test.
    QTest::newRow("zentrik") << unpacked("zentrik", "usr/share/man/man1/zentrik.1.gz") << "zentrik [OPTION]... [FILE]...";
    QTest::newRow("zentrik-cli") << unpacked("zentrik-cli", "usr/share/man/man1/zentrik-cli.1.gz")
                                 << "AT90S1200 (external clock)";
    QTest::newRow("zentrik-sim") << unpacked("zentrik-cli", "usr/share/man/man1/zentrik-sim.1.gz") << "--device";
}

// As in a login shell without LANG: no warning, every character shown.
void TestPackage::manualPagesReadInTheCLocale()
{
    QFETCH(QString, page);
    QFETCH(QString, expected);
    // Starts empty instead of from the system's environment, so no LANG or LC_ variable reaches
    // man. PATH must then be given, and cat as the pager keeps man from waiting for a key.
    QProcessEnvironment bare;
    bare.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    bare.insert(QStringLiteral("MANPAGER"), QStringLiteral("cat"));
    bare.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    // --warnings sends the formatter's complaints to the error stream, which must stay empty; -l
    // reads the page from a file instead of the installed manual.
    const Ran man = runProgram(QStringLiteral("man"), {"--warnings", "-l", page}, 60000, QString(), bare);
    QVERIFY2(man.exitCode == 0, man.err);
    QVERIFY2(man.err.isEmpty(), man.err);
    // Bold text may arrive as a letter, a backspace and the letter again; removing each character
    // before a backspace, and the backspace itself, leaves plain text. The \b is a real backspace
    // here, not a word boundary, as the string holds the character itself.
    const QString text = QString::fromLatin1(man.out).remove(QRegularExpression(QStringLiteral(".\b")));
    QVERIFY2(text.contains(expected), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("()")) && !text.contains(QStringLiteral("??")), qPrintable(text));
}

void TestPackage::cliRunsFromTheUnpackedTree()
{
    const QString cli = unpacked("zentrik-cli", "usr/bin/zentrik-cli");
    const Ran help = runProgram(cli, {"--help"});
    QCOMPARE(help.exitCode, 0);
    QVERIFY(help.out.contains("終了ステータス"));

    // The packaged simulator plays the writer, and its terminal path is the port for both commands
    // below. The object must live until the last of them has finished.
    zentrik::test::SimProcess writer(unpacked("zentrik-cli", "usr/bin/zentrik-sim"),
                                     {"--instant", "--device", "AT90S2313"});
    QVERIFY2(!writer.terminalPath().isEmpty(), qPrintable(writer.diagnostics()));
    const QStringList on{"--port", writer.terminalPath(), "--device", "AT90S2313"};
    const Ran detect = runProgram(cli, QStringList{"detect"} + on);
    QVERIFY2(detect.exitCode == 0, detect.err);
    // The whole standard output is compared, so an extra line would fail the test too.
    QCOMPARE(detect.out, QByteArray("AVR ISP SW:3.9 HW:1.0\nAT90S2313\n"));

    QTemporaryDir work;
    const QString code = work.filePath("blink.hex");
    QVERIFY(QFile::copy(ZENTRIK_SOURCE_DIR "/tests/fixtures/blink-at90s2313.hex", code));
    // The command is given only blink.hex, yet the line expected below reports the EEPROM as well,
    // so this file must lie beside it under the same base name.
    QVERIFY(QFile::copy(ZENTRIK_SOURCE_DIR "/tests/fixtures/blink-at90s2313.eep", work.filePath("blink.eep")));
    const Ran program = runProgram(cli, QStringList{"program", code} + on);
    QVERIFY2(program.exitCode == 0, program.err);
    // This result is expected on the error stream, while detect's answer above is read from
    // standard output.
    QVERIFY(program.err.contains(QString::fromUtf8("ベリファイ　FLASH : OK / EEPROM : OK").toUtf8()));
}

// Debian's own checker, as a distribution would run it, pedantic and
// experimental tags included. The tags allowed are information only, each
// for its package and with its reason.
void TestPackage::lintianFindsNothingToFix()
{
    const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
    if (lintian.isEmpty())
        QSKIP("lintian is not installed");
    // Whole output lines are compared, so an entry covers one tag for one package and one file;
    // the same tag on another program still fails.
    const QSet<QString> justified{
        // zentrik-cli is built with _FORTIFY_SOURCE=2 like everything else
        // (buildTakesDpkgBuildflags), but its few calls of memcpy, memmove
        // and read the compiler can size it proved safe, so no checked
        // variant is left in the program for lintian to find.
        QStringLiteral("I: zentrik-cli: hardening-no-fortify-functions [usr/bin/zentrik-cli]"),
    };
    const Ran check =
        runProgram(lintian,
                   {"--pedantic", "--display-info", "--display-experimental", "--fail-on", "error,warning", m_changes},
                   600000);
    // Only errors and warnings change the exit status. Information, pedantic and experimental tags
    // leave it at zero and are caught by the comparison of lines below.
    QVERIFY2(check.exitCode == 0, check.out + check.err);
    QStringList unexplained;
    for (const QString &line : QString::fromUtf8(check.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!justified.contains(line))
            unexplained << line;
    }
    // Joined into one message, so a single run shows all the unexpected tags.
    QVERIFY2(unexplained.isEmpty(), qPrintable(unexplained.join(QLatin1Char('\n'))));
}

void TestPackage::menuEntryIsValid()
{
    const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validate.isEmpty())
        QSKIP("desktop-file-validate is not installed");
    const Ran check = runProgram(validate, {unpacked("zentrik", "usr/share/applications/zentrik.desktop")});
    QVERIFY2(check.exitCode == 0, check.out + check.err);
    // It reports hints and deprecations with a zero exit status too.
    QVERIFY2(check.out.trimmed().isEmpty(), check.out);
}

// Creates a QCoreApplication only, so the test runs without a display; QProcess and QMimeDatabase
// belong to Qt Core.
QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
