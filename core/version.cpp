// SPDX-License-Identifier: MIT
#include "version.h"

#include "core/appinfo.h"

#include <QCoreApplication>

#include <string_view>

namespace zentrik {

namespace {

// The description CMakeLists.txt gives, spelled out for lupdate; the build
// fails when the two part.
constexpr const char *kDescription = QT_TRANSLATE_NOOP("zentrik::AppInfo", "AT90S シリーズ ISP ライタ ホストプログラム");
static_assert(std::string_view(kDescription) == std::string_view(build::kDescription),
              "the program's description differs from the project's in CMakeLists.txt");

}

QString versionText()
{
    return QStringLiteral("Version ") + versionNumber();
}

QString versionNumber()
{
    return QStringLiteral("%1.%2.%3").arg(build::kVersionMajor).arg(build::kVersionMinor).arg(build::kVersionPatch);
}

QString versionLine(const QString &program)
{
    return QStringLiteral("%1 (%2) %3").arg(program, QLatin1String(kProgramTitle), versionNumber());
}

QString programDescription()
{
    return QCoreApplication::translate("zentrik::AppInfo", kDescription);
}

}
