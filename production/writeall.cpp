// SPDX-License-Identifier: MIT
#include "production/writeall.h"

#include <unistd.h>

#include <cerrno>

namespace zentrik {

// Repeats ::write from the first byte not yet taken until none is left; when it returns false,
// part of the data may already be written.
bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

}
