#pragma once

#include <QProcess>
#include <QStringList>

namespace zentrik::test {

// zentrik-sim serving a virtual writer on a pseudo-terminal, for as long as
// this object lives.
class SimProcess
{
public:
    SimProcess() = default;
    SimProcess(const SimProcess &) = delete;
    SimProcess &operator=(const SimProcess &) = delete;
    ~SimProcess();

    // Starts the executable with these arguments; false when it did not
    // name its terminal within a few seconds.
    bool start(const QString &executable, const QStringList &arguments);
    QString terminalPath() const { return m_terminalPath; }
    QString errorText();

private:
    QProcess m_process;
    QString m_terminalPath;
};

QString simExecutable();

}
