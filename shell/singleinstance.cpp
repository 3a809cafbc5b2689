// SPDX-License-Identifier: MIT
#include "shell/singleinstance.h"

#include <QDeadlineTimer>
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
// A job is read and its checksum computed before the answer: a big image on
// a slow disk takes its time.
constexpr int kAnswerTimeoutMs = 5000;

// One request a line: "show", then "open " and a percent-encoded path per
// file. A start with a job adds "job " and its path, then "answer": it waits
// for one line back, "taken" or "refused " and the percent-encoded reason.
// An older copy knows neither of these two: it acts on the rest once the
// caller hangs up, and never answers.
const QByteArray kShowRequest = QByteArrayLiteral("show");
const QByteArray kOpenRequest = QByteArrayLiteral("open ");
const QByteArray kJobRequest = QByteArrayLiteral("job ");
const QByteArray kAnswerRequest = QByteArrayLiteral("answer");
const QByteArray kTakenAnswer = QByteArrayLiteral("taken");
const QByteArray kRefusedAnswer = QByteArrayLiteral("refused ");

QByteArray encoded(const QString &text)
{
    return text.toUtf8().toPercentEncoding();
}

QString decoded(const QByteArray &text)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text));
}

QByteArray showRequests(const QStringList &files)
{
    QByteArray requests = kShowRequest + '\n';
    for (const QString &file : files)
        requests += kOpenRequest + encoded(file) + '\n';
    return requests;
}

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
            // A caller that waits for an answer says so last; any other has
            // said all it had to say once it hangs up.
            connect(caller, &QLocalSocket::readyRead, this, [this, caller] {
                if (caller->peek(caller->bytesAvailable()).endsWith('\n' + kAnswerRequest + '\n')) {
                    caller->write(serve(caller->readAll()));
                    caller->flush();
                }
            });
            connect(caller, &QLocalSocket::disconnected, this, [this, caller] {
                caller->deleteLater();
                serve(caller->readAll());
            });
        }
    });
    // Without the socket the program still runs; a second start then only ends.
    m_server->listen(m_socketPath);
}

QByteArray SingleInstance::serve(const QByteArray &requests)
{
    bool show = false;
    QStringList files;
    QString job;
    for (const QByteArray &request : requests.split('\n')) {
        if (request == kShowRequest)
            show = true;
        else if (request.startsWith(kOpenRequest))
            files << decoded(request.mid(kOpenRequest.size()));
        else if (request.startsWith(kJobRequest))
            job = decoded(request.mid(kJobRequest.size()));
    }
    if (!show)
        return {};
    emit showRequested();
    if (!files.isEmpty())
        emit openRequested(files);
    if (job.isEmpty() || !m_jobTaker)
        return {};
    const QString refusal = m_jobTaker(job);
    return (refusal.isEmpty() ? kTakenAnswer : kRefusedAnswer + encoded(refusal)) + '\n';
}

void SingleInstance::askRunningCopyToShow(const QStringList &files) const
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(kAskTimeoutMs))
        return;
    socket.write(showRequests(files));
    socket.waitForBytesWritten(kAskTimeoutMs);
    socket.disconnectFromServer();
}

SingleInstance::JobAnswer SingleInstance::handJobToRunningCopy(const QString &jobPath, const QStringList &files) const
{
    JobAnswer answer;
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(kAskTimeoutMs))
        return answer;
    socket.write(showRequests(files) + kJobRequest + encoded(jobPath) + '\n' + kAnswerRequest + '\n');
    socket.waitForBytesWritten(kAskTimeoutMs);
    const QDeadlineTimer deadline(kAnswerTimeoutMs);
    while (!socket.canReadLine() && socket.waitForReadyRead(int(deadline.remainingTime()))) {}
    const QByteArray line = socket.canReadLine() ? socket.readLine().chopped(1) : QByteArray();
    if (line == kTakenAnswer) {
        answer.outcome = JobAnswer::Outcome::Taken;
    } else if (line.startsWith(kRefusedAnswer)) {
        answer.outcome = JobAnswer::Outcome::Refused;
        answer.refusal = decoded(line.mid(kRefusedAnswer.size()));
    }
    // An older copy acts on the show and the files once the caller hangs up.
    socket.disconnectFromServer();
    return answer;
}

}
