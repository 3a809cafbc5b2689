// SPDX-License-Identifier: MIT
#pragma once

#include <QDir>
#include <QFile>
#include <QString>

namespace zentrik::test {

// The settings of a user who has run the program before, in the store under
// the given XDG_CONFIG_HOME: no guide or port dialog waits modally at start,
// so a started executable reaches its main window on its own.
inline bool writeReturningUserSettings(const QString &configHome)
{
    if (!QDir(configHome).mkpath(QStringLiteral("Zentrik")))
        return false;
    QFile store(configHome + QStringLiteral("/Zentrik/Zentrik.conf"));
    return store.open(QIODevice::WriteOnly) && store.write("[Settings]\nIndex_First_Flag=1\nIndex_Com_Flag=1\n") > 0;
}

}
