// SPDX-License-Identifier: MIT
// Chip after chip, in-process: the looks into the writer's socket between
// two chips follow a script, one signature read at a time, so a contact
// glitch lasts exactly the looks it is meant to.
#include "cli/chiploop.h"
#include "cli/socketprobe.h"
#include "cli/terminalreporter.h"
#include "core/clock.h"
#include "link/programmerlink.h"
#include "sim/simport.h"
#include "sim/virtualwriter.h"

#include <QBuffer>
#include <QTest>

#include <atomic>

using namespace zentrik;

Q_DECLARE_METATYPE(zentrik::ExitStatus)

namespace {

// How one loop over a scripted socket went.
struct LoopRun
{
    ExitStatus status = ExitStatus::Success;
    int ran = 0;
    qsizetype looks = 0;
    QList<ChipResult> results;
    QStringList lines;
};

// `looks`: what each look sees, in order: C a chip, E an empty socket. The
// hand changes the socket just before each signature read; with the
// script's last look the bench closes (as Ctrl-C would).
LoopRun runLoop(const QString &looks, int count)
{
    ManualClock clock;
    VirtualWriter writer(SimOptions{});
    const Chip seated = writer.chip();
    SimPort port(writer, clock);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    const std::atomic<bool> mute{false};
    TerminalReporter reporter(out, TerminalReporter::Style::Lines, mute);
    ProgrammerLink link(port, clock, reporter);

    std::atomic<bool> end{false};
    LoopRun run;
    writer.setCommandHook([&](const QByteArray &command) {
        if (!command.startsWith('s') || run.looks == looks.size())
            return;
        writer.chip() = looks.at(run.looks++) == QLatin1Char('C') ? seated : Chip();
        if (run.looks == looks.size())
            end.store(true);
    });

    SocketProbe probe(link, PortChoice::com(1));
    ChipLoop loop(probe, reporter, end, count);
    run.status = loop.run(
        [&] {
            ++run.ran;
            return ChipEnding{ExitStatus::Success, {}};
        },
        run.results);
    run.lines = reporter.lines();
    return run;
}

}

class TestChipLoop : public QObject
{
    Q_OBJECT

private slots:
    void countsEachChipOnce_data();
    void countsEachChipOnce();
    void shortBatchSaysSo_data();
    void shortBatchSaysSo();
    void writerGoneEndsTheLoop_data();
    void writerGoneEndsTheLoop();
};

void TestChipLoop::countsEachChipOnce_data()
{
    QTest::addColumn<QString>("looks");  // what each look sees, in order: C a chip, E an empty socket
    QTest::addColumn<int>("chips");      // how many times the command ran
    QTest::addColumn<int>("insertPrompts");

    // The first two looks seat the first chip; the command runs on it. A
    // chip is taken out once four looks in a row (over 0.75 s) see the
    // socket empty; a chip seated, two. The fifth empty look asks for the next chip.
    QTest::newRow("taken out, the next put in") << "CC"
                                                   "C"
                                                   "EEEEE"
                                                   "CC"
                                                << 2 << 1;
    QTest::newRow("contact lost for one look") << "CC"
                                                  "C"
                                                  "E"
                                                  "CCCC"
                                               << 1 << 0;
    // A glitch of 0.3 s, which two looks catch about one time in five.
    QTest::newRow("contact lost for two looks") << "CC"
                                                   "C"
                                                   "EE"
                                                   "CCCC"
                                                << 1 << 0;
    // The longest glitch still the same chip: more than half a second.
    QTest::newRow("contact lost for three looks") << "CC"
                                                     "C"
                                                     "EEE"
                                                     "CCCC"
                                                  << 1 << 0;
    QTest::newRow("a glitch, then taken out") << "CC"
                                                 "EEE"
                                                 "C"
                                                 "EEEEE"
                                                 "CC"
                                              << 2 << 1;
    QTest::newRow("the next one caught on its way in") << "CC"
                                                          "EEEE"
                                                          "C"
                                                          "E"
                                                          "C"
                                                       << 1 << 1;
}

