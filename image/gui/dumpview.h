// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace zentrik {

// The inside of a dump window (flash or EEPROM): one read-only text view that
// fills the window, in a fixed-pitch font, without wrapping, scrolling both
// ways. It never draws the image itself: it shows the dump file.
class DumpView : public QWidget
{
    Q_OBJECT

public:
    // `viewName` names the text view ("txtPrg"); `designText` is what it
    // holds before the first reload.
    DumpView(const QString &viewName, const QString &designText, QWidget *parent = nullptr);

    // Replaces the whole text with the file's, as plain text. A file that
    // cannot be read leaves the view empty and returns false.
    bool reload(const QString &dumpPath);
    // Shows dump bytes that could not go through their file.
    void showDump(const QByteArray &dumpBytes);

    QString text() const;
    QPlainTextEdit *textView() const { return m_text; }

private:
    QPlainTextEdit *m_text;
};

}
