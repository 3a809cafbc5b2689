// SPDX-License-Identifier: MIT
#include "image/gui/buffereditorframe.h"

#include "image/buffereditor.h"
#include "windowbase/fonts.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zentrik {

namespace {

QLabel *fieldCaption(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(fixedPitchFont(9));
    return label;
}

QLineEdit *field(const QString &name, QLabel *caption)
{
    auto *edit = new QLineEdit(caption);
    edit->setObjectName(name);
    edit->setFont(fixedPitchFont(9));
    // A file dropped here is meant for the main window, which opens it; the
    // field would take its name as text and report it as bad input.
    edit->setAcceptDrops(false);
    return edit;
}

// The field covers the run of blanks in the caption, leaving half a blank
// of air on each side.
void placeOverBlanks(QLabel *caption, QLineEdit *edit)
{
    const QString text = caption->text();
    const qsizetype start = text.indexOf(QStringLiteral("  "));
    qsizetype end = start;
    while (end < text.size() && text.at(end) == QLatin1Char(' '))
        ++end;
    const QFontMetrics metrics(caption->font());
    const int blank = metrics.horizontalAdvance(QLatin1Char(' '));
    const int left = caption->contentsRect().left() + metrics.horizontalAdvance(text.left(start)) + blank / 2;
    const int right = caption->contentsRect().left() + metrics.horizontalAdvance(text.left(end)) - blank / 2;
    const int height = edit->sizeHint().height();
    edit->setGeometry(left, (caption->height() - height) / 2, right - left, height);
}

}

BufferEditorFrame::BufferEditorFrame(BufferEditor &editor, QWidget *parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_addressCaption(fieldCaption(QStringLiteral("Label1"), tr("アドレス:        (Hex)"), this))
    , m_dataCaption(fieldCaption(QStringLiteral("Label2"), tr("デ ー タ:        (Hex)"), this))
    , m_address(field(QStringLiteral("txtAddress"), m_addressCaption))
    , m_data(field(QStringLiteral("txtData"), m_dataCaption))
    , m_program(new QRadioButton(QStringLiteral("PROGRAM"), this))
    , m_eeprom(new QRadioButton(QStringLiteral("EEPROM"), this))
    , m_read(new QPushButton(QStringLiteral("Buffer READ"), this))
    , m_write(new QPushButton(QStringLiteral("Buffer WRITE"), this))
{
    m_program->setObjectName(QStringLiteral("OptionProgram"));
    m_eeprom->setObjectName(QStringLiteral("OptionEeprom"));
    m_read->setObjectName(QStringLiteral("CmdRead"));
    m_write->setObjectName(QStringLiteral("CmdWrite"));
    for (QWidget *widget : {static_cast<QWidget *>(m_program), static_cast<QWidget *>(m_eeprom)})
        widget->setFont(fixedPitchFont(9));
    for (QLabel *caption : {m_addressCaption, m_dataCaption}) {
        caption->setMinimumHeight(m_address->sizeHint().height() + 2);
        caption->installEventFilter(this);
    }

    auto *note = new QLabel(tr("バッファ修正のみ。デバイスには書込みません。"), this);
    note->setObjectName(QStringLiteral("Label5"));
    note->setWordWrap(true);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_addressCaption, 0, 0);
    layout->addWidget(m_program, 0, 1);
    layout->addWidget(m_dataCaption, 1, 0);
    layout->addWidget(m_eeprom, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_read);
    buttons->addWidget(m_write);
    layout->addLayout(buttons, 2, 0, 1, 2);
    layout->addWidget(note, 3, 0, 1, 2);
    layout->setColumnStretch(1, 1);

    connect(m_address, &QLineEdit::textChanged, &m_editor, &BufferEditor::setAddressText);
    connect(m_data, &QLineEdit::textChanged, &m_editor, &BufferEditor::setDataText);
    connect(m_program, &QRadioButton::toggled, this, [this](bool checked) {
        m_editor.setTarget(checked ? BufferEditor::Target::Program : BufferEditor::Target::Eeprom);
    });
    connect(m_read, &QPushButton::clicked, &m_editor, &BufferEditor::read);
    connect(m_write, &QPushButton::clicked, &m_editor, &BufferEditor::write);
    connect(&m_editor, &BufferEditor::changed, this, &BufferEditorFrame::mirror);
    mirror();
}

bool BufferEditorFrame::eventFilter(QObject *watched, QEvent *event)
{
    // Each field sits over the blanks of its caption ("アドレス:        (Hex)").
    if (event->type() == QEvent::Resize)
        placeOverBlanks(static_cast<QLabel *>(watched), watched == m_addressCaption ? m_address : m_data);
    return QWidget::eventFilter(watched, event);
}

void BufferEditorFrame::mirror()
{
    // Only real differences are written back, so the cursor stays where the user types.
    if (m_address->text() != m_editor.addressText())
        m_address->setText(m_editor.addressText());
    if (m_data->text() != m_editor.dataText())
        m_data->setText(m_editor.dataText());
    const bool program = m_editor.target() == BufferEditor::Target::Program;
    m_program->setChecked(program);
    m_eeprom->setChecked(!program);
}

}
