// SPDX-License-Identifier: MIT
#include "cli/boardoutput.h"

namespace zentrik {

// Cuts the chunks a board writes into whole lines: writeData gathers them in m_pending and hands
// each finished line, port in front, to SharedLines, whose mutex keeps boards on other threads
// from writing into it.
void SharedLines::writeLine(const QByteArray &line)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_out.write(line);
}

BoardOutput::BoardOutput(SharedLines &lines, const QString &port)
    : m_lines(lines)
    , m_prefix((port + QStringLiteral(": ")).toUtf8())
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

BoardOutput::~BoardOutput()
{
    // A last line without its end is still the board's.
    if (!m_pending.isEmpty())
        m_lines.writeLine(m_prefix + m_pending + '\n');
}

qint64 BoardOutput::writeData(const char *data, qint64 length)
{
    m_pending.append(data, length);
    qsizetype end = m_pending.indexOf('\n');
    // One write may hold several line ends or none: "a\nb" sends "a\n" and keeps "b" for later.
    while (end >= 0) {
        m_lines.writeLine(m_prefix + m_pending.left(end + 1));
        m_pending.remove(0, end + 1);
        end = m_pending.indexOf('\n');
    }
    return length;
}

}
