// SPDX-License-Identifier: MIT
#include "cli/resultoutput.h"

#include "cli/clioptions.h"
#include "cli/cliresult.h"
#include "image/imagechecksum.h"

#include <QIODevice>

namespace zentrik {

// Writes a run's result in one of four shapes, tried in order: JSON, detection, fuse listing, or
// usage and checksum lines. JSON is written whatever the status, but the detection and fuse shapes
// need success. A failed detect or fuses run therefore falls through to the last branch, as does a
// fuses run that was given assignments, and that branch prints just the parts the result carries.
void writeResult(QIODevice &out, const CliOptions &options, const CliResult &result)
{
    const bool succeeded = result.status == ExitStatus::Success;
    if (options.json) {
        out.write(result.toJson());
    } else if (succeeded && options.command == CliCommand::Detect) {
        const QString chip = result.identified.isEmpty() ? QStringLiteral("?") : result.identified;
        out.write((result.writer + QLatin1Char('\n') + chip + QLatin1Char('\n')).toUtf8());
    } else if (succeeded && options.command == CliCommand::Fuses && options.fuseAssignments.isEmpty()) {
        for (const FuseAssignments::Entry &entry : result.fuses) {
            // An entry without a value still gets its line, as NAME=?.
            const QString value = entry.value.isEmpty() ? QStringLiteral("?") : entry.value;
            out.write(QStringLiteral("%1=%2\n").arg(entry.name, value).toUtf8());
        }
    } else {
        if (result.usage)
            out.write((result.usage->text() + QLatin1Char('\n')).toUtf8());
        // read - has given stdout to the HEX text.
        if (!result.checksum.isEmpty() && !(options.command == CliCommand::Read && usesStandardStream(options)))
            out.write((checksumLine(result.checksum) + QLatin1Char('\n')).toUtf8());
    }
}

}
