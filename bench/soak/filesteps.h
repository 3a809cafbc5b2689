// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace zentrik::soak {

struct SoakContext;
}

namespace zentrik::test {
class ScratchMount;
}

namespace zentrik::soak {

// The places the file commands save to and open from: a directory whose
// name has blanks and Japanese in it, a directory that has vanished, and,
// where a small file system can be mounted, one that is full.
class FilePlaces
{
public:
    explicit FilePlaces(const QString &root);
    ~FilePlaces();

    FilePlaces(const FilePlaces &) = delete;
    FilePlaces &operator=(const FilePlaces &) = delete;

    QString good() const { return m_good; }
    QString vanished() const { return m_vanished; }
    // Empty when no file system could be mounted.
    QString full() const;
    // Code files saved so far, each with its data file beside it.
    QStringList saved;

private:
    QString m_good;
    QString m_vanished;
    std::unique_ptr<test::ScratchMount> m_full;
};

// One file command: save both images under a new or an existing name, into
// a vanished directory, onto a full disk or over a directory; save back to
// the open files; open a good, damaged, missing or misnamed pair; reload.
// A file on disk is always the old one or the whole new one, and an open
// that fails leaves the images and the file names as they were.
void fileStep(SoakContext &context, FilePlaces &places);

// One use of the buffer editor: a word or byte typed in, good or bad, read
// or written; only the addressed entry of the chosen image may change.
void editStep(SoakContext &context);

}
