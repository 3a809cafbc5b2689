// SPDX-License-Identifier: MIT
#include "cli/parallelrun.h"

#include "cli/boardoutput.h"
#include "cli/clisession.h"
#include "cli/portoption.h"
#include "cli/summarytable.h"
#include "core/threadhandoff.h"
#include "production/eventstream.h"

#include <QElapsedTimer>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zentrik {

namespace {

// The thread of one board's session. Not QThread::create: its std::future
// makes the program name the dynamic loader as a library of its own.
class BoardThread final : public QThread
{
public:
    explicit BoardThread(std::function<void()> work)
        : m_work(std::move(work))
    {
    }

    // Once wait() has returned the caller sees all the work did.
    void join()
    {
        wait();
        takenUp(this);
    }

private:
    void run() override
    {
        m_work();
        handedOver(this);
    }

    std::function<void()> m_work;
};

// "COM3" for "3", as the table and the detection texts name it.
QString portName(const QString &text)
{
    const std::optional<PortChoice> choice = parsePortOption(text);
    return choice ? choice->displayText() : text;
}

}

ParallelRun::ParallelRun(const CliOptions &options, QIODevice &out, QIODevice &err, TerminalReporter::Style style,
                         EventStream *events)
    : m_options(options)
    , m_out(out)
    , m_err(err)
    // One bar line cannot show several boards: lines only.
    , m_style(style == TerminalReporter::Style::LinesAndBar ? TerminalReporter::Style::Lines : style)
    , m_events(events)
{
    for (const QString &port : options.ports) {
        CliOptions board = options;
        board.port = port;
        board.ports = QStringList{port};
        m_boardOptions << board;
    }
    m_results.resize(m_boardOptions.size());
}

ExitStatus ParallelRun::run()
{
    SharedLines lines(m_err);
    std::vector<std::unique_ptr<BoardThread>> threads;
    for (qsizetype index = 0; index < m_boardOptions.size(); ++index) {
        // Each thread reads its own options and fills its own result, nothing else.
        const CliOptions *options = &m_boardOptions.at(index);
        CliResult *result = &m_results[index];
        threads.emplace_back(std::make_unique<BoardThread>([this, options, result, &lines] {
            BoardOutput err(lines, portName(options->port));
            QElapsedTimer timer;
            timer.start();
            CliSession session(*options, err, m_style, nullptr, m_events);
            session.run();
            *result = session.result();
            result->seconds = double(timer.elapsed()) / 1000.0;
            // A port that could not be parsed is still named as given.
            if (result->port.isEmpty())
                result->port = options->port;
        }));
        threads.back()->start();
    }
    for (const std::unique_ptr<BoardThread> &thread : threads)
        thread->join();

    ExitStatus status = ExitStatus::Success;
    QJsonArray array;
    for (const CliResult &result : std::as_const(m_results)) {
        status = mostSerious(status, result.status);
        array.append(result.toJsonObject());
    }
    if (m_events)
        m_events->result(array);
    else if (m_options.json)
        m_out.write(QJsonDocument(array).toJson(QJsonDocument::Compact) + '\n');
    else
        m_out.write(summaryTable(m_results).toUtf8());
    return status;
}

}
