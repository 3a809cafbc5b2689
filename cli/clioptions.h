// SPDX-License-Identifier: MIT
#pragma once

#include "core/language.h"
#include "production/jobfile.h"

#include <QString>
#include <QStringList>

namespace zentrik {

enum class CliCommand { None, Detect, Program, Verify, Read, Erase, Fuses, Info };

// How the code file is read: by its name's extension, or as --format says.
enum class ImageFormat { ByName, IntelHex, Elf };

// The code file "-": standard input for program and verify, standard output for read.
inline const QString kStandardStream = QStringLiteral("-");

// What the command line asked for, before anything is looked up.
struct CliOptions
{
    CliCommand command = CliCommand::None;
    QString file;      // the code file of program, verify and read; "-" for stdin or stdout
    QString dataFile;  // --data: the data file under any name; empty: the one beside the code file
    ImageFormat format = ImageFormat::ByName;
    QByteArray codeText;          // the code file "-" of program and verify, read once before any writer
    QString port;                 // as given; empty: the desktop program's port
    QStringList ports;            // every --port as given, in order; several run at once
    QString device;               // as given; empty: the desktop program's device
    QStringList fuseAssignments;  // NAME=CHOICE of fuses --set
    QString jobPath;              // --job: the production job the command runs
    std::optional<Job> job;       // read from jobPath before any writer is touched
    QString ledgerPath;           // --ledger, or the job's: a record per chip
    bool events = false;          // --events: JSON Lines on stdout as things happen
    bool fast = false;            // program: leave what the erase cleared to the erase
    bool repeat = false;          // chip after chip until --count chips or Ctrl-C
    int count = 0;                // chips a repeat stops after; 0: no limit
    bool force = false;           // erase a chip whose signature names no listed size
    bool quiet = false;
    bool json = false;
    bool help = false;
    bool version = false;                    // --version: the program and its version, nothing else
    Language language = Language::Japanese;  // of the messages, --language
};

struct ParsedCommandLine
{
    CliOptions options;
    QString error;  // empty when the command line was sound

    bool ok() const { return error.isEmpty(); }
};

// Whether the code file is standard input (program, verify) or output (read).
bool usesStandardStream(const CliOptions &options);

// arguments[0] is the program name, as QCoreApplication::arguments() gives it.
ParsedCommandLine parseCommandLine(const QStringList &arguments);

// The sub-command's word on the command line ("program").
QString commandWord(CliCommand command);
bool takesFile(CliCommand command);
// The commands a job file can run: program and verify, and info to look at it.
bool takesJob(CliCommand command);
// The commands that run on several writers at once, and those that loop over chips.
bool takesSeveralPorts(CliCommand command);
bool repeats(CliCommand command);

}
