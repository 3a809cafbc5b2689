#include "tests/robustness/scratchmount.h"

#include <QFile>

#include <sys/mount.h>

namespace zentrik::test {

ScratchMount::ScratchMount(int kilobytes)
    : m_size(QStringLiteral("size=%1k").arg(kilobytes))
{
    m_mounted = m_dir.isValid()
        && mount("tmpfs", QFile::encodeName(path()).constData(), "tmpfs", 0, m_size.toLatin1().constData()) == 0;
}

ScratchMount::~ScratchMount()
{
    if (m_mounted)
        umount2(QFile::encodeName(path()).constData(), MNT_DETACH);
}

bool ScratchMount::makeReadOnly()
{
    return mount("tmpfs", QFile::encodeName(path()).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                 m_size.toLatin1().constData())
        == 0;
}

void ScratchMount::fill()
{
    QFile filler(filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, '\0');
    while (filler.write(block) == block.size()) {
    }
    // A page filled only in part still has room in it.
    const QByteArray byte(1, '\0');
    while (filler.write(byte) == 1) {
    }
}

}
