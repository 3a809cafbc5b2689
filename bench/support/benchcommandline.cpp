// SPDX-License-Identifier: MIT
#include "bench/support/benchcommandline.h"

#include <QCoreApplication>

#include <algorithm>

namespace zentrik::bench {

// Wraps a command-line parser that has --help and --runs from the start; process must run before
// runs is asked, as it does the parsing.
BenchCommandLine::BenchCommandLine(const QString &description, const QString &runsOf, int defaultRuns)
    : m_runs(QStringLiteral("runs"),
             QStringLiteral("Timed runs%1 (default %2).")
                 .arg(runsOf.isEmpty() ? QString() : QLatin1Char(' ') + runsOf)
                 .arg(defaultRuns),
             QStringLiteral("n"), QString::number(defaultRuns))
{
    m_parser.setApplicationDescription(description);
    m_parser.addHelpOption();
    m_parser.addOption(m_runs);
}

void BenchCommandLine::process(const QCoreApplication &app, const QList<QCommandLineOption> &own)
{
    // Added before parsing, or the parser would exit on them as unknown.
    m_parser.addOptions(own);
    m_parser.process(app);
}

int BenchCommandLine::runs() const
{
    // toInt gives 0 for text that is no number, so that, 0 and negative values all become 1.
    return std::max(1, m_parser.value(m_runs).toInt());
}

}
