// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

namespace zentrik {

// Columns a text takes in a terminal: two for each full-width character.
int terminalColumns(const QString &text);

// A paragraph cut into lines of at most `firstColumns` terminal columns for
// the first line and `columns` for the others: between words, and in
// Japanese between any two characters but inside a katakana word, before
// closing and after opening punctuation. A word longer than a line keeps a
// line of its own.
QStringList wrappedLines(const QString &text, int firstColumns, int columns);

}
