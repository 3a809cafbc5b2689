// SPDX-License-Identifier: MIT
#include "image/dumpwriter.h"

#include "core/hexdigits.h"
#include "core/programstate.h"

#include <QCoreApplication>

#include <algorithm>

namespace zentrik {

namespace {

struct DumpWriter
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::DumpWriter)
};

constexpr qsizetype kLineBytes = 16;
// U+FF65 HALFWIDTH KATAKANA MIDDLE DOT in Shift_JIS, one byte.
constexpr char kPlaceholder = char(0xA5);

char columnCharacter(char byte)
{
    return quint8(byte) >= 32 && quint8(byte) <= 126 ? byte : kPlaceholder;
}

// Lines of the first `bytes` bytes of image; groupBytes is 2 for flash
// words, 1 for EEPROM bytes, and the line address counts groups.
QByteArray dumpText(const QByteArray &image, qsizetype bytes, qsizetype groupBytes)
{
    QByteArray text;
    // Only whole lines come out: 40 bytes give lines at 0 and 16, and the last 8 are left out. The
    // caller keeps `bytes` within the image, as at() needs.
    for (qsizetype at = 0; at + kLineBytes <= bytes; at += kLineBytes) {
        // The third line starts at byte 32, shown as 0010 for flash words and 0020 for EEPROM
        // bytes.
        QString hex = fourDigitHex(int(at / groupBytes)) + QStringLiteral(": ");
        QByteArray column;
        for (qsizetype i = at; i < at + kLineBytes; ++i) {
            hex += twoDigitHex(quint8(image.at(i)));
            // Lines start at multiples of 16, so groups never straddle two lines; the last group's
            // space also sets off the character column.
            if ((i + 1) % groupBytes == 0)
                hex += QLatin1Char(' ');
            column += columnCharacter(image.at(i));
        }
        // The column is joined as raw bytes, keeping 0xA5 the single Shift_JIS byte.
        text += hex.toLatin1() + column + "\r\n";
    }
    return text;
}

}

QByteArray flashDumpText(const QByteArray &flashImage, std::int32_t flashSizeWords)
{
    // Clamping in words keeps the doubled count within the image; a negative size becomes 0.
    const qsizetype words = std::clamp<qsizetype>(flashSizeWords, 0, flashImage.size() / 2);
    return dumpText(flashImage, 2 * words, 2);
}

QByteArray eepromDumpText(const QByteArray &eepromImage, std::int32_t eepromSizeBytes)
{
    return dumpText(eepromImage, std::clamp<qsizetype>(eepromSizeBytes, 0, eepromImage.size()), 1);
}

SaveResult writeFlashDump(const ProgramState &state, MemorySizes sizes)
{
    return saveFile(state.flashDumpPath(), flashDumpText(state.flashImage, sizes.flashWords));
}

SaveResult writeEepromDump(const ProgramState &state, MemorySizes sizes)
{
    return saveFile(state.eepromDumpPath(), eepromDumpText(state.eepromImage, sizes.eepromBytes));
}

QString dumpSaveMessage(const QString &path, const SaveResult &result)
{
    // Both values go into one arg() call, so a "%2" inside the path is not taken for a place
    // marker.
    return DumpWriter::tr("ダンプファイル %1 を書き込めませんでした。(%2)").arg(path, result.detail);
}

}
