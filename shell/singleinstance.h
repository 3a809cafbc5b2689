// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QLocalServer;
class QLockFile;

namespace zentrik {

// One running copy per user: a lock file in the user's runtime directory,
// held while the program runs. A copy that was killed leaves a lock whose
// process is gone; the next start takes that lock over. Beside the lock the
// running copy listens on a local socket, so that a second start can ask it
// to come to the front, to open the files it was given and to take its job,
// before ending.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // What the running copy said to a job handed over.
    struct JobAnswer
    {
        enum class Outcome {
            Taken,
            Refused,   // `refusal` says why
            NoAnswer,  // not reached, or a copy too old to take jobs
        };
        Outcome outcome = Outcome::NoAnswer;
        QString refusal;
    };

    // `directory` empty: the user's runtime directory.
    explicit SingleInstance(const QString &directory = QString());
    ~SingleInstance() override;

    // False when another copy holds the lock. The copy that gets the lock
    // starts listening.
    bool tryLock();
    // From a second start: asks the running copy to show its window and to
    // open `files` (whole paths). One that cannot be reached is not asked;
    // the second start ends anyway.
    void askRunningCopyToShow(const QStringList &files = {}) const;
    // The same, and then to take the job at `jobPath` (a whole path), waiting
    // for its answer.
    JobAnswer handJobToRunningCopy(const QString &jobPath, const QStringList &files = {}) const;
    // In the running copy: takes a job handed over, after the files; returns
    // why it was refused, or nothing when it was taken.
    void setJobTaker(std::function<QString(const QString &jobPath)> taker) { m_jobTaker = std::move(taker); }

    QString lockFilePath() const { return m_path; }
    QString socketPath() const { return m_socketPath; }

signals:
    // A second start asked this copy to come to the front.
    void showRequested();
    // ... and to open these files, once it has shown itself.
    void openRequested(const QStringList &files);

private:
    void listen();
    // Acts on a caller's requests; the answer to its job, if it handed one over.
    QByteArray serve(const QByteArray &requests);

    QString m_path;
    QString m_socketPath;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    std::function<QString(const QString &)> m_jobTaker;
};

}
