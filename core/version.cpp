#include "core/appinfo.h"

#include "version.h"

namespace zentrik {

QString versionText()
{
    return QStringLiteral("Version %1.%2.%3")
        .arg(build::kVersionMajor)
        .arg(build::kVersionMinor)
        .arg(build::kVersionPatch);
}

QString programDescription()
{
    return QString::fromUtf8(build::kDescription);
}

}
