// SPDX-License-Identifier: MIT
#include "windowbase/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace zentrik {

namespace {

// The first of the families that is installed; empty when none is.
QString firstInstalled(const QStringList &families)
{
    const QStringList installed = QFontDatabase::families();
    for (const QString &family : families) {
        // Case is ignored, but the name returned is spelled as in the caller's list.
        if (installed.contains(family, Qt::CaseInsensitive))
            return family;
    }
    return {};
}

}

QFont fixedPitchFont(qreal pointSize)
{
    // Order is preference: with both MS Gothic and IPAGothic installed, MS Gothic wins. The first
    // two entries are one font under its Japanese and English names, as a system may list either.
    const QString family = firstInstalled({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"),
                                           QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("IPAGothic"),
                                           QStringLiteral("VL Gothic")});
    QFont font = family.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QFont(family);
    // The hint and the fixed-pitch flag guide Qt's matching should it have to substitute another
    // font.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(pointSize);
    return font;
}

QFont interfaceFont(qreal pointSize)
{
    const QString family = firstInstalled({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                                           QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAPGothic")});
    QFont font = family.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont) : QFont(family);
    // Set last for both branches, because the system font arrives with a size of its own.
    font.setPointSizeF(pointSize);
    return font;
}

}
