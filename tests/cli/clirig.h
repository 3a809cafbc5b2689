// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace zentrik::test {

// The AT90S8515 program most runs use, with its data file beside it.
inline const QString kBlink = QStringLiteral("blink-at90s8515.hex");
inline const QString kBlinkData = QStringLiteral("blink-at90s8515.eep");
inline constexpr int kWords8515 = 4096;

// How one run of zentrik-cli ended.
struct CliRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    QString errText() const { return QString::fromUtf8(err); }
    // stdout as the one --json object; empty when it is not exactly one.
    QJsonObject json() const;
    // For a failed comparison: what the tool said.
    QByteArray describe() const;
};

// A home of its own for each test: the user's settings, data and temporary
// directories all point into it, so the tests see what the tool leaves there
// and never touch the real ones.
class CliRig
{
public:
    CliRig();

    bool isValid() const { return m_home.isValid(); }
    QString path(const QString &name) const { return m_home.filePath(name); }
    // The desktop program's settings file in this home.
    QString desktopSettingsFile() const;
    QString temporaryDirectory() const { return path(QStringLiteral("tmp")); }

    // A copy of tests/fixtures/NAME in the home; returns its path.
    QString copyFixture(const QString &name, const QString &as = QString()) const;
    QString writeFile(const QString &name, const QByteArray &contents) const;

    CliRun run(const QStringList &arguments, int timeoutMilliseconds = 120000) const;
    // The same with `input` on its standard input, then end of file.
    CliRun runWithInput(const QStringList &arguments, const QByteArray &input) const;
    // Starts without waiting, for tests that interrupt or run several at once.
    void start(QProcess &process, const QStringList &arguments) const;
    static CliRun finish(QProcess &process, int timeoutMilliseconds = 120000);

private:
    QTemporaryDir m_home;
};

// Paths of the programs under test.
QString cliProgram();
QString simProgram();

// The virtual writer's state file as its parts: "flash" and "eeprom" as
// bytes, the bit bytes as numbers.
struct ChipState
{
    QByteArray flash;  // word by word, high byte first
    QByteArray eeprom;
    int lockBits = -1;
    int fuseBits = -1;
};
ChipState readChipState(const QString &path);
bool writeChipState(const QString &path, const ChipState &state);

// The first words and bytes of an image pair as the desktop program loads it.
QByteArray flashImageOf(const QString &codeFile, int words);
QByteArray eepromImageOf(const QString &dataFile, int bytes);

}
