// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

namespace zentrik {

struct ElfReadResult
{
    enum class Status {
        Loaded,         // the whole file was good and its image is filled
        OpenFailed,     // missing, not a regular file, too large, or unreadable
        NotElf,         // no ELF file at all
        SixtyFourBit,   // an ELF file of a 64-bit machine
        OtherMachine,   // an ELF file for another processor than the AVR
        NotExecutable,  // an object file or a library, not a linked program
        Truncated,      // the file ends before its headers or sections do
        Damaged,        // the ELF library could not make sense of it
        NothingToLoad,  // no section the chip's memories could hold
        OutsideImage,   // a section lies beyond the image it belongs to
    };

    Status status = Status::Loaded;
    QString message;  // the text for status panel 1, naming the file and its fault

    bool failed() const { return status != Status::Loaded; }
};

// Reads a program as avr-gcc links it, an ELF file holding flash and EEPROM
// together, into one image on top of what it holds (the caller clears it
// first when it wants to). The loadable sections below the toolchain's data
// space (0x800000) are flash at their load address; the section ".eeprom"
// at 0x810000 is the EEPROM from address 0. Sections elsewhere (fuse, lock
// and signature sections of other chips) are not memories of these chips
// and are left out. Only a regular file of at most kMaxReadBytes is read, and
// the whole file is checked before any byte lands: a file that fails leaves
// the image exactly as it was.
ElfReadResult readFlashElf(QByteArray &flashImage, const QString &path);
ElfReadResult readEepromElf(QByteArray &eepromImage, const QString &path);

// The same for a file's whole contents already in memory; `path` is the
// name the message gives.
ElfReadResult readFlashElfBytes(QByteArray &flashImage, const QByteArray &bytes, const QString &path);
ElfReadResult readEepromElfBytes(QByteArray &eepromImage, const QByteArray &bytes, const QString &path);

}
