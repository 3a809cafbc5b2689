// SPDX-License-Identifier: MIT
// The status bar and message dialog on a terminal: which lines appear, in
// which styles, and the progress bar drawn under them.
#include "cli/progressbar.h"
#include "cli/terminalreporter.h"
#include "core/clock.h"

#include <QBuffer>
#include <QTest>

using namespace zentrik;

Q_DECLARE_METATYPE(zentrik::TerminalReporter::Style)

namespace {

// A reporter writing into a buffer that stands for the terminal or the pipe.
struct ReporterRig
{
    QBuffer out;
    std::atomic<bool> mute{false};
    ManualClock clock;
    TerminalReporter reporter;

    explicit ReporterRig(TerminalReporter::Style style)
        : reporter(out, style, mute, &clock)
    {
        out.open(QIODevice::WriteOnly);
    }
};

// What a terminal shows after the bytes: "\r\x1b[K" clears the line the
// cursor is on. The last line is the one not yet ended, if any.
QStringList screenOf(const QByteArray &bytes)
{
    QStringList lines{QString()};
    QString text = QString::fromUtf8(bytes);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.mid(i, 4) == QLatin1String("\r\x1b[K")) {
            lines.last().clear();
            i += 3;
        } else if (text.at(i) == QLatin1Char('\n')) {
            lines << QString();
        } else {
            lines.last() += text.at(i);
        }
    }
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

const QString kFlashPhase = QStringLiteral("Flash Program Memory Programming !");

// A phase of `items` items, `seconds` long, ended by `end` after `done` of them.
void runPhase(ReporterRig &rig, int items, int done, double seconds)
{
    rig.reporter.showProgress(0, 0, items - 1);  // before the notice: the window's bar set up
    rig.reporter.showMessage(MessageMode::Working, kFlashPhase);
    for (int i = 0; i < done; ++i) {
        rig.clock.advance(seconds / done);
        rig.reporter.showProgress(0, i, items - 1);
    }
}

}

class TestTerminalReporter : public QObject
{
    Q_OBJECT

private slots:
    void bar_data();
    void bar();
    void linesAsTheOperationWritesThem_data();
    void linesAsTheOperationWritesThem();
    void barRedrawsOnlyWhenItMoves();
    void phaseEndsWhereItsProgressStopped_data();
    void phaseEndsWhereItsProgressStopped();
    void styleForTheStream_data();
    void styleForTheStream();
    void progressInEachStyle_data();
    void progressInEachStyle();
    void lineDuringProgressEndsItsLine();
    void adviceNamesTheCommandLine();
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
    reporter.showMessage(MessageMode::Message,
                         QString::fromUtf8("ライタと通信ができませんでした。\r\nPCとライタの接続を確認後\r\n"));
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

    // On the screen, exactly those lines; on a terminal the phase's name
    // carries its progress.
    QStringList shown = expected;
    if (style == TerminalReporter::Style::LinesAndBar)
        shown[2] = TerminalReporter::progressLine(kFlashPhase, 1.0, 0.0);
    QCOMPARE(screenOf(rig.out.data()), shown);
}

void TestTerminalReporter::barRedrawsOnlyWhenItMoves()
{
    ReporterRig terminal(TerminalReporter::Style::LinesAndBar);
    programRun(terminal.reporter, 4096);
    const QByteArray drawn = terminal.out.data();
    QVERIFY(drawn.contains(TerminalReporter::progressLine(kFlashPhase, 0.0, 0.0).toUtf8()));
    QVERIFY(drawn.contains("[##########----------]  50%"));
    // 4,096 updates; the text changes with each of its 100 percent steps and 20 cells.
    QVERIFY(drawn.count("\r\x1b[K") <= 100 + 20 + 2);
    QVERIFY(drawn.endsWith(QString::fromUtf8("PCとライタの接続を確認後\n").toUtf8()));

    ReporterRig pipe(TerminalReporter::Style::Lines);
    programRun(pipe.reporter, 4096);
    QVERIFY(!pipe.out.data().contains('\r'));
    QVERIFY(!pipe.out.data().contains('\x1b'));
}

