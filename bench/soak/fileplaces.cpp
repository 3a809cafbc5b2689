// SPDX-License-Identifier: MIT
#include "bench/soak/filesteps.h"
#include "tests/robustness/scratchmount.h"

#include <QDir>

namespace zentrik::soak {

namespace {

// Room for a small pair and little more: a save of a larger image runs out
// of space.
constexpr int kFullKilobytes = 24;
constexpr qsizetype kFillerBytes = 14 * 1024;

}

FilePlaces::FilePlaces(const QString &root)
    : m_good(root + QStringLiteral("/保存先 フォルダ"))
    , m_vanished(root + QStringLiteral("/消えたフォルダ"))
    , m_full(std::make_unique<test::ScratchMount>(kFullKilobytes))
{
    QDir().mkpath(m_good);
    QDir().mkpath(m_vanished);
    QDir(m_vanished).removeRecursively();
    if (m_full->mounted())
        m_full->fill(kFillerBytes);
}

FilePlaces::~FilePlaces() = default;

QString FilePlaces::full() const
{
    return m_full->mounted() ? m_full->path() : QString();
}

}
