// SPDX-License-Identifier: MIT
#include "core/programstate.h"
#include "core/settingsstore.h"
#include "image/buffereditor.h"
#include "image/gui/buffereditorframe.h"
#include "ops/gui/verifywindow.h"
#include "tests/support/recordingreporter.h"
#include "tests/support/selecteddevice.h"
#include "windowbase/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace zentrik;

namespace {

// Tests the buffer editor through its real widgets, and the verify window on its own. Keys and
// clicks go to the frame, which passes them to the editor; the editor changes the image in the
// program state and tells the recording reporter and views, where the tests look. The rig's
// members are built from those above them and destroyed in reverse, so their order must stay.
struct EditorRig
{
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("settings.ini"))};
    ProgramState state;
    test::RecordingReporter reporter;
    test::RecordingViews views;
    test::SelectedDevice device{settings, views, QStringLiteral("AT90S1200")};
    BufferEditor editor{state, device.selection, reporter, views};
    BufferEditorFrame frame{editor};

    EditorRig()
    {
        // Drops whatever was recorded while the members were built, so the refresh counts start at
        // zero. The object itself stays, and with it the references the device and the editor were
        // given.
        views = test::RecordingViews();
        frame.resize(300, 160);
        frame.show();
    }

    template<typename T>
    T *child(const char *name) const
    {
        return frame.findChild<T *>(QString::fromLatin1(name));
    }
};

}

class EditorWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void typingIsCheckedAtOnce()
    {
        EditorRig rig;
        QLineEdit *address = rig.child<QLineEdit>("txtAddress");
        address->clear();
        // G is no hex digit. The message must come with the keystroke, before a button is pressed,
        // and the editor still receives the wrong text.
        QTest::keyClicks(address, QStringLiteral("G"));
        QCOMPARE(rig.reporter.messageText(), QStringLiteral("入力データに誤りがあります．"));
        QCOMPARE(rig.editor.addressText(), QStringLiteral("G"));
    }

    void writeAndReadThroughTheButtons()
    {
        EditorRig rig;
        QVERIFY(rig.child<QRadioButton>("OptionEeprom")->isChecked());
        rig.child<QRadioButton>("OptionProgram")->click();
        QCOMPARE(rig.editor.target(), BufferEditor::Target::Program);

        QLineEdit *address = rig.child<QLineEdit>("txtAddress");
        QLineEdit *data = rig.child<QLineEdit>("txtData");
        // keyClicks() adds to the text already there, so the field is emptied first.
        address->clear();
        QTest::keyClicks(address, QStringLiteral("10"));
        data->clear();
        QTest::keyClicks(data, QStringLiteral("1234"));
        rig.child<QPushButton>("CmdWrite")->click();
        // Hex 10 is word 16, which starts at byte 32; the high byte comes first.
        QCOMPARE(rig.state.flashImage.mid(32, 2), QByteArray("\x12\x34"));
        QCOMPARE(rig.views.flashRefreshes, 1);

        // Emptied so that the 1234 below can only come from the buffer. The empty field must not
        // raise a message either.
        data->clear();
        rig.child<QPushButton>("CmdRead")->click();
        QCOMPARE(data->text(), QStringLiteral("1234"));
        QVERIFY(rig.reporter.messages().isEmpty());
    }

    // Each field covers only the blanks of its caption, so no caption text is hidden.
    void fieldsSitOverTheBlanks_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("field");
        QTest::newRow("address") << "Label1"
                                 << "txtAddress";
        QTest::newRow("data") << "Label2"
                              << "txtData";
    }

    void fieldsSitOverTheBlanks()
    {
        QFETCH(QString, caption);
        QFETCH(QString, field);
        EditorRig rig;
        QVERIFY(QTest::qWaitForWindowExposed(&rig.frame));
        const auto *label = rig.frame.findChild<QLabel *>(caption);
        const auto *edit = rig.frame.findChild<QLineEdit *>(field);
        QVERIFY(label && edit);
        // As a child of the label, the field has its position in the label's coordinates, the ones
        // the text widths below are measured in.
        QCOMPARE(edit->parentWidget(), label);
        const QString text = label->text();
        const QFontMetrics metrics(label->font());
        // The blanks run from the first double space to "(Hex)". right() is the last pixel inside
        // the field, hence the strict comparison with the end.
        const int before = metrics.horizontalAdvance(text.left(text.indexOf(QStringLiteral("  "))));
        const int after = metrics.horizontalAdvance(text.left(text.indexOf(QStringLiteral("(Hex)"))));
        QVERIFY2(
            edit->x() >= before && edit->geometry().right() < after,
            qPrintable(
                QStringLiteral("%1..%2 in %3..%4").arg(edit->x()).arg(edit->geometry().right()).arg(before).arg(after)));
        QVERIFY(edit->width() >= metrics.horizontalAdvance(QStringLiteral("FFFF")));
        QVERIFY(edit->y() >= 0 && edit->geometry().bottom() < label->height());
    }

    void verifyWindowShowsTheReportWithItsMargin()
    {
        VerifyWindow window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Verify Window"));
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.showReport(VerifyDifferences{{FlashDifference{0x12, 0x940C, 0xFFFF}}, {}});
        QCOMPARE(window.textView()->toPlainText(),
                 QStringLiteral("Flash Program memory address verify\n\n"
                                "Flash  Address(word) = 0012  Original Data = 940C   NG Data = FFFF\n"
                                "\nEEPROM data memory address verify\n\n"));
        QVERIFY(window.textView()->isVisible());

        // The margin is 20 twips, converted for this window, and lies at the left and top only:
        // the view's size is the window's less one margin, so it reaches the right and bottom
        // edges.
        const int margin = Twips::of(&window).toPixels(20);
        QCOMPARE(window.textView()->geometry(), QRect(margin, margin, 400 - margin, 300 - margin));
        // Smaller than a margin may be, the window must not give the view a negative width.
        window.resize(1, 1);
        QVERIFY(window.textView()->width() >= 0);

        // No report empties the view, unlike a report without differences, which keeps its
        // headings.
        window.showReport(std::nullopt);
        QVERIFY(window.textView()->toPlainText().isEmpty());
    }
};

// Widgets need a QApplication, which this main creates before running the tests.
QTEST_MAIN(EditorWindowsTest)
#include "tst_editorwindows.moc"
