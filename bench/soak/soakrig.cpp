// SPDX-License-Identifier: MIT
#include "bench/soak/soakrig.h"

#include "core/devicecatalogue.h"
#include "image/memoryimage.h"

namespace zentrik::soak {

// Builds the in-process program and compares its chip with its images. Members are constructed in
// the order the struct declares them, whatever the order here, so what a member is built from has
// to be declared before it. The body then erases the images, fills the lists and selects a fixed
// first device; the two checks read the writer's chip directly, past the link.
SoakRig::SoakRig(const QString &directory)
    : directory(directory)
    , settings(directory + QStringLiteral("/settings.ini"))
    , selection(choices, settings, views)
    , simPort(writer, clock)
    , port(simPort, clock)
    , link(port, clock, reporter)
    , commands(state, link, reporter, views, choices, selection)
    , files(state, selection, settings, reporter, views, prompts)
    , editor(state, selection, reporter, views)
{
    // These two end in a slash; directory does not, so users of it add their own.
    state.programDir = state.workDir = directory + QLatin1Char('/');
    commands.setPort(PortChoice::com(1));
    clearFlashImage(state);
    clearEepromImage(state);
    choices.fill();
    selection.fillList();
    selection.select(*DeviceCatalogue::listIndexOfPart(QStringLiteral("AT90S2313")));
}

const DeviceEntry *SoakRig::device() const
{
    return selection.device();
}

// Compares flash sizes only, so another part of the same size is accepted. The order of the tests
// matters: entry and model are used only once known to be there.
bool SoakRig::chipAccepted() const
{
    const Chip &chip = writer.chip();
    const DeviceEntry *entry = device();
    return entry && chip.present() && !chip.readProtected() && chip.model()->flashWords == entry->sizes.flashWords;
}

// A chip larger than the device is allowed and compared over the device's part only; a smaller one
// is turned down first, so the loops stay within its memories.
bool SoakRig::chipMatchesImages() const
{
    const Chip &chip = writer.chip();
    const DeviceEntry *entry = device();
    if (!entry || !chip.present() || chip.model()->flashWords < entry->sizes.flashWords
        || chip.model()->eepromBytes < entry->sizes.eepromBytes)
        return false;
    for (int word = 0; word < entry->sizes.flashWords; ++word) {
        // The even address holds the high byte: 0x12 at 0 and 0x34 at 1 make word 0x1234.
        const int image = state.flashByte(2 * word) << 8 | state.flashByte(2 * word + 1);
        if (chip.readFlashWord(word) != image)
            return false;
    }
    for (int address = 0; address < entry->sizes.eepromBytes; ++address) {
        if (chip.readEeprom(address) != state.eepromByte(address))
            return false;
    }
    return true;
}

}
