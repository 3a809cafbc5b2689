// SPDX-License-Identifier: MIT
#include "ops/gui/messagedialog.h"
#include "ops/messagedialogmodel.h"
#include "shell/mainwindow.h"
#include "shell/messagedialoghost.h"
#include "tests/shell/shellrig.h"
#include "windowbase/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace zentrik;
using Button = MessageDialogModel::Button;

// Drives the message dialog through its model and checks the window that the host makes from it.
// Apart from placeInTheProgram(), each test builds its own Fixture, calls the model and reads the
// outcome back from the widgets, answer() or exists(). placeInTheProgram() starts the program
// through ShellRig, because there the position comes from the main window and not from the
// fixture's callback.
class MessageDialogTest : public QObject
{
    Q_OBJECT

    // The model, the window that follows it and a fixed place for new windows.
    struct Fixture
    {
        // Declared ahead of the host because members are built in order and destroyed in reverse:
        // the host takes the model by name and its callback writes to placements, so both must
        // exist before it and outlast it.
        MessageDialogModel model;
        int placements = 0;
        // Counts each request for a position, which lets a test tell a new window from a reused
        // one.
        MessageDialogHost host{model, [this] {
                                   ++placements;
                                   return QPoint(40, 30);
                               }};

        // Null before the first use and again once the dialog is closed, so ask for it anew after
        // any step that may close it.
        MessageDialog *window() { return host.window(); }
        bool visible(Button button) { return window()->button(button)->isVisible(); }
    };

