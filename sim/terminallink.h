// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace zentrik {

// A symbolic link with a stable name to a pseudo-terminal whose own name
// changes from run to run. Removed again when it goes, if it is still ours.
class TerminalLink
{
public:
    TerminalLink() = default;
    TerminalLink(const TerminalLink &) = delete;
    TerminalLink &operator=(const TerminalLink &) = delete;
    ~TerminalLink();

    // Replaces an existing symbolic link of that name, never another kind of
    // file. False, with the reason in `error`, when it cannot be made.
    bool create(const QString &path, const QString &target, QString *error);
    void remove();

private:
    QString m_path;
    QString m_target;
};

}
