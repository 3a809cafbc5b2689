// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace zentrik {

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

}
