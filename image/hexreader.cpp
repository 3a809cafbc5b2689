#include "image/hexreader.h"

#include "core/programstate.h"
#include "image/hexrecord.h"
#include "image/memoryimage.h"

#include <QCoreApplication>
#include <QFile>
#include <QList>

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

HexReadResult failure(HexReadResult::Status status, ImageKind kind, qsizetype lineNumber, const QString &reason)
{
    return {status, HexReader::tr("%1 : %2 行目 %3").arg(openErrorText(kind)).arg(lineNumber).arg(reason)};
}

QByteArray withoutTrailingBlanks(QByteArray line)
{
    while (!line.isEmpty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.chop(1);
    return line;
}

// Fills image from text, or returns the failure and leaves image as it was.
std::optional<HexReadResult> load(const QByteArray &text, ImageKind kind, QByteArray &image)
{
    const qint64 lastAddress = kind == ImageKind::Flash ? 0xFFFF : kEepromImageBytes - 1;
    QByteArray scratch = image;
    // 64 bits: a linear base of 0x8000 or more does not fit an int.
    qint64 base = 0;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QByteArray line = withoutTrailingBlanks(lines.at(n));
        if (line.isEmpty())
            continue;
        HexRecord record;
        if (const auto fault = parseHexRecord(QString::fromLatin1(line), record))
            return failure(HexReadResult::Status::BadRecord, kind, n + 1, faultText(*fault));

        switch (record.type) {
        case kDataRecord:
            for (qsizetype j = 0; j < record.data.size(); ++j) {
                const qint64 address = base + record.offset + j;
                if (address > lastAddress) {
                    const QString where = QString::number(address, 16).toUpper().rightJustified(4, QLatin1Char('0'));
                    return failure(HexReadResult::Status::OutsideImage, kind, n + 1,
                                   HexReader::tr("アドレス %1 はメモリの範囲外です").arg(where));
                }
                scratch[kind == ImageKind::Flash ? flashIndexOfByteAddress(int(address)) : address] = record.data.at(j);
            }
            break;
        case kEndOfFileRecord:
            // A file appended after this one starts from address 0 again.
            base = 0;
            break;
        case kExtendedSegmentAddressRecord:
        case kExtendedLinearAddressRecord: {
            if (record.data.size() != 2)
                return failure(HexReadResult::Status::BadRecord, kind, n + 1,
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
    image = scratch;
    return std::nullopt;
}

HexReadResult readText(QByteArray &image, const QByteArray &text, ImageKind kind)
{
    if (const auto failed = load(text, kind, image))
        return *failed;
    return {HexReadResult::Status::Loaded, {}};
}

HexReadResult readHex(QByteArray &image, const QString &path, ImageKind kind)
{
    if (path.isEmpty())
        return {HexReadResult::Status::NoFileName, {}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {HexReadResult::Status::OpenFailed, openErrorText(kind)};
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {HexReadResult::Status::OpenFailed, openErrorText(kind)};
    return readText(image, text, kind);
}

}

HexReadResult readFlashHex(ProgramState &state, const QString &path)
{
    return readHex(state.flashImage, path, ImageKind::Flash);
}

HexReadResult readEepromHex(ProgramState &state, const QString &path)
{
    return readHex(state.eepromImage, path, ImageKind::Eeprom);
}

HexReadResult readFlashHexText(ProgramState &state, const QByteArray &text)
{
    return readText(state.flashImage, text, ImageKind::Flash);
}

HexReadResult readEepromHexText(ProgramState &state, const QByteArray &text)
{
    return readText(state.eepromImage, text, ImageKind::Eeprom);
}

}
