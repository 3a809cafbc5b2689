// SPDX-License-Identifier: MIT
// The program in English: every text of the window, its children, its
// dialogs and its status bar, and the files it writes the same bytes as in
// Japanese.
#include "core/devicecatalogue.h"
#include "core/language.h"
#include "core/programstate.h"
#include "ops/devicecommands.h"
#include "ops/gui/messagedialog.h"
#include "shell/commands.h"
#include "shell/guidedialog.h"
#include "shell/mainwindow.h"
#include "shell/messagedialoghost.h"
#include "shell/statusbar.h"
#include "tests/shell/shellrig.h"
#include "tests/support/filecontents.h"
#include "tests/support/japanesetext.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <functional>
#include <memory>

using namespace zentrik;

namespace {

SimOptions at90s2313()
{
    SimOptions options;
    options.device = QStringLiteral("AT90S2313");
    return options;
}

// Every text a user can read in `root` and its children: titles, captions,
// labels, list items, tool tips and the menus' and toolbar's actions.
QStringList textsIn(QWidget *root)
{
    QStringList texts;
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *widget : std::as_const(widgets)) {
        texts << widget->windowTitle() << widget->toolTip();
        if (auto *label = qobject_cast<QLabel *>(widget))
            texts << label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            texts << button->text();
        else if (auto *group = qobject_cast<QGroupBox *>(widget))
            texts << group->title();
        else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        }
    }
    for (QAction *action : root->findChildren<QAction *>())
        texts << action->text() << action->toolTip();
    return texts;
}

// The texts above that are still Japanese, each with what it holds.
QStringList untranslated(const QStringList &texts)
{
    QStringList left;
    for (const QString &text : texts) {
        if (!test::japaneseIn(text).isEmpty())
            left << text;
    }
    left.removeDuplicates();
    return left;
}

}

class EnglishWindowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ShellRig> m_rig;

    MainWindow &window() { return m_rig->app().mainWindow(); }
    QMenu *menu(const char *name) { return window().menuBar()->findChild<QMenu *>(QLatin1String(name)); }

    void startIn(Language language)
    {
        m_rig = std::make_unique<test::ShellRig>(at90s2313());
        storeLanguage(*m_rig->settings, language);
        // By the list's source text: the shown names may be translated.
        const auto devices = DeviceCatalogue::listed();
        const auto at90s2313 = std::find_if(devices.begin(), devices.end(), [](const DeviceEntry &entry) {
            return qstrcmp(entry.name, "AT90S2313") == 0;
        });
        m_rig->store(QStringLiteral("device"), QString::number(at90s2313 - devices.begin()));
        m_rig->store(QStringLiteral("ComNox"), QStringLiteral("1"));
        QVERIFY(m_rig->start());
    }

    // Triggers a menu item that opens a modal dialog; `look` sees the
    // dialog while it is open, then it is closed.
    void inDialogOf(Command item, const std::function<void(QWidget *)> &look)
    {
        bool seen = false;
        QTimer untilShown;
        untilShown.setInterval(0);
        connect(&untilShown, &QTimer::timeout, this, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            untilShown.stop();
            seen = true;
            look(dialog);
            dialog->close();
        });
        untilShown.start();
        window().action(item)->trigger();
        QVERIFY2(seen, commandEntry(item).objectName);
    }

