// SPDX-License-Identifier: MIT
#include "image/gui/dumpview.h"

#include "image/dumptext.h"
#include "windowbase/fonts.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace zentrik {

DumpView::DumpView(const QString &viewName, const QString &designText, QWidget *parent)
    : QWidget(parent)
    , m_text(new QPlainTextEdit(this))
{
    m_text->setObjectName(viewName);
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setWordWrapMode(QTextOption::NoWrap);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_text->setFont(fixedPitchFont(9));
    m_text->setPlainText(designText);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text);
}

bool DumpView::reload(const QString &dumpPath)
{
    QFile file(dumpPath);
    const bool readable = file.open(QIODevice::ReadOnly);
    showDump(readable ? file.readAll() : QByteArray());
    return readable;
}

void DumpView::showDump(const QByteArray &dumpBytes)
{
    // Hidden while the text is replaced, so a long dump is laid out once.
    m_text->setVisible(false);
    m_text->setPlainText(decodeDumpText(dumpBytes));
    m_text->setVisible(true);
}

QString DumpView::text() const
{
    return m_text->toPlainText();
}

}
