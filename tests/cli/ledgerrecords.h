// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace zentrik::test {

// A ledger's records, one JSON object a line; none when there is no file.
inline QList<QJsonObject> ledgerRecords(const QString &path)
{
    QList<QJsonObject> records;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return records;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            records << QJsonDocument::fromJson(line).object();
    }
    return records;
}

// A binary serial number of `bytes` bytes at `address`, the high byte first.
inline int bigEndianNumberAt(const QByteArray &eeprom, int address, int bytes)
{
    int number = 0;
    for (int i = 0; i < bytes; ++i)
        number = number << 8 | quint8(eeprom.at(address + i));
    return number;
}

}
