// SPDX-License-Identifier: MIT
#pragma once

#include "cli/clioptions.h"
#include "cli/cliresult.h"
#include "cli/exitstatus.h"
#include "cli/terminalreporter.h"

#include <QList>

class QIODevice;

namespace zentrik {

class EventStream;

// One command on several writers at once: every port gets a session of its
// own (state, link, device commands, settings) in a thread of its own, and
// nothing that one board changes is seen by another. Their lines reach
// stderr whole, each behind its port; when all are done stdout gets a table
// of the boards (or, with --json, one array of their objects), and the exit
// status is the most serious of theirs. With --events the boards share one
// stream, and its last line holds the array.
class ParallelRun
{
public:
    ParallelRun(const CliOptions &options, QIODevice &out, QIODevice &err, TerminalReporter::Style style,
                EventStream *events = nullptr);

    ExitStatus run();
    const QList<CliResult> &results() const { return m_results; }

private:
    const CliOptions &m_options;
    QIODevice &m_out;
    QIODevice &m_err;
    TerminalReporter::Style m_style;
    EventStream *m_events;
    QList<CliOptions> m_boardOptions;
    QList<CliResult> m_results;
};

}
