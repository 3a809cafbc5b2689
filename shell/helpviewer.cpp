// SPDX-License-Identifier: MIT
#include "shell/helpviewer.h"

#include "windowbase/fonts.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace zentrik {

namespace {

// Finds the manual and shows it in a text browser. A caller gets the path from helpFilePath() and
// passes it to showContents(), which loads the page at its contents anchor or puts a message in
// its place.
const QString kHelpFileName = QStringLiteral("zentrik.hlp");
const QString kContentsAnchor = QStringLiteral("contents");

}

HelpViewer::HelpViewer(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("helpViewer"));
    setWindowTitle(tr("Zentrik ヘルプ"));
    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    m_browser->setOpenExternalLinks(true);
    m_browser->setFont(interfaceFont(10));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(760, 640);
}

QString HelpViewer::helpFilePath(const QString &programDir)
{
    // Joined without a separator, so programDir must end with a slash.
    const QString beside = programDir + kHelpFileName;
    // For "/opt/z/bin/" this gives "/opt/z/share/zentrik/zentrik.hlp". It is used only if that
    // file exists and the one beside the program does not.
    const QString installed = QDir::cleanPath(programDir + QStringLiteral("../share/zentrik/") + kHelpFileName);
    return !QFileInfo::exists(beside) && QFileInfo::exists(installed) ? installed : beside;
}

bool HelpViewer::showContents(const QString &helpFile)
{
    if (!QFileInfo(helpFile).isReadable()) {
        // Drops the page loaded before, so the message does not stand under the address of an
        // earlier manual.
        m_browser->setSource(QUrl());
        m_browser->setPlainText(tr("ヘルプファイル %1 が見つかりません。").arg(QDir::toNativeSeparators(helpFile)));
        return false;
    }
    // The name says nothing of the format, so tell the browser it is HTML.
    QUrl url = QUrl::fromLocalFile(QFileInfo(helpFile).absoluteFilePath());
    url.setFragment(kContentsAnchor);
    m_browser->setSource(url, QTextDocument::HtmlResource);
    return true;
}

}
