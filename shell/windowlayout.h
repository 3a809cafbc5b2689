// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QObject>
#include <QRect>
#include <QString>

class QMdiSubWindow;

namespace zentrik {

enum class Child;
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
//
// A place nobody could reach or use (edited by hand, or left from a larger
// screen) is not restored: the main window, frame included, always opens
// inside the available area of a screen, and a child whose title bar would
// be out of reach or whose size is unusable opens at its default place.
class WindowLayout : public QObject
{
    Q_OBJECT

public:
    WindowLayout(SettingsStore &settings, MainWindow &window);

    // The load step: the main window's place, then the flash dump, the EEPROM
    // dump and the settings window shown at their stored places. Once the
    // window manager has framed the shown window, the main window is fitted
    // again with its real frame.
    void restore();
    // The query-unload step: the children's places; a closed child keeps
    // the place stored before.
    void storeChildren();
    // The unload step's part: the main window's place, maximized bounds included.
    void storeMainWindow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TwipsPlace read(const PlaceKeys &keys, const TwipsPlace &defaults);
    void fitOnScreen();
    void keepChildUsable(Child child, QMdiSubWindow *window);
    void settle(const PlaceKeys &keys, const TwipsPlace &defaults, const QRect &rect);
    void settleValue(SettingsKey key, double defaultTwips, int pixels);
    void store(const PlaceKeys &keys, const Twips &twips, const QRect &rect);
    void storeValue(SettingsKey key, const Twips &twips, int pixels);

    SettingsStore &m_settings;
    MainWindow &m_window;
    // The values the places were restored from. A coordinate that still has
    // the pixels they gave is stored as it was read, so rounding to whole
    // pixels never creeps into the store run by run.
    QHash<QString, double> m_restored;
    // The main window's place before it was fitted on the screen, and after:
    // fitted again from the first when the real frame is known, unless the
    // user has moved the window meanwhile.
    QRect m_wanted;
    QRect m_fitted;
};

}