    static Twips twips(QWidget *widget) { return Twips::of(widget); }

private slots:
    // Runs the deletions still pending after a test, so that a closed window does not live on into
    // the next one.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // A separate window on top of all others, never modal, at its size and
    // place, with its controls where they belong.
    void windowAsCreated()
    {
        Fixture f;
        QVERIFY(!f.window());
        f.model.showMessage(MessageMode::Working, QStringLiteral("Flash Program Memory Programming !"));
        MessageDialog *window = f.window();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(window->isWindow());
        QVERIFY(!window->parentWidget());
        QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!(window->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(window->windowModality(), Qt::NonModal);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(window->windowTitle(), QStringLiteral("メッセージ"));
        QCOMPARE(window->objectName(), QStringLiteral("frmMsg"));
        // The expected geometry is in twips and converted with the window's own scale, so the test
        // also holds on scaled screens. At 15 twips a pixel, 5745 by 1800 becomes 383 by 120.
        const Twips t = twips(window);
        QCOMPARE(window->size(), t.sizeToPixels(5745, 1800));
        QCOMPARE(window->pos(), QPoint(40, 30));
        QCOMPARE(window->textLabel()->geometry(), t.rectToPixels(90, 180, 5415, 600));
        // The bar covers 1080 to 1290 twips from the top and the buttons 945 to 1275, so they
        // share one strip. The rows of modes() therefore expect either the bar or buttons, not
        // both.
        QCOMPARE(window->progressBar()->geometry(), t.rectToPixels(180, 1080, 5280, 210));
        QCOMPARE(window->button(Button::OkSingle)->geometry(), t.rectToPixels(1095, 945, 1065, 330));
        QCOMPARE(window->button(Button::OkMiddle)->geometry(), t.rectToPixels(2355, 945, 1275, 330));
        QCOMPARE(window->button(Button::Cancel)->geometry(), t.rectToPixels(3825, 945, 1065, 330));
        QCOMPARE(window->button(Button::OkSingle)->text(), QStringLiteral("OK"));
        QCOMPARE(window->button(Button::Cancel)->text(), QStringLiteral("CANCEL"));
        QCOMPARE(window->textLabel()->text(), QStringLiteral("Flash Program Memory Programming !"));
    }

    void modes_data()
    {
        // The mode is passed as an int so that a row can hold 7, a number the other rows do not
        // use. It has to look just like mode 0.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("okMiddle");
        QTest::addColumn<bool>("okSingle");
        QTest::addColumn<bool>("bar");
        QTest::addColumn<int>("focus");
        QTest::newRow("working") << 0 << false << false << false << true << int(Button::None);
        QTest::newRow("message") << 1 << false << true << false << false << int(Button::OkMiddle);
        QTest::newRow("question") << 2 << true << false << true << false << int(Button::OkSingle);
        QTest::newRow("other") << 7 << false << false << false << true << int(Button::None);
    }

    // Buttons, bar and focus by mode, after a run left the bar at 4 of 5.
    void modes()
    {
        QFETCH(int, mode);
        QFETCH(bool, cancel);
        QFETCH(bool, okMiddle);
        QFETCH(bool, okSingle);
        QFETCH(bool, bar);
        QFETCH(int, focus);
        Fixture f;
        // Progress comes before the message so that the mode has something to act on: a message or
        // question must take the running bar away, while working mode must keep it at 4.
        f.model.showProgress(0, 4, 5);
        f.model.showMessage(static_cast<MessageMode>(mode), QStringLiteral("text"));
        QCOMPARE(f.visible(Button::Cancel), cancel);
        QCOMPARE(f.visible(Button::OkMiddle), okMiddle);
        QCOMPARE(f.visible(Button::OkSingle), okSingle);
        QCOMPARE(f.window()->progressBar()->isVisible(), bar);
        if (bar)
            QCOMPARE(f.window()->progressBar()->value(), 4);
        if (focus != int(Button::None)) {
            // A widget has the focus only while its window is active, and activation arrives later
            // from the window system, hence the wait here and the retry below.
            QVERIFY(QTest::qWaitForWindowActive(f.window()));
            QTRY_VERIFY(f.window()->button(Button(focus))->hasFocus());
        }
    }

    void progress_data()
    {
        QTest::addColumn<bool>("hiding");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("barValue");
        QTest::addColumn<int>("barMaximum");
        QTest::newRow("on the way") << false << 4.0 << 5.0 << true << 4 << 5;
        // Reaching the maximum ends the run: the bar is filled to 5 of 5 and hidden.
        QTest::newRow("last item") << false << 5.0 << 5.0 << false << 5 << 5;
        // A range of 0 to 0 would turn a QProgressBar into a busy indicator, so 0 of 0 has to
        // arrive as a full bar, 1 of 1.
        QTest::newRow("one-item run") << false << 0.0 << 0.0 << false << 1 << 1;
        // hideProgress() takes no numbers, so 2 and 5 go unused and the bar keeps the 3 of 9 set
        // at the start of the test.
        QTest::newRow("hidden") << true << 2.0 << 5.0 << false << 3 << 9;
    }

    void progress()
    {
        QFETCH(bool, hiding);
        QFETCH(double, value);
        QFETCH(double, maximum);
        QFETCH(bool, shown);
        QFETCH(int, barValue);
        QFETCH(int, barMaximum);
        Fixture f;
        f.model.showProgress(0, 3, 9);
        // Progress alone creates the window without showing it, and a child of a hidden window
        // never counts as visible. Without this message the bar's visibility would prove nothing.
        f.model.showMessage(MessageMode::Working, QStringLiteral("working"));
        if (hiding)
            f.model.hideProgress();
        else
            f.model.showProgress(0, value, maximum);
        QProgressBar *bar = f.window()->progressBar();
        QCOMPARE(bar->isVisible(), shown);
        QCOMPARE(bar->value(), barValue);
        QCOMPARE(bar->maximum(), barMaximum);
        QCOMPARE(bar->minimum(), 0);
    }

    void buttonsAnswerAndClose_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("answer");
        QTest::newRow("message OK") << 1 << int(Button::OkMiddle) << 1;
        QTest::newRow("question OK") << 2 << int(Button::OkSingle) << 1;
        QTest::newRow("question CANCEL") << 2 << int(Button::Cancel) << 2;
    }

