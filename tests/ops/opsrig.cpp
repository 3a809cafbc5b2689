#include "tests/ops/opsrig.h"

#include "core/devicecatalogue.h"
#include "image/hexreader.h"
#include "image/memoryimage.h"

#include <QFile>

#include <algorithm>
#include <memory>

namespace zentrik::test {

SimOptions OpsRig::withChip(SimOptions options, const QString &chip)
{
    options.device = chip;
    return options;
}

OpsRig::OpsRig(const QString &chip, const QString &device, SimOptions options)
    : settings(dir.filePath(QStringLiteral("settings.ini")))
    , selection(state, choices, settings, views)
    , writer(withChip(options, chip))
    , simPort(writer, clock)
    , port(simPort)
    , link(port, clock, reporter, state)
    , context{state, link, reporter, views, choices, selection}
    , commands(state, link, settings, reporter, views, choices, selection)
{
    state.programDir = state.workDir = dir.path() + QLatin1Char('/');
    settings.saveInt(QStringLiteral("ComNox"), 1);
    link.setEventHook([] {});
    choices.fill();
    selection.fillList();
    const QString name = device.isEmpty() ? chip : device;
    if (const auto index = DeviceCatalogue::listIndexOf(name))
        selection.select(*index);
    clearTraces();
}

void OpsRig::loadImages(const QString &codeFile, const QString &dataFile)
{
    clearFlashImage(state);
    clearEepromImage(state);
    readFlashHex(state, codeFile);
    if (!dataFile.isEmpty())
        readEepromHex(state, dataFile);
}

quint16 OpsRig::imageWord(int word) const
{
    return quint16(state.flashByte(2 * word) << 8 | state.flashByte(2 * word + 1));
}

void OpsRig::setImageWord(int word, quint16 value)
{
    state.flashImage[2 * word] = char(value >> 8);
    state.flashImage[2 * word + 1] = char(value & 0xFF);
}

void OpsRig::silenceFrom(char letter, int occurrence)
{
    auto seen = std::make_shared<int>(0);
    writer.setCommandHook([this, letter, occurrence, seen](const QByteArray &command) {
        if ((letter == 0 || command.startsWith(letter)) && ++*seen == occurrence)
            writer.options().faults.silentAfter = writer.commandCount();
    });
}

void OpsRig::wrongReplyTo(char letter, int occurrence, std::uint8_t byte)
{
    auto seen = std::make_shared<int>(0);
    writer.setCommandHook([this, letter, occurrence, byte, seen](const QByteArray &command) {
        QMap<char, std::uint8_t> &wrong = writer.options().faults.wrongReplies;
        wrong.remove(letter);
        if (command.startsWith(letter) && ++*seen == occurrence)
            wrong.insert(letter, byte);
    });
}

void OpsRig::clearTraces()
{
    port.clearTrace();
    reporter.clear();
    views = RecordingViews();
}

QString OpsRig::reportText() const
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

bool wasShown(const RecordingReporter &reporter, int mode, const QString &text)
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
    static const char *const kNames[] = {"Done", "Refused", "WriterNotFound", "DeviceRejected",
                                         "CommunicationFailed", "VerifyMismatch"};
    return qstrdup(kNames[int(result)]);
}

}
