// SPDX-License-Identifier: MIT
#include "image/imagefilenames.h"

#include "image/regularfile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace zentrik {

// avr-gcc's ELF files come after the HEX files' own entries.
const QString kCodeOpenFilter = QStringLiteral("Hex File|*.hex;*.rom|All Files|*.*|ELF File|*.elf|");
const QString kDataOpenFilter = QStringLiteral("eep File|*.eep|All Files|*.*|");
const QString kCodeSaveFilter = QStringLiteral("Hex File|*.HEX|All Files|*.*|");
const QString kDataSaveFilter = QStringLiteral("Eep File|*.eep|All Files|*.*|");
const QString kCodeSuffixes = QStringLiteral("hex;rom");

bool isElfFileName(const QString &path)
{
    return path.endsWith(QLatin1String(".elf"), Qt::CaseInsensitive);
}

bool isHexCodeFileName(const QString &path)
{
    // right(4) gives back the whole string when the path is shorter, so such a name just fails
    // both comparisons.
    const QString extension = path.right(4).toLower();
    return extension == QLatin1String(".hex") || extension == QLatin1String(".rom");
}

bool isCodeFileName(const QString &path)
{
    return isHexCodeFileName(path) || isElfFileName(path);
}

bool isDataFileName(const QString &path)
{
    return path.right(4).toLower() == QLatin1String(".eep");
}

QString dataFileNameFor(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // -1 marks a name without a dot and keeps it apart from a name with a trailing dot, whose
    // extension length is 0. The dot is sought in the file name alone, so one in a directory name
    // does not count.
    const qsizetype extensionLength = dot < 0 ? -1 : name.size() - dot - 1;
    if (extensionLength == 3)
        return path.chopped(3) + QStringLiteral("eep");
    // Cutting three characters off any other name would eat into the name
    // itself, or into the directory, and save beside the wrong file.
    if (dot <= 0)
        return path + QStringLiteral(".eep");
    // Keeps the dot and replaces what follows it: blink.ihex loses four characters and becomes
    // blink.eep, while "blink." just gains "eep".
    return path.chopped(extensionLength) + QStringLiteral("eep");
}

QString findDataFile(const QString &codePath)
{
    const QString expected = dataFileNameFor(codePath);
    if (expected.isEmpty() || nameExists(expected))
        return expected;
    // BLINK.HEX beside BLINK.EEP: on a file system that tells letter cases
    // apart, the one name that differs only in case is the file meant.
    const QString expectedName = QFileInfo(expected).fileName();
    // Cutting off the name leaves the folder with its trailing slash, or nothing for a bare name,
    // so it can go straight in front of the match below.
    const QString folder = expected.chopped(expectedName.size());
    const QStringList names = QDir(folder.isEmpty() ? QStringLiteral(".") : folder)
                                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QStringList sameButCase;
    for (const QString &name : names) {
        if (name.compare(expectedName, Qt::CaseInsensitive) == 0)
            sameButCase << name;
    }
    // With both Blink.eep and BLINK.EEP present the choice would be a guess, so a match counts
    // only when it is the single one. Otherwise the expected name goes back, although no such file
    // was found.
    return sameButCase.size() == 1 ? folder + sameButCase.constFirst() : expected;
}

// The order of the suffixes decides. With "hex;rom", blink becomes blink.hex when both files
// exist, blink.rom when just that one does, and blink.hex when neither does. A name that already
// has a suffix comes back as typed.
QString withDefaultSuffix(const QString &path, const QString &suffixes)
{
    const QStringList candidates = suffixes.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (candidates.isEmpty() || path.isEmpty() || path.endsWith(QLatin1Char('/')) || !QFileInfo(path).suffix().isEmpty())
        return path;
    for (const QString &suffix : candidates) {
        const QString named = path + QLatin1Char('.') + suffix;
        if (nameExists(named))
            return named;
    }
    return path + QLatin1Char('.') + candidates.constFirst();
}

QString directoryOf(const QString &path)
{
    const qsizetype separator = path.lastIndexOf(QLatin1Char('/'));
    return separator < 0 ? QString() : path.left(separator);
}

QString qtFileFilter(const QString &pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList filters;
    // Parts are taken two at a time, a name and its patterns. The empty piece after the closing
    // bar is already dropped by SkipEmptyParts, and the i + 1 test leaves out a last name that has
    // no patterns.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts.at(i) + QStringLiteral(" (")
                       + QString(parts.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
    return filters.join(QStringLiteral(";;"));
}

}
