// SPDX-License-Identifier: MIT
#include "bench/soak/soakrig.h"

#include "core/devicecatalogue.h"
#include "image/memoryimage.h"

namespace zentrik::soak {

SoakRig::SoakRig(const QString &directory)
    : directory(directory)
    , settings(directory + QStringLiteral("/settings.ini"))
    , selection(state, choices, settings, views)
    , simPort(writer, clock)
    , port(simPort, clock)
    , link(port, clock, reporter)
    , commands(state, link, reporter, views, choices, selection)
    , files(state, settings, reporter, views, prompts)
    , editor(state, reporter, views)
{
    state.programDir = state.workDir = directory + QLatin1Char('/');
    commands.setPort(PortChoice::com(1));
    link.setEventHook([] {});
    clearFlashImage(state);
    clearEepromImage(state);
    choices.fill();
    selection.fillList();
    selection.select(*DeviceCatalogue::listIndexOf(QStringLiteral("AT90S2313")));
}

const DeviceEntry *SoakRig::device() const
{
    return DeviceCatalogue::findByName(selection.currentText());
}

bool SoakRig::chipAccepted() const
{
    const Chip &chip = writer.chip();
    const DeviceEntry *entry = device();
    return entry && chip.present() && !chip.readProtected() && chip.model()->flashWords == entry->flashSizeWords;
}

bool SoakRig::chipMatchesImages() const
{
    const Chip &chip = writer.chip();
    const DeviceEntry *entry = device();
    if (!entry || !chip.present() || chip.model()->flashWords < entry->flashSizeWords
        || chip.model()->eepromBytes < entry->eepromSizeBytes)
        return false;
    for (int word = 0; word < entry->flashSizeWords; ++word) {
        const int image = state.flashByte(2 * word) << 8 | state.flashByte(2 * word + 1);
        if (chip.readFlashWord(word) != image)
            return false;
    }
    for (int address = 0; address < entry->eepromSizeBytes; ++address) {
        if (chip.readEeprom(address) != state.eepromByte(address))
            return false;
    }
    return true;
}

}
