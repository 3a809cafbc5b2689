// SPDX-License-Identifier: MIT
#include "windowbase/icons.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <array>
#include <initializer_list>

// The pictures live in the window-support library, which is static: its
// resources are registered by hand, once (the macro cannot stand inside a
// namespace).
static void registerIconResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(zentrik);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace zentrik {

namespace {

constexpr std::array<const char *, kToolbarIconCount> kIconFiles{
    ":/icons/open.svg",   ":/icons/save.svg",  ":/icons/reload.svg", ":/icons/program.svg", ":/icons/read.svg",
    ":/icons/verify.svg", ":/icons/erase.svg", ":/icons/clear.svg",  ":/icons/unused.svg",  ":/icons/comport.svg",
};

QPixmap render(QSvgRenderer &renderer, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

QIcon drawn(const QString &file, std::initializer_list<int> sizes)
{
    registerIconResources();
    QSvgRenderer renderer(file);
    if (!renderer.isValid())
        return {};
    QIcon icon;
    for (int size : sizes)
        icon.addPixmap(render(renderer, size));
    return icon;
}

}

QIcon toolbarIcon(int imageNumber)
{
    if (imageNumber < 1 || imageNumber > kToolbarIconCount)
        return {};
    return drawn(QString::fromLatin1(kIconFiles[imageNumber - 1]), {kToolbarIconSize, 2 * kToolbarIconSize});
}

QIcon programIcon()
{
    // Title bars, task bars and the About box each take the size they need.
    return drawn(QStringLiteral(":/zentrik.svg"), {16, 24, 32, 48, 64, 128});
}

}
