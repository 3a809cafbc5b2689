// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QSize>
#include <QString>

class QRect;

namespace zentrik {

class SettingsKey;
class Twips;
struct PlaceKeys;
struct TwipsPlace;

class MainWindow;
class SettingsStore;

// The places of the main window and its three children between runs, in
// twips under the keys "MainLeft" … "SetTop". The main window's place is on
// the screen, the children's inside its client area (negative values
// included). A minimized main window stores nothing.
class WindowLayout
{
public:
    WindowLayout(SettingsStore &settings, MainWindow &window);

    // The load step: the main window's place, then the flash dump, the EEPROM
    // dump and the settings window shown at their stored places.
    void restore();
    // The query-unload step: the children's places; a closed child keeps
    // the place stored before.
    void storeChildren();
    // The unload step's part: the main window's place, maximized bounds included.
    void storeMainWindow();

private:
    TwipsPlace read(const PlaceKeys &keys, const TwipsPlace &defaults);
    void keepTitleBarOnScreen();
    static QSize desktopSize();
    void store(const PlaceKeys &keys, const Twips &twips, const QRect &rect);
    void storeValue(SettingsKey key, const Twips &twips, int pixels);

    SettingsStore &m_settings;
    MainWindow &m_window;
    // The values the places were restored from. A coordinate that still has
    // the pixels they gave is stored as it was read, so rounding to whole
    // pixels never creeps into the store run by run.
    QHash<QString, double> m_restored;
};

}
