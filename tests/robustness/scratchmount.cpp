// SPDX-License-Identifier: MIT
#include "tests/robustness/scratchmount.h"

#include <QFile>

#include <sched.h>
#include <sys/mount.h>

namespace zentrik::test {

namespace {

// Mounts made from now on are seen by this process and its children only.
bool ownMountNamespace()
{
    static const bool entered =
        unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return entered;
}

}

ScratchMount::ScratchMount(int kilobytes)
    : m_size(QStringLiteral("size=%1k").arg(kilobytes))
{
    m_mounted = m_dir.isValid() && ownMountNamespace()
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

void ScratchMount::fill(qint64 bytes)
{
    QFile filler(filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return;
    if (bytes >= 0) {
        filler.write(QByteArray(bytes, '\0'));
        return;
    }
    const QByteArray block(4096, '\0');
    while (filler.write(block) == block.size()) {}
    // A page filled only in part still has room in it.
    const QByteArray byte(1, '\0');
    while (filler.write(byte) == 1) {}
}

}
