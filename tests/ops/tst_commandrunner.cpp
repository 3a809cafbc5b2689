// SPDX-License-Identifier: MIT
// The window's way to its device commands: one at a time on the command
// thread, busy decided on the window's thread, and nothing started once the
// thread has ended.
#include "core/threadhandoff.h"
#include "link/interruptibleport.h"
#include "ops/commandrunner.h"
#include "ops/commandthread.h"
#include "ops/queuedreporter.h"
#include "ops/queuedviews.h"
#include "tests/ops/opsrig.h"

#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <atomic>

using namespace zentrik;
using zentrik::test::kClearCommand;
using zentrik::test::kFirstLedCommand;
using zentrik::test::kWindowCommands;
using zentrik::test::OpsRig;

namespace {

// The device commands as the window has them: on the real command thread,
// with what they tell and the views they refresh queued back to this
// thread, against the virtual writer in-process on a manual clock. "中止"
// raises `stop`. `events` records, in order, what the runner tells the window.
struct RunnerRig : zentrik::test::ProgramSide
{
    RunnerRig()
        : ProgramSide(QStringLiteral("AT90S2313"))
        , simPort(writer, clock)
        , port(simPort)
    {
        commands.setPort(PortChoice::com(1));
        commands.setStoppable(stoppable, stop);
        QObject::connect(&runner, &CommandRunner::busyChanged, &runner,
                         [this](bool busy) { events << (busy ? QStringLiteral("busy") : QStringLiteral("idle")); });
        QObject::connect(&runner, &CommandRunner::finished, &runner, [this](const CommandOutcome &outcome) {
            events << QStringLiteral("finished");
            outcomes << outcome.result;
        });
    }

    // The thread ends before anything its work uses is taken down.
    ~RunnerRig() { thread.finish(); }

    // For the writer's command hook, which runs on the command thread: runs
    // `work` on this thread at that very point of the command.
    void onWindowThread(const std::function<void()> &work) { callAndWait(&runner, work); }

    ManualClock clock;
    VirtualWriter writer;
    SimPort simPort;
    test::RecordingPort port;
    std::atomic<bool> stop{false};
    InterruptiblePort stoppable{port, stop};
    CommandThread thread;
    QueuedReporter queuedReporter{reporter, thread};
    QueuedViews queuedViews{views, thread};
    ProgrammerLink link{stoppable, clock, queuedReporter};
    DeviceCommands commands{state, link, queuedReporter, queuedViews, choices, selection};
    CommandRunner runner{thread, commands, choices};
    QStringList events;
    QList<CommandResult> outcomes;
};

// How long a test waits for the command thread: no test relies on its speed.
constexpr int kPatience = 120000;

const QStringList kOneCommand{QStringLiteral("busy"), QStringLiteral("idle"), QStringLiteral("finished")};

enum class Writer { There, Absent, StoppedAtOnce };

}

Q_DECLARE_METATYPE(Writer)
Q_DECLARE_METATYPE(zentrik::CommandResult)

class TestCommandRunner : public QObject
{
    Q_OBJECT

private slots:
    void secondCommandWhileOneRunsIsRefused_data();
    void secondCommandWhileOneRunsIsRefused();
    void busyAroundEveryCommand_data();
    void busyAroundEveryCommand();
    void whenIdleWaitsForTheCommand();
    void choicesTellTheWindowOnceTheCommandEnded();
    void closeDuringACommandStopsIt();
    void nothingStartsOnceTheThreadEnded();
};

void TestCommandRunner::secondCommandWhileOneRunsIsRefused_data()
{
    QTest::addColumn<int>("second");
    for (int second = 0; second < int(kWindowCommands.size()); ++second)
        QTest::newRow(QByteArray::number(second)) << second;
}

