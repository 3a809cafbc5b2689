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

class TestChipLoop : public QObject
{
    Q_OBJECT

private slots:
    void countsEachChipOnce_data();
    void countsEachChipOnce();
};

void TestChipLoop::countsEachChipOnce_data()
{
    QTest::addColumn<QString>("looks");  // what each look sees, in order: C a chip, E an empty socket
    QTest::addColumn<int>("chips");      // how many times the command ran
    QTest::addColumn<int>("insertPrompts");

    // The first two looks seat the first chip; the command runs on it.
    QTest::newRow("taken out, the next put in") << "CC" "C" "EEE" "CC" << 2 << 1;
    QTest::newRow("contact lost for one look") << "CC" "C" "E" "CCCC" << 1 << 0;
    QTest::newRow("the next one caught on its way in") << "CC" "EE" "C" "E" "C" << 1 << 1;
}

void TestChipLoop::countsEachChipOnce()
{
    QFETCH(QString, looks);
    QFETCH(int, chips);
    QFETCH(int, insertPrompts);

    ManualClock clock;
    VirtualWriter writer(SimOptions{});
    const Chip seated = writer.chip();
    SimPort port(writer, clock);
    QBuffer out;
    QVERIFY(out.open(QIODevice::WriteOnly));
    const std::atomic<bool> mute{false};
    TerminalReporter reporter(out, TerminalReporter::Style::Lines, mute);
    ProgrammerLink link(port, clock, reporter);
    link.setEventHook([] {});

    // The hand at the socket, just before each signature read; with the
    // script's last look the bench closes (as Ctrl-C would).
    std::atomic<bool> end{false};
    qsizetype look = 0;
    writer.setCommandHook([&](const QByteArray &command) {
        if (!command.startsWith('s') || look == looks.size())
            return;
        writer.chip() = looks.at(look++) == QLatin1Char('C') ? seated : Chip();
        if (look == looks.size())
            end.store(true);
    });

    SocketProbe probe(link, PortChoice::com(1));
    ChipLoop loop(probe, reporter, end, 0);
    int ran = 0;
    QList<ChipResult> results;
    const ExitStatus status = loop.run(
        [&] {
            ++ran;
            return ExitStatus::Success;
        },
        results);

    QCOMPARE(status, ExitStatus::Success);
    QCOMPARE(ran, chips);
    QCOMPARE(results.size(), chips);
    QCOMPARE(look, looks.size());
    QCOMPARE(reporter.lines().count(QString::fromUtf8("チップをソケットにセットしてください。")), insertPrompts);
}

QTEST_GUILESS_MAIN(TestChipLoop)
#include "tst_chiploop.moc"
