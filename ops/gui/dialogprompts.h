// SPDX-License-Identifier: MIT
#pragma once

#include "ops/filecommandprompts.h"

class QWidget;

namespace zentrik {

// The file commands' questions as Qt's own dialogs, the same on every
// desktop: the non-native file dialog (it always takes the title, the
// filters and the start directory) and message boxes over the main window.
class DialogPrompts : public FileCommandPrompts
{
public:
    explicit DialogPrompts(QWidget *mainWindow);

    QString chooseFile(const FileDialogRequest &request) override;
    void inform(const QString &text) override;
    void warn(const QString &title, const QString &text) override;
    bool askOkCancel(const QString &title, const QString &text) override;
    bool askYesNo(const QString &title, const QString &text) override;

private:
    QWidget *m_mainWindow;
};

}