void TestCommandRunner::secondCommandWhileOneRunsIsRefused()
{
    QFETCH(int, second);
    RunnerRig rig;
    rig.setImageWord(0, 0x1234);
    // The user clicks again while the first command talks to the writer
    // (here: at the first 'c' of the flash pass).
    bool clicked = false;
    bool started = true;
    bool busyMeanwhile = false;
    rig.writer.setCommandHook([&](const QByteArray &command) {
        if (clicked || !command.startsWith('c'))
            return;
        clicked = true;
        rig.onWindowThread([&] {
            started = rig.runner.start(kWindowCommands.at(second));
            busyMeanwhile = rig.runner.isBusy();
        });
    });

    QVERIFY(rig.runner.start(&DeviceCommands::program));
    QTRY_COMPARE_WITH_TIMEOUT(rig.outcomes.size(), 1, kPatience);

    QVERIFY(clicked);
    QVERIFY(!started);
    QVERIFY(busyMeanwhile);
    QCOMPARE(rig.events, kOneCommand);
    QCOMPARE(rig.outcomes, QList<CommandResult>{CommandResult::Done});
    // The refused command sent nothing, then or later: the wire saw a Program alone.
    OpsRig alone;
    alone.setImageWord(0, 0x1234);
    QCOMPARE(alone.commands.program(), CommandResult::Done);
    QCOMPARE(rig.port.commands(), alone.port.commands());
    QCOMPARE(rig.writer.chip().flash().at(0), std::uint16_t(0x1234));
    QCOMPARE(rig.state.flashByte(0), quint8(0x12));  // a refused Clear left the image alone
    QCOMPARE(rig.reporter.panel(StatusPanel::Messages), QStringLiteral("プログラム終了しました。"));
    QVERIFY(!rig.runner.isBusy());
}

void TestCommandRunner::busyAroundEveryCommand_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<CommandResult>("result");
    for (int command = 0; command < int(kWindowCommands.size()); ++command) {
        const bool clear = command == kClearCommand;
        const bool led = command >= kFirstLedCommand;
        QTest::addRow("%d with writer", command) << command << Writer::There << CommandResult::Done;
        // Without a writer only Clear succeeds; the others stop at detection,
        // or at the LED command's own exchange.
        QTest::addRow("%d without writer", command)
            << command << Writer::Absent
            << (clear ? CommandResult::Done : (led ? CommandResult::CommunicationFailed : CommandResult::WriterNotFound));
        // "中止" at the first command on the wire; an LED command's only
        // exchange was already under way, and Clear sends nothing.
        QTest::addRow("%d stopped", command)
            << command << Writer::StoppedAtOnce << (clear || led ? CommandResult::Done : CommandResult::Stopped);
    }
}

void TestCommandRunner::busyAroundEveryCommand()
{
    QFETCH(int, command);
    QFETCH(Writer, writer);
    QFETCH(CommandResult, result);
    RunnerRig rig;
    if (writer == Writer::Absent)
        rig.writer.options().faults.silentAfter = 0;
    // The LED commands detect nothing: they go out on the port an earlier
    // command opened.
    if (command >= kFirstLedCommand)
        rig.runner.runOnCommandThread([&] { rig.port.open(); });
    bool talked = false;
    bool busyWhileTalking = true;
    QByteArray lettersSeen;
    rig.writer.setCommandHook([&](const QByteArray &command) {
        if (writer == Writer::StoppedAtOnce)
            rig.stop = true;
        talked = true;
        // A look from the window at each kind of command is enough.
        if (lettersSeen.contains(command.at(0)))
            return;
        lettersSeen += command.at(0);
        rig.onWindowThread([&] { busyWhileTalking = busyWhileTalking && rig.runner.isBusy(); });
    });

    QVERIFY(rig.runner.start(kWindowCommands.at(command)));
    // Busy from the moment it was asked for, before the command thread has begun.
    QVERIFY(rig.runner.isBusy());
    QCOMPARE(rig.events, QStringList{QStringLiteral("busy")});
    QTRY_COMPARE_WITH_TIMEOUT(rig.outcomes.size(), 1, kPatience);

    QCOMPARE(rig.events, kOneCommand);
    QCOMPARE(rig.outcomes.at(0), result);
    // A silent writer hears nothing, as Clear sends nothing.
    QCOMPARE(talked, writer != Writer::Absent && command != kClearCommand);
    QVERIFY(busyWhileTalking);
    QVERIFY(!rig.runner.isBusy());
}

