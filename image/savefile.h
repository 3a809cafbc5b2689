// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

namespace zentrik {

struct SaveResult
{
    enum class Status {
        Saved,
        AccessRefused,  // the file or its directory is read-only, or the path names a directory
        Failed,         // anything else: a missing directory, a full disk, a FIFO or device, …
    };

    Status status = Status::Saved;
    QString detail;  // the platform's reason when not saved
    QString path;    // the file that could not be saved

    bool ok() const { return status == Status::Saved; }
};

// Replaces the file at path with contents in one step: on any failure the
// file that was there stays as it was. Only a new name or a regular file is
// written; anything else at the path (a FIFO, a device) is left alone.
SaveResult saveFile(const QString &path, const QByteArray &contents);

struct FileContents
{
    QString path;
    QByteArray contents;
};

// Both files or neither: each is written in full beside its target before
// either replaces what was there. The result names the file that failed.
SaveResult saveFilePair(const FileContents &first, const FileContents &second);

// Whether saveFilePair could write both paths now: each is staged beside its
// target as a save would stage it, then dropped. Nothing is replaced, so a
// command can refuse a target before it has done the work to fill it.
SaveResult checkFilePair(const QString &first, const QString &second);

}
