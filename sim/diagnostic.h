// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zentrik {

// zentrik-sim's messages go to stderr; its stdout carries the terminal's path.
inline void complain(const QString &text)
{
    std::fprintf(stderr, "zentrik-sim: %s\n", qPrintable(text));
}

// The text of the last failed system call.
inline QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

}
