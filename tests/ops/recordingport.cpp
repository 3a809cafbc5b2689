// SPDX-License-Identifier: MIT
#include "tests/ops/recordingport.h"

#include <algorithm>

namespace zentrik::test {

QByteArrayList RecordingPort::commands() const
{
    const std::lock_guard lock(m_mutex);
    return m_commands;
}

qint64 RecordingPort::bytesReceived() const
{
    const std::lock_guard lock(m_mutex);
    return m_bytesReceived;
}

QByteArray RecordingPort::letters() const
{
    const std::lock_guard lock(m_mutex);
    QByteArray text;
    for (const QByteArray &command : m_commands)
        text += command.left(1);
    return text;
}

int RecordingPort::count(char letter) const
{
    const std::lock_guard lock(m_mutex);
    return int(std::count_if(m_commands.begin(), m_commands.end(),
                             [letter](const QByteArray &command) { return command.startsWith(letter); }));
}

qint64 RecordingPort::bytesSent() const
{
    const std::lock_guard lock(m_mutex);
    qint64 bytes = 0;
    for (const QByteArray &command : m_commands)
        bytes += command.size();
    return bytes;
}

void RecordingPort::clearTrace()
{
    const std::lock_guard lock(m_mutex);
    m_commands.clear();
    m_bytesReceived = 0;
}

void RecordingPort::discardInput()
{
    {
        const std::lock_guard lock(m_mutex);
        m_commandOpen = false;
    }
    m_inner.discardInput();
}

bool RecordingPort::write(const QByteArray &bytes)
{
    {
        const std::lock_guard lock(m_mutex);
        if (!m_commandOpen) {
            m_commands.append(QByteArray());
            m_commandOpen = true;
        }
        m_commands.last() += bytes;
    }
    return m_inner.write(bytes);
}

QByteArray RecordingPort::takeAll()
{
    const QByteArray reply = m_inner.takeAll();
    QByteArray command;
    {
        const std::lock_guard lock(m_mutex);
        m_bytesReceived += reply.size();
        if (!m_filter || m_commands.isEmpty())
            return reply;
        command = m_commands.last();
    }
    return m_filter(command, reply);
}

}
