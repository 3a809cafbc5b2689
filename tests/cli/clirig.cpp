// SPDX-License-Identifier: MIT
#include "tests/cli/clirig.h"

#include "core/programstate.h"
#include "image/hexreader.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcessEnvironment>

namespace zentrik::test {

// Runs the command line tool as a child process inside a temporary home and reads back what it
// did. start() sets up the child's environment and finish() collects its exit code and output;
// run() and runWithInput() join the two for tests that just want the result. copyFixture() and
// writeFile() place files in the "work" folder, which is the child's working directory, so their
// bare names serve as arguments. The free functions below read and write a chip's state file and
// load images to compare with it.
QString cliProgram()
{
    return QStringLiteral(ZENTRIK_CLI_PATH);
}

QString simProgram()
{
    return QStringLiteral(ZENTRIK_SIM_PATH);
}

QJsonObject CliRun::json() const
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(out, &error);
    // Text after the object is a parse error, and an array has no object, so both give an empty
    // result.
    return error.error == QJsonParseError::NoError ? document.object() : QJsonObject();
}

QByteArray CliRun::describe() const
{
    return "exit " + QByteArray::number(exitCode) + "\nstdout:\n" + out + "\nstderr:\n" + err;
}

CliRig::CliRig()
{
    // start() relies on these names: the first three go into the environment, the last is the
    // working directory.
    for (const char *folder : {"config", "data", "tmp", "work"})
        QDir(m_home.path()).mkpath(QString::fromLatin1(folder));
}

QString CliRig::desktopSettingsFile() const
{
    return path(QStringLiteral("config/Zentrik/Zentrik.conf"));
}

QString CliRig::copyFixture(const QString &name, const QString &as) const
{
    const QString target = path(QStringLiteral("work/") + (as.isEmpty() ? name : as));
    // QFile::copy() does not overwrite, so an earlier copy has to go first.
    QFile::remove(target);
    QFile::copy(QStringLiteral(ZENTRIK_SOURCE_DIR "/tests/fixtures/") + name, target);
    return target;
}

QString CliRig::writeFile(const QString &name, const QByteArray &contents) const
{
    const QString target = path(QStringLiteral("work/") + name);
    QFile file(target);
    if (file.open(QIODevice::WriteOnly))
        file.write(contents);
    return target;
}

void CliRig::start(QProcess &process, const QStringList &arguments) const
{
    // The rest of the caller's environment is passed on; only the four variables below are
    // replaced.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
    environment.insert(QStringLiteral("HOME"), m_home.path());
    environment.insert(QStringLiteral("TMPDIR"), temporaryDirectory());
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(path(QStringLiteral("work")));
    process.start(cliProgram(), arguments);
    process.waitForStarted();
}

CliRun CliRig::finish(QProcess &process, int timeoutMilliseconds)
{
    CliRun run;
    // After a kill the second wait lets the process end, so its exit status is known and the
    // output it had written can still be read.
    if (!process.waitForFinished(timeoutMilliseconds)) {
        process.kill();
        process.waitForFinished();
    }
    // A killed or crashed process has no exit code of its own and reports -1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

CliRun CliRig::run(const QStringList &arguments, int timeoutMilliseconds) const
{
    QProcess process;
    start(process, arguments);
    return finish(process, timeoutMilliseconds);
}

CliRun CliRig::runWithInput(const QStringList &arguments, const QByteArray &input) const
{
    QProcess process;
    start(process, arguments);
    process.write(input);
    // Pending input is still written before the channel closes; without the close, a tool reading
    // to end of file would wait until the timeout.
    process.closeWriteChannel();
    return finish(process);
}

ChipState readChipState(const QString &path)
{
    QFile file(path);
    ChipState state;
    // An unreadable file leaves the bit bytes at -1, which no two-digit hex value gives.
    if (!file.open(QIODevice::ReadOnly))
        return state;
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    state.flash = QByteArray::fromHex(object.value(QStringLiteral("flash")).toString().toLatin1());
    state.eeprom = QByteArray::fromHex(object.value(QStringLiteral("eeprom")).toString().toLatin1());
    state.lockBits = object.value(QStringLiteral("lockBits")).toString().toInt(nullptr, 16);
    state.fuseBits = object.value(QStringLiteral("fuseBits")).toString().toInt(nullptr, 16);
    return state;
}

bool writeChipState(const QString &path, const ChipState &state)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The existing object is the base, so its other keys survive; the file must therefore exist
    // already.
    QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    const auto hex = [](const QByteArray &bytes) { return QString::fromLatin1(bytes.toHex().toUpper()); };
    // Only the low eight bits are written, as two digits: 5 becomes "05" and -1 becomes "FF".
    const auto hexByte = [&](int value) { return hex(QByteArray(1, char(value))); };
    object.insert(QStringLiteral("flash"), hex(state.flash));
    object.insert(QStringLiteral("eeprom"), hex(state.eeprom));
    object.insert(QStringLiteral("lockBits"), hexByte(state.lockBits));
    object.insert(QStringLiteral("fuseBits"), hexByte(state.fuseBits));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(QJsonDocument(object).toJson()) > 0;
}

QByteArray flashImageOf(const QString &codeFile, int words)
{
    ProgramState state;
    readFlashHex(state.flashImage, codeFile);
    // A word is two bytes, so 4096 words take the first 8192 bytes.
    return state.flashImage.left(2 * words);
}

QByteArray eepromImageOf(const QString &dataFile, int bytes)
{
    ProgramState state;
    readEepromHex(state.eepromImage, dataFile);
    return state.eepromImage.left(bytes);
}

}
