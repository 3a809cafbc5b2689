#pragma once

#include <QByteArray>
#include <QString>

namespace zentrik {

struct SaveResult
{
    enum class Status {
        Saved,
        AccessRefused,  // the file or its directory is read-only, or the path names a directory
        Failed,         // anything else: a missing directory, a full disk, …
    };

    Status status = Status::Saved;
    QString detail;  // the platform's reason when not saved

    bool ok() const { return status == Status::Saved; }
};

// Replaces the file at path with contents in one step: on any failure the
// file that was there stays as it was.
SaveResult saveFile(const QString &path, const QByteArray &contents);

}
