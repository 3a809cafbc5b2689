// SPDX-License-Identifier: MIT
#include "core/deviceselection.h"

#include "core/lockfusechoices.h"
#include "core/settingsstore.h"
#include "core/views.h"

namespace zentrik {

namespace {

// A non-negative number gets a leading blank, as the labels always showed it.
QString signedNumber(int value)
{
    // Zero counts as non-negative: 0 becomes " 0" and 512 becomes " 512".
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

}

DeviceSelection::DeviceSelection(LockFuseChoices &choices, SettingsStore &settings, Views &views, QObject *parent)
    : QObject(parent)
    , m_choices(choices)
    , m_settings(settings)
    , m_views(views)
    , m_programSizeLabel(tr("Programメモリサイズ : --- word"))
    , m_eepromSizeLabel(tr("EEPROM メモリサイズ : --- byte"))
{
}

void DeviceSelection::fillList()
{
    m_names.clear();
    for (const DeviceEntry &entry : DeviceCatalogue::listed())
        m_names << entry.displayName();
    // Only the selection is dropped; the device chosen earlier and its size labels stay.
    m_current = -1;
    emit changed();
}

QString DeviceSelection::currentText() const
{
    return m_current >= 0 && m_current < m_names.size() ? m_names.at(m_current) : QString();
}

void DeviceSelection::select(int index)
{
    // Before fillList() the list is empty, so any index becomes -1.
    m_current = index >= 0 && index < m_names.size() ? index : -1;
    changeDevice();
}

void DeviceSelection::changeDevice()
{
    // Comes first because sizes() below reads the device set here: index 2, AT90S2313, gives
    // labels of 1024 words and 128 bytes.
    lookUpDevice();
    // Also stores -1 when nothing is selected.
    m_settings.saveInt(SettingsKeys::kDevice, m_current);
    const MemorySizes shown = sizes();
    m_programSizeLabel = tr("Programメモリサイズ : ") + signedNumber(shown.flashWords) + QStringLiteral(" word");
    m_eepromSizeLabel = tr("EEPROM メモリサイズ : ") + signedNumber(shown.eepromBytes) + QStringLiteral(" byte");
    m_views.refreshFlashView();
    m_views.refreshEepromView();
    m_bufferEditorVisible = true;
    // Emitted last, so listeners find the new labels and editor visibility already in place.
    emit changed();
}

void DeviceSelection::lookUpDevice()
{
    // By list index: the list text is translated, and is for people.
    const DeviceEntry *entry = DeviceCatalogue::atListIndex(m_current);
    // With no entry, the previous device and its fuse controls stay, and the labels repeat that
    // device's sizes, or zeros if there was none.
    if (!entry)
        return;
    m_device = entry;
    m_choices.showFuseControls(entry->fuseGroup);
}

}
