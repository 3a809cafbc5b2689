// SPDX-License-Identifier: MIT
#include "ops/verifyreport.h"

#include "core/hexdigits.h"

#include <QCoreApplication>
#include <QFile>

namespace zentrik::VerifyReport {

namespace {

// The file keeps these headings in every language; the verify window shows
// them translated.
const char *const kContext = "zentrik::VerifyReport";
// QT_TRANSLATE_NOOP only marks the text for translation and leaves the literal as it is, so
// lines() can use it directly. Its context must stay equal to kContext, or shownLines() finds no
// translation.
const char *const kFlashHeading = QT_TRANSLATE_NOOP("zentrik::VerifyReport", "Flash Program memory address verify");
const char *const kEepromHeading = QT_TRANSLATE_NOOP("zentrik::VerifyReport", "EEPROM data memory address verify");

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

QStringList withHeadings(const VerifyDifferences &differences, const QString &flashHeading, const QString &eepromHeading)
{
    // The empty strings are blank lines. With no differences the report still has five lines:
    // heading, blank, blank, heading, blank.
    return QStringList{flashHeading, QString()} + flashLines(differences)
           + QStringList{QString(), eepromHeading, QString()} + eepromLines(differences);
}

}

QStringList lines(const VerifyDifferences &differences)
{
    return withHeadings(differences, QString::fromLatin1(kFlashHeading), QString::fromLatin1(kEepromHeading));
}

QStringList shownLines(const VerifyDifferences &differences)
{
    return withHeadings(differences, QCoreApplication::translate(kContext, kFlashHeading),
                        QCoreApplication::translate(kContext, kEepromHeading));
}

// Without headings, so the list is empty when nothing differs.
QStringList differenceLines(const VerifyDifferences &differences)
{
    return flashLines(differences) + eepromLines(differences);
}

QByteArray fileText(const VerifyDifferences &differences)
{
    QByteArray text;
    // Takes lines(), not shownLines(): the untranslated headings fit Latin-1, while a translated
    // one could lose characters in toLatin1().
    for (const QString &line : lines(differences))
        text += line.toLatin1() + "\r\n";
    return text;
}

bool write(const QString &path, const VerifyDifferences &differences)
{
    QFile file(path);
    // Truncate empties an old report as soon as the file opens, so a write that fails later does
    // not bring it back.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray text = fileText(differences);
    // write() may only fill QFile's buffer, so its count alone proves little; flush() brings out
    // an error such as a full disk. A short count or -1 also gives false.
    return file.write(text) == text.size() && file.flush();
}

}
