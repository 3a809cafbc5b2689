// SPDX-License-Identifier: MIT
#include "shell/windowlayout.h"

#include "core/settingsstore.h"
#include "core/windowfit.h"
#include "shell/childwindows.h"
#include "shell/mainwindow.h"
#include "windowbase/twips.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>

#include <algorithm>
#include <optional>

namespace zentrik {

// Carries window places between the settings, kept in twips, and the screen, measured in pixels.
// restore() reads each place through read(), which also records the raw values in m_restored, then
// places the windows, corrects what does not fit and lets settle() update the record. Storing
// compares the present pixels with that record, so restore() has to run first for unmoved windows
// to keep their exact values. An event filter set at the end of restore() fits the main window
// once more when its frame is known.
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

// Width and height keys come as a pair, both set or both nullopt. The callers test only the width
// before they dereference both.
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
    const QSize stored = twips.sizeToPixels(main.width, main.height);
    QSize size =
        usableSize(stored, m_window.minimumSizeHint(), twips.sizeToPixels(kMainDefault.width, kMainDefault.height));
    m_window.move(twips.toPixels(main.left, main.top));
    m_window.resize(size);

    for (Child child : kChildren) {
        QMdiSubWindow *window = m_window.openChild(child);
        m_window.placeChild(window, read(childKeys(child), defaultPlace(child)));
    }

    // A first run opens large enough for the children as the fonts in use
    // need them, as far as the screen allows; a size the user gave is kept.
    const QSize room = m_window.roomForChildren();
    // The two axes are judged separately. With a usable stored width but no stored height, the
    // width stays and only the height may grow. A size that differs from the stored one was
    // replaced by usableSize(), so it counts as not given by the user.
    if (!m_settings.contains(*kMainKeys.width) || size.width() != stored.width())
        size.setWidth(std::max(size.width(), room.width()));
    if (!m_settings.contains(*kMainKeys.height) || size.height() != stored.height())
        size.setHeight(std::max(size.height(), room.height()));
    m_window.resize(size);
    // Position with the frame, size without it, which is the pair that move() and resize() take
    // back.
    m_wanted = QRect(m_window.pos(), m_window.size());
    fitOnScreen();
    settle(kMainKeys, kMainDefault, m_fitted);

    // Left until the main window has its final size, because the children are judged against the
    // client area that size gives.
    for (Child child : kChildren)
        keepChildUsable(child, m_window.child(child));
    // Installed last, so the moves and resizes made above do not reach the filter.
    m_window.installEventFilter(this);
}

// Starts from m_wanted rather than the present geometry, so a second fit does not build on the
// corrections of the first.
void WindowLayout::fitOnScreen()
{
    // The primary screen first: a window that goes to its default place goes there.
    const QScreen *primary = QGuiApplication::primaryScreen();
    QList<QRect> screens;
    if (primary)
        screens << primary->availableGeometry();
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen != primary)
            screens << screen->availableGeometry();
    }
    // Known once the window manager has framed the window; none before.
    const QRect frame = m_window.frameGeometry();
    const QRect client = m_window.geometry();
    // QRect's right and bottom lie one pixel inside the true edge, but in both rectangles, so the
    // differences are exact.
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    const QPoint defaultTopLeft = Twips::of(&m_window).toPixels(kMainDefault.left, kMainDefault.top);
    const QRect fitted = fitOnScreens(m_wanted, defaultTopLeft, margins, m_window.minimumSizeHint(), screens);
    m_window.move(fitted.topLeft());
    m_window.resize(fitted.size());
    // Read back from the window instead of copied from the result, because eventFilter() compares
    // it with what the window reports.
    m_fitted = QRect(m_window.pos(), m_window.size());
}

// Waits for the first show, move or resize at which the frame is larger than the window itself. A
// window that has since been moved, resized or maximized is left where it is. The event is passed
// on in either case.
bool WindowLayout::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == &m_window && (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize)
        && m_window.frameGeometry().size() != m_window.size()) {
        // Removed before fitting, since fitOnScreen() moves and resizes the window and would
        // otherwise bring the filter back in here.
        m_window.removeEventFilter(this);
        if (QRect(m_window.pos(), m_window.size()) == m_fitted && m_window.windowState() == Qt::WindowNoState) {
            fitOnScreen();
            settle(kMainKeys, kMainDefault, m_fitted);
        }
    }
    return QObject::eventFilter(watched, event);
}

void WindowLayout::keepChildUsable(Child child, QMdiSubWindow *window)
{
    const QSize area = m_window.childArea();
    if (!childPlaceUsable(window->geometry(), window->minimumSizeHint(), MainWindow::titleBarHeight(window), area))
        m_window.placeChild(window, defaultPlace(child));
    settle(childKeys(child), defaultPlace(child), window->geometry());
}

void WindowLayout::settle(const PlaceKeys &keys, const TwipsPlace &defaults, const QRect &rect)
{
    settleValue(keys.left, defaults.left, rect.x());
    settleValue(keys.top, defaults.top, rect.y());
    if (keys.width) {
        settleValue(*keys.width, defaults.width, rect.width());
        settleValue(*keys.height, defaults.height, rect.height());
    }
}

// A stored value that gave way to the default leaves no trace: the window
// at its default place stores the default's own twips.
void WindowLayout::settleValue(SettingsKey key, double defaultTwips, int pixels)
{
    const Twips twips = Twips::of(&m_window);
    // A stored left of 90000 that ended at the default's pixels is recorded as 100. If the pixels
    // match neither value the record stays, and storeValue() then converts the pixels.
    if (twips.toPixels(m_restored.value(key.name())) != pixels && twips.toPixels(defaultTwips) == pixels)
        m_restored.insert(key.name(), defaultTwips);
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
    // Keys that are not kept leave the default in place, so the settings window still gets a width
    // and height.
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

// If a pixel is 15 twips, a stored 100 falls between pixels 6 and 7, and converting back would
// give 90 or 105. While the window still has the pixels that 100 gives, 100 itself is saved.
void WindowLayout::storeValue(SettingsKey key, const Twips &twips, int pixels)
{
    const auto restored = m_restored.constFind(key.name());
    const bool unchanged = restored != m_restored.constEnd() && twips.toPixels(*restored) == pixels;
    m_settings.saveTwips(key, unchanged ? *restored : twips.fromPixels(pixels));
}

}
