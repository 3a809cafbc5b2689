// SPDX-License-Identifier: MIT
#include "shell/singleinstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

namespace zentrik {

namespace {

// Long enough for a busy copy's event loop to take the call, short enough
// that a second start never seems to hang.
constexpr int kAskTimeoutMs = 2000;

// One request a line: "show", then "open " and a percent-encoded path per file.
const QByteArray kShowRequest = QByteArrayLiteral("show");
const QByteArray kOpenRequest = QByteArrayLiteral("open ");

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
    , m_socketPath(QDir(directory.isEmpty() ? defaultDirectory() : directory).filePath(QStringLiteral("zentrik.socket")))
    , m_lock(std::make_unique<QLockFile>(m_path))
{
    // Staleness by age would take the lock from a copy that has simply run
    // long; only a lock whose process has gone counts as stale.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::tryLock()
{
    if (m_lock->isLocked())
        return true;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    if (!m_lock->tryLock(0))
        return false;
    listen();
    return true;
}

void SingleInstance::listen()
{
    // Holding the lock, any socket left there is a killed copy's.
    QLocalServer::removeServer(m_socketPath);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *caller = m_server->nextPendingConnection()) {
            // The files are opened once the caller has said all it had to say.
            connect(caller, &QLocalSocket::disconnected, this, [this, caller] {
                caller->deleteLater();
                bool show = false;
                QStringList files;
                for (const QByteArray &request : caller->readAll().split('\n')) {
                    if (request == kShowRequest)
                        show = true;
                    else if (request.startsWith(kOpenRequest))
                        files << QString::fromUtf8(QByteArray::fromPercentEncoding(request.mid(kOpenRequest.size())));
                }
                if (show)
                    emit showRequested();
                if (show && !files.isEmpty())
                    emit openRequested(files);
            });
        }
    });
    // Without the socket the program still runs; a second start then only ends.
    m_server->listen(m_socketPath);
}

void SingleInstance::askRunningCopyToShow(const QStringList &files) const
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(kAskTimeoutMs))
        return;
    QByteArray requests = kShowRequest + '\n';
    for (const QString &file : files)
        requests += kOpenRequest + file.toUtf8().toPercentEncoding() + '\n';
    socket.write(requests);
    socket.waitForBytesWritten(kAskTimeoutMs);
    socket.disconnectFromServer();
}

}
