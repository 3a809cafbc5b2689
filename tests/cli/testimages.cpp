// SPDX-License-Identifier: MIT
#include "tests/cli/testimages.h"

#include <QRandomGenerator>

namespace zentrik::test {

// Writes bytes as Intel HEX records and makes the random images for them. The record builder adds
// no end record, so stretches can be joined before kEndRecord closes the file once.
QByteArray intelHexText(const QByteArray &bytes)
{
    return intelHexRecords(bytes, 0) + kEndRecord;
}

QByteArray intelHexRecords(const QByteArray &bytes, int start)
{
    QByteArray text;
    for (qsizetype offset = 0; offset < bytes.size(); offset += 16) {
        const QByteArray chunk = bytes.mid(offset, 16);
        const qsizetype address = start + offset;
        // Two address bytes only: stretches must end below 0x10000.
        QByteArray record = QByteArray(1, char(chunk.size())) + char(address >> 8) + char(address & 0xFF) + '\0' + chunk;
        int sum = 0;
        for (char byte : record)
            sum += quint8(byte);
        // Makes each record sum to 0 modulo 256: 02 00 00 00 0C C0 sums to 0xCE, giving 0x32.
        record += char(-sum & 0xFF);
        text += ':' + record.toHex().toUpper() + "\r\n";
    }
    return text;
}

QByteArray unerasedBytes(QRandomGenerator &random, int count)
{
    QByteArray data(count, '\0');
    // The bound is exclusive: 0xFE at most.
    for (char &byte : data)
        byte = char(random.bounded(0xFF));
    return data;
}

QByteArray gappedHexText(QRandomGenerator &random)
{
    // Drawn first in its own statement, as the operands of + have no fixed order and a seed must
    // give the same image.
    const QByteArray low = unerasedBytes(random, 256);
    return intelHexRecords(low, 0) + intelHexRecords(unerasedBytes(random, 256), 0x1F00) + kEndRecord;
}

}
