// SPDX-License-Identifier: MIT
#pragma once

#include "ops/filecommandprompts.h"

#include <QObject>
#include <QString>

#include <initializer_list>

namespace zentrik {

class DeviceSelection;
class Reporter;
class SettingsKey;
class SettingsStore;
class Views;
struct ProgramState;

// The File menu's commands between the images and Intel HEX files: open the
// code file, the data file or both, save both back, save under new names,
// and reload. An open that fails part way changes nothing but the message
// in status panel 1: the images, the file names and the captions stay as
// they were, so no half-loaded image is ever shown or saved.
class FileCommands : public QObject
{
    Q_OBJECT

public:
    FileCommands(ProgramState &state, const DeviceSelection &selection, SettingsStore &settings, Reporter &reporter,
                 Views &views, FileCommandPrompts &prompts, QObject *parent = nullptr);

    // The dump windows' captions as the last open command left them; empty
    // until an open command sets them.
    QString flashCaption() const { return m_flashCaption; }
    QString eepromCaption() const { return m_eepromCaption; }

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

    // Shows the dialog; the chosen path, or empty when cancelled.
    QString ask(FileDialogRequest::Kind kind, const QString &title, SettingsKey directoryKey, const QString &filter,
                const QString &defaultSuffix);
    // Asks for one name and saves the images under it, the data file beside the code file.
    void saveAs(const QString &title, const QString &filter, const QString &defaultSuffix,
                std::initializer_list<Image> images);
    // True when the images fit the files, or the user accepts losing what does not.
    bool acceptLoss(std::initializer_list<Image> images);
    QString pairOutcome(bool codeSaved, bool dataSaved) const;
    // A file to save as the user is shown it.
    static QString shownSaveName(const QString &path);
    QString &saveName(Image image);
    // A file that is there but cannot be read: its message goes to status panel 1.
    void reportReadFailure(const QString &message);
    void showDataFile(bool found);
    void showCodeFile(const QString &chosen);
    bool writeHex(Image image);
    bool confirmOverwrite(const QString &path);
    void setFlashCaption(const QString &caption);
    void setEepromCaption(const QString &caption);

    ProgramState &m_state;
    const DeviceSelection &m_selection;
    SettingsStore &m_settings;
    Reporter &m_reporter;
    Views &m_views;
    FileCommandPrompts &m_prompts;
    // One dialog serves every command and keeps its file name between uses.
    QString m_dialogFileName;
    QString m_flashCaption;
    QString m_eepromCaption;
};

}
