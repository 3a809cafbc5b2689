// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace zentrik::test {

// A small file system of the test's own, to make full and read-only places
// that even root cannot write to. Mounting needs root (or CAP_SYS_ADMIN);
// elsewhere mounted() is false and the test skips. The mounts live in a
// mount namespace of the process's own, so they go with it even when it
// crashes.
class ScratchMount
{
public:
    explicit ScratchMount(int kilobytes = 1024);
    ~ScratchMount();

    ScratchMount(const ScratchMount &) = delete;
    ScratchMount &operator=(const ScratchMount &) = delete;

    bool mounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // From now on nothing on it can be changed.
    bool makeReadOnly();
    // Takes up `bytes` with a filler file, or every free byte when negative.
    void fill(qint64 bytes = -1);

private:
    QTemporaryDir m_dir;
    QString m_size;
    bool m_mounted = false;
};

}
