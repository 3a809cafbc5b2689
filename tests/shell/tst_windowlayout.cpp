// SPDX-License-Identifier: MIT
#include "core/programstate.h"
#include "shell/mainwindow.h"
#include "tests/shell/shellrig.h"
#include "windowbase/twips.h"

#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace zentrik;

namespace {

// Every list of values handed to storeAll or compared in a loop follows this order: the main
// window, Program, EEPROM, then settings. The settings window has only a left and a top, which
// makes fourteen keys, not sixteen.
const char *const kGeometryKeys[] = {"MainLeft", "MainTop",   "MainWidth", "MainHeight", "PgmLeft",
                                     "PgmTop",   "PgmWidth",  "PgmHeight", "EEpLeft",    "EEpTop",
                                     "EEpWidth", "EEpHeight", "SetLeft",   "SetTop"};

// A place in twips, as the store keeps it.
struct Place
{
    double left, top, width, height;
};

}

// Each test gets a rig of its own that is not yet started, so it can fill the store first and then
// call start(). What the program writes is read back with stored() after the exit.
class WindowLayoutTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ShellRig> m_rig;

    // Asked of the rig on each call and not kept in a field, because a test may start the program
    // more than once and each run has its own main window. It needs a started program.
    MainWindow &window() { return m_rig->app().mainWindow(); }
    // Built from the live main window, so tests that still convert after the exit keep a copy
    // taken before it.
    Twips twips() { return Twips::of(&window()); }

    // The braces at the calls fill Place in its field order: {50, 4100, 6900, 2000} is left 50,
    // top 4100, width 6900, height 2000.
    QRect pixels(const Place &p) { return twips().rectToPixels(p.left, p.top, p.width, p.height); }

    // The settings window opens at its place, at least as large as its given
    // 4100 × 6050 twips and larger where the fonts in use need it.
    void verifySettingsAt(double left, double top)
    {
        const QRect geometry = window().child(Child::Setting)->geometry();
        QCOMPARE(geometry.topLeft(), twips().toPixels(left, top));
        QVERIFY(geometry.width() >= twips().toPixels(4100));
        QVERIFY(geometry.height() >= twips().toPixels(6050));
    }

    // Values are matched to kGeometryKeys by position, so the list must hold one for each of the
    // fourteen keys; a shorter one runs past its end in at().
    void storeAll(const QStringList &values)
    {
        int i = 0;
        for (const char *key : kGeometryKeys)
            m_rig->store(QString::fromLatin1(key), values.at(i++));
    }

