// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

namespace zentrik {

// Far above any real Intel HEX file (an 8 KiB device takes about 23 KiB),
// and far below what would exhaust memory.
inline constexpr qint64 kMaxReadBytes = 64 * 1024 * 1024;

struct RegularFileRead
{
    enum class Status {
        Read,
        Missing,     // nothing of that name
        NotRegular,  // a directory, a FIFO, a device, a socket
        TooLarge,    // more than kMaxReadBytes
        Unreadable,  // no permission, a link loop, an I/O error
    };

    Status status = Status::Read;
    QByteArray contents;
    QString detail;  // the platform's reason for Unreadable

    bool ok() const { return status == Status::Read; }
};

// Why a read was refused, for the user: "通常のファイルではありません" and so on.
// Empty for a read that succeeded.
QString readFailureText(const RegularFileRead &read);

// Whether a name is there at all: a file, a directory, anything, or a link
// (even one that leads nowhere). Nothing is opened, so a FIFO cannot block.
bool nameExists(const QString &path);

// Reads a regular file whole. Anything else is refused without reading
// from it: opening a FIFO would wait for a writer, and a device such as
// /dev/zero never ends.
RegularFileRead readRegularFile(const QString &path);

// Where a save may write: a new name, or an existing regular file (also
// through a link). A FIFO, a device or a socket would be replaced or block.
bool isSaveTarget(const QString &path);

}
