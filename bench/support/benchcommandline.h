// SPDX-License-Identifier: MIT
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>

class QCoreApplication;

namespace zentrik::bench {

// A benchmark's command line: --help with its description, --runs N for the
// timed runs, and the options of its own.
class BenchCommandLine
{
public:
    // `runsOf` says what is run N times ("per route", "of each"); empty for
    // plain runs.
    BenchCommandLine(const QString &description, const QString &runsOf = QString(), int defaultRuns = 3);

    // Exits, as QCommandLineParser does, on --help or an unknown option.
    void process(const QCoreApplication &app, const QList<QCommandLineOption> &own = {});
    // At least one.
    int runs() const;
    const QCommandLineParser &parser() const { return m_parser; }

private:
    QCommandLineParser m_parser;
    QCommandLineOption m_runs;
};

}
