// SPDX-License-Identifier: MIT
#include "tests/ops/opsrig.h"

#include <memory>

namespace zentrik::test {

namespace {

SimOptions withChip(SimOptions options, const QString &chip)
{
    options.device = chip;
    return options;
}

}

OpsRig::OpsRig(const QString &chip, const QString &device, SimOptions options)
    : ProgramSide(device.isEmpty() ? chip : device)
    , writer(withChip(options, chip))
    , simPort(writer, clock)
    , port(simPort)
    , link(port, clock, reporter)
    , context{state, link, reporter, views, choices, selection}
    , commands(state, link, reporter, views, choices, selection)
{
    commands.setPort(PortChoice::com(1));
    clearTraces();
}

void OpsRig::silenceFrom(char letter, int occurrence)
{
    auto seen = std::make_shared<int>(0);
    writer.setCommandHook([this, letter, occurrence, seen](const QByteArray &command) {
        if (command.startsWith(letter) && ++*seen == occurrence)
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

QByteArray wireCommand(const char *letter, std::initializer_list<int> arguments)
{
    QByteArray command(letter);
    for (int byte : arguments)
        command += char(byte);
    return command;
}

const QByteArrayList kProgramPrelude{
    // detection
    wireCommand("S"),
    wireCommand("V"),
    wireCommand("v"),
    wireCommand("T", {0x21, 0x00}),
    // the signature read before the erase, then the erase
    wireCommand("s"),
    wireCommand("P"),
    wireCommand("e"),
    wireCommand("L"),
    // the device check
    wireCommand("P"),
    wireCommand("s"),
    wireCommand("L"),
};

}
