// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

#include <initializer_list>

namespace zentrik {

class Reporter;
class SettingsKey;
class SettingsStore;
class Views;
struct ProgramState;

// What one file dialog is asked to show.
struct FileDialogRequest
{
    enum class Kind { Open, Save };

    Kind kind = Kind::Open;
    QString title;
    QString directory;      // where it starts; empty for the current directory
    QString filter;         // Qt's form: "Hex File (*.hex *.rom);;All Files (*.*)"
    QString defaultSuffix;  // added to a typed name without one; of "hex;rom" the first whose file exists
    QString fileName;       // the file name field's text
};

// The questions the file commands put to the user. The windows answer them
// with Qt's own dialogs; tests answer with a path or a cancel.
class FileCommandPrompts
{
public:
    virtual ~FileCommandPrompts() = default;

    // The chosen path, or an empty text when the dialog was cancelled.
    virtual QString chooseFile(const FileDialogRequest &request) = 0;
    // An information box with an OK button, titled with the main window's caption.
    virtual void inform(const QString &text) = 0;
    // A critical-error box with an OK button.
    virtual void warn(const QString &title, const QString &text) = 0;
    // An information box with OK and Cancel; true for OK.
    virtual bool askOkCancel(const QString &title, const QString &text) = 0;
    // A warning box with Yes and No, No the default; true for Yes.
    virtual bool askYesNo(const QString &title, const QString &text) = 0;
};

// The File menu's commands between the images and Intel HEX files: open the
// code file, the data file or both, save both back, save under new names,
// and reload. An open that fails part way changes nothing but the message
// in status panel 1: the images, the file names and the captions stay as
// they were, so no half-loaded image is ever shown or saved.
class FileCommands : public QObject
{
    Q_OBJECT

public:
    FileCommands(ProgramState &state, SettingsStore &settings, Reporter &reporter, Views &views,
                 FileCommandPrompts &prompts, QObject *parent = nullptr);

    // The dump windows' captions as the last open command left them; empty
    // until an open command sets them.
    QString flashCaption() const { return m_flashCaption; }
    QString eepromCaption() const { return m_eepromCaption; }
    // The reader's message, naming the file, when the last open failed on a
    // file that is there but damaged or unreadable; empty otherwise.
    QString lastReadFailure() const { return m_readFailure; }

public slots:
    void openCodeAndData();
    // Open code and data with the path as the dialog's answer (a dropped
    // file, a command line): the data file is looked for beside it.
    void openCodeAndDataFile(const QString &path);
    void openCode();
    void openData();
    // Open data with the path as the dialog's answer (a dropped file).
    void openDataFile(const QString &path);
    // Files dropped on the window (an empty text for one that is not a local
    // file): a code file, a data file, or the two together; any other set is
    // refused in a box that says why.
    void openDroppedFiles(const QStringList &paths);
    void reload();
    void save();
    void saveCodeAndDataAs();
    void saveCodeAs();
    void saveDataAs();

signals:
    void flashCaptionChanged(const QString &caption);
    void eepromCaptionChanged(const QString &caption);

private:
    enum class Image { Flash, Eeprom };
    enum class DataFile { Loaded, Missing, Damaged };

    // Shows the dialog; the chosen path, or empty when cancelled.
    QString ask(FileDialogRequest::Kind kind, const QString &title, SettingsKey directoryKey,
                const QString &filter, const QString &defaultSuffix);
    // Asks for one name and saves the images under it, the data file beside the code file.
    void saveAs(const QString &title, const QString &filter, const QString &defaultSuffix,
                std::initializer_list<Image> images);
    // True when the images fit the files, or the user accepts losing what does not.
    bool acceptLoss(std::initializer_list<Image> images);
    QString pairOutcome(bool codeSaved, bool dataSaved) const;
    // A file to save as the user is shown it.
    static QString shownSaveName(const QString &path);
    QString &saveName(Image image);
    bool loadInto(Image image, const QString &path);
    // Reads the data file, or clears the EEPROM image when there is none.
    DataFile loadDataFile();
    void showDataFile(bool found);
    void showCodeFile(const QString &chosen);
    bool writeHex(Image image);
    bool confirmOverwrite(const QString &path);
    void setFlashCaption(const QString &caption);
    void setEepromCaption(const QString &caption);

    ProgramState &m_state;
    SettingsStore &m_settings;
    Reporter &m_reporter;
    Views &m_views;
    FileCommandPrompts &m_prompts;
    // One dialog serves every command and keeps its file name between uses.
    QString m_dialogFileName;
    QString m_flashCaption;
    QString m_eepromCaption;
    QString m_readFailure;
};

// A code file's name: ".hex", ".rom" or avr-gcc's ".elf", in any letter case.
bool isCodeFileName(const QString &path);
// A data file's name: ".eep", in any letter case.
bool isDataFileName(const QString &path);

// The data file that belongs to a code file: the extension becomes "eep"
// (w/blink.hex gives w/blink.eep). A name without an extension gets ".eep".
QString dataFileNameFor(const QString &path);

// The data file for a code file as found on disk: dataFileNameFor's name
// when it is there, else the one name in the same folder that differs from
// it only in letter case (BLINK.EEP for BLINK.HEX), else dataFileNameFor's.
QString findDataFile(const QString &codePath);

// A typed name without an extension given the first of the ";"-separated
// suffixes whose file exists, or the first suffix when none does.
QString withDefaultSuffix(const QString &path, const QString &suffixes);

// The chosen file's directory, without the separator before the file name.
QString directoryOf(const QString &path);

// "Hex File|*.hex;*.rom|All Files|*.*|" as Qt writes it:
// "Hex File (*.hex *.rom);;All Files (*.*)".
QString qtFileFilter(const QString &pairs);

}
