// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

namespace zentrik {

struct HexReadResult
{
    enum class Status {
        Loaded,        // the whole file was good and is in the image
        NoFileName,    // nothing to read; the image is untouched
        OpenFailed,    // missing, not a regular file, too large, or unreadable
        BadRecord,     // a line is not a sound record, or there is no record at all
        OutsideImage,  // a data byte would land beyond the image's last index
    };

    Status status = Status::Loaded;
    QString message;  // the text for status panel 1 when the read failed

    bool failed() const { return status != Status::Loaded && status != Status::NoFileName; }
};

// Read an Intel HEX file into the image on top of what it holds (the caller
// clears it first when it wants to). Data records land at the extended
// address base plus their offset; an end-of-file record resets the base and
// reading goes on, so concatenated files load whole. A file that fails any
// check leaves the image exactly as it was; its message names the file.
// A UTF-8 byte-order mark, lone CR line ends and DOS end-of-file marks after
// the end record are taken as other tools take them. A file without a single
// record is refused: only the end record alone says "blank".
//
// Flash: byte address a goes to index a ^ 1 (the image keeps words high byte
// first); addresses up to 0xFFFF. EEPROM: address a is index a, up to 2,048;
// addresses from 0x810000 on, where the AVR toolchain keeps EEPROM, count
// from there.
HexReadResult readFlashHex(QByteArray &flashImage, const QString &path);
HexReadResult readEepromHex(QByteArray &eepromImage, const QString &path);

// The same for a file's whole contents already in memory; `name` (a path, or
// what stands for a stream) is the file the message names.
HexReadResult readFlashHexText(QByteArray &flashImage, const QByteArray &text);
HexReadResult readEepromHexText(QByteArray &eepromImage, const QByteArray &text);
HexReadResult readFlashHexText(QByteArray &flashImage, const QByteArray &text, const QString &name);

}
