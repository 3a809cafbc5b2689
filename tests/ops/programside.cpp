// SPDX-License-Identifier: MIT
#include "tests/ops/programside.h"

#include "core/devicecatalogue.h"
#include "image/hexreader.h"
#include "image/memoryimage.h"

#include <QFile>

#include <algorithm>

namespace zentrik::test {

namespace {

// The list index of a device named by its list text or its part name.
std::optional<int> listIndexOf(const QString &device)
{
    const auto devices = DeviceCatalogue::listed();
    for (int i = 0; i < int(devices.size()); ++i) {
        if (devices[i].displayName() == device || devices[i].partName() == device)
            return i;
    }
    return std::nullopt;
}

}

ProgramSide::ProgramSide(const QString &device)
    : settings(dir.filePath(QStringLiteral("settings.ini")))
    , selection(choices, settings, views)
{
    state.programDir = state.workDir = dir.path() + QLatin1Char('/');
    choices.fill();
    selection.fillList();
    if (const auto index = listIndexOf(device))
        selection.select(*index);
    views = RecordingViews();
}

void ProgramSide::loadImages(const QString &codeFile, const QString &dataFile)
{
    clearFlashImage(state);
    clearEepromImage(state);
    readFlashHex(state.flashImage, codeFile);
    readEepromHex(state.eepromImage, dataFile);
}

quint16 ProgramSide::imageWord(int word) const
{
    return quint16(state.flashByte(2 * word) << 8 | state.flashByte(2 * word + 1));
}

void ProgramSide::setImageWord(int word, quint16 value)
{
    state.flashImage[2 * word] = char(value >> 8);
    state.flashImage[2 * word + 1] = char(value & 0xFF);
}

QString ProgramSide::reportText() const
{
    QFile file(state.verifyReportPath());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.readAll());
}

QString fixturePath(const QString &name)
{
    return QStringLiteral(ZENTRIK_SOURCE_DIR "/tests/fixtures/") + name;
}

bool wasShown(const RecordingReporter &reporter, MessageMode mode, const QString &text)
{
    const auto &messages = reporter.messages();
    return std::any_of(messages.begin(), messages.end(), [&](const RecordingReporter::Message &message) {
        return message.mode == mode && message.text == text;
    });
}

}

namespace zentrik {

char *toString(CommandResult result)
{
    static const char *const kNames[] = {"Done",           "WriterNotFound",  "DeviceRejected", "CommunicationFailed",
                                         "VerifyMismatch", "ImageDoesNotFit", "Stopped",        "PortUnavailable"};
    return qstrdup(kNames[int(result)]);
}

char *toString(const CommandOutcome &outcome)
{
    char *name = toString(outcome.result);
    const QByteArray text = QByteArray(name) + " \"" + outcome.message.toUtf8() + '"';
    delete[] name;
    return qstrdup(text.constData());
}

}
