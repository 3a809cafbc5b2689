// SPDX-License-Identifier: MIT
#pragma once

#include "production/serialrule.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <optional>

namespace zentrik {

// A production job: everything one line needs to program a batch, in one
// JSON file. Paths in it are relative to the job file's folder; here they
// are absolute.
struct Job
{
    QString path;       // the job file
    QString device;     // a part name as --device takes it (never "auto")
    QString codeFile;   // .hex, .rom or .elf
    QString dataFile;   // empty: the usual pair rule (none for ELF)
    QStringList fuses;  // NAME=CHOICE, as fuses --set takes them
    QString checksum;   // empty: none to hold the files to; else 8 upper-case digits
    std::optional<SerialRule> serial;
    QString ledger;            // empty: none (--ledger may name one)
    QStringList ports;         // as --port takes them; --port replaces them
    std::optional<bool> fast;  // program --fast; unset: as the command line says
    // The production window's operator lock: the job and the main window's
    // device and file commands cannot be changed there. The command line has
    // nothing to lock.
    bool locked = false;
};

struct JobRead
{
    enum class Fault {
        None,
        Usage,  // a key the job may not have, of the wrong type or value
        File,   // the job file or a file it names is missing, unreadable or malformed
    };

    std::optional<Job> job;
    Fault fault = Fault::None;
    QString error;  // names the key or the file

    bool ok() const { return fault == Fault::None; }
};

// The keys a job file may hold, as --help lists them.
QStringList jobFileKeys();

// Reads and checks a job file whole: every key known and of its type, every
// file it names there, before anything is sent to a writer.
JobRead readJobFile(const QString &path);

}
