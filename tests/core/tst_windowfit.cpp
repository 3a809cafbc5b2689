// SPDX-License-Identifier: MIT
#include "core/windowfit.h"

#include <QTest>

using namespace zentrik;

namespace {

// The main window's first-run size in the fonts in use (its children's room),
// and the smallest its menus and bars allow.
constexpr QSize kFirstRunSize(812, 734);
constexpr QSize kMainMinimum(480, 215);
constexpr QPoint kDefaultTopLeft(7, 7);

// A window manager's frame at scale 1 and scale 2 (openbox, in logical pixels).
const QMargins kFrameAtOne(1, 20, 1, 5);
const QMargins kFrameAtTwo(1, 10, 1, 3);

QRect outer(const QRect &place, const QMargins &frame)
{
    return QRect(place.topLeft(), place.size() + QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
}

}

class WindowFitTest : public QObject
{
    Q_OBJECT

private slots:
    void mainWindowInsideEveryScreen_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QMargins>("frame");
        // Available areas in logical pixels: the screen divided by the scale,
        // less a panel where a desktop has one.
        QTest::newRow("1920x1080 at 2") << QRect(0, 0, 960, 540) << kFrameAtTwo;
        QTest::newRow("1024x768 at 1.25") << QRect(0, 0, 819, 614) << kFrameAtOne;
        QTest::newRow("1280x1024 at 2") << QRect(0, 0, 640, 512) << kFrameAtTwo;
        QTest::newRow("2560x1600 at 2") << QRect(0, 0, 1280, 800) << kFrameAtTwo;
        QTest::newRow("1024x768 with a panel on top") << QRect(0, 28, 1024, 740) << kFrameAtOne;
        QTest::newRow("1280x1024 at 1") << QRect(0, 0, 1280, 1024) << kFrameAtOne;
        QTest::newRow("frame not known yet") << QRect(0, 0, 960, 540) << QMargins();
    }

    // The first-run size, the default place, a huge stored size and a place
    // hanging over the bottom right: each ends inside the available area,
    // frame included, and keeps what of its size fits.
    void mainWindowInsideEveryScreen()
    {
        QFETCH(QRect, screen);
        QFETCH(QMargins, frame);
        const QList<QRect> places{QRect(kDefaultTopLeft, kFirstRunSize), QRect(kDefaultTopLeft, QSize(753, 527)),
                                  QRect(QPoint(0, 0), QSize(16777215, 16777215)),
                                  QRect(screen.bottomRight() - QPoint(300, 100), QSize(600, 400))};
        for (const QRect &place : places) {
            const QRect fitted = fitOnScreens(place, kDefaultTopLeft, frame, kMainMinimum, {screen});
            QVERIFY2(
                screen.contains(outer(fitted, frame)),
                qPrintable(
                    QStringLiteral("%1,%2 %3x%4").arg(fitted.x()).arg(fitted.y()).arg(fitted.width()).arg(fitted.height())));
            const QSize room = screen.size() - outer(QRect(), frame).size();
            QCOMPARE(fitted.size(), place.size().boundedTo(room));
        }
    }

    void mainWindowPlaces_data()
    {
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("inside: unchanged") << QRect(100, 50, 600, 400) << QRect(100, 50, 600, 400);
        QTest::newRow("far off: the default place")
            << QRect(16777215, 16777215, 600, 400) << QRect(kDefaultTopLeft, QSize(600, 400));
        QTest::newRow("far off the top left")
            << QRect(-16777215, -16777215, 600, 400) << QRect(kDefaultTopLeft, QSize(600, 400));
        QTest::newRow("only the frame's bottom on screen")
            << QRect(100, -380, 600, 400) << QRect(kDefaultTopLeft, QSize(600, 400));
        QTest::newRow("title bar half off the left: moved in") << QRect(-300, 50, 600, 400) << QRect(0, 50, 600, 400);
        QTest::newRow("title bar a little above: moved down") << QRect(100, -8, 600, 400) << QRect(100, 0, 600, 400);
        QTest::newRow("over the bottom: moved up") << QRect(100, 600, 600, 400) << QRect(100, 768 - 400 - 25, 600, 400);
        QTest::newRow("on the second screen: stays there") << QRect(1100, 100, 600, 400) << QRect(1100, 100, 600, 400);
        QTest::newRow("taller than the second screen") << QRect(1100, 100, 600, 2000) << QRect(1100, 0, 600, 600 - 25);
        QTest::newRow("across both: on the one with more of its title bar")
            << QRect(900, 100, 600, 400) << QRect(1024, 100, 600, 400);
        QTest::newRow("never below the smallest it can be") << QRect(100, 50, 100, 100) << QRect(100, 50, 480, 215);
    }

