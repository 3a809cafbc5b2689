#include "ops/verifyreport.h"

#include "image/hexdigits.h"

#include <QFile>

namespace zentrik::VerifyReport {

namespace {

// Words high byte first, as the image holds them.
QString flashLine(const FlashDifference &difference)
{
    return QStringLiteral("Flash  Address(word) = ") + fourDigitHex(difference.wordAddress)
           + QStringLiteral("  Original Data = ") + fourDigitHex(difference.original) + QStringLiteral("   NG Data = ")
           + fourDigitHex(difference.read);
}

QString eepromLine(const EepromDifference &difference)
{
    return QStringLiteral("EEPROM Address(byte) = ") + fourDigitHex(difference.address)
           + QStringLiteral("  Original Data = ") + twoDigitHex(difference.original) + QStringLiteral("   NG Data = ")
           + twoDigitHex(difference.read);
}

QStringList flashLines(const VerifyDifferences &differences)
{
    QStringList lines;
    for (const FlashDifference &difference : differences.flash)
        lines << flashLine(difference);
    return lines;
}

QStringList eepromLines(const VerifyDifferences &differences)
{
    QStringList lines;
    for (const EepromDifference &difference : differences.eeprom)
        lines << eepromLine(difference);
    return lines;
}

}

QStringList lines(const VerifyDifferences &differences)
{
    return QStringList{QStringLiteral("Flash Program memory address verify"), QString()} + flashLines(differences)
           + QStringList{QString(), QStringLiteral("EEPROM data memory address verify"), QString()}
           + eepromLines(differences);
}

QStringList differenceLines(const VerifyDifferences &differences)
{
    return flashLines(differences) + eepromLines(differences);
}

QByteArray fileText(const VerifyDifferences &differences)
{
    QByteArray text;
    for (const QString &line : lines(differences))
        text += line.toLatin1() + "\r\n";
    return text;
}

bool write(const QString &path, const VerifyDifferences &differences)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray text = fileText(differences);
    return file.write(text) == text.size() && file.flush();
}

}
