#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace zentrik {

// One running copy per user: a lock file in the user's runtime directory,
// held while the program runs. A copy that was killed leaves a lock whose
// process is gone; the next start takes that lock over.
class SingleInstance
{
public:
    // `directory` empty: the user's runtime directory.
    explicit SingleInstance(const QString &directory = QString());
    ~SingleInstance();

    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // False when another copy holds the lock.
    bool tryLock();
    QString lockFilePath() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

}
