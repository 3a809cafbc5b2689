// SPDX-License-Identifier: MIT
#include "ops/gui/dialogprompts.h"

#include "image/imagefilenames.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace zentrik {

namespace {

// Qt's dialog adds one default suffix; the code file dialogs look for a
// typed "blink" as blink.hex, then as blink.rom.
class FileDialog : public QFileDialog
{
public:
    FileDialog(QWidget *parent, const FileDialogRequest &request)
        : QFileDialog(parent, request.title, request.directory)
        , m_suffixes(request.defaultSuffix)
    {
    }

    QString chosen() const { return m_chosen.isEmpty() ? selectedFiles().value(0) : m_chosen; }

    void accept() override
    {
        const QStringList typed = selectedFiles();
        if (typed.size() == 1) {
            const QString named = withDefaultSuffix(typed.constFirst(), m_suffixes);
            // An open dialog checks what it takes; a name found with a suffix is there.
            if (named != typed.constFirst() && (acceptMode() == AcceptSave || QFileInfo(named).isFile())) {
                m_chosen = named;
                QDialog::accept();
                return;
            }
        }
        QFileDialog::accept();
    }

private:
    QString m_suffixes;
    QString m_chosen;
};

}

DialogPrompts::DialogPrompts(QWidget *mainWindow)
    : m_mainWindow(mainWindow)
{
}

QString DialogPrompts::chooseFile(const FileDialogRequest &request)
{
    FileDialog dialog(m_mainWindow, request);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The filter list shows the descriptions only, as "Hex File" and "All Files".
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(request.filter.split(QStringLiteral(";;")));
    // An open dialog takes only a file that is there and says so itself;
    // a mistyped name would otherwise become the file Save writes to.
    const bool save = request.kind == FileDialogRequest::Kind::Save;
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The command asks its own question, once for a pair of files.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.chosen();
}

void DialogPrompts::inform(const QString &text)
{
    QMessageBox::information(m_mainWindow, m_mainWindow ? m_mainWindow->window()->windowTitle() : QString(), text);
}

void DialogPrompts::warn(const QString &title, const QString &text)
{
    QMessageBox::critical(m_mainWindow, title, text);
}

bool DialogPrompts::askYesNo(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No, m_mainWindow);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool DialogPrompts::askOkCancel(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok | QMessageBox::Cancel, m_mainWindow);
    return box.exec() == QMessageBox::Ok;
}

}
