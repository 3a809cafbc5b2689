// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

class QRandomGenerator;

namespace zentrik::test {

// Images for the end-to-end runs, made without the program's own HEX writer.

// Intel HEX for `bytes` from address 0, 16 to a record, then the end record.
QByteArray intelHexText(const QByteArray &bytes);

// `count` bytes that are never 0xFF, so that every one of them is programmed.
QByteArray unerasedBytes(QRandomGenerator &random, int count);

}
