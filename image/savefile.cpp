// SPDX-License-Identifier: MIT
#include "image/savefile.h"

#include "image/regularfile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

#include <array>

namespace zentrik {

namespace {

struct SaveFile
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::SaveFile)
};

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

SaveResult failure(const QString &path, const QString &detail)
{
    return {classifyFailure(path), detail, path};
}

// Writes the new contents beside the target; nothing is replaced yet.
bool stage(QSaveFile &file, const FileContents &request, SaveResult &result)
{
    if (request.path.isEmpty()) {
        result = {SaveResult::Status::Failed, {}, {}};
        return false;
    }
    if (!isSaveTarget(request.path)) {
        result = {SaveResult::Status::Failed, SaveFile::tr("通常のファイルではありません"), request.path};
        return false;
    }
    file.setFileName(request.path);
    // Unbuffered, so that a write the disk refuses fails here: QSaveFile
    // misses the errors of its own buffer's flush and would commit an
    // empty or short file over the old one.
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(request.contents) == request.contents.size())
        return true;
    result = failure(request.path, file.errorString());
    return false;
}

bool commit(QSaveFile &file, SaveResult &result)
{
    if (file.commit())
        return true;
    result = failure(file.fileName(), file.errorString());
    return false;
}

}

SaveResult saveFile(const QString &path, const QByteArray &contents)
{
    QSaveFile file;
    SaveResult result;
    if (stage(file, {path, contents}, result))
        commit(file, result);
    return result;
}

SaveResult saveFilePair(const FileContents &first, const FileContents &second)
{
    // A staged file that is never committed is removed again by QSaveFile.
    std::array<QSaveFile, 2> files;
    SaveResult result;
    if (stage(files[0], first, result) && stage(files[1], second, result) && commit(files[0], result))
        commit(files[1], result);
    return result;
}

SaveResult checkFilePair(const QString &first, const QString &second)
{
    std::array<QSaveFile, 2> files;
    SaveResult result;
    if (stage(files[0], {first, {}}, result))
        stage(files[1], {second, {}}, result);
    return result;
}

}
