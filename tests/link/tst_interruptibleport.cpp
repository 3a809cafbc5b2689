// SPDX-License-Identifier: MIT
// A stop during a device command (Ctrl-C, "中止"): the exchange on the wire
// completes, the rest fail at once, the clean-up can talk to the writer
// again, and the next command can be stopped in its turn.
#include "core/clock.h"
#include "link/interruptibleport.h"
#include "link/programmerlink.h"
#include "tests/support/recordingreporter.h"
#include "tests/support/scriptedport.h"

#include <QTest>

using namespace zentrik;

namespace {

// Raises the stop flag right after write number `at`, as a signal arriving
// between two bytes of one command would.
class StopAfterWrite final : public test::ScriptedPort
{
public:
    StopAfterWrite(Clock &clock, std::atomic<bool> &stop, int at)
        : ScriptedPort(clock)
        , m_stop(stop)
        , m_at(at)
    {
    }

    bool write(const QByteArray &bytes) override
    {
        const bool written = ScriptedPort::write(bytes);
        if (writes().size() == m_at)
            m_stop = true;
        return written;
    }

private:
    std::atomic<bool> &m_stop;
    int m_at;
};

struct Rig
{
    explicit Rig(int stopAfterWrite)
        : scripted(clock, stop, stopAfterWrite)
        , port(scripted, stop)
        , link(port, clock, reporter)
    {
        for (int write = 1; write <= 8; ++write)
            scripted.replyAfterWrite(write, QByteArray(1, '\r'), 0.001);
        port.configure(PortChoice::com(1));
        port.open();
    }

    ManualClock clock;
    std::atomic<bool> stop{false};
    StopAfterWrite scripted;
    InterruptiblePort port;
    test::RecordingReporter reporter;
    ProgrammerLink link;
};

}

class TestInterruptiblePort : public QObject
{
    Q_OBJECT

private slots:
    void theCommandOnTheWireCompletes();
    void laterCommandsFailWithoutWaiting();
    void releaseLetsTheCleanUpThrough();
    void aStopBeforeOpeningKeepsThePortShut();
    void rearmedForTheNextCommand();
    void leaveAfterStop();
    void aStopDuringTheLastExchangeTakesNoEffect();
    void aHoldLetsASequenceEnd();
};

void TestInterruptiblePort::theCommandOnTheWireCompletes()
{
    // Stop after 'c' itself: its argument byte still goes out, so the writer
    // is not left waiting for it (it would take the next letter as its data).
    Rig rig(1);
    const LinkOutcome outcome = rig.link.writeProgramWord(0x94, 0x0C);
    QCOMPARE(rig.scripted.writes(), (QList<QByteArray>{"c", QByteArray(1, '\x0C')}));
    QCOMPARE(outcome, Outcome::TimedOut);  // 'C' was refused
    QVERIFY(rig.port.hasError());
}

void TestInterruptiblePort::laterCommandsFailWithoutWaiting()
{
    Rig rig(2);
    rig.link.enterProgrammingMode();
    rig.link.selectAddress(0);
    const double before = rig.clock.now();
    for (int word = 0; word < 100; ++word)
        QCOMPARE(rig.link.writeProgramWord(0xFF, 0xFF), Outcome::TimedOut);
    // The five-second time-outs are not waited out.
    QVERIFY(rig.clock.now() - before < 0.1);
    QCOMPARE(rig.scripted.sentBytes(), QByteArray("PA\0\0", 4));
}

void TestInterruptiblePort::releaseLetsTheCleanUpThrough()
{
    Rig rig(1);
    rig.link.enterProgrammingMode();
    rig.link.selectAddress(0);
    QVERIFY(rig.port.hasError());
    rig.port.release();
    QCOMPARE(rig.link.leaveProgrammingMode(), Outcome::Good);
    QCOMPARE(rig.scripted.sentBytes(), QByteArray("PL"));
}

