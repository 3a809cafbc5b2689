// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace zentrik {

// The name of one value in the settings store's section "Settings". Only
// SettingsKeys makes them, so every key the programs read or write is named
// there, once, and the store takes no other.
class SettingsKey
{
public:
    QString name() const { return QString::fromLatin1(m_name); }

private:
    friend struct SettingsKeys;
    constexpr explicit SettingsKey(const char *name)
        : m_name(name)
    {
    }

    const char *m_name;
};

struct SettingsKeys
{
    // Window places in twips, kept from one run to the next. The settings
    // window keeps no size.
    static constexpr SettingsKey kMainLeft{"MainLeft"};
    static constexpr SettingsKey kMainTop{"MainTop"};
    static constexpr SettingsKey kMainWidth{"MainWidth"};
    static constexpr SettingsKey kMainHeight{"MainHeight"};
    static constexpr SettingsKey kPgmLeft{"PgmLeft"};
    static constexpr SettingsKey kPgmTop{"PgmTop"};
    static constexpr SettingsKey kPgmWidth{"PgmWidth"};
    static constexpr SettingsKey kPgmHeight{"PgmHeight"};
    static constexpr SettingsKey kEEpLeft{"EEpLeft"};
    static constexpr SettingsKey kEEpTop{"EEpTop"};
    static constexpr SettingsKey kEEpWidth{"EEpWidth"};
    static constexpr SettingsKey kEEpHeight{"EEpHeight"};
    static constexpr SettingsKey kSetLeft{"SetLeft"};
    static constexpr SettingsKey kSetTop{"SetTop"};

    // The first-run flags: "1" once the board guide, and the COM port
    // dialog, have been shown at a start.
    static constexpr SettingsKey kIndexFirstFlag{"Index_First_Flag"};
    static constexpr SettingsKey kIndexComFlag{"Index_Com_Flag"};

    // The device list's index, 0–9.
    static constexpr SettingsKey kDevice{"device"};
    // The COM port number the user confirmed, 1–20.
    static constexpr SettingsKey kComNox{"ComNox"};
    // The folders the open and the save-as dialogs start in.
    static constexpr SettingsKey kOpenDir{"OPEN_DIR"};
    static constexpr SettingsKey kSaveDir{"SAVE_DIR"};
    // The About window's support link, when set by hand.
    static constexpr SettingsKey kSupportUrl{"SupportUrl"};
    // The language of the texts at the next start: "ja" (also when absent) or "en".
    static constexpr SettingsKey kLanguage{"Language"};
    // Program's fast mode: "1" on; off when absent or anything else.
    static constexpr SettingsKey kFastProgram{"FastProgram"};
};

}
