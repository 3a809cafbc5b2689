// SPDX-License-Identifier: MIT
#include "tests/cli/testimages.h"

#include <QRandomGenerator>

namespace zentrik::test {

QByteArray intelHexText(const QByteArray &bytes)
{
    QByteArray text;
    for (qsizetype offset = 0; offset < bytes.size(); offset += 16) {
        const QByteArray chunk = bytes.mid(offset, 16);
        QByteArray record = QByteArray(1, char(chunk.size())) + char(offset >> 8) + char(offset & 0xFF) + '\0' + chunk;
        int sum = 0;
        for (char byte : record)
            sum += quint8(byte);
        record += char(-sum & 0xFF);
        text += ':' + record.toHex().toUpper() + "\r\n";
    }
    return text + ":00000001FF\r\n";
}

QByteArray unerasedBytes(QRandomGenerator &random, int count)
{
    QByteArray data(count, '\0');
    for (char &byte : data)
        byte = char(random.bounded(0xFF));
    return data;
}

}
