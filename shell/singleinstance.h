// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QLocalServer;
class QLockFile;

namespace zentrik {

// One running copy per user: a lock file in the user's runtime directory,
// held while the program runs. A copy that was killed leaves a lock whose
// process is gone; the next start takes that lock over. Beside the lock the
// running copy listens on a local socket, so that a second start can ask it
// to come to the front, and to open the files it was given, before ending.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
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

    QString lockFilePath() const { return m_path; }
    QString socketPath() const { return m_socketPath; }

signals:
    // A second start asked this copy to come to the front.
    void showRequested();
    // ... and to open these files, once it has shown itself.
    void openRequested(const QStringList &files);

private:
    void listen();

    QString m_path;
    QString m_socketPath;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};

}
