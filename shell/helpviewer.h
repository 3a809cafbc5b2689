// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace zentrik {

// The manual's viewer: the help file "zentrik.hlp" (HTML) in a browser
// window of its own, opened at its contents. A missing file is reported in
// the viewer itself.
class HelpViewer : public QWidget
{
    Q_OBJECT

public:
    explicit HelpViewer(QWidget *parent = nullptr);

    // Where the manual is: beside the program, or in share/zentrik of an
    // installed one. The path beside the program when neither exists.
    static QString helpFilePath(const QString &programDir);

    // Loads the file and shows its contents; false when it could not be read.
    bool showContents(const QString &helpFile);

    QTextBrowser *browser() const { return m_browser; }

private:
    QTextBrowser *m_browser;
};

}
