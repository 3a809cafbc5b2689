#pragma once

#include "image/filecommands.h"

#include <QCoreApplication>
#include <QString>

namespace zentrik {

class Reporter;
class SettingsStore;
class Views;
struct ProgramState;

// The desktop program's open and save-as commands for the code file and the
// data file beside it, with the command line's FILE as the answer to every
// file dialog. Saving replaces an existing pair: naming FILE on the command
// line is the answer to the overwrite question.
class ImageFiles final : private FileCommandPrompts
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::ImageFiles)

public:
    ImageFiles(ProgramState &state, SettingsStore &settings, Reporter &reporter, Views &views, const QString &codeFile);

    QString codePath() const { return m_codePath; }
    // An ELF code file is its own data file.
    QString dataPath() const;
    // Whether the data file was there to be read; without it the EEPROM image is blank.
    bool dataFound() const { return m_dataFound; }
    // The files read saves as code files: ".hex" and ".rom", in any letter case
    // (open takes ".elf" too, but no ELF file is ever written).
    bool hasCodeExtension() const;

    // Empty on success, else why not (the command has told the user its own text too).
    QString open();
    QString save();

private:
    QString chooseFile(const FileDialogRequest &request) override;
    void inform(const QString &text) override;
    void warn(const QString &title, const QString &text) override;
    bool askOkCancel(const QString &title, const QString &text) override;

    ProgramState &m_state;
    QString m_codePath;
    FileCommands m_commands;
    bool m_dataFound = false;
    QString m_failure;
};

}
