// SPDX-License-Identifier: MIT
// The status bar and message dialog on a terminal: which lines appear, in
// which styles, and the progress bar drawn under them.
#include "cli/progressbar.h"
#include "cli/terminalreporter.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QTest>

using namespace zentrik;

Q_DECLARE_METATYPE(zentrik::TerminalReporter::Style)

namespace {

// A reporter writing into a buffer that stands for the terminal or the pipe.
struct ReporterRig
{
    QBuffer out;
    std::atomic<bool> mute{false};
    TerminalReporter reporter;

    explicit ReporterRig(TerminalReporter::Style style)
        : reporter(out, style, mute)
    {
        out.open(QIODevice::WriteOnly);
    }
};

}

class TestTerminalReporter : public QObject
{
    Q_OBJECT

private slots:
    void bar_data();
    void bar();
    void linesAsTheOperationWritesThem_data();
    void linesAsTheOperationWritesThem();
    void barFollowsTheDialog();
    void nothingAfterMute();
    void silentShowsOnlyFailures();
    void silentShowsAFailureTheStatusBarSaidFirst();

private:
    // A short program run as the operations report it.
    static void programRun(TerminalReporter &reporter, int words);
};

void TestTerminalReporter::bar_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<QString>("text");

    QTest::newRow("start") << 0.0 << 9.0 << "[----------]   0%";
    QTest::newRow("half way") << 4.5 << 9.0 << "[#####-----]  50%";
    QTest::newRow("last item") << 9.0 << 9.0 << "[##########] 100%";
    QTest::newRow("past the end is full") << 12.0 << 9.0 << "[##########] 100%";
    QTest::newRow("no span") << 0.0 << 0.0 << "[##########] 100%";
}

void TestTerminalReporter::bar()
{
    QFETCH(double, value);
    QFETCH(double, maximum);
    QFETCH(QString, text);
    QCOMPARE(progressBarText(0, value, maximum, 10), text);
}

void TestTerminalReporter::programRun(TerminalReporter &reporter, int words)
{
    reporter.setStatusText(StatusPanel::Messages, QString());
    reporter.showMessage(MessageMode::Working, QString::fromUtf8("ライタと通信中！"));
    reporter.setStatusText(StatusPanel::Port, QStringLiteral("COM:1"));
    reporter.setStatusText(StatusPanel::Messages, QString::fromUtf8("ライタを検出しました。 COM1"));
    reporter.closeMessage();
    reporter.showProgress(0, 0, words - 1);
    reporter.showMessage(MessageMode::Working, QStringLiteral("Flash Program Memory Programming !"));
    for (int i = 0; i < words; ++i)
        reporter.showProgress(0, i, words - 1);
    reporter.setStatusText(StatusPanel::Messages, QString::fromUtf8("Flashメモリ ライト失敗"));
    reporter.showMessage(MessageMode::Message, QString::fromUtf8("Flashメモリ ライト失敗"));
    reporter.showMessage(MessageMode::Message, QString::fromUtf8("ライタと通信ができませんでした。\r\nPCとライタの接続を確認後\r\n"));
}

void TestTerminalReporter::linesAsTheOperationWritesThem_data()
{
    QTest::addColumn<TerminalReporter::Style>("style");
    QTest::newRow("terminal") << TerminalReporter::Style::LinesAndBar;
    QTest::newRow("pipe") << TerminalReporter::Style::Lines;
}

