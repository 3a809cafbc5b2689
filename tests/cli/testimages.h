// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

class QRandomGenerator;

namespace zentrik::test {

// Images for the end-to-end runs, made without the program's own HEX writer.

inline constexpr char kEndRecord[] = ":00000001FF\r\n";

// Intel HEX for `bytes` from address 0, 16 to a record, then the end record.
QByteArray intelHexText(const QByteArray &bytes);
// The data records alone for `bytes` from `start`, so that several stretches
// with nothing between them make one file.
QByteArray intelHexRecords(const QByteArray &bytes, int start);

// `count` bytes that are never 0xFF, so that every one of them is programmed.
QByteArray unerasedBytes(QRandomGenerator &random, int count);

// Intel HEX for an AT90S8515's flash with gaps: 256 such bytes at 0x0000 and
// 256 at 0x1F00, nothing between. Fast programming writes their 256 words.
QByteArray gappedHexText(QRandomGenerator &random);

}
