// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace zentrik {

// What files dropped on the main window open. One code file opens with the
// data file beside it, one data file as the data file; two files open
// together only when they are a code file and the data file that belongs to
// it. Any other drop of several files opens nothing and says why.
struct DroppedFiles
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::DroppedFiles)

public:
    enum class Kind {
        None,     // no file, or one of another kind: not taken, nothing to say
        Code,     // `path` is a code file
        Data,     // `path` is a data file
        Pair,     // `path` is the code file, its data file was dropped with it
        Refused,  // several files that cannot open together; `reason` says why
    };

    // `paths` holds the dropped local files, an empty text for a drop that
    // is not a local file.
    static DroppedFiles of(const QStringList &paths);
    // Whether a drag of these is taken at all: a single file of another kind is not.
    static bool taken(const QStringList &paths);

    Kind kind = Kind::None;
    QString path;
    QString reason;
};

}