void TestChipLoop::countsEachChipOnce()
{
    QFETCH(QString, looks);
    QFETCH(int, chips);
    QFETCH(int, insertPrompts);

    const LoopRun run = runLoop(looks, 0);
    QCOMPARE(run.status, ExitStatus::Success);
    QCOMPARE(run.ran, chips);
    QCOMPARE(run.results.size(), chips);
    QCOMPARE(run.looks, looks.size());
    QCOMPARE(run.lines.count(QString::fromUtf8("チップをソケットにセットしてください。")), insertPrompts);
}

// A batch of --count chips that ends short says so in its last line and
// ends interrupted; one that got all its chips ends as its chips did.
void TestChipLoop::shortBatchSaysSo_data()
{
    QTest::addColumn<QString>("looks");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("lastLine");
    QTest::newRow("all chips") << "CC"
                                  "EEEE"
                                  "CC"
                               << 2 << 0 << QString::fromUtf8("連続処理を終了しました。 良品 2 / 不良 0");
    QTest::newRow("ended after one of three")
        << "CC"
           "EEEE"
           "E"
        << 3 << 130 << QString::fromUtf8("連続処理を 3 個のうち 1 個で終了しました。 良品 1 / 不良 0");
    QTest::newRow("ended before the first")
        << "EE" << 2 << 130 << QString::fromUtf8("連続処理を 2 個のうち 0 個で終了しました。 良品 0 / 不良 0");
    // Without a count no batch was set, so none is short.
    QTest::newRow("no count") << "CC"
                                 "EEEE"
                                 "E"
                              << 0 << 0 << QString::fromUtf8("連続処理を終了しました。 良品 1 / 不良 0");
}

void TestChipLoop::shortBatchSaysSo()
{
    QFETCH(QString, looks);
    QFETCH(int, count);
    QFETCH(int, status);
    QFETCH(QString, lastLine);
    const LoopRun run = runLoop(looks, count);
    QCOMPARE(int(run.status), status);
    QCOMPARE(run.lines.last(), lastLine);
}

void TestChipLoop::writerGoneEndsTheLoop_data()
{
    QTest::addColumn<bool>("portRefused");  // after the chip, the port no longer opens; else the writer is silent
    QTest::addColumn<ExitStatus>("status");
    QTest::addColumn<QString>("text");

    QTest::newRow("port gone") << true << ExitStatus::PortUnavailable
                               << QString::fromUtf8("ポートを開けないため、連続処理を終了します。");
    QTest::newRow("writer silent") << false << ExitStatus::WriterNotFound
                                   << QString::fromUtf8("ライタが応答しないため、連続処理を終了します。");
}

// Between two chips the port is looked at too: one that cannot be opened
// ends the loop with the port's own status, not a silent writer's.
void TestChipLoop::writerGoneEndsTheLoop()
{
    QFETCH(bool, portRefused);
    QFETCH(ExitStatus, status);
    QFETCH(QString, text);

    ManualClock clock;
    VirtualWriter writer(SimOptions{});
    SimPort port(writer, clock);
    QBuffer out;
    QVERIFY(out.open(QIODevice::WriteOnly));
    const std::atomic<bool> mute{false};
    TerminalReporter reporter(out, TerminalReporter::Style::Lines, mute);
    ProgrammerLink link(port, clock, reporter);

    SocketProbe probe(link, PortChoice::com(1));
    const std::atomic<bool> end{false};
    ChipLoop loop(probe, reporter, end, 0);
    QList<ChipResult> results;
    const ExitStatus ended = loop.run(
        [&] {
            // A failed detection closes the port; the next look opens it again.
            port.close();
            if (portRefused)
                port.setOpenRefused(true);
            else
                writer.options().faults.silentAfter = 0;
            return ChipEnding{ExitStatus::Success, {}};
        },
        results);

    QCOMPARE(ended, status);
    QCOMPARE(results.size(), 1);
    // The reason, not the tally, is the last word, and what the session reports.
    QCOMPARE(reporter.lines().last(), text);
    QVERIFY2(loop.endReason().endsWith(QLatin1Char('\n') + text), qPrintable(loop.endReason()));
}

QTEST_GUILESS_MAIN(TestChipLoop)
#include "tst_chiploop.moc"
