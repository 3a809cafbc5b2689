#pragma once

class QIODevice;

namespace zentrik {

struct CliOptions;
struct CliResult;

// What one run puts on stdout: the --json object, the writer's identity of
// detect, or the NAME=CHOICE lines of fuses; nothing otherwise.
void writeResult(QIODevice &out, const CliOptions &options, const CliResult &result);

}
