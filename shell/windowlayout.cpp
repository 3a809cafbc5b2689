#include "shell/windowlayout.h"

#include "core/settingsstore.h"
#include "shell/childwindows.h"
#include "shell/mainwindow.h"
#include "shell/twips.h"

#include <QMdiSubWindow>

namespace zentrik {

namespace {

struct PlaceKeys
{
    const char *left;
    const char *top;
    const char *width;   // nullptr: the size is not kept
    const char *height;
};

constexpr PlaceKeys kMainKeys{"MainLeft", "MainTop", "MainWidth", "MainHeight"};
constexpr TwipsPlace kMainDefault{100, 100, 11300, 7900};

PlaceKeys childKeys(Child child)
{
    switch (child) {
    case Child::Program:
        return {"PgmLeft", "PgmTop", "PgmWidth", "PgmHeight"};
    case Child::Eeprom:
        return {"EEpLeft", "EEpTop", "EEpWidth", "EEpHeight"};
    case Child::Setting:
        break;
    }
    return {"SetLeft", "SetTop", nullptr, nullptr};
}

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

TwipsPlace read(const SettingsStore &settings, const PlaceKeys &keys, const TwipsPlace &defaults)
{
    TwipsPlace place = defaults;
    place.left = settings.readTwips(key(keys.left), defaults.left);
    place.top = settings.readTwips(key(keys.top), defaults.top);
    if (keys.width) {
        place.width = settings.readTwips(key(keys.width), defaults.width);
        place.height = settings.readTwips(key(keys.height), defaults.height);
    }
    return place;
}

void store(SettingsStore &settings, const PlaceKeys &keys, const Twips &twips, const QRect &rect)
{
    settings.saveTwips(key(keys.left), twips.fromPixels(rect.x()));
    settings.saveTwips(key(keys.top), twips.fromPixels(rect.y()));
    if (keys.width) {
        settings.saveTwips(key(keys.width), twips.fromPixels(rect.width()));
        settings.saveTwips(key(keys.height), twips.fromPixels(rect.height()));
    }
}

}

WindowLayout::WindowLayout(SettingsStore &settings, MainWindow &window)
    : m_settings(settings)
    , m_window(window)
{
}

void WindowLayout::restore()
{
    const Twips twips = Twips::of(&m_window);
    const TwipsPlace main = read(m_settings, kMainKeys, kMainDefault);
    m_window.move(twips.toPixels(main.left, main.top));
    m_window.resize(twips.sizeToPixels(main.width, main.height));

    for (Child child : kChildren) {
        QMdiSubWindow *window = m_window.openChild(child);
        const TwipsPlace place = read(m_settings, childKeys(child), defaultPlace(child));
        window->setGeometry(twips.rectToPixels(place.left, place.top, place.width, place.height));
    }
}

void WindowLayout::storeChildren()
{
    if (m_window.isMinimized())
        return;
    const Twips twips = Twips::of(&m_window);
    for (Child child : kChildren) {
        if (const QMdiSubWindow *window = m_window.child(child))
            store(m_settings, childKeys(child), twips, window->geometry());
    }
}

void WindowLayout::storeMainWindow()
{
    if (m_window.isMinimized())
        return;
    store(m_settings, kMainKeys, Twips::of(&m_window), QRect(m_window.pos(), m_window.size()));
}

}