private slots:
    void init() { m_rig = std::make_unique<test::ShellRig>(); }
    // Destroys the rig before init() makes the next one. With the assignment in init() alone, the
    // new rig would be constructed while the old one still existed.
    void cleanup() { m_rig.reset(); }

    void defaultsOnAnEmptyStore()
    {
        QVERIFY(m_rig->start());
        // The main window grows, where it must, to hold the settings window.
        QCOMPARE(window().pos(), twips().toPixels(100, 100));
        // Copied now because the size is compared with the stored values after the exit. It can
        // only be bounded from below here, as it depends on how much room the settings window
        // needs.
        const QSize mainSize = window().size();
        QVERIFY(mainSize.width() >= twips().toPixels(11300));
        QVERIFY(mainSize.height() >= twips().toPixels(7900));
        // A child's geometry is in the coordinates of the area's viewport, so the two rectangles
        // compare directly. By the given numbers the settings window ends at 7000 + 4100 = 11100
        // twips, within the 11300 of the main window.
        QVERIFY(window().mdiArea()->viewport()->rect().contains(window().child(Child::Setting)->geometry()));
        // The defaults tile the area with gaps of 50 twips: Program ends at 4050 and EEPROM starts
        // at 4100, while both end at 6950 and settings starts at 7000.
        QCOMPARE(window().child(Child::Program)->geometry(), pixels({50, 50, 6900, 4000}));
        QCOMPARE(window().child(Child::Eeprom)->geometry(), pixels({50, 4100, 6900, 2000}));
        verifySettingsAt(7000, 50);
        for (Child child : kChildren)
            QVERIFY(window().child(child)->isVisible());
        QVERIFY(!window().isMaximized());

        // Untouched windows store exactly what they came from: no rounding
        // to pixels creeps in.
        const Twips t = twips();
        m_rig->exit();
        QCOMPARE(m_rig->stored(QStringLiteral("MainWidth")).toDouble(), t.fromPixels(mainSize.width()));
        QCOMPARE(m_rig->stored(QStringLiteral("MainHeight")).toDouble(), t.fromPixels(mainSize.height()));
        // In the order of kGeometryKeys, with a null string where the loop below has nothing to
        // compare. The text matters: at 15 twips to the pixel, 50 twips is 3.33 pixels, and a
        // value converted back from 3 pixels would read 45, not 50.
        const QStringList defaults{QStringLiteral("100"),
                                   QStringLiteral("100"),
                                   QString(),
                                   QString(),
                                   QStringLiteral("50"),
                                   QStringLiteral("50"),
                                   QStringLiteral("6900"),
                                   QStringLiteral("4000"),
                                   QStringLiteral("50"),
                                   QStringLiteral("4100"),
                                   QStringLiteral("6900"),
                                   QStringLiteral("2000"),
                                   QStringLiteral("7000"),
                                   QStringLiteral("50")};
        int i = 0;
        for (const char *key : kGeometryKeys) {
            // The main window's size, checked above, has no fixed text.
            if (const QString value = defaults.at(i++); !value.isNull())
                QCOMPARE(m_rig->stored(QString::fromLatin1(key)), value);
        }
    }

    // Stored places come back, the children's negative ones included (their
    // title bars still within reach); the settings window keeps the size it
    // is made with.
    void storedPlacesComeBack()
    {
        // The Program window's top of -150 is 10 pixels above the area at 15 twips to the pixel,
        // which is still accepted. A settings top of -600 is refused in unusablePlacesGiveWay.
        storeAll({QStringLiteral("1500"), QStringLiteral("750"), QStringLiteral("12000"), QStringLiteral("9000"),
                  QStringLiteral("-600"), QStringLiteral("-150"), QStringLiteral("6000"), QStringLiteral("3000"),
                  QStringLiteral("300"), QStringLiteral("3600"), QStringLiteral("4500"), QStringLiteral("1500"),
                  QStringLiteral("-1200"), QStringLiteral("150")});
        QVERIFY(m_rig->start());
        // For a top-level window pos() includes the frame while geometry() does not, so the place
        // is put together from pos() and size(). The children are not top-level, and their
        // geometry() starts at their pos().
        QCOMPARE(QRect(window().pos(), window().size()), pixels({1500, 750, 12000, 9000}));
        QCOMPARE(window().child(Child::Program)->geometry(), pixels({-600, -150, 6000, 3000}));
        QCOMPARE(window().child(Child::Eeprom)->geometry(), pixels({300, 3600, 4500, 1500}));
        verifySettingsAt(-1200, 150);
    }

    // Values that are not numbers count as absent.
    void unreadableValuesFallBack()
    {
        m_rig->store(QStringLiteral("MainWidth"), QStringLiteral("wide"));
        m_rig->store(QStringLiteral("PgmTop"), QStringLiteral("inf"));
        QVERIFY(m_rig->start());
        QCOMPARE(window().size().width(), twips().toPixels(11300));
        QCOMPARE(window().child(Child::Program)->y(), twips().toPixels(50));
    }

    // Each row gives the texts to store as key=value and the object name of the window whose place
    // they spoil. Keys not named stay absent.
    void unusablePlacesGiveWay_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("window");
        QTest::newRow("child far off the top left")
            << QStringList{QStringLiteral("PgmLeft=-50000"), QStringLiteral("PgmTop=-50000")} << "frmProgram";
        QTest::newRow("child far off the bottom right")
            << QStringList{QStringLiteral("EEpLeft=900000"), QStringLiteral("EEpTop=900000")} << "frmEEprom";
        QTest::newRow("settings window far below") << QStringList{QStringLiteral("SetTop=99999999")} << "frmSetting";
        // The window would still be largely visible, but at 15 twips to the pixel its top edge
        // lies 40 pixels above the area, leaving no title bar to drag it by.
        QTest::newRow("settings window's title bar above the area")
            << QStringList{QStringLiteral("SetTop=-600")} << "frmSetting";
        QTest::newRow("child of no size")
            << QStringList{QStringLiteral("PgmWidth=0"), QStringLiteral("PgmHeight=0")} << "frmProgram";
        // One bad value is enough to give up the window's place; the other three keys are absent
        // here.
        QTest::newRow("child of negative size") << QStringList{QStringLiteral("EEpHeight=-2000")} << "frmEEprom";
        // 15 twips is a single pixel at 96 dots per inch: a positive size, yet nothing to work
        // with.
        QTest::newRow("child too small to use")
            << QStringList{QStringLiteral("PgmWidth=15"), QStringLiteral("PgmHeight=15")} << "frmProgram";
        // At 15 twips to the pixel this is about 66.7 million pixels, beyond the 16777215 that Qt
        // allows a widget.
        QTest::newRow("huge child") << QStringList{QStringLiteral("PgmWidth=1e9")} << "frmProgram";
        QTest::newRow("child place not a number") << QStringList{QStringLiteral("PgmLeft=nan")} << "frmProgram";
        QTest::newRow("main window far off")
            << QStringList{QStringLiteral("MainLeft=1e9"), QStringLiteral("MainTop=1e9")} << "frmMain";
        QTest::newRow("main window far off the top left")
            << QStringList{QStringLiteral("MainLeft=-1e9"), QStringLiteral("MainTop=-1e9")} << "frmMain";
        QTest::newRow("main window of no size")
            << QStringList{QStringLiteral("MainWidth=0"), QStringLiteral("MainHeight=0")} << "frmMain";
        QTest::newRow("main window of negative size") << QStringList{QStringLiteral("MainWidth=-11300")} << "frmMain";
        QTest::newRow("main window place not a number") << QStringList{QStringLiteral("MainTop=nan")} << "frmMain";
    }

    // A stored place nobody could reach or use opens as on an empty store,
    // and what the exit stores is the empty store's too, so it does not
    // come back.
    void unusablePlacesGiveWay()
    {
        // The fetched name "window" hides the member function window() in this test, which is why
        // the lambda below goes through this->.
        QFETCH(QStringList, values);
        QFETCH(QString, window);
        const auto place = [this](const QString &name) {
            // The cast gives both branches of the conditional one type, as MainWindow and
            // QMdiSubWindow pointers do not convert to each other.
            QWidget *widget = name == QLatin1String("frmMain") ? static_cast<QWidget *>(&this->window())
                                                               : this->window().findChild<QMdiSubWindow *>(name);
            return widget ? QRect(widget->pos(), widget->size()) : QRect();
        };
        // The order fixes the index into fresh, so a row's window name must be one of these four.
        const QStringList names{QStringLiteral("frmMain"), QStringLiteral("frmProgram"), QStringLiteral("frmEEprom"),
                                QStringLiteral("frmSetting")};
        // The first run, on an empty store, supplies what the second is held against: the places
        // of the windows and the texts the exit writes. Nothing about the defaults is written out
        // here.
        QVERIFY(m_rig->start());
        QList<QRect> fresh;
        for (const QString &name : names)
            fresh << place(name);
        m_rig->exit();
        QStringList freshStore;
        for (const char *key : kGeometryKeys)
            freshStore << m_rig->stored(QString::fromLatin1(key));

        // The first run's exit filled its store, so a new rig is needed for the second run to find
        // just the row's values.
        m_rig = std::make_unique<test::ShellRig>();
        // Splits at the first equals sign: "PgmLeft=-50000" stores "-50000" under "PgmLeft".
        for (const QString &value : values)
            m_rig->store(value.section(QLatin1Char('='), 0, 0), value.section(QLatin1Char('='), 1));
        QVERIFY(m_rig->start());
        QCOMPARE(place(window), fresh.at(names.indexOf(window)));
        m_rig->exit();
        int i = 0;
        // Compares all fourteen keys, so a refused value must have been overwritten with the
        // default, and the windows the row leaves alone must store their defaults too.
        for (const char *key : kGeometryKeys)
            QCOMPARE(m_rig->stored(QString::fromLatin1(key)), freshStore.at(i++));
    }

    void exitStores_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("normal") << "normal";
        QTest::newRow("maximized") << "maximized";
        QTest::newRow("through the exit item") << "exit item";
    }

    // What the exit writes, in twips, and what the next run does with it.
    void exitStores()
    {
        QFETCH(QString, state);
        QVERIFY(m_rig->start());
        // Kept for the comparisons after the exit, when this run's window can no longer be asked.
        const Twips t = twips();
        // The places set here are multiples of 15 twips, hence whole pixels at 15 to the pixel:
        // 900 becomes 60 pixels and returns as 900, and -75 becomes -5 and returns as -75. Other
        // values could come back rounded and fail the text comparisons below.
        window().move(twips().toPixels(900, 600));
        window().resize(twips().sizeToPixels(10500, 8400));
        window().child(Child::Program)->setGeometry(pixels({-450, -150, 6000, 3300}));
        window().child(Child::Eeprom)->setGeometry(pixels({150, 3450, 5400, 1800}));
        window().child(Child::Setting)->move(twips().toPixels(6600, -75));
        QRect mainPlace(window().pos(), window().size());
        if (state == QLatin1String("maximized")) {
            window().showMaximized();
            QTRY_VERIFY(window().isMaximized());
            // The window state can change before the new size arrives, so the test waits for both
            // before it records the place.
            QTRY_VERIFY(window().size().width() > mainPlace.width());
            // A maximized main window stores the place it fills, not the normal one it had before.
            mainPlace = QRect(window().pos(), window().size());
        }

        if (state == QLatin1String("exit item")) {
            window().action(Command::FileExit)->trigger();
            QCOMPARE(m_rig->quits, 1);
            // This path does not go through the rig's exit(), so the test itself destroys the
            // finished program before the next start.
            m_rig->application.reset();
        } else {
            m_rig->exit();
            QCOMPARE(m_rig->quits, 1);
        }

        // Compared as numbers, since the maximized place depends on the screen and has no text
        // known beforehand.
        QCOMPARE(m_rig->stored(QStringLiteral("MainLeft")).toDouble(), t.fromPixels(mainPlace.x()));
        QCOMPARE(m_rig->stored(QStringLiteral("MainTop")).toDouble(), t.fromPixels(mainPlace.y()));
        QCOMPARE(m_rig->stored(QStringLiteral("MainWidth")).toDouble(), t.fromPixels(mainPlace.width()));
        QCOMPARE(m_rig->stored(QStringLiteral("MainHeight")).toDouble(), t.fromPixels(mainPlace.height()));
        if (state != QLatin1String("maximized")) {
            // Plain decimal text of the value, as it was set.
            QCOMPARE(m_rig->stored(QStringLiteral("MainLeft")), QStringLiteral("900"));
            QCOMPARE(m_rig->stored(QStringLiteral("MainWidth")), QStringLiteral("10500"));
        }
        // These hold for the maximized row as well: maximizing the main window leaves the children
        // where they were put.
        QCOMPARE(m_rig->stored(QStringLiteral("PgmLeft")), QStringLiteral("-450"));
        QCOMPARE(m_rig->stored(QStringLiteral("PgmTop")), QStringLiteral("-150"));
        QCOMPARE(m_rig->stored(QStringLiteral("PgmWidth")), QStringLiteral("6000"));
        QCOMPARE(m_rig->stored(QStringLiteral("PgmHeight")), QStringLiteral("3300"));
        QCOMPARE(m_rig->stored(QStringLiteral("EEpTop")), QStringLiteral("3450"));
        QCOMPARE(m_rig->stored(QStringLiteral("SetLeft")), QStringLiteral("6600"));
        QCOMPARE(m_rig->stored(QStringLiteral("SetTop")), QStringLiteral("-75"));

        // The next run opens a normal window at the stored place.
        QVERIFY(m_rig->start());
        QVERIFY(!window().isMaximized());
        QCOMPARE(QRect(window().pos(), window().size()), mainPlace);
        QCOMPARE(window().child(Child::Program)->geometry(), pixels({-450, -150, 6000, 3300}));
        QCOMPARE(window().child(Child::Setting)->pos(), twips().toPixels(6600, -75));
    }

    // A minimized main window at exit stores nothing at all.
    void minimizedExitStoresNothing()
    {
        const QStringList before{QStringLiteral("1500"), QStringLiteral("750"),  QStringLiteral("12000"),
                                 QStringLiteral("9000"), QStringLiteral("60"),   QStringLiteral("90"),
                                 QStringLiteral("6000"), QStringLiteral("3000"), QStringLiteral("300"),
                                 QStringLiteral("3600"), QStringLiteral("4500"), QStringLiteral("1500"),
                                 QStringLiteral("7200"), QStringLiteral("150")};
        storeAll(before);
        QVERIFY(m_rig->start());
        // Moves both windows away from their stored places, so that an exit which did store would
        // show: PgmLeft would become 0 instead of 60.
        window().child(Child::Program)->move(0, 0);
        window().move(0, 0);
        window().showMinimized();
        QTRY_VERIFY(window().isMinimized());
        m_rig->exit();
        QCOMPARE(m_rig->quits, 1);
        int i = 0;
        for (const char *key : kGeometryKeys)
            QCOMPARE(m_rig->stored(QString::fromLatin1(key)), before.at(i++));
    }

    // A child closed before exit keeps the place stored before.
    void closedChildKeepsItsPlace()
    {
        // At 15 twips to the pixel 333 is 22.2 pixels, and 22 pixels would come back as 330. The
        // unchanged text therefore shows that the key was not written from a pixel position.
        m_rig->store(QStringLiteral("EEpLeft"), QStringLiteral("333"));
        QVERIFY(m_rig->start());
        window().child(Child::Eeprom)->close();
        // The closed window is deleted through a posted event. Delivering it here makes the window
        // really gone before the exit looks for it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_rig->exit();
        QCOMPARE(m_rig->stored(QStringLiteral("EEpLeft")), QStringLiteral("333"));
        // The windows still open are stored as usual; without this check an exit that wrote
        // nothing would go unnoticed.
        QCOMPARE(m_rig->stored(QStringLiteral("PgmLeft")), QStringLiteral("50"));
    }

    void workFilesDeletedAtExit_data()
    {
        QTest::addColumn<bool>("reportExists");
        QTest::newRow("with a verify report") << true;
        QTest::newRow("without one") << false;
    }

    void workFilesDeletedAtExit()
    {
        QFETCH(bool, reportExists);
        QVERIFY(m_rig->start());
        const ProgramState &state = m_rig->app().state();
        QCOMPARE(state.workDir, m_rig->workDir());
        // The device change at start-up wrote both dumps.
        QVERIFY(QFile::exists(state.flashDumpPath()));
        QVERIFY(QFile::exists(state.eepromDumpPath()));
        if (reportExists) {
            // An empty file is enough, as only its existence counts. The inner scope closes it
            // before the exit has to delete it.
            QFile report(state.verifyReportPath());
            QVERIFY(report.open(QIODevice::WriteOnly));
        }
        // The paths are copied because state belongs to the running program and must not be used
        // after the exit. In the row without a report, the missing file must not keep the dumps
        // from being deleted.
        const QStringList files{state.flashDumpPath(), state.eepromDumpPath(), state.verifyReportPath()};
        m_rig->exit();
        for (const QString &file : files)
            QVERIFY2(!QFile::exists(file), qPrintable(file));
    }

    // The port is closed at exit.
    void portClosedAtExit()
    {
        QVERIFY(m_rig->start());
        // The port belongs to the rig, not to the program, so it can be opened here directly and
        // still be asked after the exit.
        m_rig->port.configure(PortChoice::com(1));
        QVERIFY(m_rig->port.open());
        m_rig->exit();
        QVERIFY(!m_rig->port.isOpen());
    }

    // "ウインドウの再整列": the Program window closed and the EEPROM window an
    // icon end at their default places; a maximized child stays maximized.
    void rearrange()
    {
        // The three children start at 900, 900, away from their defaults, so a rearrange that did
        // nothing could not pass.
        storeAll({QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("11300"), QStringLiteral("7900"),
                  QStringLiteral("900"), QStringLiteral("900"), QStringLiteral("3000"), QStringLiteral("3000"),
                  QStringLiteral("900"), QStringLiteral("900"), QStringLiteral("3000"), QStringLiteral("3000"),
                  QStringLiteral("900"), QStringLiteral("900")});
        QVERIFY(m_rig->start());
        window().child(Child::Program)->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Confirms that the window is gone, so the one found after the command must have been made
        // by it.
        QVERIFY(!window().child(Child::Program));
        window().child(Child::Eeprom)->showMinimized();
        // 100 pixels is less than the least size verifySettingsAt accepts, about 273 by 403 pixels
        // at 15 twips to the pixel, so the command has to restore the size as well as the place.
        window().child(Child::Setting)->resize(100, 100);

        window().action(Command::WindowRearrange)->trigger();
        QVERIFY(window().child(Child::Program));
        QVERIFY(!window().child(Child::Eeprom)->isMinimized());
        QCOMPARE(window().child(Child::Program)->geometry(), pixels({50, 50, 6900, 4000}));
        QCOMPARE(window().child(Child::Eeprom)->geometry(), pixels({50, 4100, 6900, 2000}));
        verifySettingsAt(7000, 50);
        // The last one shown is in front.
        QCOMPARE(window().mdiArea()->activeSubWindow(), window().child(Child::Eeprom));

        QMdiSubWindow *program = window().child(Child::Program);
        // Rearranging has just put the window at its default place; without this move the last
        // comparison would hold even if the next command did nothing.
        program->move(0, 0);
        program->showMaximized();
        // With the window already open, the command keeps it and resets its normal place behind
        // the maximized state. That place shows only after showNormal() below.
        window().action(Command::OpenProgramWindow)->trigger();
        QVERIFY(program->isMaximized());
        program->showNormal();
        QCOMPARE(program->geometry(), pixels({50, 50, 6900, 4000}));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(WindowLayoutTest)
#include "tst_windowlayout.moc"