private slots:
    void cleanup() { m_rig.reset(); }

    void everyTextOfTheWindowIsEnglish()
    {
        const ProgramTexts english(Language::English);
        startIn(Language::English);
        for (const Child child : kChildren)
            window().showChildAtDefaultPlace(child);
        // A command's texts: detection and the verify in the status bar and
        // the message window.
        m_rig->app().state().flashImage[1] = char(0x0C);
        QCOMPARE(m_rig->app().commands().program(), CommandResult::Done);
        QCOMPARE(window().panels()->panelText(1), QStringLiteral("Program command ended."));
        MessageDialog *message = m_rig->app().messageDialogHost().window();
        QVERIFY(message && message->isVisible());
        QCOMPARE(message->textLabel()->text(), QStringLiteral("Verify: FLASH OK / EEPROM OK"));

        QStringList texts = textsIn(&window()) + textsIn(message);
        for (int panel = 1; panel <= StatusBar::kPanelCount; ++panel)
            texts << window().panels()->panelText(panel);
        QVERIFY2(untranslated(texts).isEmpty(), qPrintable(untranslated(texts).join(QLatin1Char('\n'))));

        inDialogOf(Command::HelpAbout, [](QWidget *dialog) {
            const QStringList left = untranslated(textsIn(dialog));
            QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));
        });
        // The rig stands in for the guide at the first start; this is the real one.
        GuideDialog guide;
        QVERIFY2(untranslated(textsIn(&guide)).isEmpty(),
                 qPrintable(untranslated(textsIn(&guide)).join(QLatin1Char('\n'))));
    }

    void theComPortDialogIsEnglish()
    {
        const ProgramTexts english(Language::English);
        m_rig = std::make_unique<test::ShellRig>(at90s2313());
        m_rig->realComDialog = true;
        storeLanguage(*m_rig->settings, Language::English);
        m_rig->store(QStringLiteral("Index_Com_Flag"), QStringLiteral("1"));
        m_rig->store(QStringLiteral("Index_First_Flag"), QStringLiteral("1"));
        QVERIFY(m_rig->start());
        inDialogOf(Command::ComPortSelect, [](QWidget *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Select COM Port"));
            const QStringList left = untranslated(textsIn(dialog));
            QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));
        });
    }

    // "English" at the end of the Help menu stores the choice at once; the
    // window keeps its language until the next start, as a notice in the
    // language chosen says.
    void theHelpMenuChoosesTheNextStartsLanguage()
    {
        startIn(Language::Japanese);
        QAction *english = window().action(Command::HelpEnglish);
        QVERIFY(english->isCheckable() && !english->isChecked());
        QCOMPARE(menu("mnuHelp")->actions().last(), english);
        inDialogOf(Command::HelpEnglish, [](QWidget *notice) {
            QVERIFY(notice->findChildren<QLabel *>().size() > 0);
            QVERIFY(
                textsIn(notice).contains(QStringLiteral("The new language takes effect the next time Zentrik starts.")));
        });
        QVERIFY(english->isChecked());
        QCOMPARE(m_rig->stored(QStringLiteral("Language")), QStringLiteral("en"));
        QCOMPARE(menu("mnuFile")->title(), QStringLiteral("ファイル(&F)"));
        // Back to the language shown: stored, and nothing to say.
        english->trigger();
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(m_rig->stored(QStringLiteral("Language")), QStringLiteral("ja"));
        inDialogOf(Command::HelpEnglish, [](QWidget *) {});
        m_rig->exit();

        const ProgramTexts texts(Language::English);
        QVERIFY(m_rig->start());
        QCOMPARE(menu("mnuFile")->title(), QStringLiteral("&File"));
        QVERIFY(window().action(Command::HelpEnglish)->isChecked());
        inDialogOf(Command::HelpEnglish, [](QWidget *notice) {
            QVERIFY(textsIn(notice).contains(QString::fromUtf8("言語の切り替えは次回の起動から有効になります。")));
        });
        QCOMPARE(m_rig->stored(QStringLiteral("Language")), QStringLiteral("ja"));
    }

    // The dumps, the verify report and a saved HEX pair hold data, not
    // messages: byte for byte the same in Japanese, in English, and with a
    // translation that marks every text, which catches a file text that goes
    // through tr even where English reads as the source. Only the verify
    // window's headings change.
    void writtenFilesAreTheSameInEveryLanguage_data()
    {
        QTest::addColumn<QString>("texts");  // "ja", "en" or "marked"
        QTest::newRow("English") << "en";
        QTest::newRow("every text marked") << "marked";
    }

    void writtenFilesAreTheSameInEveryLanguage()
    {
        QFETCH(QString, texts);
        QMap<QString, QByteArray> japanese;
        QMap<QString, QByteArray> other;
        writeFilesIn(QStringLiteral("ja"), japanese);
        writeFilesIn(texts, other);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(other.keys(), japanese.keys());
        for (auto file = japanese.cbegin(); file != japanese.cend(); ++file) {
            QVERIFY2(!file.value().isEmpty(), qPrintable(file.key()));
            QVERIFY2(other.value(file.key()) == file.value(), qPrintable(file.key()));
        }
        if (texts == QLatin1String("marked"))
            QVERIFY(m_shownReport.startsWith(QStringLiteral("«Flash Program memory address verify»\n")));
    }

private:
    // Every text as «source»: a language in which no text reads as its source.
    class MarkedTexts : public QTranslator
    {
    public:
        bool isEmpty() const override { return false; }
        QString translate(const char *, const char *source, const char *, int) const override
        {
            return QStringLiteral("«%1»").arg(QString::fromUtf8(source));
        }
    };

    QString m_shownReport;

    // A verify with differences, a Save As of the pair and a Read, in the
    // texts given; the files they left, by name.
    void writeFilesIn(const QString &texts, QMap<QString, QByteArray> &files)
    {
        const ProgramTexts english(texts == QLatin1String("en") ? Language::English : Language::Japanese);
        MarkedTexts marked;
        if (texts == QLatin1String("marked"))
            QCoreApplication::installTranslator(&marked);
        startIn(Language::Japanese);
        ProgramState &state = m_rig->app().state();
        for (int i = 0; i < 40; ++i)
            state.flashImage[i] = char(i * 7);
        state.eepromImage[5] = char(0xA5);
        m_rig->writer.chip().setFlash({0x940C, 0x002A, 0x1234});
        QCOMPARE(m_rig->app().commands().verify(), CommandResult::VerifyMismatch);
        if (auto *shown = window().findChild<QPlainTextEdit *>(QStringLiteral("rtVerify")))
            m_shownReport = shown->toPlainText();
        const QString saved = m_rig->dir.filePath(QStringLiteral("saved.hex"));
        m_rig->filePrompts.answers << saved;
        window().action(Command::FileSaveAs)->trigger();
        QCOMPARE(m_rig->app().commands().read(), CommandResult::Done);

        for (const QString &path : {state.verifyReportPath(), state.flashDumpPath(), state.eepromDumpPath(), saved,
                                    m_rig->dir.filePath(QStringLiteral("saved.eep"))})
            files.insert(QFileInfo(path).fileName(), test::contentsOf(path));
        m_rig.reset();
    }
};

QTEST_MAIN(EnglishWindowTest)
#include "tst_englishwindow.moc"
