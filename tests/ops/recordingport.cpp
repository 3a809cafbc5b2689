// SPDX-License-Identifier: MIT
#include "tests/ops/recordingport.h"

#include <algorithm>

namespace zentrik::test {

QByteArray RecordingPort::letters() const
{
    QByteArray text;
    for (const QByteArray &command : m_commands)
        text += command.left(1);
    return text;
}

int RecordingPort::count(char letter) const
{
    return int(std::count_if(m_commands.begin(), m_commands.end(),
                             [letter](const QByteArray &command) { return command.startsWith(letter); }));
}

qint64 RecordingPort::bytesSent() const
{
    qint64 bytes = 0;
    for (const QByteArray &command : m_commands)
        bytes += command.size();
    return bytes;
}

void RecordingPort::clearTrace()
{
    m_commands.clear();
    m_bytesReceived = 0;
}

void RecordingPort::discardInput()
{
    m_commandOpen = false;
    m_inner.discardInput();
}

bool RecordingPort::write(const QByteArray &bytes)
{
    if (!m_commandOpen) {
        m_commands.append(QByteArray());
        m_commandOpen = true;
    }
    m_commands.last() += bytes;
    return m_inner.write(bytes);
}

QByteArray RecordingPort::takeAll()
{
    const QByteArray reply = m_inner.takeAll();
    m_bytesReceived += reply.size();
    if (!m_filter || m_commands.isEmpty())
        return reply;
    return m_filter(m_commands.last(), reply);
}

}
