// SPDX-License-Identifier: MIT
#pragma once

#include "core/settingskeys.h"

#include <QString>

#include <memory>

class QSettings;

namespace zentrik {

// The per-user settings store: application "Zentrik", values as text under the
// section "Settings", each under a key of SettingsKeys. Port bindings (COM
// number → device path) live under the section "Ports".
class SettingsStore
{
public:
    // The user's own store.
    SettingsStore();
    // A store in an INI file of its own (tests, demo profiles).
    explicit SettingsStore(const QString &iniFile);
    ~SettingsStore();

    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    // The stored text, or the default when the key is absent.
    QString read(SettingsKey key, const QString &defaultValue = QString()) const;
    // The stored value as an integer; the default when absent or not a number.
    int readInt(SettingsKey key, int defaultValue) const;
    // A geometry value in twips; the default when absent, not a number or not finite.
    double readTwips(SettingsKey key, double defaultValue) const;
    bool contains(SettingsKey key) const;

    void save(SettingsKey key, const QString &text);
    void saveInt(SettingsKey key, int value);
    // Plain decimal text of the single-precision value: 100, 11300, -60, 12.5.
    void saveTwips(SettingsKey key, double value);

    // The device path bound to COM number k, empty when none is bound.
    QString portBinding(int comNumber) const;
    void setPortBinding(int comNumber, const QString &path);

    // Writes pending changes; false when the store could not be written.
    bool sync();

private:
    std::unique_ptr<QSettings> m_settings;
};

}
