// SPDX-License-Identifier: MIT
#include "image/hexwriter.h"

#include "core/hexdigits.h"
#include "core/programstate.h"

#include <QCoreApplication>

#include <algorithm>

namespace zentrik {

namespace {

struct HexWriter
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::HexWriter)
};

constexpr qsizetype kRecordBytes = 16;

QByteArray hexText(const QByteArray &fileOrder)
{
    QByteArray text;
    for (qsizetype at = 0; at + kRecordBytes <= fileOrder.size(); at += kRecordBytes) {
        QString record = QStringLiteral(":10") + fourDigitHex(int(at)) + QStringLiteral("00");
        for (qsizetype j = 0; j < kRecordBytes; ++j)
            record += twoDigitHex(quint8(fileOrder.at(at + j)));
        appendChecksum(record);
        text += record.toLatin1() + "\r\n";
    }
    return text + ":00000001FF\r\n";
}

}

QByteArray flashHexText(const QByteArray &flashImage, std::int32_t flashSizeWords)
{
    const qsizetype words = std::clamp<qsizetype>(flashSizeWords, 0, flashImage.size() / 2);
    QByteArray fileOrder;
    fileOrder.reserve(2 * words);
    for (qsizetype k = 0; k < words; ++k)
        fileOrder.append(flashImage.at(2 * k + 1)).append(flashImage.at(2 * k));
    return hexText(fileOrder);
}

QByteArray eepromHexText(const QByteArray &eepromImage, std::int32_t eepromSizeBytes)
{
    return hexText(eepromImage.first(std::clamp<qsizetype>(eepromSizeBytes, 0, eepromImage.size())));
}

void appendChecksum(QString &record)
{
    // The writer's own records are always sound, so a bad digit cannot occur here.
    std::int16_t badDigit = 0;
    int sum = 0;
    for (qsizetype i = 1; i < record.size(); i += 2)
        sum += hexPairValue(record, i, badDigit);
    record += twoDigitHex((256 - sum % 256) % 256);
}

SaveResult writeFlashHex(const ProgramState &state, MemorySizes sizes, const QString &path)
{
    return saveFile(path, flashHexText(state.flashImage, sizes.flashWords));
}

SaveResult writeEepromHex(const ProgramState &state, MemorySizes sizes, const QString &path)
{
    return saveFile(path, eepromHexText(state.eepromImage, sizes.eepromBytes));
}

SaveResult writeHexPair(const ProgramState &state, MemorySizes sizes, const QString &codePath, const QString &dataPath)
{
    return saveFilePair({codePath, flashHexText(state.flashImage, sizes.flashWords)},
                        {dataPath, eepromHexText(state.eepromImage, sizes.eepromBytes)});
}

QString hexSaveTitle()
{
    return HexWriter::tr("ファイル保存");
}

QString hexSaveMessage(SaveResult::Status status)
{
    switch (status) {
    case SaveResult::Status::Saved:
        return {};
    case SaveResult::Status::AccessRefused:
        return HexWriter::tr("リードオンリーファイルにアクセスしました。");
    case SaveResult::Status::Failed:
        return HexWriter::tr("ファイル保存できませんでした。");
    }
    return {};
}

QString hexSaveFailure(const SaveResult &result, const QString &shownName)
{
    QString text = hexSaveMessage(result.status) + QLatin1Char('\n') + HexWriter::tr("ファイル : %1").arg(shownName);
    if (!result.detail.isEmpty())
        text += QLatin1Char('\n') + HexWriter::tr("理由 : %1").arg(result.detail);
    return text;
}

}
