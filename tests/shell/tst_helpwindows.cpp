// SPDX-License-Identifier: MIT
#include "core/settingsstore.h"
#include "shell/aboutdialog.h"
#include "shell/boarddrawing.h"
#include "shell/guidedialog.h"
#include "shell/helpviewer.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>

using namespace zentrik;

namespace {

// The path is joined at compile time from string literals, so the tests read the manual in the
// source tree and not an installed copy.
const QString kManual = QStringLiteral(ZENTRIK_SOURCE_DIR "/docs/zentrik.hlp");

// A missing label gives "(no lblTitle)" or the like instead of a null pointer, so the comparison
// fails with the name of the label in its output.
QString labelText(const QWidget &window, const char *name)
{
    const auto *label = window.findChild<QLabel *>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("(no %1)").arg(QString::fromLatin1(name));
}

QStringList labelTexts(const QWidget &window)
{
    QStringList texts;
    for (const QLabel *label : window.findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

// A QVERIFY that fails here marks the test as failed but returns from this helper alone; the
// calling test goes on.
void writeFile(const QString &path, const QByteArray &contents)
{
    // Opening a file for writing creates the file but not its directories, and the test makes just
    // "bin" itself, so "share/zentrik" comes from here.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// Takes the web addresses the program would open in the browser.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    // QDesktopServices calls this by the name given to setUrlHandler, so it must stay a slot
    // called "open" that takes one QUrl.
    void open(const QUrl &url) { opened << url; }
};

}

// Checks the about box, the board guide and the help viewer as separate widgets, without the main
// window or a writer. The expected texts are the Japanese source texts, as no translator is
// installed. The last tests also read the manual's HTML directly, to compare it with what the
// viewer does and with the messages it must explain.
class HelpWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void aboutShowsVersionAndSupportPage_data()
    {
        QTest::addColumn<QString>("stored");  // "SupportUrl"; empty: not set
        QTest::addColumn<QString>("url");
        QTest::newRow("default") << ""
                                 << "https://zentrik.example.org/support/";
        QTest::newRow("setting") << "https://avr.example.net/zentrik"
                                 << "https://avr.example.net/zentrik";
    }

    void aboutShowsVersionAndSupportPage()
    {
        QFETCH(QString, stored);
        QFETCH(QString, url);
        QTemporaryDir dir;
        SettingsStore settings(dir.filePath(QStringLiteral("s.ini")));
        // With an empty column the key is left out of the settings altogether, so the first row
        // tests the built-in address and not a stored empty one.
        if (!stored.isEmpty())
            settings.save(SettingsKeys::kSupportUrl, stored);

        AboutDialog about(AboutDialog::supportUrl(settings));
        QCOMPARE(about.windowTitle(), QStringLiteral("バージョン情報"));
        QCOMPARE(labelText(about, "lblTitle"), QStringLiteral("Zentrik"));
        QCOMPARE(labelText(about, "lblVersion"), QStringLiteral("Version 1.40.25"));
        QCOMPARE(labelText(about, "lblDescription"), QStringLiteral("AT90S シリーズ ISP ライタ ホストプログラム"));
        QCOMPARE(labelText(about, "lblDisclaimer"), QStringLiteral("ｻﾎﾟｰﾄﾍﾟｰｼﾞ : ") + url);

        about.show();
        about.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        QVERIFY(!about.isVisible());
    }

    // Enter closes the box as it opens, without going to the web page; the
    // page button opens it. Each caption has room on both sides.
    void aboutKeysAndButtons()
    {
        UrlCatcher catcher;
        // The handler holds for the whole process and for the https scheme, so a click on the page
        // button lands in the catcher and starts no browser.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        AboutDialog about(QStringLiteral("https://avr.example.net/zentrik"));
        about.show();
        // QApplication::focusWidget() gives a widget only while one of the program's windows is
        // active, so the focus check below has to wait for this.
        QVERIFY(QTest::qWaitForWindowActive(&about));
        auto *close = about.findChild<QPushButton *>(QStringLiteral("cmdOK"));
        auto *jump = about.findChild<QPushButton *>(QStringLiteral("Command1"));
        QCOMPARE(QApplication::focusWidget(), close);
        for (const QPushButton *button : {close, jump}) {
            const QFontMetrics metrics = button->fontMetrics();
            // The room on one side of a centred caption. A button 100 wide with a caption of 60
            // leaves 20, which passes for a font 17 high, as 17 / 2 is 8. A caption wider than its
            // button gives a negative margin and fails.
            const int margin = (button->width() - metrics.horizontalAdvance(button->text())) / 2;
            QVERIFY2(margin >= metrics.height() / 2, qPrintable(button->text()));
        }

        jump->click();
        QCOMPARE(catcher.opened, QList<QUrl>{QUrl(QStringLiteral("https://avr.example.net/zentrik"))});
        QVERIFY(about.isVisible());
        // The key below goes to whichever widget has the focus; on the page button, Return would
        // press that one instead.
        close->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!about.isVisible());
        // Accepted tells the button's own way out from Escape or the close box, which leave a
        // QDialog rejected.
        QCOMPARE(about.result(), int(QDialog::Accepted));
        QCOMPARE(catcher.opened.size(), 1);
        // The catcher is local to this test, so the scheme is given back before it goes out of
        // scope.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

    void guideHoldsItsTexts()
    {
        GuideDialog guide;
        QCOMPARE(guide.windowTitle(), QStringLiteral("ボードの修正"));
        const QStringList texts = labelTexts(guide);
        // The list is searched for whole entries: each text must be the complete text of one
        // label, with its full-width digits as written here.
        for (const QString &text :
             {QStringLiteral("８pin、２８pinマイコンを使用するときは、ボードの修正が必要です。"),
              QStringLiteral("２８pinマイコンを使用するときはファームウエアバージョンSW3.9以降が必要です。"),
              QStringLiteral("8pinマイコンを使用するときは、上図、赤線部分の結線が必要です。"),
              QStringLiteral(
                  "28pinマイコンを使用するには、28ピンソケットを追加し、ボード上のコネクタCN1と結線する必要があります。"
                  "XTAL1(9ピン)、XTAL2(10ピン)には、4MHzの発振子を取り付けてください。")})
            QVERIFY2(texts.contains(text), qPrintable(text));
        // The pins are one text with CR LF between the lines, so both the order and the line ends
        // count.
        QCOMPARE(BoardDrawing::pinLabelText(), QStringLiteral("GND\r\nRESET\r\nVDD\r\nSCK\r\nMISO\r\nMOSI"));

        guide.show();
        guide.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        QVERIFY(!guide.isVisible());
    }

    // The drawing keeps its proportions, so its labels stay legible at any window size.
    void guideDrawingKeepsItsShape()
    {
        GuideDialog guide;
        guide.show();
        QVERIFY(QTest::qWaitForWindowExposed(&guide));
        const auto *drawing = guide.findChild<BoardDrawing *>();
        QVERIFY(drawing);
        // The layout may shrink the drawing to three quarters of its preferred width: a hint of
        // 660 would allow 495.
        QVERIFY(drawing->width() >= drawing->sizeHint().width() * 3 / 4);
        QCOMPARE(drawing->heightForWidth(660), drawing->sizeHint().height());
    }

    void helpFileIsFound_data()
    {
        QTest::addColumn<QStringList>("present");  // relative to a temporary root
        QTest::addColumn<QString>("found");
        // Both files exist here, so this row settles the order: the one beside the program wins.
        QTest::newRow("beside the program")
            << QStringList{"bin/zentrik.hlp", "share/zentrik/zentrik.hlp"} << "bin/zentrik.hlp";
        QTest::newRow("installed") << QStringList{"share/zentrik/zentrik.hlp"} << "share/zentrik/zentrik.hlp";
        // With no file at all the path beside the program is still returned, which gives the
        // viewer a name to show in its message.
        QTest::newRow("nowhere") << QStringList{} << "bin/zentrik.hlp";
    }

    void helpFileIsFound()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, found);
        QTemporaryDir dir;
        // Made for all rows, so the program's directory exists even where no help file lies in it.
        QDir().mkpath(dir.filePath(QStringLiteral("bin")));
        for (const QString &name : present)
            writeFile(dir.filePath(name), "<html></html>");
        // The directory is passed with its trailing slash. Paths are compared as strings, so a
        // result such as "bin/../share/zentrik/zentrik.hlp" would fail although it names the same
        // file.
        QCOMPARE(HelpViewer::helpFilePath(dir.filePath(QStringLiteral("bin")) + QLatin1Char('/')), dir.filePath(found));
    }

    void missingHelpFileIsSaidInTheViewer()
    {
        HelpViewer viewer;
        QVERIFY(!viewer.showContents(QStringLiteral("/nonexistent/zentrik.hlp")));
        QVERIFY(viewer.browser()->toPlainText().contains(QStringLiteral("/nonexistent/zentrik.hlp")));
    }

    // The manual opens at its contents, and every link of it leads somewhere in it.
    void manualOpensAtItsContents()
    {
        HelpViewer viewer;
        // Shown before loading, since the scroll positions checked below depend on the size of the
        // laid-out page.
        viewer.show();
        QVERIFY(viewer.showContents(kManual));
        QTextBrowser *browser = viewer.browser();
        QCOMPARE(browser->source().fragment(), QStringLiteral("contents"));
        QCOMPARE(browser->documentTitle(), QStringLiteral("Zentrik ユーザーズマニュアル"));
        QVERIFY(browser->verticalScrollBar()->value() < 20);

        QFile file(kManual);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        QSet<QString> anchors;
        // An anchor counts only if text follows its tag directly: <a name="x">Title is taken, <a
        // name="x"></a> is not.
        for (const auto &match : QRegularExpression(QStringLiteral("<a name=\"([^\"]+)\">[^<]")).globalMatch(html))
            anchors << match.captured(1);
        QStringList targets;
        for (const auto &match : QRegularExpression(QStringLiteral("href=\"#([^\"]+)\"")).globalMatch(html))
            targets << match.captured(1);
        // Guards the loop below, which would pass without checking anything if the pattern stopped
        // matching the manual's links.
        QVERIFY(targets.size() > 10);
        for (const QString &target : targets) {
            QVERIFY2(anchors.contains(target), qPrintable(target));
            browser->scrollToAnchor(target);
            // Each target must move the page away from the top. The contents are exempt, as they
            // lie at or near position 0.
            QVERIFY2(target == QLatin1String("contents") || browser->verticalScrollBar()->value() > 0,
                     qPrintable(target));
            // Back to the top, so that the next target has to scroll by itself; otherwise the old
            // position would satisfy the check even if nothing moved.
            browser->verticalScrollBar()->setValue(0);
        }
    }

    // Every failure text the program shows is explained in the manual.
    void manualExplainsTheMessages_data()
    {
        QTest::addColumn<QString>("text");
        // Each text serves as row name and as data. The search runs over the HTML source, so an
        // ampersand is written as &amp; here. The last rows are not messages but words the manual
        // must mention, such as the settings file and "SupportUrl".
        for (const char *text : {"ライタと通信ができませんでした。",
                                 "ポート番号を再設定してください。",
                                 "このファームウエアバージョンでは、AT90S2333/4433をサポートしません。",
                                 "ライター接続確認が終了していません。",
                                 "デバイスがプロテクトされています。",
                                 "デバイスが、ソケットにセットされていません。",
                                 "デバイス選択と、ソケット上のデバイスが一致しません。",
                                 "設定デバイスと、ソケット上のデバイスがミスマッチです。",
                                 "指定されたファイルを開くことができませんでした。",
                                 "HEX ファイルのオープンエラー",
                                 "EEP  ファイルのオープンエラー",
                                 "ELF ファイルのオープンエラー",
                                 "ELF ファイルには保存できません。",
                                 "ファイルがオープンされていません．",
                                 "リードオンリーファイルにアクセスしました。",
                                 "ファイル保存できませんでした。",
                                 "データの最後のアドレス",
                                 "保存しますか？",
                                 "データファイルがコードファイルと同じ名前",
                                 "入力データに誤りがあります．",
                                 "Flash アドレスが範囲を超えています．",
                                 "EEPROM アドレスが範囲を超えています．",
                                 "Lock/Fuse bit リードに失敗しました。",
                                 "Lock/Fuse bit ライトに失敗しました。",
                                 "Flash メモリ ベリファイ失敗",
                                 "ベリファイ　通信エラー",
                                 "Flashメモリ ライト失敗",
                                 "Flashメモリ リード失敗",
                                 "Flash &amp; EEPROM メモリクリアー失敗",
                                 "ｺﾐﾆｭｹｰｼｮﾝ失敗",
                                 "返答ﾃﾞｰﾀﾐｽ",
                                 "dialout",
                                 "~/.config/Zentrik/Zentrik.conf",
                                 "COM1=/dev/ttyUSB0",
                                 "zentrik-sim",
                                 "SupportUrl"})
            QTest::newRow(text) << QString::fromUtf8(text);
    }

    void manualExplainsTheMessages()
    {
        QFETCH(QString, text);
        QFile file(kManual);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A plain substring search: spaces, half-width kana and both kinds of full stop must match
        // exactly, and a text split by a tag or a line break in the HTML is not found.
        QVERIFY(QString::fromUtf8(file.readAll()).contains(text));
    }
};

QTEST_MAIN(HelpWindowsTest)
#include "tst_helpwindows.moc"
