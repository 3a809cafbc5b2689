// SPDX-License-Identifier: MIT
#include "core/programdir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace zentrik {

QString withTrailingSeparator(const QString &directory)
{
    return directory.endsWith(QLatin1Char('/')) ? directory : directory + QLatin1Char('/');
}

QString enterProgramDir()
{
    const QString dir = QCoreApplication::applicationDirPath();
    QDir::setCurrent(dir);
    return withTrailingSeparator(dir);
}

namespace {

// A directory can look writable and still refuse files (read-only mounts,
// ACLs), so try one.
bool canCreateFilesIn(const QString &directory)
{
    QTemporaryFile probe(directory + QStringLiteral(".zentrik-probe-XXXXXX"));
    return probe.open();
}

}

QString chooseWorkDir(const QString &programDir)
{
    if (!programDir.isEmpty() && canCreateFilesIn(programDir))
        return programDir;
    const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(dataDir);
    return withTrailingSeparator(dataDir);
}

}
