// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace zentrik {

// The rules by which the image files are named, found and offered, the same
// for the File menu, dropped files and the command line. Only findDataFile
// and withDefaultSuffix look at the disk.

// A code file ending in ".elf", in any letter case.
bool isElfFileName(const QString &path);
// An Intel HEX code file's name: ".hex" or ".rom", in any letter case.
bool isHexCodeFileName(const QString &path);
// A code file's name: ".hex", ".rom" or avr-gcc's ".elf", in any letter case.
bool isCodeFileName(const QString &path);
// A data file's name: ".eep", in any letter case.
bool isDataFileName(const QString &path);

// The data file that belongs to a code file: the extension becomes "eep"
// (w/blink.hex gives w/blink.eep). A name without an extension gets ".eep".
QString dataFileNameFor(const QString &path);

// The data file for a code file as found on disk: dataFileNameFor's name
// when it is there, else the one name in the same folder that differs from
// it only in letter case (BLINK.EEP for BLINK.HEX), else dataFileNameFor's.
QString findDataFile(const QString &codePath);

// A typed name without an extension given the first of the ";"-separated
// suffixes whose file exists, or the first suffix when none does.
QString withDefaultSuffix(const QString &path, const QString &suffixes);

// The chosen file's directory, without the separator before the file name.
QString directoryOf(const QString &path);

// "Hex File|*.hex;*.rom|All Files|*.*|" as Qt writes it:
// "Hex File (*.hex *.rom);;All Files (*.*)".
QString qtFileFilter(const QString &pairs);

// The file dialogs' filters, as "name|patterns|" pairs for qtFileFilter.
extern const QString kCodeOpenFilter;
extern const QString kDataOpenFilter;
extern const QString kCodeSaveFilter;
extern const QString kDataSaveFilter;
// A typed code file name without an extension is looked for as .hex, then as .rom.
extern const QString kCodeSuffixes;

}
