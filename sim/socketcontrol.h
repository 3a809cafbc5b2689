// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zentrik {

// A named pipe through which the socket is changed while the writer runs
// (`echo out > PATH`). The writer holds it open for writing too, so it
// never reads an end of file between two writers. Removed when it goes.
class SocketControl
{
public:
    SocketControl() = default;
    SocketControl(const SocketControl &) = delete;
    SocketControl &operator=(const SocketControl &) = delete;
    ~SocketControl();

    // Makes the pipe (or takes over a pipe of that name), never replacing
    // another kind of file. False, with the reason in `error`, when it cannot.
    bool open(const QString &path, QString *error);
    // Non-blocking; -1 while not open.
    int descriptor() const { return m_descriptor; }
    // The complete lines written so far.
    QStringList takeLines();

private:
    QString m_path;
    int m_descriptor = -1;
    QByteArray m_pending;
};

}
