// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

namespace zentrik::test {

// One Intel HEX record line with its checksum, built independently of the
// program's own writer so reader tests don't check the writer against itself.
inline QByteArray hexRecord(int offset, int type, const QByteArray &data)
{
    QByteArray bytes;
    bytes.append(char(data.size())).append(char(offset >> 8)).append(char(offset)).append(char(type)).append(data);
    int sum = 0;
    for (char b : bytes)
        sum += quint8(b);
    bytes.append(char(-sum));
    return ':' + bytes.toHex().toUpper() + "\r\n";
}

inline QByteArray hexData(int offset, const char *hex)
{
    return hexRecord(offset, 0x00, QByteArray::fromHex(hex));
}

inline const QByteArray kHexEnd = ":00000001FF\r\n";

}