void TestTerminalReporter::phaseEndsWhereItsProgressStopped_data()
{
    QTest::addColumn<int>("done");     // items reported of 8
    QTest::addColumn<QString>("end");  // "working", "message", "close" or "finish"
    QTest::addColumn<double>("fraction");

    QTest::newRow("run through, next phase") << 8 << "working" << 1.0;
    QTest::newRow("run through, dialog closed") << 8 << "close" << 1.0;
    QTest::newRow("run through, verdict") << 8 << "message" << 1.0;
    QTest::newRow("stopped half way by a failure") << 5 << "message" << 4.0 / 7;
    QTest::newRow("torn down half way") << 5 << "finish" << 4.0 / 7;
}

// The bar of the last item is the window's to hide; the terminal keeps the
// phase's line, at 100 % when it got through, where it stopped when not.
void TestTerminalReporter::phaseEndsWhereItsProgressStopped()
{
    QFETCH(int, done);
    QFETCH(QString, end);
    QFETCH(double, fraction);
    ReporterRig rig(TerminalReporter::Style::LinesAndBar);
    runPhase(rig, 8, done, 2.0);
    if (end == QLatin1String("working"))
        rig.reporter.showMessage(MessageMode::Working, QStringLiteral("EEPROM Data Memory Programming !"));
    else if (end == QLatin1String("message"))
        rig.reporter.showMessage(MessageMode::Message, QStringLiteral("verdict"));
    else if (end == QLatin1String("close"))
        rig.reporter.closeMessage();
    else
        rig.reporter.finish();

    const QStringList screen = screenOf(rig.out.data());
    QVERIFY(!screen.isEmpty());
    QCOMPARE(screen.first(), TerminalReporter::progressLine(kFlashPhase, fraction, 2.0));
    QVERIFY(rig.out.data().endsWith('\n') || end == QLatin1String("working"));
    if (fraction == 1.0)
        QVERIFY(screen.first().contains(QStringLiteral("100%")));
}

void TestTerminalReporter::styleForTheStream_data()
{
    QTest::addColumn<bool>("quiet");
    QTest::addColumn<bool>("terminal");
    QTest::addColumn<QByteArray>("term");
    QTest::addColumn<TerminalReporter::Style>("style");

    QTest::newRow("xterm") << false << true << QByteArray("xterm-256color") << TerminalReporter::Style::LinesAndBar;
    QTest::newRow("dumb terminal") << false << true << QByteArray("dumb") << TerminalReporter::Style::LinesAndPhases;
    QTest::newRow("terminal, no TERM") << false << true << QByteArray() << TerminalReporter::Style::LinesAndPhases;
    QTest::newRow("pipe from an xterm") << false << false << QByteArray("xterm") << TerminalReporter::Style::Lines;
    QTest::newRow("--quiet") << true << true << QByteArray("xterm") << TerminalReporter::Style::Silent;
}

void TestTerminalReporter::styleForTheStream()
{
    QFETCH(bool, quiet);
    QFETCH(bool, terminal);
    QFETCH(QByteArray, term);
    QFETCH(TerminalReporter::Style, style);
    QCOMPARE(TerminalReporter::styleFor(quiet, terminal, term), style);
}

void TestTerminalReporter::progressInEachStyle_data()
{
    QTest::addColumn<TerminalReporter::Style>("style");
    QTest::addColumn<bool>("controls");   // carriage returns and escape sequences
    QTest::addColumn<bool>("phaseLine");  // the phase's name, percent and time, once it ends

    QTest::newRow("terminal") << TerminalReporter::Style::LinesAndBar << true << true;
    QTest::newRow("dumb terminal") << TerminalReporter::Style::LinesAndPhases << false << true;
    QTest::newRow("pipe") << TerminalReporter::Style::Lines << false << false;
    QTest::newRow("quiet") << TerminalReporter::Style::Silent << false << false;
}

