// SPDX-License-Identifier: MIT
#pragma once

#include "core/language.h"
#include "sim/simoptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace zentrik {

// The command line of zentrik-sim: every SimOptions field, the state file
// and the stable link to the terminal.
class SimCommandLine
{
    Q_DECLARE_TR_FUNCTIONS(SimCommandLine)

public:
    SimCommandLine();

    // False, with errorText() saying why, when the arguments are not usable.
    bool parse(const QStringList &arguments);
    bool helpRequested() const { return m_helpRequested; }
    bool versionRequested() const { return m_versionRequested; }
    // The help page in the language installed now.
    QString helpText() const;
    // The language --language asks for (Japanese unless told).
    Language language() const { return m_language; }
    QString errorText() const { return m_error; }

    const SimOptions &options() const { return m_options; }
    // --device was given (otherwise the state file's device is used, if any).
    bool deviceGiven() const { return m_deviceGiven; }
    QString statePath() const { return m_statePath; }
    QString linkPath() const { return m_linkPath; }
    QString controlPath() const { return m_controlPath; }

private:
    bool fail(const QString &text);
    bool readDevice();
    bool readTexts();
    bool readTimes();
    bool readFaults();
    bool milliseconds(const QString &name, double &seconds);
    bool count(const QString &name, int &value);
    bool letters(const QString &name, QByteArray &value);

    QCommandLineParser m_parser;
    SimOptions m_options;
    QString m_program;
    Language m_language = Language::Japanese;
    bool m_helpRequested = false;
    bool m_versionRequested = false;
    bool m_deviceGiven = false;
    QString m_statePath;
    QString m_linkPath;
    QString m_controlPath;
    QString m_error;
};

}
