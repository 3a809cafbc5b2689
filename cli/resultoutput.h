// SPDX-License-Identifier: MIT
#pragma once

class QIODevice;

namespace zentrik {

struct CliOptions;
struct CliResult;

// What one run puts on stdout: the --json object, the writer's identity of
// detect with the chip it found, the NAME=CHOICE lines of fuses, or the
// image usage of program and verify.
void writeResult(QIODevice &out, const CliOptions &options, const CliResult &result);

}
