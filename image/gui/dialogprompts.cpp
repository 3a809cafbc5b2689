#include "image/gui/dialogprompts.h"

#include <QFileDialog>
#include <QMessageBox>

namespace zentrik {

DialogPrompts::DialogPrompts(QWidget *mainWindow)
    : m_mainWindow(mainWindow)
{
}

QString DialogPrompts::chooseFile(const FileDialogRequest &request)
{
    QFileDialog dialog(m_mainWindow, request.title, request.directory);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The filter list shows the descriptions only, as "Hex File" and "All Files".
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(request.filter.split(QStringLiteral(";;")));
    // A name typed in the open dialogs is taken even when there is no such
    // file: the command itself tells the user.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (request.kind == FileDialogRequest::Kind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The command asks its own question, once for a pair of files.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void DialogPrompts::inform(const QString &text)
{
    QMessageBox::information(m_mainWindow, m_mainWindow ? m_mainWindow->window()->windowTitle() : QString(), text);
}

void DialogPrompts::warn(const QString &title, const QString &text)
{
    QMessageBox::critical(m_mainWindow, title, text);
}

bool DialogPrompts::askOkCancel(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok | QMessageBox::Cancel, m_mainWindow);
    return box.exec() == QMessageBox::Ok;
}

}
