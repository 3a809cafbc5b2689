// SPDX-License-Identifier: MIT
#include "image/droppedfiles.h"

#include "image/imagefilenames.h"

#include <QDir>

namespace zentrik {

// Sorts the paths by number and name: none, or one of an unknown type, is None; a single image
// file is Code or Data; two that belong together are a Pair; anything else is Refused with a
// message.
DroppedFiles DroppedFiles::of(const QStringList &paths)
{
    if (paths.isEmpty())
        return {};
    if (paths.size() == 1) {
        const QString &path = paths.constFirst();
        if (path.isEmpty())
            return {};
        if (isCodeFileName(path))
            return {Kind::Code, path, {}};
        return isDataFileName(path) ? DroppedFiles{Kind::Data, path, {}} : DroppedFiles{};
    }
    if (paths.size() == 2) {
        // Either order; the data file must be the one the code file opens with.
        for (int code = 0; code < 2; ++code) {
            // The first round takes the first path as the code file, the second round swaps the
            // two.
            const QString &codePath = paths.at(code);
            const QString &dataPath = paths.at(1 - code);
            // Both sides are cleaned, so that "a//b.eep" and "a/b.eep" compare equal. The pair
            // carries only the code path, since the data file follows from it.
            if (isHexCodeFileName(codePath) && isDataFileName(dataPath)
                && QDir::cleanPath(findDataFile(codePath)) == QDir::cleanPath(dataPath))
                return {Kind::Pair, codePath, {}};
        }
    }
    const QString rule = tr("一度に開けるのは、コードファイル（.hex、.rom）と、その名前の拡張子を .eep "
                            "にしたデータファイルの組だけです。");
    QString what = tr("%1 個のファイルを一度に開くことはできません。").arg(paths.size());
    // Two paths are named in the message unless one is empty; then the count stays. The
    // two-argument arg() fills both places at once, so a "%2" within a file name is left alone.
    if (paths.size() == 2 && !paths.contains(QString()))
        what = tr("%1 と %2 は、コードファイルとそのデータファイルの組ではありません。")
                   .arg(QDir::toNativeSeparators(paths.at(0)), QDir::toNativeSeparators(paths.at(1)));
    return {Kind::Refused, {}, what + QLatin1Char('\n') + rule};
}

bool DroppedFiles::taken(const QStringList &paths)
{
    // More than one path gives a Pair or a Refused, never None, so the names need no look. A
    // refused set therefore counts as taken too.
    return paths.size() > 1 || of(paths).kind != Kind::None;
}

}
