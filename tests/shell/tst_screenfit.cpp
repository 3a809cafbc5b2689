// SPDX-License-Identifier: MIT
#include "shell/mainwindow.h"
#include "tests/shell/shellrig.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

using namespace zentrik;

// The window on the screen this test is run on (CTest runs it on small
// screens and at high scales): it fits, frame included, and every child can
// be brought into view.
class ScreenFitTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ShellRig> m_rig;

    MainWindow &window() { return m_rig->app().mainWindow(); }
    QRect available() { return window().screen()->availableGeometry(); }

    bool frameInside() { return available().contains(window().frameGeometry()); }

    // Scrolled to either end, the children's near and far edges come into view.
    void verifyChildrenReachable()
    {
        QMdiArea *area = window().mdiArea();
        QScrollBar *across = area->horizontalScrollBar();
        QScrollBar *down = area->verticalScrollBar();
        QCoreApplication::processEvents();
        QCOMPARE(across->isVisible(), across->maximum() > across->minimum());
        QCOMPARE(down->isVisible(), down->maximum() > down->minimum());
        across->setValue(across->minimum());
        down->setValue(down->minimum());
        for (Child child : kChildren) {
            const QRect place = window().child(child)->geometry();
            QVERIFY2(place.left() >= 0 && place.top() >= 0, qPrintable(windowName(child)));
        }
        across->setValue(across->maximum());
        down->setValue(down->maximum());
        const QSize view = area->viewport()->size();
        for (Child child : kChildren) {
            const QRect place = window().child(child)->geometry();
            QVERIFY2(place.right() < view.width() && place.bottom() < view.height(), qPrintable(windowName(child)));
        }
    }

private slots:
    void init() { m_rig = std::make_unique<test::ShellRig>(); }
    void cleanup() { m_rig.reset(); }

    void firstRun()
    {
        QVERIFY(m_rig->start());
        QTRY_VERIFY2(frameInside(), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                   .arg(window().frameGeometry().x())
                                                   .arg(window().frameGeometry().y())
                                                   .arg(window().frameGeometry().width())
                                                   .arg(window().frameGeometry().height())));
        // As large as the children want, as far as the screen allows.
        const QSize frame = window().frameGeometry().size() - window().size();
        QCOMPARE(window().size(), window().roomForChildren().boundedTo(available().size() - frame));
        verifyChildrenReachable();
    }

    void storedPlaces_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::newRow("huge main window")
            << QStringList{QStringLiteral("MainWidth=1e9"), QStringLiteral("MainHeight=1e9")};
        // As a 1920x1080 screen at scale 1 left them.
        QTest::newRow("from a larger screen")
            << QStringList{QStringLiteral("MainLeft=15000"),  QStringLiteral("MainTop=7500"),
                           QStringLiteral("MainWidth=13500"), QStringLiteral("MainHeight=10500"),
                           QStringLiteral("EEpLeft=9000"),    QStringLiteral("EEpTop=6000"),
                           QStringLiteral("SetLeft=12000"),   QStringLiteral("SetTop=3000")};
        QTest::newRow("maximized on a larger screen")
            << QStringList{QStringLiteral("MainLeft=0"), QStringLiteral("MainTop=0"), QStringLiteral("MainWidth=28800"),
                           QStringLiteral("MainHeight=15500")};
    }

    // Places that fitted another screen fit this one, and what the exit
    // stores opens the same way again.
    void storedPlaces()
    {
        QFETCH(QStringList, values);
        for (const QString &value : values)
            m_rig->store(value.section(QLatin1Char('='), 0, 0), value.section(QLatin1Char('='), 1));
        QVERIFY(m_rig->start());
        QTRY_VERIFY(frameInside());
        verifyChildrenReachable();
        const QRect place(window().pos(), window().size());
        m_rig->exit();
        QVERIFY(m_rig->start());
        QTRY_VERIFY(frameInside());
        QCOMPARE(QRect(window().pos(), window().size()), place);
    }
};

QTEST_MAIN(ScreenFitTest)
#include "tst_screenfit.moc"