void TestTerminalReporter::linesAsTheOperationWritesThem()
{
    QFETCH(TerminalReporter::Style, style);
    ReporterRig rig(style);
    TerminalReporter &reporter = rig.reporter;
    programRun(reporter, 50);
    reporter.finish();

    // Panel 1 and the dialog, once each when the dialog repeats the status
    // bar; CR LF breaks lines; cleared panels and other panels add nothing.
    const QStringList expected{
        QString::fromUtf8("ライタと通信中！"),
        QString::fromUtf8("ライタを検出しました。 COM1"),
        QStringLiteral("Flash Program Memory Programming !"),
        QString::fromUtf8("Flashメモリ ライト失敗"),
        QString::fromUtf8("ライタと通信ができませんでした。"),
        QString::fromUtf8("PCとライタの接続を確認後"),
    };
    QCOMPARE(reporter.lines(), expected);
    QCOMPARE(reporter.panel(StatusPanel::Port), QStringLiteral("COM:1"));
    QCOMPARE(reporter.lastMessage(), QString::fromUtf8("ライタと通信ができませんでした。\r\nPCとライタの接続を確認後\r\n"));

    // With the bar's redraws taken out, the output is exactly those lines.
    QString text = QString::fromUtf8(rig.out.data());
    text.remove(QRegularExpression(QStringLiteral("\r\x1b\\[K(\\[[#-]*\\] +\\d+%)?")));
    QCOMPARE(text, expected.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void TestTerminalReporter::barFollowsTheDialog()
{
    ReporterRig terminal(TerminalReporter::Style::LinesAndBar);
    programRun(terminal.reporter, 4096);
    const QByteArray drawn = terminal.out.data();

    // Drawn while the dialog works, redrawn only when it moves, and gone
    // with the failure message (the dialog hides its bar for an OK message).
    QVERIFY(drawn.contains("[----------------------------------------]   0%"));
    QVERIFY(drawn.contains("[####################--------------------]  50%"));
    // 4,096 updates; the text changes with each of its 100 percent steps and 40 cells.
    QVERIFY(drawn.count("\r\x1b[K[") <= 100 + 40);
    QVERIFY(!drawn.contains("100%"));  // the last item hides the bar, as in the dialog
    QVERIFY(drawn.endsWith(QString::fromUtf8("PCとライタの接続を確認後\n").toUtf8()));

    ReporterRig pipe(TerminalReporter::Style::Lines);
    programRun(pipe.reporter, 4096);
    QVERIFY(!pipe.out.data().contains('\r'));
    QVERIFY(!pipe.out.data().contains('\x1b'));
}

void TestTerminalReporter::nothingAfterMute()
{
    ReporterRig rig(TerminalReporter::Style::Lines);
    TerminalReporter &reporter = rig.reporter;
    reporter.setStatusText(StatusPanel::Messages, QStringLiteral("before"));
    rig.mute = true;
    // A torn-down command fails every remaining command at once; none of that is news.
    for (int i = 0; i < 1000; ++i)
        reporter.setStatusText(StatusPanel::Messages, QString::fromUtf8("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Hi byte Write Program Memory C %1").arg(i));
    reporter.showMessage(MessageMode::Message, QString::fromUtf8("Flashメモリ ライト失敗"));
    reporter.printAlways(QStringLiteral("interrupted"));
    QCOMPARE(reporter.lines(), (QStringList{"before", "interrupted"}));
    QCOMPARE(rig.out.data(), QByteArray("before\ninterrupted\n"));
    QCOMPARE(reporter.panel(StatusPanel::Messages), QStringLiteral("before"));
}

void TestTerminalReporter::silentShowsOnlyFailures()
{
    ReporterRig rig(TerminalReporter::Style::Silent);
    TerminalReporter &reporter = rig.reporter;
    programRun(reporter, 10);
    reporter.print(QStringLiteral("Flash  Address(word) = 0000  Original Data = 940C   NG Data = FFFF"));
    QVERIFY(rig.out.data().isEmpty());
    QCOMPARE(reporter.lines().size(), 7);  // still kept for --json

    reporter.printFinal(reporter.lastMessage());
    reporter.printAlways(QStringLiteral("cannot open x.hex"));
    QCOMPARE(QString::fromUtf8(rig.out.data()),
             QString::fromUtf8("ライタと通信ができませんでした。\nPCとライタの接続を確認後\ncannot open x.hex\n"));
}

void TestTerminalReporter::silentShowsAFailureTheStatusBarSaidFirst()
{
    ReporterRig rig(TerminalReporter::Style::Silent);
    TerminalReporter &reporter = rig.reporter;
    // A file the open refused: the status bar says it, then the tool fails with the same words.
    const QString refused = QString::fromUtf8("HEX ファイルのオープンエラー : /w/fifo.hex : 通常のファイルではありません");
    reporter.setStatusText(StatusPanel::Messages, refused);
    QVERIFY(rig.out.data().isEmpty());
    reporter.printAlways(refused);
    reporter.printAlways(refused);
    QCOMPARE(QString::fromUtf8(rig.out.data()), refused + QLatin1Char('\n'));
    QCOMPARE(reporter.lines(), QStringList{refused});
}

QTEST_GUILESS_MAIN(TestTerminalReporter)
#include "tst_terminalreporter.moc"
