// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

namespace zentrik {

// The text of a dump file as a view shows it. The files are Shift_JIS, but
// the dump writers only put ASCII and single-byte half-width katakana (the
// placeholder 0xA5, U+FF65) into them, so those are decoded here without
// needing a codec; any other byte shows as U+FFFD. CR LF becomes one line
// break.
QString decodeDumpText(const QByteArray &bytes);

}
