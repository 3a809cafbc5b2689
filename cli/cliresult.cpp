// SPDX-License-Identifier: MIT
#include "cli/cliresult.h"

#include "cli/differencejson.h"
#include "core/appinfo.h"
#include "ops/verifyreport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace zentrik {

namespace {

// Absent facts are null rather than empty text, so a script can tell
// "not asked" from "asked, and empty".
QJsonValue textOrNull(const QString &text)
{
    // A null QString and one of length zero both count as empty here.
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

QJsonValue usageOrNull(const std::optional<ImageUsage> &usage)
{
    // CliSession::finish fills the usage in only when the images are open and the device is known;
    // a run that failed earlier gets null.
    if (!usage)
        return QJsonValue::Null;
    const auto memory = [](const MemoryUsage &part) {
        return QJsonObject{{QStringLiteral("used"), part.used},
                           {QStringLiteral("size"), part.size},
                           {QStringLiteral("percent"), part.percent()}};
    };
    return QJsonObject{{QStringLiteral("flashWords"), memory(usage->flash)},
                       {QStringLiteral("eepromBytes"), memory(usage->eeprom)}};
}

QJsonArray chipsArray(const QList<ChipResult> &chips)
{
    QJsonArray array;
    for (const ChipResult &chip : chips) {
        // The status goes out twice, as number and as name. An enum class does not convert to a
        // JSON value by itself, hence the cast.
        array.append(QJsonObject{
            {QStringLiteral("chip"), chip.number},
            {QStringLiteral("exitStatus"), int(chip.status)},
            {QStringLiteral("result"), exitStatusName(chip.status)},
            {QStringLiteral("seconds"), chip.seconds},
            {QStringLiteral("message"), textOrNull(chip.message)},
        });
    }
    return array;
}

}

int goodChips(const QList<ChipResult> &chips)
{
    // Every status other than Success counts as not good, whatever the reason.
    return int(std::count_if(chips.begin(), chips.end(),
                             [](const ChipResult &chip) { return chip.status == ExitStatus::Success; }));
}

QByteArray CliResult::toJson() const
{
    // Compact output holds no line break, since those inside texts are escaped. The newline added
    // here therefore ends the object, and several objects can be read line by line.
    return QJsonDocument(toJsonObject()).toJson(QJsonDocument::Compact) + '\n';
}

QJsonObject CliResult::toJsonObject() const
{
    // These keys are in every result, whatever the command and however early it failed. The ones
    // added below depend on the command or on what the run did.
    QJsonObject object{
        {QStringLiteral("schema"), kSchema},
        {QStringLiteral("version"), versionNumber()},
        {QStringLiteral("command"), textOrNull(commandWord(command))},
        {QStringLiteral("exitStatus"), int(status)},
        {QStringLiteral("result"), exitStatusName(status)},
        {QStringLiteral("error"), textOrNull(error)},
        {QStringLiteral("port"), textOrNull(port)},
        {QStringLiteral("device"), textOrNull(device)},
        {QStringLiteral("writer"), textOrNull(writer)},
        {QStringLiteral("signature"), textOrNull(signature)},
        {QStringLiteral("message"), textOrNull(message)},
        {QStringLiteral("log"), QJsonArray::fromStringList(log)},
    };
    if (takesFile(command)) {
        object.insert(QStringLiteral("codeFile"), textOrNull(codeFile));
        object.insert(QStringLiteral("dataFile"), textOrNull(dataFile));
        // read writes the data file rather than looking for it, so there is nothing to report as
        // found.
        if (command != CliCommand::Read)
            object.insert(QStringLiteral("dataFileFound"), dataFileFound);
    }
    if (command == CliCommand::Fuses) {
        QJsonObject choices;
        // An entry without a value becomes null: readFuses clears the selections first, so bits
        // that match no choice are not shown as a default.
        for (const FuseAssignments::Entry &entry : fuses)
            choices.insert(entry.name, textOrNull(entry.value));
        object.insert(QStringLiteral("fuses"), choices);
    }
    if (command == CliCommand::Program || command == CliCommand::Verify) {
        // The report's lines, as scripts have read them, and the same as values.
        object.insert(QStringLiteral("differences"),
                      QJsonArray::fromStringList(VerifyReport::differenceLines(differences)));
        object.insert(QStringLiteral("differenceList"), differenceObjects(differences));
    }
    if (command == CliCommand::Program || command == CliCommand::Verify || command == CliCommand::Info)
        object.insert(QStringLiteral("usage"), usageOrNull(usage));
    if (takesFile(command))
        object.insert(QStringLiteral("checksum"), textOrNull(checksum));
    // Follows the flag and not the command, because --device auto identifies the chip for other
    // commands too. A null here means that the signature was to be read but no device was named.
    if (identifies)
        object.insert(QStringLiteral("identified"), textOrNull(identified));
    // Without a time the key is left out altogether, not set to null.
    if (seconds)
        object.insert(QStringLiteral("seconds"), *seconds);
    if (repeated) {
        object.insert(QStringLiteral("chips"), chipsArray(chips));
        object.insert(QStringLiteral("good"), goodChips(chips));
        // With 5 chips of which 4 ended in Success, good is 4 and failed is 1.
        object.insert(QStringLiteral("failed"), int(chips.size()) - goodChips(chips));
        // Whether the batch got all the chips --count asked for; without a count it has no end to reach.
        object.insert(QStringLiteral("completed"), count > 0 ? QJsonValue(chips.size() >= count) : QJsonValue());
    }
    return object;
}

}