void TestCommandRunner::whenIdleWaitsForTheCommand()
{
    RunnerRig rig;
    rig.runner.whenIdle([&] { rig.events << QStringLiteral("then, at once"); });
    QCOMPARE(rig.events, QStringList{QStringLiteral("then, at once")});
    rig.events.clear();

    QVERIFY(rig.runner.start(&DeviceCommands::read));
    bool followed = false;
    rig.runner.whenIdle([&] {
        rig.events << QStringLiteral("then");
        followed = rig.runner.start(&DeviceCommands::verify);
    });
    QCOMPARE(rig.events, QStringList{QStringLiteral("busy")});
    QTRY_COMPARE_WITH_TIMEOUT(rig.outcomes.size(), 2, kPatience);

    // Once the window has heard the first command end, the next may start.
    QVERIFY(followed);
    QCOMPARE(rig.events, kOneCommand + QStringList{QStringLiteral("then")} + kOneCommand);
    QCOMPARE(rig.port.count('S'), 2);
}

void TestCommandRunner::choicesTellTheWindowOnceTheCommandEnded()
{
    RunnerRig rig;
    rig.choices.setIndex(LockFuseChoices::LockBit, 0);
    QList<QThread *> toldOn;
    QObject::connect(&rig.choices, &LockFuseChoices::changed, &rig.runner, [&] {
        toldOn << QThread::currentThread();
        rig.events << QStringLiteral("choices");
    });

    // The erase resets the choices on the command thread.
    QVERIFY(rig.runner.start(&DeviceCommands::erase));
    QTRY_COMPARE_WITH_TIMEOUT(rig.outcomes.size(), 1, kPatience);

    QCOMPARE(rig.outcomes.at(0), CommandResult::Done);
    QCOMPARE(rig.choices.index(LockFuseChoices::LockBit), 2);
    // Once, on the window's thread, before the window's controls come back on.
    QCOMPARE(toldOn, QList<QThread *>{QThread::currentThread()});
    QCOMPARE(rig.events, (QStringList{QStringLiteral("busy"), QStringLiteral("choices"), QStringLiteral("idle"),
                                      QStringLiteral("finished")}));
}

// As the program ends during a command: "中止" is raised and the thread is
// finished while the command writes the flash.
void TestCommandRunner::closeDuringACommandStopsIt()
{
    RunnerRig rig;
    rig.setImageWord(0, 0x1234);
    rig.setImageWord(1, 0x5678);
    std::atomic<bool> writing{false};
    QSemaphore resume;
    rig.writer.setCommandHook([&](const QByteArray &command) {
        if (writing || !command.startsWith('c'))
            return;
        writing = true;
        resume.acquire();
    });

    QVERIFY(rig.runner.start(&DeviceCommands::program));
    QTRY_VERIFY_WITH_TIMEOUT(writing, kPatience);
    rig.stop = true;
    resume.release();
    rig.thread.finish();

    // The command was cut off after the exchange under way and took the
    // writer out of programming mode.
    QVERIFY(rig.port.letters().endsWith("PAcL"));
    QCOMPARE(rig.writer.chip().flash().at(1), std::uint16_t(0xFFFF));
    // Its end reaches the window once the window's events run again.
    QTRY_COMPARE_WITH_TIMEOUT(rig.outcomes.size(), 1, kPatience);
    QCOMPARE(rig.outcomes.at(0), CommandResult::Stopped);
    QCOMPARE(rig.events, kOneCommand);
    QVERIFY(!rig.runner.start(&DeviceCommands::program));
    QCOMPARE(rig.events, kOneCommand);
}

void TestCommandRunner::nothingStartsOnceTheThreadEnded()
{
    RunnerRig rig;
    rig.thread.finish();

    for (const auto command : kWindowCommands)
        QVERIFY(!rig.runner.start(command));
    QVERIFY(!rig.runner.isBusy());
    QVERIFY(rig.events.isEmpty());
    // Nobody takes work meant for the thread, and nobody waits for it.
    bool ran = false;
    rig.runner.runOnCommandThread([&] { ran = true; });
    QVERIFY(!ran);
    rig.runner.whenIdle([&] { ran = true; });
    QVERIFY(ran);
    QTest::qWait(0);
    QVERIFY(rig.outcomes.isEmpty());
    QCOMPARE(rig.port.commands(), QByteArrayList());
}

QTEST_GUILESS_MAIN(TestCommandRunner)
#include "tst_commandrunner.moc"
