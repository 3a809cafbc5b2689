// SPDX-License-Identifier: MIT
#pragma once

#include "cli/clioptions.h"
#include "cli/exitstatus.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace zentrik {

// A production job as the window runs it: read and checked by the command
// line's own code (program --job PATH --repeat), so a job the command line
// refuses is refused here, in the same words, before any writer is touched.
struct ProductionJob
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::ProductionJob)

public:
    QString path;
    ExitStatus status = ExitStatus::Success;
    QString error;                            // the refusal, as the command line words it
    CliOptions options;                       // what each writer runs, its own port set as it starts
    QString checksum;                         // the files' checksum, 8 hex digits; empty when refused
    QString codeFile;                         // as the run opens them
    QString dataFile;                         // empty when there is none (the EEPROM is programmed blank)
    std::optional<std::uint64_t> nextSerial;  // the number the next chip gets

    bool ok() const { return status == ExitStatus::Success; }
    bool locked() const { return options.job && options.job->locked; }
    QStringList ports() const { return options.ports; }

    static ProductionJob read(const QString &path);

    // Why these ports cannot be run together (one not a port, one writer
    // named twice), as the command line refuses them; empty when they can.
    static QString portsError(const QStringList &ports);
    // "COM3 /dev/ttyUSB0" or "3, 4": the picked ports, one by one.
    static QStringList splitPorts(const QString &text);

    // The number the next chip would get, read from the counter now; none without a rule or a readable counter.
    std::optional<std::uint64_t> peekSerial(QString *error = nullptr) const;

    // "EEPROM 112 番地から 3 バイト (big, binary)", or empty without a serial rule.
    QString serialRuleText() const;
};

}
