// SPDX-License-Identifier: MIT
#include "ops/messagedialogmodel.h"

#include <QSignalSpy>
#include <QTest>

using zentrik::MessageDialogModel;
using zentrik::MessageMode;
using Button = MessageDialogModel::Button;

// Lets a QVariant hold a MessageMode, which the table columns declared with
// addColumn<MessageMode>() depend on. The macro has to stand at global scope, outside any
// namespace.
Q_DECLARE_METATYPE(MessageMode)

class TestMessageDialogModel : public QObject
{
    Q_OBJECT

private slots:
    void progressRules_data();
    void progressRules();
    void hidingTheBarKeepsItsPlace();
    void buttonLayoutByMode_data();
    void buttonLayoutByMode();
    void workingModeKeepsTheBar();
    void unknownModeOnlySetsTextAndShows();
    void laterMessageReplacesTheFirst();
    void buttonsAnswerAndClose_data();
    void buttonsAnswerAndClose();
    void hiddenButtonCannotBePressed();
    void stopOnlyWhileACommandWorks();
    void stopIsAcknowledgedAtOnce_data();
    void stopIsAcknowledgedAtOnce();
    void exitSaysSoWhereNoWorkIsShown();
    void updateAfterCloseCreatesAFreshHiddenWindow();
    void creationPositionCentresTheWindow();
};

// The inputs are doubles and the bar's values floats, so the rows pin the conversion as well. The
// bar is visible only while the value is below the maximum: 4 of 5 shows it, 5 of 5 does not.
void TestMessageDialogModel::progressRules_data()
{
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<float>("barMinimum");
    QTest::addColumn<float>("barValue");
    QTest::addColumn<float>("barMaximum");
    QTest::addColumn<bool>("visible");

    // A range from 0 to 0 has no length, so the bar gets 0 to 1 instead and stands at 1, which is
    // full and therefore hidden.
    QTest::newRow("one-item run") << 0.0 << 0.0 << 0.0 << 0.0f << 1.0f << 1.0f << false;
    QTest::newRow("last item") << 0.0 << 5.0 << 5.0 << 0.0f << 5.0f << 5.0f << false;
    QTest::newRow("one before last") << 0.0 << 4.0 << 5.0 << 0.0f << 4.0f << 5.0f << true;
    QTest::newRow("first of many") << 0.0 << 0.0 << 4095.0 << 0.0f << 0.0f << 4095.0f << true;
    // 16777217 is 2^24 + 1, which a float cannot hold; it becomes 16777216. The bar is still below
    // its maximum and stays visible.
    QTest::newRow("single precision") << 0.0 << 16777217.0 << 16777218.0 << 0.0f << 16777216.0f << 16777218.0f << true;
}

void TestMessageDialogModel::progressRules()
{
    QFETCH(double, minimum);
    QFETCH(double, value);
    QFETCH(double, maximum);
    MessageDialogModel model;
    // Has to be connected before showProgress(), or the signal would be missed.
    QSignalSpy changed(&model, &MessageDialogModel::changed);

    model.showProgress(minimum, value, maximum);

    // Progress alone creates the window but does not bring it up; that is left to showMessage().
    QVERIFY(model.exists());
    QVERIFY(!model.shown());
    QTEST(model.barMinimum(), "barMinimum");
    QTEST(model.barValue(), "barValue");
    QTEST(model.barMaximum(), "barMaximum");
    QTEST(model.barVisible(), "visible");
    // One call sets several values, but a view is told only once.
    QCOMPARE(changed.count(), 1);
}

void TestMessageDialogModel::hidingTheBarKeepsItsPlace()
{
    MessageDialogModel model;
    model.showProgress(0, 4, 5);
    model.hideProgress();
    // Hiding takes away the visibility and nothing else: the bar still stands at 4 of 5.
    QVERIFY(!model.barVisible());
    QCOMPARE(model.barValue(), 4.0f);
    QCOMPARE(model.barMaximum(), 5.0f);
    // Hiding it again changes nothing.
    model.hideProgress();
    QVERIFY(!model.barVisible());
    QCOMPARE(model.barValue(), 4.0f);
}