    // A button records its answer and closes the window; the next use makes
    // a fresh one at the computed place.
    void buttonsAnswerAndClose()
    {
        QFETCH(int, mode);
        QFETCH(int, button);
        QFETCH(int, answer);
        Fixture f;
        f.model.showProgress(0, 2, 9);
        f.model.showMessage(static_cast<MessageMode>(mode), QStringLiteral("done"));
        // The QPointer turns null when the dialog is destroyed, so the deletion can be checked
        // without touching a dead object.
        QPointer<MessageDialog> first = f.window();
        // Moved away from 40,30 so that the position checked further down must come from a new
        // placement and not from the old window.
        first->move(300, 300);
        QTest::mouseClick(first->button(Button(button)), Qt::LeftButton);
        QCOMPARE(f.model.answer(), answer);
        // The host must have let go right after the click. The dialog object itself has to be gone
        // only after the pending deletions have run.
        QVERIFY(!f.window());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);

        f.model.showProgress(0, 0, 10);
        QVERIFY(f.window());
        // One placement for each of the two windows; showing or updating an existing window must
        // not ask again.
        QCOMPARE(f.placements, 2);
        QCOMPARE(f.window()->pos(), QPoint(40, 30));
        QVERIFY(!f.window()->isVisible());  // shown by the next message
        f.model.showMessage(MessageMode::Working, QStringLiteral("again"));
        QVERIFY(f.window()->isVisible());
        // A fresh window starts with the bar at its own defaults, then this run's.
        QCOMPARE(f.window()->progressBar()->maximum(), 10);
    }

    // Messages replace each other in one window; CloseMessage destroys it.
    void oneWindowAtATime()
    {
        Fixture f;
        f.model.showMessage(MessageMode::Working, QStringLiteral("first"));
        MessageDialog *window = f.window();
        f.model.showMessage(MessageMode::Message, QStringLiteral("second\r\nline"));
        QCOMPARE(f.window(), window);
        // The carriage return is dropped, so a CR LF pair gives one line break in the label.
        QCOMPARE(window->textLabel()->text(), QStringLiteral("second\nline"));
        QCOMPARE(window->textLabel()->textFormat(), Qt::PlainText);
        f.model.closeMessage();
        QVERIFY(!f.window());
    }

    // Working, the window cannot be closed from inside; a message closes
    // like its button, only without an answer.
    void closeBox()
    {
        Fixture f;
        f.model.showMessage(MessageMode::Working, QStringLiteral("working"));
        // close() returns false when the window refuses the close event, so the model must still
        // report the dialog as existing.
        QVERIFY(!f.window()->close());
        QVERIFY(f.model.exists());
        f.model.showMessage(MessageMode::Message, QStringLiteral("result"));
        QVERIFY(f.window()->close());
        QVERIFY(!f.model.exists());
        QVERIFY(!f.window());
        // 0 means that no button was pressed; OK gives 1 and CANCEL gives 2.
        QCOMPARE(f.model.answer(), 0);
    }

    // In the program: centred across the flash window's inner width and the
    // main window's inner height, on the screen, and kept on the screen.
    void placeInTheProgram()
    {
        test::ShellRig rig;
        QVERIFY(rig.start());
        MainWindow &window = rig.app().mainWindow();
        const Twips t = twips(&window);
        const QWidget *flashInner = window.child(Child::Program)->widget();
        // Half of what remains beside the dialog's 5745 by 1800 twips. An inner width of 9000
        // twips gives (9000 - 5745) / 2 = 1627 after integer division.
        const int left = (int(t.fromPixels(flashInner->width())) - 5745) / 2;
        const int top = (int(t.fromPixels(window.mdiArea()->height())) - 1800) / 2;
        const QPoint screenOrigin = window.screen()->geometry().topLeft();
        QCOMPARE(window.messageDialogPosition(), screenOrigin + t.toPixels(left, top));

        rig.app().messageDialog().showMessage(MessageMode::Working, QStringLiteral("x"));
        QCOMPARE(rig.app().messageDialogHost().window()->pos(), window.messageDialogPosition());

        // With the flash window closed the place would lie left of the screen.
        window.child(Child::Program)->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A width of zero would give -5745 / 2 = -2872 twips, so the position is held at the left
        // edge of the available area.
        QCOMPARE(window.messageDialogPosition().x(), window.screen()->availableGeometry().left());
    }
};

QTEST_MAIN(MessageDialogTest)
#include "tst_messagedialog.moc"