    // Two screens side by side: 1024x768 and, to its right, 1280x600.
    void mainWindowPlaces()
    {
        QFETCH(QRect, place);
        QFETCH(QRect, expected);
        const QList<QRect> screens{QRect(0, 0, 1024, 768), QRect(1024, 0, 1280, 600)};
        QCOMPARE(fitOnScreens(place, kDefaultTopLeft, kFrameAtOne, kMainMinimum, screens), expected);
    }

    // Larger than the screen can hold even at its smallest: its top left on the screen.
    void mainWindowLargerThanTheScreenAtItsSmallest()
    {
        const QRect fitted = fitOnScreens(QRect(200, 100, 600, 400), kDefaultTopLeft, kFrameAtOne, QSize(700, 300),
                                          {QRect(0, 0, 640, 480)});
        QCOMPARE(fitted, QRect(0, 480 - 400 - 25, 700, 400));
    }

    void storedSizes_data()
    {
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("usable") << QSize(700, 500) << QSize(700, 500);
        QTest::newRow("the smallest it can be") << kMainMinimum << kMainMinimum;
        QTest::newRow("zero") << QSize(0, 0) << QSize(753, 527);
        QTest::newRow("negative width") << QSize(-100, 500) << QSize(753, 500);
        QTest::newRow("too low") << QSize(700, 100) << QSize(700, 527);
        QTest::newRow("huge: kept, the screen limits it") << QSize(16777215, 16777215) << QSize(16777215, 16777215);
    }

    void storedSizes()
    {
        QFETCH(QSize, stored);
        QFETCH(QSize, expected);
        QCOMPARE(usableSize(stored, kMainMinimum, QSize(753, 527)), expected);
    }

    void childPlaces_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<bool>("usable");
        // The area of a 753x527 window at scale 1 holding the defaults.
        QTest::newRow("the default place") << QRect(3, 3, 460, 267) << true;
        QTest::newRow("partly off the left and top") << QRect(-40, -10, 400, 200) << true;
        QTest::newRow("over the right edge") << QRect(500, 100, 400, 200) << true;
        QTest::newRow("as large as the area") << QRect(0, 0, 740, 440) << true;
        QTest::newRow("far off the top left") << QRect(-3333, -3333, 460, 267) << false;
        QTest::newRow("far off the bottom right") << QRect(60000, 60000, 460, 133) << false;
        QTest::newRow("title bar above the area") << QRect(50, -15, 460, 267) << false;
        QTest::newRow("title bar below the area") << QRect(50, 435, 460, 267) << false;
        QTest::newRow("too little of the title bar on the left") << QRect(-420, 50, 460, 267) << false;
        QTest::newRow("no size") << QRect(3, 3, 0, 0) << false;
        QTest::newRow("negative size") << QRect(3, 3, -100, 200) << false;
        QTest::newRow("below the smallest usable") << QRect(3, 3, 90, 20) << false;
        QTest::newRow("wider than the area") << QRect(0, 0, 16777215, 267) << false;
        QTest::newRow("taller than the area") << QRect(0, 0, 460, 441) << false;
    }

    // A child whose stored place nobody could reach or use opens at its default place.
    void childPlaces()
    {
        QFETCH(QRect, stored);
        QFETCH(bool, usable);
        QCOMPARE(childPlaceUsable(stored, QSize(120, 30), 20, QSize(740, 440)), usable);
    }
};

QTEST_APPLESS_MAIN(WindowFitTest)
#include "tst_windowfit.moc"