void TestTerminalReporter::progressInEachStyle()
{
    QFETCH(TerminalReporter::Style, style);
    QFETCH(bool, controls);
    QFETCH(bool, phaseLine);
    ReporterRig rig(style);
    runPhase(rig, 100, 100, 1.5);
    rig.reporter.closeMessage();
    rig.reporter.finish();

    const QByteArray out = rig.out.data();
    QCOMPARE(out.contains('\r') || out.contains('\x1b'), controls);
    const QString line = TerminalReporter::progressLine(kFlashPhase, 1.0, 1.5);
    QVERIFY(line.endsWith(QString::fromUtf8("100%  1.5 秒")));
    QCOMPARE(screenOf(out).contains(line), phaseLine);
    // The log --json gives is the operation's lines, whatever the style shows.
    QCOMPARE(rig.reporter.lines(), QStringList{kFlashPhase});
}

// A failure's line comes after the progress it cut short, never above it.
void TestTerminalReporter::lineDuringProgressEndsItsLine()
{
    ReporterRig rig(TerminalReporter::Style::LinesAndBar);
    runPhase(rig, 10, 5, 1.0);
    rig.reporter.setStatusText(StatusPanel::Messages, QStringLiteral("a line of its own"));
    rig.reporter.showProgress(0, 9, 9);
    rig.reporter.closeMessage();
    QCOMPARE(screenOf(rig.out.data()),
             (QStringList{TerminalReporter::progressLine(kFlashPhase, 4.0 / 9, 1.0),
                          QStringLiteral("a line of its own"), TerminalReporter::progressLine(kFlashPhase, 1.0, 1.0)}));
    QVERIFY(rig.out.data().endsWith('\n'));
}

// The window's menus and buttons mean nothing at a shell prompt.
void TestTerminalReporter::adviceNamesTheCommandLine()
{
    ReporterRig rig(TerminalReporter::Style::Lines);
    const QString window = QString::fromUtf8("[通信チェック] [COMポート選択]を実行して下さい。");
    QVERIFY(rig.reporter.advice(Advice::CheckConnection, window).contains(QStringLiteral("--port")));
    QVERIFY(rig.reporter.advice(Advice::EraseProtectedChip, window).contains(QStringLiteral("zentrik-cli erase")));
    QVERIFY(rig.reporter.advice(Advice::EraseNewChip, window).contains(QStringLiteral("zentrik-cli erase")));
}

void TestTerminalReporter::nothingAfterMute()
{
    ReporterRig rig(TerminalReporter::Style::Lines);
    TerminalReporter &reporter = rig.reporter;
    reporter.setStatusText(StatusPanel::Messages, QStringLiteral("before"));
    rig.mute = true;
    // A torn-down command fails every remaining command at once; none of that is news.
    for (int i = 0; i < 1000; ++i)
        reporter.setStatusText(StatusPanel::Messages,
                               QString::fromUtf8("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Hi byte Write Program Memory C %1").arg(i));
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

    reporter.printFinal(QString::fromUtf8("ライタと通信ができませんでした。\r\nPCとライタの接続を確認後\r\n"));
    reporter.printAlways(QStringLiteral("cannot open x.hex"));
    QCOMPARE(QString::fromUtf8(rig.out.data()),
             QString::fromUtf8("ライタと通信ができませんでした。\nPCとライタの接続を確認後\ncannot open x.hex\n"));
}

void TestTerminalReporter::silentShowsAFailureTheStatusBarSaidFirst()
{
    ReporterRig rig(TerminalReporter::Style::Silent);
    TerminalReporter &reporter = rig.reporter;
    // A file the open refused: the status bar says it, then the tool fails with the same words.
    const QString refused =
        QString::fromUtf8("HEX ファイルのオープンエラー : /w/fifo.hex : 通常のファイルではありません");
    reporter.setStatusText(StatusPanel::Messages, refused);
    QVERIFY(rig.out.data().isEmpty());
    reporter.printAlways(refused);
    reporter.printAlways(refused);
    QCOMPARE(QString::fromUtf8(rig.out.data()), refused + QLatin1Char('\n'));
    QCOMPARE(reporter.lines(), QStringList{refused});
}

QTEST_GUILESS_MAIN(TestTerminalReporter)
#include "tst_terminalreporter.moc"
