// SPDX-License-Identifier: MIT
#include "station/productionjob.h"

#include "cli/clisession.h"
#include "cli/jobsetup.h"
#include "cli/portoption.h"
#include "core/settingsstore.h"
#include "link/portresolver.h"
#include "production/serialcounter.h"

#include <QFile>
#include <QRegularExpression>

namespace zentrik {

// Reads a job file into a ProductionJob and answers what can be known before any writer starts.
// read() takes the job file through JobSetup and then a silent CliSession check, leaving at the
// first refusal with that step's status and error, and asks peekSerial() last. portsError() and
// splitPorts() need no job, since they work on the ports typed or picked. serialRuleText() and
// peekSerial() come back empty when the options hold no serial rule.
ProductionJob ProductionJob::read(const QString &path)
{
    ProductionJob job;
    job.path = path;
    job.options.command = CliCommand::Program;
    job.options.jobPath = path;
    job.options.repeat = true;
    const JobSetup setup = JobSetup::apply(job.options);
    if (!setup.ok()) {
        job.status = setup.status;
        job.error = setup.error;
        return job;
    }
    // The run's own preparation, short of the port: the files, their
    // checksum against the job's, the fuses, the serial rule and the ledger.
    QFile nowhere(QStringLiteral("/dev/null"));
    nowhere.open(QIODevice::WriteOnly);
    CliSession session(job.options, nowhere, TerminalReporter::Style::Silent);
    // Only check() is called, so no port has to be set in the options yet.
    job.status = session.check();
    if (!job.ok()) {
        job.error = session.result().error;
        return job;
    }
    job.checksum = session.result().checksum;
    job.codeFile = session.result().codeFile;
    if (session.result().dataFileFound)
        job.dataFile = session.result().dataFile;
    // From here on options.job is taken as set; it is dereferenced without a test.
    if (job.options.job->serial) {
        job.nextSerial = job.peekSerial(&job.error);
        if (!job.nextSerial)
            job.status = ExitStatus::FileError;
    }
    return job;
}

std::optional<std::uint64_t> ProductionJob::peekSerial(QString *error) const
{
    // Without a rule the caller's error text stays untouched, so an empty result with no error is
    // not a failure.
    if (!options.job || !options.job->serial)
        return std::nullopt;
    const SerialRule &rule = *options.job->serial;
    const SerialCounter counter(rule.counterPath, rule.start, rule.step, rule.largest());
    const SerialCounter::Reservation next = counter.peek();
    if (error)
        *error = next.error;
    return next.number;
}

QString ProductionJob::portsError(const QStringList &ports)
{
    // The form of the ports is tested first and the first bad one ends it; the comparison below
    // thus only sees ports that parsed.
    for (const QString &port : ports) {
        if (!parsePortOption(port))
            return tr("\"%1\" はポートではありません（COM 番号（1～20）、デバイスのパス、tcp://ホスト:ポート か "
                      "rfc2217://ホスト:ポート）")
                .arg(port);
    }
    const SettingsStore desktopSettings;
    return sameWriterTwice(ports, PortResolver(desktopSettings));
}

QStringList ProductionJob::splitPorts(const QString &text)
{
    // A run of separators counts as one cut: " COM3, 4、COM3 " gives COM3, 4 and COM3. Duplicates
    // are kept for portsError() to judge.
    static const QRegularExpression kSeparators(QStringLiteral("[\\s,、]+"));
    return text.split(kSeparators, Qt::SkipEmptyParts);
}

QString ProductionJob::serialRuleText() const
{
    if (!options.job || !options.job->serial)
        return {};
    const SerialRule &rule = *options.job->serial;
    const QString order = rule.order == SerialRule::Order::Little ? QStringLiteral("little") : QStringLiteral("big");
    QString format = QStringLiteral("binary");
    if (rule.format == SerialRule::Format::Ascii)
        format = QStringLiteral("ascii");
    else if (rule.format == SerialRule::Format::Bcd)
        format = QStringLiteral("bcd");
    // Each arg() fills the lowest marker left and the two-string call fills %3 and %4 together, so
    // the calls must keep this order.
    return tr("EEPROM %1 番地から %2 バイト (%3, %4)、%5 から %6 ずつ")
        .arg(rule.address)
        .arg(rule.bytes)
        .arg(order, format)
        .arg(rule.start)
        .arg(rule.step);
}

}
