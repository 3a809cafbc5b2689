// SPDX-License-Identifier: MIT
#include "sim/terminallink.h"

#include "sim/diagnostic.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace zentrik {

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(TerminalLink)
};

}

TerminalLink::~TerminalLink()
{
    remove();
}

bool TerminalLink::create(const QString &path, const QString &target, QString *error)
{
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isSymLink()) {
        *error = Tr::tr("%1 はあるがシンボリックリンクではないので、そのままにします。").arg(path);
        return false;
    }
    // Made under a temporary name and renamed over the old link, so the name
    // never points nowhere while it is replaced.
    const QByteArray finalName = QFile::encodeName(path);
    const QByteArray temporary = finalName + ".tmp" + QByteArray::number(getpid());
    ::unlink(temporary.constData());
    if (::symlink(QFile::encodeName(target).constData(), temporary.constData()) != 0
        || ::rename(temporary.constData(), finalName.constData()) != 0) {
        *error = Tr::tr("リンク %1 を作れません: %2").arg(path, systemError());
        ::unlink(temporary.constData());
        return false;
    }
    m_path = path;
    m_target = target;
    return true;
}

void TerminalLink::remove()
{
    if (m_path.isEmpty())
        return;
    // Another run may have taken the name over meanwhile.
    if (QFile::symLinkTarget(m_path) == m_target)
        QFile::remove(m_path);
    m_path.clear();
}

}
