// Ctrl-C during a device command: the exchange on the wire completes, the
// rest fail at once, and the clean-up can talk to the writer again.
#include "link/interruptibleport.h"
#include "core/clock.h"
#include "core/programstate.h"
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
        , link(port, clock, reporter, state)
    {
        for (int write = 1; write <= 8; ++write)
            scripted.replyAfterWrite(write, QByteArray(1, '\r'), 0.001);
        port.configure(1);
        port.open();
    }

    ManualClock clock;
    std::atomic<bool> stop{false};
    StopAfterWrite scripted;
    InterruptiblePort port;
    test::RecordingReporter reporter;
    ProgramState state;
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
};

void TestInterruptiblePort::theCommandOnTheWireCompletes()
{
    // Stop after 'c' itself: its argument byte still goes out, so the writer
    // is not left waiting for it (it would take the next letter as its data).
    Rig rig(1);
    std::int16_t failure = 0;
    const Outcome outcome = rig.link.writeProgramWord(0x94, 0x0C, failure);
    QCOMPARE(rig.scripted.writes(), (QList<QByteArray>{"c", QByteArray(1, '\x0C')}));
    QCOMPARE(outcome, Outcome::TimedOut);  // 'C' was refused
    QCOMPARE(failure, std::int16_t(1));
    QVERIFY(rig.port.hasError());
}

void TestInterruptiblePort::laterCommandsFailWithoutWaiting()
{
    Rig rig(2);
    std::int16_t failure = 0;
    rig.link.enterProgrammingMode(failure);
    rig.link.selectAddress(0, failure);
    const double before = rig.clock.now();
    for (int word = 0; word < 100; ++word)
        QCOMPARE(rig.link.writeProgramWord(0xFF, 0xFF, failure), Outcome::TimedOut);
    // The five-second time-outs are not waited out.
    QVERIFY(rig.clock.now() - before < 0.1);
    QCOMPARE(rig.scripted.sentBytes(), QByteArray("PA\0\0", 4));
}

void TestInterruptiblePort::releaseLetsTheCleanUpThrough()
{
    Rig rig(1);
    std::int16_t failure = 0;
    rig.link.enterProgrammingMode(failure);
    rig.link.selectAddress(0, failure);
    QVERIFY(rig.port.hasError());
    rig.port.release();
    failure = 0;
    QCOMPARE(rig.link.leaveProgrammingMode(failure), Outcome::Good);
    QCOMPARE(failure, std::int16_t(0));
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

QTEST_GUILESS_MAIN(TestInterruptiblePort)
#include "tst_interruptibleport.moc"
