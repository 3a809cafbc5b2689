// SPDX-License-Identifier: MIT
#include "sim/chipstatefile.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>

namespace zentrik {

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(ChipStateFile)
};

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

std::optional<QByteArray> fromHex(const QJsonValue &value)
{
    const QByteArray text = value.toString().toLatin1();
    static const QByteArray kDigits = "0123456789abcdefABCDEF";
    if (text.size() % 2 != 0 || !std::all_of(text.begin(), text.end(), [](char c) { return kDigits.contains(c); }))
        return std::nullopt;
    return QByteArray::fromHex(text);
}

QByteArray flashBytes(const Chip &chip)
{
    QByteArray bytes;
    bytes.reserve(chip.flash().size() * 2);
    for (std::uint16_t word : chip.flash()) {
        bytes.append(char(word >> 8));
        bytes.append(char(word & 0xFF));
    }
    return bytes;
}

QList<std::uint16_t> flashWords(const QByteArray &bytes)
{
    QList<std::uint16_t> words;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        words.append(std::uint16_t(std::uint8_t(bytes.at(i)) << 8 | std::uint8_t(bytes.at(i + 1))));
    return words;
}

}

namespace ChipStateFile {

bool save(const QString &path, const Chip &chip, QString *error)
{
    QJsonObject object;
    object.insert(QStringLiteral("device"), chip.present() ? QString::fromLatin1(chip.model()->name) : QString());
    if (chip.present()) {
        object.insert(QStringLiteral("flash"), hex(flashBytes(chip)));
        object.insert(QStringLiteral("eeprom"),
                      hex(QByteArray(reinterpret_cast<const char *>(chip.eeprom().constData()), chip.eeprom().size())));
        object.insert(QStringLiteral("lockBits"), hex(QByteArray(1, char(chip.lockBits()))));
        object.insert(QStringLiteral("fuseBits"), hex(QByteArray(1, char(chip.fuseByte()))));
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, file.errorString());
        return false;
    }
    file.write(QJsonDocument(object).toJson());
    if (!file.commit()) {
        setError(error, file.errorString());
        return false;
    }
    return true;
}

std::optional<Chip> load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, file.errorString());
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!document.isObject()) {
        setError(error, Tr::tr("%1 はチップの状態ファイルではありません: %2").arg(path, parseError.errorString()));
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    const QString device = object.value(QStringLiteral("device")).toString();
    if (device.isEmpty())
        return Chip();
    const ChipModel *model = ChipModels::find(device);
    if (!model) {
        setError(error, Tr::tr("%1 のデバイスがわかりません: %2").arg(path, device));
        return std::nullopt;
    }
    const auto flash = fromHex(object.value(QStringLiteral("flash")));
    const auto eeprom = fromHex(object.value(QStringLiteral("eeprom")));
    const auto lockBits = fromHex(object.value(QStringLiteral("lockBits")).toString(QStringLiteral("FF")));
    const auto fuseBits = fromHex(object.value(QStringLiteral("fuseBits")));
    if (!flash || !eeprom || !lockBits || lockBits->size() != 1 || !fuseBits || fuseBits->size() > 1) {
        setError(error, Tr::tr("%1 のメモリの内容が 16 進のバイトではありません").arg(path));
        return std::nullopt;
    }
    Chip chip(model);
    chip.setFlash(flashWords(*flash));
    chip.setEeprom(QList<std::uint8_t>(eeprom->begin(), eeprom->end()));
    chip.setLockBits(std::uint8_t(lockBits->at(0)));
    if (!fuseBits->isEmpty())
        chip.writeFuseBits(std::uint8_t(fuseBits->at(0)));
    return chip;
}

}

}
