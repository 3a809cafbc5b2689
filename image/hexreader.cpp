// SPDX-License-Identifier: MIT
#include "image/hexreader.h"

#include "core/programstate.h"
#include "image/hexrecord.h"
#include "image/memoryimage.h"
#include "image/regularfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QList>

#include <algorithm>

namespace zentrik {

namespace {

enum class ImageKind { Flash, Eeprom };

struct HexReader
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::HexReader)
};

QString openErrorText(ImageKind kind)
{
    return kind == ImageKind::Flash ? HexReader::tr("HEX ファイルのオープンエラー")
                                    : HexReader::tr("EEP  ファイルのオープンエラー");
}

QString faultText(HexRecordFault fault)
{
    switch (fault) {
    case HexRecordFault::NoStartMark:
        return HexReader::tr("行が \":\" で始まっていません");
    case HexRecordFault::BadDigit:
        return HexReader::tr("16進数でない文字があります");
    case HexRecordFault::LengthMismatch:
        return HexReader::tr("レコード長が行の長さと合いません");
    case HexRecordFault::BadChecksum:
        return HexReader::tr("チェックサムが合いません");
    }
    return {};
}

// Where the AVR toolchain puts EEPROM contents in its address space, and so
// in the data files avr-objcopy writes without moving the section to 0.
constexpr qint64 kToolchainEepromAddress = 0x810000;

// The start of every failure text: which reader, and the file when there is one.
QString failureLabel(ImageKind kind, const QString &path)
{
    return path.isEmpty() ? openErrorText(kind)
                          : HexReader::tr("%1 : %2").arg(openErrorText(kind), QDir::toNativeSeparators(path));
}

HexReadResult failure(HexReadResult::Status status, const QString &label, const QString &reason)
{
    return {status, HexReader::tr("%1 : %2").arg(label, reason)};
}

HexReadResult lineFailure(HexReadResult::Status status, const QString &label, qsizetype lineNumber, const QString &reason)
{
    return {status, HexReader::tr("%1 : %2 行目 %3").arg(label).arg(lineNumber).arg(reason)};
}

