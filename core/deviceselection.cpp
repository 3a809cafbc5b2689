// SPDX-License-Identifier: MIT
#include "core/deviceselection.h"

#include "core/devicecatalogue.h"
#include "core/lockfusechoices.h"
#include "core/programstate.h"
#include "core/settingsstore.h"
#include "core/views.h"

namespace zentrik {

namespace {

// A non-negative number gets a leading blank, as the labels always showed it.
QString signedNumber(int value)
{
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

}

DeviceSelection::DeviceSelection(ProgramState &state, LockFuseChoices &choices, SettingsStore &settings,
                                 Views &views, QObject *parent)
    : QObject(parent)
    , m_state(state)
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
    m_current = -1;
    emit changed();
}

QString DeviceSelection::currentText() const
{
    return m_current >= 0 && m_current < m_names.size() ? m_names.at(m_current) : QString();
}

void DeviceSelection::select(int index)
{
    m_current = index >= 0 && index < m_names.size() ? index : -1;
    changeDevice();
}

void DeviceSelection::changeDevice()
{
    lookUpDevice();
    m_settings.saveInt(SettingsKeys::kDevice, m_current);
    m_programSizeLabel = tr("Programメモリサイズ : ") + signedNumber(m_state.flashSizeWords) + QStringLiteral(" word");
    m_eepromSizeLabel = tr("EEPROM メモリサイズ : ") + signedNumber(m_state.eepromSizeBytes) + QStringLiteral(" byte");
    m_views.refreshFlashView();
    m_views.refreshEepromView();
    m_bufferEditorVisible = true;
    emit changed();
}

void DeviceSelection::lookUpDevice()
{
    const QString text = currentText();
    if (text.isEmpty())
        return;
    m_state.deviceCode = 0;
    if (const DeviceEntry *entry = DeviceCatalogue::findByName(text)) {
        m_state.deviceCode = entry->deviceCode;
        m_state.flashSizeWords = entry->flashSizeWords;
        m_state.eepromSizeBytes = entry->eepromSizeBytes;
        m_choices.showFuseControls(entry->fuseGroup);
    } else {
        m_state.flashSizeWords = 0;
        m_state.eepromSizeBytes = 0;
    }
}

}
