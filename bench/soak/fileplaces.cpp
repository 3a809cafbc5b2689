#include "bench/soak/filesteps.h"

#include <QDir>
#include <QFile>

#include <sys/mount.h>

namespace zentrik::soak {

namespace {

// Room for a small old pair and little more: a save of a larger image runs
// out of space.
constexpr const char *kFullSize = "size=24k";
constexpr qsizetype kFillerBytes = 14 * 1024;

}

FilePlaces::FilePlaces(const QString &root)
    : m_good(root + QStringLiteral("/保存先 フォルダ"))
    , m_vanished(root + QStringLiteral("/消えたフォルダ"))
{
    QDir().mkpath(m_good);
    QDir().mkpath(m_vanished);
    QDir(m_vanished).removeRecursively();

    const QString full = root + QStringLiteral("/full");
    QDir().mkpath(full);
    if (mount("tmpfs", QFile::encodeName(full).constData(), "tmpfs", 0, kFullSize) != 0)
        return;
    m_full = full;
    QFile filler(full + QStringLiteral("/filler"));
    if (filler.open(QIODevice::WriteOnly))
        filler.write(QByteArray(kFillerBytes, '\0'));
}

FilePlaces::~FilePlaces()
{
    if (!m_full.isEmpty())
        umount(QFile::encodeName(m_full).constData());
}

}