void TestMessageDialogModel::buttonLayoutByMode_data()
{
    QTest::addColumn<MessageMode>("mode");
    // OkSingle is the OK that appears together with CANCEL in a question, OkMiddle the one that
    // stands alone under a message.
    QTest::addColumn<bool>("okSingle");
    QTest::addColumn<bool>("okMiddle");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("bar");
    QTest::addColumn<Button>("focus");

    // Every row starts from a bar left visible by a running progress.
    QTest::newRow("working") << MessageMode::Working << false << false << false << true << Button::None;
    QTest::newRow("message") << MessageMode::Message << false << true << false << false << Button::OkMiddle;
    QTest::newRow("question") << MessageMode::Question << true << false << true << false << Button::OkSingle;
}

void TestMessageDialogModel::buttonLayoutByMode()
{
    QFETCH(MessageMode, mode);
    MessageDialogModel model;
    // Comes before the message on purpose: 3 of 10 leaves a visible bar, so a mode that hides it
    // can be told from one that leaves it alone.
    model.showProgress(0, 3, 10);

    model.showMessage(mode, QStringLiteral("フラッシュ書き込み中\r\n"));

    QVERIFY(model.shown());
    // mode() returns an optional, so the expected value is wrapped to give QCOMPARE the same type
    // on both sides.
    QCOMPARE(model.mode(), std::optional(mode));
    QCOMPARE(model.text(), QStringLiteral("フラッシュ書き込み中\r\n"));
    QTEST(model.buttonVisible(Button::OkSingle), "okSingle");
    QTEST(model.buttonVisible(Button::OkMiddle), "okMiddle");
    QTEST(model.buttonVisible(Button::Cancel), "cancel");
    QTEST(model.barVisible(), "bar");
    QTEST(model.focus(), "focus");
}

void TestMessageDialogModel::workingModeKeepsTheBar()
{
    MessageDialogModel model;
    // 7 of 7 is a finished run, so the bar is hidden, and the working message must not bring it
    // back.
    model.showProgress(0, 7, 7);
    model.showMessage(MessageMode::Working, QStringLiteral("a"));
    QVERIFY(!model.barVisible());
    // 2 of 7 makes the bar visible again. The second working message then has to leave both that
    // and the value as they are.
    model.showProgress(0, 2, 7);
    model.showMessage(MessageMode::Working, QStringLiteral("b"));
    QVERIFY(model.barVisible());
    QCOMPARE(model.barValue(), 2.0f);
}

void TestMessageDialogModel::unknownModeOnlySetsTextAndShows()
{
    MessageDialogModel model;
    // Gives the window a layout, so that the next call has something it could wrongly change.
    model.showMessage(MessageMode::Message, QStringLiteral("first"));
    // A mode outside the three lays nothing out.
    model.showMessage(static_cast<MessageMode>(7), QStringLiteral("second"));
    QCOMPARE(model.text(), QStringLiteral("second"));
    QVERIFY(model.shown());
    // The button, the hidden bar and the focus are still those of the first message.
    QVERIFY(model.buttonVisible(Button::OkMiddle));
    QVERIFY(!model.barVisible());
    QCOMPARE(model.focus(), Button::OkMiddle);
}

void TestMessageDialogModel::laterMessageReplacesTheFirst()
{
    MessageDialogModel model;
    model.showMessage(MessageMode::Question, QStringLiteral("question"));
    // The generation goes up when a new window is created, so an equal number afterwards shows
    // that the second message reused the first one's window.
    const int generation = model.generation();
    model.showMessage(MessageMode::Message, QStringLiteral("answer"));
    QCOMPARE(model.generation(), generation);
    QCOMPARE(model.text(), QStringLiteral("answer"));
    // Both question buttons must go when the message layout replaces the question, or the user
    // could still answer it.
    QVERIFY(!model.buttonVisible(Button::OkSingle));
    QVERIFY(!model.buttonVisible(Button::Cancel));
    QCOMPARE(model.focus(), Button::OkMiddle);
}

void TestMessageDialogModel::buttonsAnswerAndClose_data()
{
    QTest::addColumn<MessageMode>("mode");
    QTest::addColumn<Button>("button");
    // Either OK gives 1 and CANCEL gives 2.
    QTest::addColumn<int>("answer");

    QTest::newRow("middle OK") << MessageMode::Message << Button::OkMiddle << 1;
    QTest::newRow("question OK") << MessageMode::Question << Button::OkSingle << 1;
    QTest::newRow("question CANCEL") << MessageMode::Question << Button::Cancel << 2;
}

