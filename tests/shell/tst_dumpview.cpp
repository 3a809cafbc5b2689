// SPDX-License-Identifier: MIT
#include "core/deviceselection.h"
#include "core/programstate.h"
#include "image/dumptext.h"
#include "image/gui/dumpview.h"
#include "shell/mainwindow.h"
#include "shell/statusbar.h"
#include "shell/windowviews.h"
#include "tests/shell/shellrig.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

using namespace zentrik;

class DumpViewTest : public QObject
{
    Q_OBJECT

private slots:
    // The view as made: its design text, read-only, no wrapping, a
    // fixed-pitch 9 pt font that has the half-width dot.
    void viewAsMade()
    {
        DumpView view(QStringLiteral("txtPrg"), QStringLiteral("Program Memoey"));
        QPlainTextEdit *text = view.textView();
        QCOMPARE(text->objectName(), QStringLiteral("txtPrg"));
        QCOMPARE(view.text(), QStringLiteral("Program Memoey"));
        QVERIFY(text->isReadOnly());
        QCOMPARE(text->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(text->font().pointSizeF(), 9.0);
        QFontMetrics metrics(text->font());
        QVERIFY(metrics.inFontUcs4(0xFF65));
        QVERIFY(metrics.inFontUcs4(0x30D7));  // プ
        // Columns line up: every character of a dump line is one cell wide.
        const int cell = metrics.horizontalAdvance(QLatin1Char('0'));
        for (QChar c : QStringLiteral("F: *~a") + QChar(0xFF65))
            QCOMPARE(metrics.horizontalAdvance(c), cell);
    }

    void reloadReplacesTheWholeText()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("avrhex.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("0000: FF FF \xA5\xA5\r\n0010: 41 42 AB\r\n");
        file.close();
        DumpView view(QStringLiteral("txtEEp"), QStringLiteral("EEPROM memory"));
        QVERIFY(view.reload(path));
        QCOMPARE(view.text(), QStringLiteral("0000: FF FF ･･\n0010: 41 42 AB\n"));
        QVERIFY(view.textView()->isVisibleTo(&view));
        // A file that cannot be read leaves nothing stale behind.
        QVERIFY(!view.reload(dir.filePath(QStringLiteral("missing.txt"))));
        QVERIFY(view.text().isEmpty());
    }

    // In the program: the windows start with their design texts and
    // captions, and a device change writes both dumps into the work
    // directory and shows them.
    void programShowsTheDumpFiles()
    {
        test::ShellRig rig;
        QVERIFY(rig.start());
        MainWindow &window = rig.app().mainWindow();
        QCOMPARE(window.child(Child::Program)->windowTitle(), QStringLiteral("プログラムメモリ"));
        QCOMPARE(window.child(Child::Eeprom)->windowTitle(), QStringLiteral("EEPROMデータメモリ"));
        const QString flash = window.dumpView(Child::Program)->text();
        QCOMPARE(flash.count(QLatin1Char('\n')), 64);
        QVERIFY(flash.startsWith(QStringLiteral("0000: FFFF FFFF FFFF FFFF FFFF FFFF FFFF FFFF ")
                                 + QString(16, QChar(0xFF65)) + QLatin1Char('\n')));
        QVERIFY(flash.endsWith(QStringLiteral("01F8: FFFF FFFF FFFF FFFF FFFF FFFF FFFF FFFF ")
                               + QString(16, QChar(0xFF65)) + QLatin1Char('\n')));
        QCOMPARE(window.dumpView(Child::Eeprom)->text().count(QLatin1Char('\n')), 4);

        QFile file(rig.app().state().flashDumpPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(decodeDumpText(file.readAll()), flash);
    }

    // A dump that cannot be written is said so, and the window shows the
    // image from memory, not an older file.
    void unwritableDumpIsShownFromMemory()
    {
        test::ShellRig rig;
        QVERIFY(rig.start());
        ProgramState &state = rig.app().state();
        // A directory where the file should be: the file cannot be written.
        QVERIFY(QFile::remove(state.flashDumpPath()));
        QVERIFY(QDir().mkdir(state.flashDumpPath()));
        state.flashImage[0] = char(0x12);
        state.flashImage[1] = char(0x34);
        rig.app().views().refreshFlashView();
        MainWindow &window = rig.app().mainWindow();
        QVERIFY(window.panels()->panelText(1).contains(state.flashDumpPath()));
        QVERIFY(window.dumpView(Child::Program)->text().startsWith(QStringLiteral("0000: 1234 FFFF")));
        QVERIFY(QDir().rmdir(state.flashDumpPath()));
    }

    // Each dump window's tool tip tells how much of the device its image
    // uses and the checksum of both images (as zlib computes it), after
    // every change of an image or the device, and keeps it when the window
    // is made again.
    void toolTipsTellTheUsage()
    {
        test::ShellRig rig;
        QVERIFY(rig.start());
        MainWindow &window = rig.app().mainWindow();
        ProgramState &state = rig.app().state();
        rig.app().selection().select(8);  // AT90S8515
        // 8,192 + 512 bytes of 0xFF.
        const QString blank = QStringLiteral("\nチェックサム AA97FF53");
        QCOMPARE(window.dumpView(Child::Program)->toolTip(), QStringLiteral("FLASH 0 / 4,096 ワード (0 %)") + blank);
        QCOMPARE(window.dumpView(Child::Eeprom)->toolTip(), QStringLiteral("EEPROM 0 / 512 バイト") + blank);

        state.flashImage[2 * 3557] = char(0x0C);
        rig.app().views().refreshFlashView();
        // The flash changes the checksum in the EEPROM window's tip too.
        const QString flashOnly = QStringLiteral("\nチェックサム E507B099");
        QCOMPARE(window.dumpView(Child::Eeprom)->toolTip(), QStringLiteral("EEPROM 0 / 512 バイト") + flashOnly);
        state.eepromImage[511] = char(0x01);
        rig.app().views().refreshEepromView();
        const QString both = QStringLiteral("\nチェックサム BF026F82");
        const QString flash = QStringLiteral("FLASH 3,558 / 4,096 ワード (87 %)") + both;
        QCOMPARE(shownToolTip(window.dumpView(Child::Program)), flash);
        QCOMPARE(shownToolTip(window.dumpView(Child::Eeprom)), QStringLiteral("EEPROM 512 / 512 バイト") + both);

        window.child(Child::Program)->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window.child(Child::Program));
        window.showChildAtDefaultPlace(Child::Program);
        QCOMPARE(shownToolTip(window.dumpView(Child::Program)), flash);

        rig.app().selection().select(2);  // AT90S2313: the same image is far beyond it
        const QString within2313 = QStringLiteral("\nチェックサム 1E29D32E");  // nothing set inside it
        QCOMPARE(window.dumpView(Child::Program)->toolTip(),
                 QStringLiteral("FLASH 3,558 / 1,024 ワード (347 %)") + within2313);
        QCOMPARE(window.dumpView(Child::Eeprom)->toolTip(), QStringLiteral("EEPROM 512 / 128 バイト") + within2313);
    }

private:
    // The tip as the user sees it when the pointer rests on the dump's text.
    static QString shownToolTip(DumpView *view)
    {
        QWidget *text = view->textView()->viewport();
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, text->rect().center(), text->mapToGlobal(text->rect().center()));
        QCoreApplication::sendEvent(text, &help);
        const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
        QToolTip::hideText();
        return shown;
    }
};

QTEST_MAIN(DumpViewTest)
#include "tst_dumpview.moc"
