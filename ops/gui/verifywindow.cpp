// SPDX-License-Identifier: MIT
#include "ops/gui/verifywindow.h"

#include "ops/verifyreport.h"
#include "windowbase/fonts.h"
#include "windowbase/twips.h"

#include <QPlainTextEdit>

#include <algorithm>

namespace zentrik {

namespace {

// Shows a verify report as read-only text. showReport joins the differences into one text and
// swaps it in whole, while resizeEvent alone places the view, so it follows the window's size.
constexpr double kMarginTwips = 20;

}

VerifyWindow::VerifyWindow(QWidget *parent)
    : QWidget(parent)
    , m_text(new QPlainTextEdit(this))
{
    setWindowTitle(tr("Verify Window"));
    m_text->setObjectName(QStringLiteral("rtVerify"));
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setFont(fixedPitchFont(9));
}

void VerifyWindow::showReport(const std::optional<VerifyDifferences> &differences)
{
    QString text;
    if (differences) {
        // The last line gets a newline too, so a report with lines ends in an empty one.
        for (const QString &line : VerifyReport::shownLines(*differences))
            text += line + QLatin1Char('\n');
    }
    // Hidden while replaced, so a long report is laid out once.
    m_text->setVisible(false);
    m_text->setPlainText(text);
    m_text->setVisible(true);
}

void VerifyWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A window smaller than its margin simply shows no text.
    const int margin = Twips::of(this).toPixels(kMarginTwips);
    // The margin comes off once, so the view reaches the right and bottom edges: margin 2 and
    // width 300 give x 2, width 298.
    m_text->setGeometry(margin, margin, std::max(0, width() - margin), std::max(0, height() - margin));
}

}
