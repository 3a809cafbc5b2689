#pragma once

#include "image/filecommands.h"
#include "image/savefile.h"

#include <QCoreApplication>
#include <QString>

namespace zentrik {

class Reporter;
class SettingsStore;
class Views;
struct ProgramState;

// The desktop program's open command for the code file and the data file
// beside it, with the command line's FILE as the answer to its dialog, and
// the pair saved after a read. Saving replaces an existing pair: naming FILE
// on the command line is the answer to the overwrite question.
class ImageFiles final : private FileCommandPrompts
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::ImageFiles)

public:
    ImageFiles(ProgramState &state, SettingsStore &settings, Reporter &reporter, Views &views, const QString &codeFile);

    QString codePath() const { return m_codePath; }
    // The data file as found beside the code file (BLINK.EEP for BLINK.HEX too);
    // an ELF code file is its own data file.
    QString dataPath() const { return m_dataPath; }
    // Whether the data file was there to be read; without it the EEPROM image is blank.
    bool dataFound() const { return m_dataFound; }
    // The files read saves as code files: ".hex" and ".rom", in any letter case
    // (open takes ".elf" too, but no ELF file is ever written).
    bool hasCodeExtension() const;

    // Empty on success, else why not, naming the file that failed (the
    // command has told the user its own text too).
    QString open();
    // Both files or neither: the old pair stays whole when either cannot be written.
    QString save();
    // Empty when save() could write both files now, else why not, as save() tells it.
    QString checkSave() const;

private:
    static QString saveFailure(const SaveResult &result);
    // The open command reports through the Reporter and asks nothing else.
    QString chooseFile(const FileDialogRequest &request) override;
    void inform(const QString &) override {}
    void warn(const QString &, const QString &) override {}
    bool askOkCancel(const QString &, const QString &) override { return true; }
    bool askYesNo(const QString &, const QString &) override { return false; }

    ProgramState &m_state;
    QString m_codePath;
    QString m_dataPath;
    FileCommands m_commands;
    bool m_dataFound = false;
};

}
