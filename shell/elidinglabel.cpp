// SPDX-License-Identifier: MIT
#include "shell/elidinglabel.h"

#include "shell/textelision.h"

#include <QFontMetrics>

#include <algorithm>

namespace zentrik {

// Keeps the whole text apart from the shown one and fits it again whenever the text or the width
// changes.
ElidingLabel::ElidingLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void ElidingLabel::setFullText(const QString &text)
{
    m_fullText = text;
    showFitted();
}

void ElidingLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    showFitted();
}

void ElidingLabel::showFitted()
{
    // An automatic indent is negative and counts as 0: width 200, indent -1 and margin 2 leave
    // 196.
    const int room = contentsRect().width() - std::max(indent(), 0) - 2 * margin();
    const QString shown = elideText(m_fullText, fontMetrics(), std::max(room, 0));
    setText(shown);
    setToolTip(shown == m_fullText ? QString() : m_fullText);
}

}