void TestMessageDialogModel::buttonsAnswerAndClose()
{
    QFETCH(MessageMode, mode);
    QFETCH(Button, button);
    MessageDialogModel model;
    model.showMessage(mode, QStringLiteral("?"));

    model.press(button);

    // The answer must outlive the window, because the press that gives it also closes the window.
    QTEST(model.answer(), "answer");
    QVERIFY(!model.exists());
    QVERIFY(!model.shown());
}

void TestMessageDialogModel::hiddenButtonCannotBePressed()
{
    MessageDialogModel model;
    model.showMessage(MessageMode::Working, QStringLiteral("working"));
    // The working layout shows no OK, so the press is ignored: the window stays open.
    model.press(Button::OkMiddle);
    // 0 means that nothing has been answered yet.
    QCOMPARE(model.answer(), 0);
    QVERIFY(model.shown());
}

// "中止" belongs to the working layout of a running command: it asks for the
// stop and leaves the window, the answer and the layout as they are.
void TestMessageDialogModel::stopOnlyWhileACommandWorks()
{
    MessageDialogModel model;
    QSignalSpy stops(&model, &MessageDialogModel::stopRequested);
    model.showMessage(MessageMode::Working, QStringLiteral("ライタと通信中！"));
    // The working layout does not bring the button by itself; a running command has to offer it.
    QVERIFY(!model.buttonVisible(Button::Stop));
    QCOMPARE(model.focus(), Button::None);

    // The working message is already up, so the offer must change the layout at once and move the
    // focus to the new button.
    model.setStopOffered(true);
    QVERIFY(model.buttonVisible(Button::Stop));
    QCOMPARE(model.focus(), Button::Stop);
    // Unlike the other buttons, this one only emits stopRequested; it neither closes the window
    // nor sets an answer.
    model.press(Button::Stop);
    QCOMPARE(stops.count(), 1);
    QVERIFY(model.exists() && model.shown());
    QCOMPARE(model.mode(), std::optional(MessageMode::Working));
    QCOMPARE(model.answer(), 0);

    // A message ends the working layout, and with it the button.
    model.showMessage(MessageMode::Message, QStringLiteral("中止しました。"));
    QVERIFY(!model.buttonVisible(Button::Stop));
    // The offer still stands, but the button is hidden under the message layout, so no second
    // request goes out.
    model.press(Button::Stop);
    QCOMPARE(stops.count(), 1);
    QCOMPARE(model.focus(), Button::OkMiddle);

    // With the offer withdrawn, a later working message comes up without the button.
    model.setStopOffered(false);
    model.showMessage(MessageMode::Working, QStringLiteral("Flash Program Memory Reading !"));
    QVERIFY(!model.buttonVisible(Button::Stop));
}

namespace {

// The two texts differ in their opening: the second also says that the program is about to end.
// Which one is shown tells the two ways of stopping apart.
const QString kStopping = QStringLiteral("中止しています。通信中のコマンドが終わるまでお待ちください。");
const QString kExiting =
    QStringLiteral("終了します。実行中のコマンドを中止しています。通信中のコマンドが終わるまでお待ちください。");

}

void TestMessageDialogModel::stopIsAcknowledgedAtOnce_data()
{
    QTest::addColumn<bool>("exit");
    QTest::addColumn<QString>("shown");
    QTest::newRow("中止") << false << kStopping;
    QTest::newRow("exit") << true << kExiting;
}

