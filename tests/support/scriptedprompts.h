// SPDX-License-Identifier: MIT
#pragma once

#include "ops/filecommandprompts.h"

#include <QList>
#include <QPair>
#include <QStringList>

#include <functional>

namespace zentrik::test {

// Answers the file commands' dialogs from a script and keeps what was asked.
// With nothing scripted every file dialog is cancelled.
class ScriptedPrompts : public FileCommandPrompts
{
public:
    using Box = QPair<QString, QString>;  // title, text

    QString chooseFile(const FileDialogRequest &request) override
    {
        requests << request;
        if (duringFileDialog)
            duringFileDialog();
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    void inform(const QString &text) override { informed << text; }
    void warn(const QString &title, const QString &text) override { warnings << Box{title, text}; }
    bool askOkCancel(const QString &title, const QString &text) override
    {
        questions << Box{title, text};
        return answerOk;
    }
    bool askYesNo(const QString &title, const QString &text) override
    {
        lossQuestions << Box{title, text};
        return answerYes;
    }

    QStringList answers;                     // one per dialog; an empty text cancels
    std::function<void()> duringFileDialog;  // run while a file dialog would be open
    bool answerOk = true;
    bool answerYes = true;
    QList<FileDialogRequest> requests;
    QStringList informed;
    QList<Box> warnings;
    QList<Box> questions;      // OK / Cancel
    QList<Box> lossQuestions;  // Yes / No
};

}
