// SPDX-License-Identifier: MIT
#include "shell/windowlayout.h"

#include "core/settingsstore.h"
#include "shell/childwindows.h"
#include "shell/mainwindow.h"
#include "shell/screenplace.h"
#include "windowbase/twips.h"

#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <optional>

namespace zentrik {

struct PlaceKeys
{
    SettingsKey left;
    SettingsKey top;
    std::optional<SettingsKey> width;  // nullopt: the size is not kept
    std::optional<SettingsKey> height;
};

namespace {

constexpr PlaceKeys kMainKeys{SettingsKeys::kMainLeft, SettingsKeys::kMainTop, SettingsKeys::kMainWidth,
                              SettingsKeys::kMainHeight};
constexpr TwipsPlace kMainDefault{100, 100, 11300, 7900};

PlaceKeys childKeys(Child child)
{
    switch (child) {
    case Child::Program:
        return {SettingsKeys::kPgmLeft, SettingsKeys::kPgmTop, SettingsKeys::kPgmWidth, SettingsKeys::kPgmHeight};
    case Child::Eeprom:
        return {SettingsKeys::kEEpLeft, SettingsKeys::kEEpTop, SettingsKeys::kEEpWidth, SettingsKeys::kEEpHeight};
    case Child::Setting:
        break;
    }
    return {SettingsKeys::kSetLeft, SettingsKeys::kSetTop, std::nullopt, std::nullopt};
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
    const TwipsPlace main = read(kMainKeys, kMainDefault);
    m_window.move(twips.toPixels(main.left, main.top));
    m_window.resize(twips.sizeToPixels(main.width, main.height).boundedTo(desktopSize()));

    for (Child child : kChildren) {
        QMdiSubWindow *window = m_window.openChild(child);
        m_window.placeChild(window, read(childKeys(child), defaultPlace(child)));
    }

    // A first run opens large enough for the children as the fonts in use
    // need them; a size the user gave is kept.
    const QSize room = m_window.roomForChildren();
    QSize size = m_window.size();
    if (!m_settings.contains(*kMainKeys.width))
        size.setWidth(std::max(size.width(), room.width()));
    if (!m_settings.contains(*kMainKeys.height))
        size.setHeight(std::max(size.height(), room.height()));
    m_window.resize(size);
    keepTitleBarOnScreen();
}

// No stored size is larger than all the screens together: one edited by
// hand would leave the window's edges and buttons where nobody can reach them.
QSize WindowLayout::desktopSize()
{
    QRect desktop;
    for (const QScreen *screen : QGuiApplication::screens())
        desktop |= screen->availableGeometry();
    return desktop.isEmpty() ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) : desktop.size();
}

void WindowLayout::keepTitleBarOnScreen()
{
    // A place stored on a screen no longer attached (or edited by hand)
    // would open the window where nobody can reach it.
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    const int titleBar = m_window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &m_window);
    m_window.move(titleBarOnScreen(QRect(m_window.pos(), m_window.size()), titleBar, screens));
}

void WindowLayout::storeChildren()
{
    if (m_window.isMinimized())
        return;
    const Twips twips = Twips::of(&m_window);
    for (Child child : kChildren) {
        QMdiSubWindow *window = m_window.child(child);
        if (!window)
            continue;
        // A minimized child's geometry is its icon's; its place is the one it
        // returns to. The windows are closing, so restoring it costs nothing.
        if (window->isMinimized())
            window->showNormal();
        store(childKeys(child), twips, window->geometry());
    }
}

void WindowLayout::storeMainWindow()
{
    if (m_window.isMinimized())
        return;
    store(kMainKeys, Twips::of(&m_window), QRect(m_window.pos(), m_window.size()));
}

TwipsPlace WindowLayout::read(const PlaceKeys &keys, const TwipsPlace &defaults)
{
    const auto value = [this](SettingsKey key, double fallback) {
        const double twips = m_settings.readTwips(key, fallback);
        m_restored.insert(key.name(), twips);
        return twips;
    };
    TwipsPlace place = defaults;
    place.left = value(keys.left, defaults.left);
    place.top = value(keys.top, defaults.top);
    if (keys.width) {
        place.width = value(*keys.width, defaults.width);
        place.height = value(*keys.height, defaults.height);
    }
    return place;
}

void WindowLayout::store(const PlaceKeys &keys, const Twips &twips, const QRect &rect)
{
    storeValue(keys.left, twips, rect.x());
    storeValue(keys.top, twips, rect.y());
    if (keys.width) {
        storeValue(*keys.width, twips, rect.width());
        storeValue(*keys.height, twips, rect.height());
    }
}

void WindowLayout::storeValue(SettingsKey key, const Twips &twips, int pixels)
{
    const auto restored = m_restored.constFind(key.name());
    const bool unchanged = restored != m_restored.constEnd() && twips.toPixels(*restored) == pixels;
    m_settings.saveTwips(key, unchanged ? *restored : twips.fromPixels(pixels));
}

}
