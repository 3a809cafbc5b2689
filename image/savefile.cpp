#include "image/savefile.h"

#include <QFileInfo>
#include <QSaveFile>

namespace zentrik {

namespace {

SaveResult::Status classifyFailure(const QString &path)
{
    const QFileInfo target(path);
    if (target.isDir() || (target.exists() && !target.isWritable()))
        return SaveResult::Status::AccessRefused;
    const QFileInfo directory(target.absolutePath());
    if (directory.isDir() && !directory.isWritable())
        return SaveResult::Status::AccessRefused;
    return SaveResult::Status::Failed;
}

}

SaveResult saveFile(const QString &path, const QByteArray &contents)
{
    if (path.isEmpty())
        return {SaveResult::Status::Failed, {}};
    QSaveFile file(path);
    // Unbuffered, so that a write the disk refuses fails here: QSaveFile
    // misses the errors of its own buffer's flush and would commit an
    // empty or short file over the old one.
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(contents) == contents.size()
        && file.commit())
        return {};
    return {classifyFailure(path), file.errorString()};
}

}