QByteArray withoutTrailingBlanks(QByteArray line)
{
    while (!line.isEmpty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.chop(1);
    return line;
}

bool isEndRecord(const QByteArray &line)
{
    HexRecord record;
    return !parseHexRecord(QString::fromLatin1(line), record) && record.type == kEndOfFileRecord;
}

// The text without what other tools put around a sound file and ignore
// themselves: a UTF-8 byte-order mark in front, and DOS end-of-file marks
// (0x1A) after the end record. A 0x1A anywhere else stays and is refused.
QByteArray withoutHarmlessTrailers(const QByteArray &text)
{
    QByteArray body = text.startsWith("\xEF\xBB\xBF") ? text.sliced(3) : text;
    const qsizetype mark = body.indexOf('\x1A');
    if (mark < 0)
        return body;
    for (qsizetype i = mark; i < body.size(); ++i) {
        if (!QByteArrayView("\x1A\r\n \t").contains(body.at(i)))
            return body;
    }
    const QByteArray before = body.first(mark).trimmed();
    const qsizetype lineStart = std::max(before.lastIndexOf('\n'), before.lastIndexOf('\r')) + 1;
    return isEndRecord(before.sliced(lineStart)) ? body.first(mark) : body;
}

// Lines end with CR LF, LF or a lone CR (old Macintosh files).
QList<QByteArray> linesOf(const QByteArray &text)
{
    QByteArray unified = text;
    unified.replace("\r\n", "\n").replace('\r', '\n');
    return unified.split('\n');
}

// Fills image from text, or returns the failure and leaves image as it was.
std::optional<HexReadResult> load(const QByteArray &text, ImageKind kind, const QString &label, QByteArray &image)
{
    const qint64 lastAddress = kind == ImageKind::Flash ? 0xFFFF : kEepromImageBytes - 1;
    QByteArray scratch = image;
    // 64 bits: a linear base of 0x8000 or more does not fit an int.
    qint64 base = 0;
    qsizetype records = 0;
    const QList<QByteArray> lines = linesOf(withoutHarmlessTrailers(text));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QByteArray line = withoutTrailingBlanks(lines.at(n));
        if (line.isEmpty())
            continue;
        HexRecord record;
        if (const auto fault = parseHexRecord(QString::fromLatin1(line), record))
            return lineFailure(HexReadResult::Status::BadRecord, label, n + 1, faultText(*fault));
        ++records;

        switch (record.type) {
        case kDataRecord:
            for (qsizetype j = 0; j < record.data.size(); ++j) {
                const qint64 address = base + record.offset + j;
                const qint64 index = kind == ImageKind::Eeprom && address >= kToolchainEepromAddress
                                         ? address - kToolchainEepromAddress
                                         : address;
                if (index > lastAddress) {
                    const QString where = QString::number(address, 16).toUpper().rightJustified(4, QLatin1Char('0'));
                    return lineFailure(HexReadResult::Status::OutsideImage, label, n + 1,
                                       HexReader::tr("アドレス %1 はメモリの範囲外です").arg(where));
                }
                scratch[kind == ImageKind::Flash ? flashIndexOfByteAddress(int(index)) : index] = record.data.at(j);
            }
            break;
        case kEndOfFileRecord:
            // A file appended after this one starts from address 0 again.
            base = 0;
            break;
        case kExtendedSegmentAddressRecord:
        case kExtendedLinearAddressRecord: {
            if (record.data.size() != 2)
                return lineFailure(HexReadResult::Status::BadRecord, label, n + 1,
                                   HexReader::tr("拡張アドレスレコードの長さが 2 ではありません"));
            const qint64 value = quint8(record.data.at(0)) * 256 + quint8(record.data.at(1));
            base = record.type == kExtendedSegmentAddressRecord ? value << 4 : value << 16;
            break;
        }
        default:
            // Start addresses (and types this format never defined) say nothing about where data lands.
            break;
        }
    }
    // An empty file is no way to say "blank": a file of the end record alone is.
    if (records == 0)
        return failure(HexReadResult::Status::BadRecord, label, HexReader::tr("レコードがひとつもありません"));
    image = scratch;
    return std::nullopt;
}

HexReadResult readText(QByteArray &image, const QByteArray &text, ImageKind kind, const QString &path = QString())
{
    if (const auto failed = load(text, kind, failureLabel(kind, path), image))
        return *failed;
    return {HexReadResult::Status::Loaded, {}};
}

HexReadResult readHex(QByteArray &image, const QString &path, ImageKind kind)
{
    if (path.isEmpty())
        return {HexReadResult::Status::NoFileName, {}};
    const RegularFileRead read = readRegularFile(path);
    if (!read.ok())
        return failure(HexReadResult::Status::OpenFailed, failureLabel(kind, path), readFailureText(read));
    return readText(image, read.contents, kind, path);
}

}

HexReadResult readFlashHex(QByteArray &flashImage, const QString &path)
{
    return readHex(flashImage, path, ImageKind::Flash);
}

HexReadResult readEepromHex(QByteArray &eepromImage, const QString &path)
{
    return readHex(eepromImage, path, ImageKind::Eeprom);
}

HexReadResult readFlashHexText(QByteArray &flashImage, const QByteArray &text)
{
    return readText(flashImage, text, ImageKind::Flash);
}

HexReadResult readEepromHexText(QByteArray &eepromImage, const QByteArray &text)
{
    return readText(eepromImage, text, ImageKind::Eeprom);
}

HexReadResult readFlashHexText(QByteArray &flashImage, const QByteArray &text, const QString &name)
{
    return readText(flashImage, text, ImageKind::Flash, name);
}

}