// The stop is asked for once and shown at once, although the command may
// take a time-out to end: "中止" disabled, the stopping text in place of the
// command's own, also when the command moves on to its next phase, until
// the command has ended.
void TestMessageDialogModel::stopIsAcknowledgedAtOnce()
{
    QFETCH(bool, exit);
    QFETCH(QString, shown);
    MessageDialogModel model;
    QSignalSpy stops(&model, &MessageDialogModel::stopRequested);
    // Here the offer comes before the working message, the reverse of the order in
    // stopOnlyWhileACommandWorks(); both orders must give an enabled button.
    model.setStopOffered(true);
    model.showMessage(MessageMode::Working, QStringLiteral("Flash Program Memory Verifying !"));
    if (exit)
        model.stopForExit();
    else
        model.press(Button::Stop);

    QCOMPARE(stops.count(), 1);
    QVERIFY(model.stopping());
    // The button stays in its place but is disabled, and a disabled button cannot keep the focus.
    QVERIFY(model.buttonVisible(Button::Stop));
    QVERIFY(!model.buttonEnabled(Button::Stop));
    QCOMPARE(model.focus(), Button::None);
    QCOMPARE(model.text(), shown);
    // A command that has not yet noticed the stop may report its next phase; that text must not
    // cover the acknowledgement.
    model.showMessage(MessageMode::Working, QStringLiteral("EEPROM Data Memory Verifying !"));
    QCOMPARE(model.text(), shown);
    // The button is still visible, so it is the disabled state that keeps this press from asking
    // again.
    model.press(Button::Stop);
    QCOMPARE(stops.count(), 1);
    // Exit after "中止": the window now says the program ends; nothing more is asked.
    model.stopForExit();
    QCOMPARE(stops.count(), 1);
    QCOMPARE(model.text(), kExiting);

    // The command has ended: its own message, and the next command can be stopped.
    model.setStopOffered(false);
    // Withdrawing the offer is what ends the stopping state; from here on messages show their own
    // text again.
    QVERIFY(!model.stopping());
    model.showMessage(MessageMode::Message, QStringLiteral("中止しました。"));
    QCOMPARE(model.text(), QStringLiteral("中止しました。"));
    model.setStopOffered(true);
    model.showMessage(MessageMode::Working, QStringLiteral("Flash Program Memory Reading !"));
    QVERIFY(model.buttonEnabled(Button::Stop));
    QCOMPARE(model.text(), QStringLiteral("Flash Program Memory Reading !"));
    // The request is counted once per command, so a new command's stop gets through and makes the
    // second.
    model.press(Button::Stop);
    QCOMPARE(stops.count(), 2);
}

// Exit while the dialog shows a message or nothing: the working layout
// comes up to say why the window stays.
void TestMessageDialogModel::exitSaysSoWhereNoWorkIsShown()
{
    MessageDialogModel closed;
    closed.setStopOffered(true);
    // Nothing was ever shown in this model, so the call must create the window as well as fill it.
    closed.stopForExit();
    QVERIFY(closed.exists() && closed.shown());
    QCOMPARE(closed.mode(), std::optional(MessageMode::Working));
    QCOMPARE(closed.text(), kExiting);

    MessageDialogModel message;
    message.setStopOffered(true);
    message.showMessage(MessageMode::Message, QStringLiteral("Flash メモリ ベリファイ失敗"));
    message.stopForExit();
    QCOMPARE(message.mode(), std::optional(MessageMode::Working));
    // The OK goes with the message layout: pressing it would close the window that explains the
    // wait.
    QVERIFY(!message.buttonVisible(Button::OkMiddle));
    QCOMPARE(message.text(), kExiting);
}

void TestMessageDialogModel::updateAfterCloseCreatesAFreshHiddenWindow()
{
    MessageDialogModel model;
    // Leaves a bar at 3 of 9 and, with the next line, a text, so that anything carried over into
    // the next window would show.
    model.showProgress(0, 3, 9);
    model.showMessage(MessageMode::Message, QStringLiteral("failed"));
    const int first = model.generation();
    model.press(Button::OkMiddle);
    QVERIFY(!model.exists());

    // Even a call that only hides something creates the window when there is none.
    model.hideProgress();

    QVERIFY(model.exists());
    // The number counts one window more, and that window has nothing of the old one: no text, no
    // button, and a bar at 0 of 100.
    QCOMPARE(model.generation(), first + 1);
    QVERIFY(!model.shown());
    QVERIFY(model.text().isEmpty());
    QVERIFY(!model.buttonVisible(Button::OkMiddle));
    QCOMPARE(model.barValue(), 0.0f);
    QCOMPARE(model.barMaximum(), 100.0f);

    // The hidden window is brought up and not replaced, so the generation stays the same.
    model.showMessage(MessageMode::Working, QStringLiteral("next"));
    QVERIFY(model.shown());
    QCOMPARE(model.generation(), first + 1);
}

void TestMessageDialogModel::creationPositionCentresTheWindow()
{
    // Half of what the view has over the window's 5745 by 1800: (9945 - 5745) / 2 = 2100 and (7800
    // - 1800) / 2 = 3000. In the second case (3745 - 5745) / 2 gives -1000, which is not clamped
    // to 0.
    QCOMPARE(MessageDialogModel::creationPosition(9945, 7800), QPoint(2100, 3000));
    // A flash view narrower than the window puts it left of the view's edge.
    QCOMPARE(MessageDialogModel::creationPosition(3745, 1800), QPoint(-1000, 0));
}

QTEST_GUILESS_MAIN(TestMessageDialogModel)
#include "tst_messagedialogmodel.moc"
