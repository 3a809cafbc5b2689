// SPDX-License-Identifier: MIT
#include "production/serialcounter.h"

#include "production/writeall.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

namespace zentrik {

namespace {

// Hands out serial numbers from a small text file that is locked for the whole read and
// replacement. peek() and reserve() share access(), which opens and locks the file, reads and
// checks the number, and for a reservation puts a new file holding the following number in its
// place. Descriptor keeps the lock until access() returns, on the error paths too. Errors come
// back as text beside an empty number.
QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// A descriptor that closes itself, which also drops its lock.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd)
    {
    }
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_fd; }
    // Closing the old descriptor here lets the retry loop in access() drop a stale lock simply by
    // opening again.
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

}

SerialCounter::SerialCounter(const QString &path, std::uint64_t start, std::uint64_t step, std::uint64_t largest)
    : m_path(path)
    , m_start(start)
    , m_step(step)
    , m_largest(largest)
{
}

SerialCounter::Reservation SerialCounter::peek() const
{
    return access(false);
}

SerialCounter::Reservation SerialCounter::reserve()
{
    return access(true);
}

SerialCounter::Reservation SerialCounter::access(bool take) const
{
    const QByteArray path = QFile::encodeName(m_path);
    const QString shown = QDir::toNativeSeparators(m_path);
    // Declared outside the loop so that the lock outlives it and covers the read and the rename
    // below.
    Descriptor fd;
    // The lock is on the file's inode; another process may have put a new
    // file in its place while this one waited, so the lock only counts when
    // the name still leads to the locked file.
    for (;;) {
        fd.reset(::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
        if (fd.get() < 0)
            return {std::nullopt, tr("カウンタファイルを開けません : %1 : %2").arg(shown, systemError())};
        while (::flock(fd.get(), LOCK_EX) != 0) {
            if (errno != EINTR)
                return {std::nullopt, tr("カウンタファイルをロックできません : %1 : %2").arg(shown, systemError())};
        }
        struct stat locked
        {};
        struct stat named
        {};
        // Device and inode together identify the file. A mismatch, or a name that is gone for the
        // moment, means another round with a fresh open.
        if (::fstat(fd.get(), &locked) == 0 && ::stat(path.constData(), &named) == 0 && locked.st_dev == named.st_dev
            && locked.st_ino == named.st_ino)
            break;
    }

    QByteArray text;
    char buffer[256];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return {std::nullopt, tr("カウンタファイルを読めません : %1 : %2").arg(shown, systemError())};
        if (got == 0)
            break;
        text.append(buffer, got);
        // A 64-bit number has at most 20 digits, so this bounds how much of a wrong file is read.
        if (text.size() > 64)
            break;
    }
    // Stays in force when the file is empty, as it is when the open above has just created it.
    std::uint64_t number = m_start;
    const QByteArray trimmed = text.trimmed();
    if (!trimmed.isEmpty()) {
        bool ok = false;
        // Fails on text that is not a number and on one too large for 64 bits.
        number = trimmed.toULongLong(&ok);
        if (!ok)
            return {std::nullopt, tr("カウンタファイルの内容が番号ではありません : %1").arg(shown)};
    }
    if (number > m_largest)
        return {std::nullopt,
                tr("シリアル番号 %1 は、指定のバイト数に収まりません : %2").arg(QString::number(number), shown)};
    // A peek ends here with the contents unchanged.
    if (!take)
        return {number, {}};

    // The number after it, which may be past `largest`: then the next reservation refuses.
    const std::uint64_t next = number > std::numeric_limits<std::uint64_t>::max() - m_step
                                   ? std::numeric_limits<std::uint64_t>::max()
                                   : number + m_step;
    const QByteArray folder = QFile::encodeName(QFileInfo(m_path).absolutePath());
    // The temporary file lies beside the counter because a rename cannot cross file systems.
    // mkostemp replaces the X's in this buffer, so afterwards it holds the real name.
    QByteArray temporary = QFile::encodeName(m_path) + ".XXXXXX";
    Descriptor out(::mkostemp(temporary.data(), O_CLOEXEC));
    if (out.get() < 0)
        return {std::nullopt, tr("カウンタファイルを書き込めません : %1 : %2").arg(shown, systemError())};
    // The contents are synced before the rename, so the counter's name does not lead to unwritten
    // data after a crash. mkostemp creates the file for its owner only; fchmod gives it the
    // counter's usual mode.
    const bool written = writeAll(out.get(), QByteArray::number(qulonglong(next)) + '\n')
                         && ::fchmod(out.get(), 0644) == 0 && ::fsync(out.get()) == 0;
    if (!written || ::rename(temporary.constData(), path.constData()) != 0) {
        // Taken before unlink, which may change errno.
        const QString reason = systemError();
        ::unlink(temporary.constData());
        return {std::nullopt, tr("カウンタファイルを書き込めません : %1 : %2").arg(shown, reason)};
    }
    // The rename itself is durable only once the folder is.
    Descriptor directory(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The new number is already in place at this point, so a failure here skips the number rather
    // than leaving it for the next caller.
    if (directory.get() < 0 || ::fsync(directory.get()) != 0)
        return {std::nullopt, tr("カウンタファイルを書き込めません : %1 : %2").arg(shown, systemError())};
    return {number, {}};
}

}
