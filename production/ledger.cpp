// SPDX-License-Identifier: MIT
#include "production/ledger.h"

#include "production/writeall.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zentrik {

// Appends compact JSON records to a file, one per line, under an exclusive lock. Both public calls
// run through write(): append() hands it a finished line, checkWritable() an empty one, which goes
// through opening, locking and the file check but adds nothing. The file is opened anew for each
// call, so the object holds only the path.
Ledger::Ledger(const QString &path)
    : m_path(path)
{
}

QString Ledger::append(const QJsonObject &record) const
{
    return write(QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n');
}

QString Ledger::checkWritable() const
{
    return write({});
}

QString Ledger::write(const QByteArray &line) const
{
    const QString shown = QDir::toNativeSeparators(m_path);
    const auto failure = [&shown] {
        return tr("記録ファイルに書き込めません : %1 : %2").arg(shown, QString::fromLocal8Bit(std::strerror(errno)));
    };
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return failure();
    QString error;
    struct stat status
    {};
    int locked = -1;
    while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {}
    // The size is read only once the lock is held, so it covers what earlier holders appended.
    if (locked != 0 || ::fstat(fd, &status) != 0) {
        error = failure();
    } else if (!S_ISREG(status.st_mode)) {
        error = tr("記録ファイルに書き込めません : %1 : 通常のファイルではありません").arg(shown);
    } else if (!line.isEmpty()) {
        // A crash may have left half a line; ending it keeps this record a line of its own.
        char last = '\n';
        // For example, a file ending in {"a":1 gets a newline first, then the record.
        const bool torn = status.st_size > 0 && ::pread(fd, &last, 1, status.st_size - 1) == 1 && last != '\n';
        if (!writeAll(fd, torn ? '\n' + line : line) || ::fsync(fd) != 0)
            error = failure();
    }
    ::close(fd);
    return error;
}

}
