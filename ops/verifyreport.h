// SPDX-License-Identifier: MIT
#pragma once

#include "core/verifydifferences.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zentrik {

// The verify report "avrvfy.txt" made from a verify's differences: a flash
// section and an EEPROM section, each a heading and one line per difference.
namespace VerifyReport {

// The report line by line, headings and empty lines included, as the file
// holds it in every language.
QStringList lines(const VerifyDifferences &differences);
// The same with the headings in the language of the texts, for the screen.
QStringList shownLines(const VerifyDifferences &differences);
// Only the difference lines, flash first, as the report words them.
QStringList differenceLines(const VerifyDifferences &differences);
// The file's bytes: every line ended by CR LF.
QByteArray fileText(const VerifyDifferences &differences);
// Replaces any old report. False when the file cannot be written; the verify
// still reaches its verdict and the windows still show the differences.
bool write(const QString &path, const VerifyDifferences &differences);

}

}
