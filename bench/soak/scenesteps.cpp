// SPDX-License-Identifier: MIT
#include "bench/soak/scenesteps.h"

#include "bench/soak/checker.h"
#include "bench/soak/random.h"
#include "bench/soak/soakcontext.h"
#include "bench/soak/soakrig.h"
#include "core/devicecatalogue.h"
#include "image/memoryimage.h"
#include "sim/chipmodel.h"

#include <QList>

namespace zentrik::soak {

namespace {

// Changes the surroundings of the next command. changeScene makes one draw and takes one of seven
// branches: it selects a device, replaces, removes, locks or rewrites the chip in the in-process
// writer, or refills the images. Each branch leaves a note with the checker, and those that set up
// a refusal also count in faultsInjected.
constexpr std::uint8_t kBothLockBits = 0xF9;
// A cleared bit is a lock that is set: 0xFD clears bit 1 alone, 0xF9 bits 1 and 2.
constexpr std::uint8_t kWriteLockBit = 0xFD;

// Null when no device is selected, which callers must allow for.
const ChipModel *selectedModel(const SoakRig &rig)
{
    return rig.device() ? ChipModels::find(rig.device()->partName()) : nullptr;
}

// Goes by flash size, not by name: another part with as many flash words is left out. With nothing
// selected every model qualifies. At least one must remain, since pick draws an index from 0 to
// size − 1.
const ChipModel *otherSizeModel(SoakContext &context)
{
    const ChipModel *selected = selectedModel(context.rig);
    QList<const ChipModel *> others;
    for (const ChipModel &model : ChipModels::all()) {
        if (!selected || model.flashWords != selected->flashWords)
            others << &model;
    }
    return context.random.pick(others);
}

// As a file would: a used stretch from address 0, erased bytes after it.
void fillImages(SoakContext &context)
{
    SoakRig &rig = context.rig;
    Random &random = context.random;
    clearFlashImage(rig.state);
    clearEepromImage(rig.state);
    // One time in ten the whole device is filled, otherwise a short stretch that may be empty.
    const int words = random.chance(0.1) ? rig.selection.sizes().flashWords : random.between(0, 48);
    const int bytes = random.chance(0.1) ? rig.selection.sizes().eepromBytes : random.between(0, 24);
    // Two bytes to a word: 48 words fill indexes 0 to 95.
    for (int i = 0; i < 2 * words; ++i)
        rig.state.flashImage[i] = char(random.byte());
    for (int i = 0; i < bytes; ++i)
        rig.state.eepromImage[i] = char(random.byte());
    context.checker.note(QStringLiteral("images: %1 words, %2 bytes").arg(words).arg(bytes));
}

// Copies both memories out, replaces one flash word and one EEPROM byte, and writes them back
// whole. The new value may equal the old one, so a change is likely but not certain.
void scrambleChip(SoakContext &context)
{
    Chip &chip = context.rig.writer.chip();
    if (!chip.present())
        return;
    QList<std::uint16_t> flash = chip.flash();
    QList<std::uint8_t> eeprom = chip.eeprom();
    flash[context.random.below(int(flash.size()))] = std::uint16_t(context.random.below(0x10000));
    eeprom[context.random.below(int(eeprom.size()))] = context.random.byte();
    chip.setFlash(flash);
    chip.setEeprom(eeprom);
}

}

void changeScene(SoakContext &context)
{
    SoakRig &rig = context.rig;
    Random &random = context.random;
    // A reference to the writer's own chip: assigning to it below swaps the chip in the socket.
    Chip &chip = rig.writer.chip();
    ++context.tally.chipChanges;
    // The limits are cumulative, so a branch's share is the distance to the one before: 25, 20, 8,
    // 6, 8, 8 and 25 in a hundred. A roll of 50 is past 45 and below 53: the wrong device.
    const int roll = random.below(100);
    if (roll < 25) {
        // The chip stays as it is, so selection and socket may disagree from here on.
        rig.selection.select(random.below(int(rig.selection.names().size())));
        context.checker.note(QStringLiteral("device selected: %1").arg(rig.selection.currentText()));
    } else if (roll < 45) {
        chip = Chip(selectedModel(rig));
        context.checker.note(QStringLiteral("the selected device's chip, erased, in the socket"));
    } else if (roll < 53) {
        chip = Chip(otherSizeModel(context));
        ++context.tally.faultsInjected[QStringLiteral("wrong device in the socket")];
        context.checker.note(QStringLiteral("a %1 in the socket").arg(QString::fromLatin1(chip.model()->name)));
    } else if (roll < 59) {
        chip = Chip(nullptr);
        ++context.tally.faultsInjected[QStringLiteral("empty socket")];
        context.checker.note(QStringLiteral("the socket emptied"));
    } else if (roll < 67) {
        chip.setLockBits(random.chance(0.7) ? kBothLockBits : kWriteLockBit);
        ++context.tally.faultsInjected[QStringLiteral("protected chip")];
        context.checker.note(QStringLiteral("the chip locked"));
    } else if (roll < 75) {
        scrambleChip(context);
        context.checker.note(QStringLiteral("the chip rewritten elsewhere"));
    } else {
        fillImages(context);
    }
}

}
