// SPDX-License-Identifier: MIT
#include "cli/chiprecord.h"

#include "cli/differencejson.h"
#include "core/appinfo.h"

#include <QJsonArray>
#include <QSysInfo>

namespace zentrik {

namespace {

// Turns one chip's record into a JSON object for the ledger and the events. Empty texts and an
// absent serial number become null, so their keys stay in place, while "differences" appears when
// flash or EEPROM has some.
QJsonValue textOrNull(const QString &text)
{
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

QString isoTime(const QDateTime &time)
{
    // Converted to UTC first, so the text ends in Z: 09:30 at UTC+9 is written as 00:30:00.000Z.
    return time.toUTC().toString(Qt::ISODateWithMs);
}

}

QJsonObject ChipRecord::toJson() const
{
    QJsonObject fuseObject;
    // The name is the key, so a second entry of the same name would replace the first. Without
    // fuses the object is empty, not null.
    for (const FuseRecord &fuse : fuses) {
        fuseObject.insert(fuse.name, QJsonObject{{QStringLiteral("written"), textOrNull(fuse.written)},
                                                 {QStringLiteral("read"), textOrNull(fuse.read)}});
    }
    // The status goes out twice, as its name and as its number.
    QJsonObject object{
        {QStringLiteral("time"), isoTime(end)},
        {QStringLiteral("start"), isoTime(start)},
        {QStringLiteral("port"), textOrNull(port)},
        {QStringLiteral("portPath"), textOrNull(portPath)},
        {QStringLiteral("device"), textOrNull(device)},
        {QStringLiteral("signature"), textOrNull(signature)},
        {QStringLiteral("result"), exitStatusName(status)},
        {QStringLiteral("exitStatus"), int(status)},
        {QStringLiteral("seconds"), seconds},
        {QStringLiteral("checksum"), textOrNull(checksum)},
        // Serial numbers stay far below 2^53 in every format but 8-byte binary.
        {QStringLiteral("serial"), serial ? QJsonValue(double(*serial)) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("fuses"), fuseObject},
        {QStringLiteral("job"), textOrNull(job)},
        {QStringLiteral("host"), QSysInfo::machineHostName()},
        {QStringLiteral("version"), versionNumber()},
    };
    if (!differences.flash.isEmpty() || !differences.eeprom.isEmpty())
        object.insert(QStringLiteral("differences"), differenceObjects(differences));
    return object;
}

}
