// SPDX-License-Identifier: MIT
#include "cli/clihelp.h"
#include "cli/clioptions.h"
#include "cli/cliresult.h"
#include "cli/clisession.h"
#include "cli/interruption.h"
#include "cli/jobsetup.h"
#include "cli/parallelrun.h"
#include "cli/portoption.h"
#include "cli/resultoutput.h"
#include "core/appinfo.h"
#include "core/language.h"
#include "core/settingsstore.h"
#include "image/regularfile.h"
#include "link/portresolver.h"
#include "production/eventstream.h"

#include <QCoreApplication>
#include <QFile>

#include <unistd.h>

#include <cerrno>

using namespace zentrik;

namespace {

// Up to one byte more than a file may hold, so that too much can be told.
QByteArray readStandardInput()
{
    QByteArray text;
    char chunk[65536];
    while (text.size() <= kMaxReadBytes) {
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        text.append(chunk, got);
    }
    return text;
}

}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zentrik-cli"));

    QFile out;
    out.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered);
    QFile err;
    err.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);

    // The messages of the command line itself come in the language it asks for.
    const ProgramTexts texts(parseCommandLine(QCoreApplication::arguments()).options.language);
    ParsedCommandLine parsed = parseCommandLine(QCoreApplication::arguments());
    CliOptions &options = parsed.options;
    if (parsed.ok() && options.version) {
        out.write((versionLine(QCoreApplication::applicationName()) + QLatin1Char('\n')).toUtf8());
        return int(ExitStatus::Success);
    }
    if (parsed.ok() && options.help) {
        out.write(helpText(options.command).toUtf8());
        return int(ExitStatus::Success);
    }
    // The job is read whole before any writer is touched.
    JobSetup job = parsed.ok() ? JobSetup::apply(options) : JobSetup{ExitStatus::Usage, parsed.error};
    // Told apart by the device each port reaches, through the desktop program's bindings.
    if (job.ok() && options.ports.size() > 1 && options.command != CliCommand::Info) {
        const SettingsStore desktopSettings;
        const QString twice = sameWriterTwice(options.ports, PortResolver(desktopSettings));
        if (!twice.isEmpty())
            job = {ExitStatus::Usage, twice};
    }
    EventStream events(out);
    if (!job.ok()) {
        err.write((QStringLiteral("zentrik-cli: %1\n").arg(job.error)).toUtf8());
        if (job.status == ExitStatus::Usage)
            err.write((usageHint() + QLatin1Char('\n')).toUtf8());
        CliResult result;
        result.command = options.command;
        result.status = job.status;
        result.error = job.error;
        if (options.events)
            events.result(result.toJsonObject());
        else if (options.json)
            out.write(result.toJson());
        return int(job.status);
    }

    // Read once and whole, before any writer is touched; every board programs the same text.
    if (usesStandardStream(options) && options.command != CliCommand::Read)
        options.codeText = readStandardInput();

    Interruption::install(options.repeat ? Interruption::Mode::EndAfterChip : Interruption::Mode::StopAtOnce);
    const TerminalReporter::Style style =
        TerminalReporter::styleFor(options.quiet, isatty(STDERR_FILENO) != 0, qgetenv("TERM"));
    EventStream *eventStream = options.events ? &events : nullptr;
    if (options.ports.size() > 1 && options.command != CliCommand::Info)
        return int(ParallelRun(options, out, err, style, eventStream).run());
    CliSession session(options, err, style, &out, eventStream);
    const ExitStatus status = session.run();
    if (eventStream)
        eventStream->result(session.result().toJsonObject());
    else
        writeResult(out, options, session.result());
    return int(status);
}
