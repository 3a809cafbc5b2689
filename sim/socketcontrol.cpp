// SPDX-License-Identifier: MIT
#include "sim/socketcontrol.h"

#include "sim/diagnostic.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zentrik {

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(SocketControl)
};

bool isPipe(const QByteArray &name)
{
    struct stat status = {};
    return ::lstat(name.constData(), &status) == 0 && S_ISFIFO(status.st_mode);
}

}

SocketControl::~SocketControl()
{
    if (m_descriptor < 0)
        return;
    ::close(m_descriptor);
    ::unlink(QFile::encodeName(m_path).constData());
}

bool SocketControl::open(const QString &path, QString *error)
{
    const QByteArray name = QFile::encodeName(path);
    if (QFileInfo(path).exists() && !isPipe(name)) {
        *error = Tr::tr("%1 はあるが名前付きパイプではないので、そのままにします。").arg(path);
        return false;
    }
    if (!isPipe(name) && ::mkfifo(name.constData(), 0600) != 0) {
        *error = Tr::tr("名前付きパイプ %1 を作れません: %2").arg(path, systemError());
        return false;
    }
    m_descriptor = ::open(name.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (m_descriptor < 0) {
        *error = Tr::tr("名前付きパイプ %1 を開けません: %2").arg(path, systemError());
        return false;
    }
    m_path = path;
    return true;
}

QStringList SocketControl::takeLines()
{
    char buffer[512];
    ssize_t count = 0;
    while ((count = ::read(m_descriptor, buffer, sizeof buffer)) > 0)
        m_pending.append(buffer, count);
    QStringList lines;
    qsizetype end = m_pending.indexOf('\n');
    while (end >= 0) {
        const QString line = QString::fromUtf8(m_pending.left(end)).trimmed();
        if (!line.isEmpty())
            lines << line;
        m_pending.remove(0, end + 1);
        end = m_pending.indexOf('\n');
    }
    return lines;
}

}