void TestInterruptiblePort::aStopBeforeOpeningKeepsThePortShut()
{
    ManualClock clock;
    std::atomic<bool> stop{true};
    test::ScriptedPort scripted(clock);
    InterruptiblePort port(scripted, stop);
    QVERIFY(!port.open());
    QVERIFY(port.hasError());
    QCOMPARE(scripted.opens(), 0);
}

void TestInterruptiblePort::rearmedForTheNextCommand()
{
    Rig rig(1);
    rig.link.enterProgrammingMode();
    rig.link.selectAddress(0);
    rig.port.release();
    // The owner lowers the flag before the next command.
    rig.stop = false;
    rig.port.rearm();
    QCOMPARE(rig.link.enterProgrammingMode(), Outcome::Good);
    rig.stop = true;
    QCOMPARE(rig.link.selectAddress(0), Outcome::TimedOut);
    QCOMPARE(rig.scripted.sentBytes(), QByteArray("PP"));
}

void TestInterruptiblePort::leaveAfterStop()
{
    Rig rig(1);
    rig.link.enterProgrammingMode();
    rig.link.selectAddress(0);
    QCOMPARE(zentrik::leaveAfterStop(rig.port, rig.link), StopEnding::LeftProgrammingMode);
    QCOMPARE(rig.scripted.sentBytes(), QByteArray("PL"));

    // A writer that answered 'P' and then went silent.
    ManualClock clock;
    std::atomic<bool> stop{false};
    StopAfterWrite scripted(clock, stop, 1);
    scripted.replyAfterWrite(1, QByteArray(1, '\r'), 0.001);
    InterruptiblePort port(scripted, stop);
    test::RecordingReporter reporter;
    ProgrammerLink link(port, clock, reporter);
    port.configure(PortChoice::com(1));
    port.open();
    link.enterProgrammingMode();
    QCOMPARE(zentrik::leaveAfterStop(port, link), StopEnding::NoAnswer);

    Rig closed(1);
    closed.port.close();
    QCOMPARE(zentrik::leaveAfterStop(closed.port, closed.link), StopEnding::PortClosed);
    QVERIFY(closed.scripted.sentBytes().isEmpty());
}

// The command's last exchange completes; with nothing after it the stop
// refused nothing, and the command ended as it would have.
void TestInterruptiblePort::aStopDuringTheLastExchangeTakesNoEffect()
{
    Rig rig(1);
    QCOMPARE(rig.link.enterProgrammingMode(), Outcome::Good);
    QVERIFY(!rig.port.stopTookEffect());
    QCOMPARE(rig.link.selectAddress(0), Outcome::TimedOut);
    QVERIFY(rig.port.stopTookEffect());
    // The clean-up does not undo it; the next command starts afresh.
    rig.port.release();
    QVERIFY(rig.port.stopTookEffect());
    rig.stop = false;
    rig.port.rearm();
    QVERIFY(!rig.port.stopTookEffect());
}

// Held, a raised stop lets the exchanges through (an erase that went out
// ends with its 'L'); it takes effect once the hold ends. A sequence the stop
// already cut off is not resumed by a hold.
void TestInterruptiblePort::aHoldLetsASequenceEnd()
{
    Rig rig(1);
    rig.link.enterProgrammingMode();
    {
        const InterruptiblePort::Hold hold(&rig.port);
        QCOMPARE(rig.link.chipErase(), Outcome::Good);
        QCOMPARE(rig.link.leaveProgrammingMode(), Outcome::Good);
    }
    QVERIFY(!rig.port.stopTookEffect());
    QCOMPARE(rig.link.enterProgrammingMode(), Outcome::TimedOut);
    QVERIFY(rig.port.stopTookEffect());
    {
        const InterruptiblePort::Hold hold(&rig.port);
        QCOMPARE(rig.link.leaveProgrammingMode(), Outcome::TimedOut);
    }
    QCOMPARE(rig.scripted.sentBytes(), QByteArray("PeL"));
    const InterruptiblePort::Hold nothing(nullptr);
}

QTEST_GUILESS_MAIN(TestInterruptiblePort)
#include "tst_interruptibleport.moc"
