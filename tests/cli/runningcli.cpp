// SPDX-License-Identifier: MIT
#include "tests/cli/runningcli.h"

#include <QFile>
#include <QTest>

#include <csignal>

namespace zentrik::test {

// Reads the child's stderr and stdout piecemeal into m_err and m_out while it runs; finish() then
// puts what is still held in front of what CliRig::finish() returns.
RunningCli::RunningCli(const CliRig &rig, const QStringList &arguments)
{
    rig.start(m_process, arguments);
}

bool RunningCli::waitFor(const QString &text, int times)
{
    const QByteArray wanted = text.toUtf8();
    return QTest::qWaitFor(
        [&] {
            m_err += m_process.readAllStandardError();
            // Counts over everything read since the start, so text split between two reads is
            // found and earlier appearances count towards `times`.
            return m_err.count(wanted) >= times;
        },
        60000);
}

QByteArrayList RunningCli::takeOutputLines()
{
    m_outTaken = true;
    m_out += m_process.readAllStandardOutput();
    // "ab\ncd" gives "ab"; "cd" stays in m_out until its newline comes.
    const qsizetype end = m_out.lastIndexOf('\n');
    if (end < 0)
        return {};
    QByteArrayList lines = m_out.left(end).split('\n');
    m_out.remove(0, end + 1);
    return lines;
}

void RunningCli::signal(int number)
{
    ::kill(pid_t(m_process.processId()), number);
}

CliRun RunningCli::finish()
{
    CliRun run = CliRig::finish(m_process, 60000);
    run.err.prepend(m_err);
    if (!m_outTaken)
        return run;
    // Only the unfinished tail is left here; lines already taken do not come back.
    run.out.prepend(m_out);
    return run;
}

void changeSocket(const QString &control, const QByteArray &line)
{
    QFile pipe(control);
    QVERIFY(pipe.open(QIODevice::WriteOnly));
    QCOMPARE(pipe.write(line + '\n'), line.size() + 1);
}

}
