#include "shell/singleinstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace zentrik {

namespace {

QString defaultDirectory()
{
    QString directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (directory.isEmpty())
        directory = QDir::tempPath();
    return directory;
}

}

SingleInstance::SingleInstance(const QString &directory)
    : m_path(QDir(directory.isEmpty() ? defaultDirectory() : directory).filePath(QStringLiteral("zentrik.lock")))
    , m_lock(std::make_unique<QLockFile>(m_path))
{
    // Staleness by age would take the lock from a copy that has simply run
    // long; only a lock whose process has gone counts as stale.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::tryLock()
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    return m_lock->isLocked() || m_lock->tryLock(0);
}

}
