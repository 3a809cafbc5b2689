// SPDX-License-Identifier: MIT
#include "image/regularfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace zentrik {

namespace {

// Reads regular files whole, up to a size limit, and refuses anything else with a status that
// readFailureText turns into a message. readRegularFile checks the name, lets openRegular open and
// test the file, then reads it in pieces; a refusal carries no contents, even when some were
// already read. nameExists and isSaveTarget answer from file information alone.
RegularFileRead refused(RegularFileRead::Status status, const QString &detail = QString())
{
    return {status, {}, detail};
}

// Opens only what is a regular file at the moment of opening: the check and
// the open are one step, so a FIFO put in place meanwhile is not waited on.
bool openRegular(QFile &file, RegularFileRead &result)
{
#ifdef Q_OS_UNIX
    // O_NONBLOCK lets the open of a FIFO return at once instead of waiting for a writer, and
    // O_CLOEXEC keeps the descriptor from being passed on to a program this process executes.
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // ENOENT can still turn up after readRegularFile's own check: the file may have vanished
        // since, or the name is a link that leads nowhere.
        result = refused(errno == ENOENT ? RegularFileRead::Status::Missing : RegularFileRead::Status::Unreadable,
                         QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    struct stat info
    {};
    // fstat looks at the open descriptor, not the name, so replacing the file afterwards cannot
    // change the answer. No QFile owns the descriptor yet, so it has to be closed by hand.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        result = refused(RegularFileRead::Status::NotRegular);
        return false;
    }
    // Once this open succeeds, AutoCloseHandle makes the QFile responsible for closing the
    // descriptor.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        result = refused(RegularFileRead::Status::Unreadable, file.errorString());
        return false;
    }
    return true;
#else
    if (!QFileInfo(file.fileName()).isFile()) {
        result = refused(RegularFileRead::Status::NotRegular);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result = refused(RegularFileRead::Status::Unreadable, file.errorString());
        return false;
    }
    return true;
#endif
}

}

bool nameExists(const QString &path)
{
    const QFileInfo info(path);
    // exists() follows links and is false when the target is gone, so isSymLink() is needed to
    // report such a name as taken.
    return !path.isEmpty() && (info.exists() || info.isSymLink());
}

RegularFileRead readRegularFile(const QString &path)
{
    if (!nameExists(path))
        return refused(RegularFileRead::Status::Missing);
    QFile file(path);
    RegularFileRead result;
    if (!openRegular(file, result))
        return result;
    if (file.size() > kMaxReadBytes)
        return refused(RegularFileRead::Status::TooLarge);
    // In pieces, and never much past the limit, for a file that grows while it is read.
    constexpr qint64 kPieceBytes = 64 * 1024;
    // The loop ends with the first piece that crosses the limit, so at most 64 KiB beyond it are
    // held. Contents of exactly kMaxReadBytes are still accepted.
    while (result.contents.size() <= kMaxReadBytes) {
        const QByteArray piece = file.read(kPieceBytes);
        // An empty piece means the end of the file or a read error; the error() check after the
        // loop tells them apart.
        if (piece.isEmpty())
            break;
        result.contents += piece;
    }
    if (file.error() != QFileDevice::NoError)
        return refused(RegularFileRead::Status::Unreadable, file.errorString());
    if (result.contents.size() > kMaxReadBytes)
        return refused(RegularFileRead::Status::TooLarge);
    return result;
}

bool isSaveTarget(const QString &path)
{
    const QFileInfo info(path);
    // A link that leads nowhere does not exist by this test and so counts as a new name, although
    // nameExists reports it as present.
    if (!info.exists())
        return true;
    // A directory is left to the save itself, which reports it as access refused.
    return info.isFile() || info.isDir();
}

namespace {

struct RegularFileTexts
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::RegularFile)
};

}

QString readFailureText(const RegularFileRead &read)
{
    switch (read.status) {
    case RegularFileRead::Status::Read:
        break;
    case RegularFileRead::Status::Missing:
        return RegularFileTexts::tr("ファイルがありません");
    case RegularFileRead::Status::NotRegular:
        return RegularFileTexts::tr("通常のファイルではありません");
    case RegularFileRead::Status::TooLarge:
        return RegularFileTexts::tr("ファイルが大きすぎます（64 MiB を超えています）");
    case RegularFileRead::Status::Unreadable:
        return RegularFileTexts::tr("読み込めません（%1）").arg(read.detail);
    }
    return {};
}

}
