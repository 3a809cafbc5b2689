// SPDX-License-Identifier: MIT
#include "shell/guidedialog.h"

#include "shell/boarddrawing.h"
#include "windowbase/fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentrik {

namespace {

// Builds a modal page of fixed notes around a board drawing, with one button to close it. The
// helper makes each note a word-wrapped label in the interface font, bold on request, and the
// constructor stacks them from top to bottom. Nothing is read or stored, and the dialog's children
// own no state to keep in step.
QLabel *note(const QString &name, const QString &text, QWidget *parent, bool emphasised = false)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = interfaceFont(10);
    font.setBold(emphasised);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

}

GuideDialog::GuideDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmIndex"));
    setWindowTitle(tr("ボードの修正"));
    // Takes the "?" button off the title bar, as there is no context help to show.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *close = new QPushButton(tr("閉じる"), this);
    close->setObjectName(QStringLiteral("Command1"));
    // Lets Enter close the guide.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(note(QStringLiteral("Label1"),
                           tr("８pin、２８pinマイコンを使用するときは、ボードの修正が必要です。"), this, true));
    layout->addWidget(note(QStringLiteral("Label2"),
                           tr("２８pinマイコンを使用するときはファームウエアバージョンSW3.9以降が必要です。"), this,
                           true));
    // The only row with a stretch factor, so the drawing gets the extra height when the dialog
    // grows.
    layout->addWidget(new BoardDrawing(this), 1);
    layout->addWidget(
        note(QStringLiteral("Label3"), tr("8pinマイコンを使用するときは、上図、赤線部分の結線が必要です。"), this));
    layout->addWidget(note(QStringLiteral("Label4"),
                           tr("28pinマイコンを使用するには、28ピンソケットを追加し、ボード上のコネクタCN1と結線する必要があり"
                              "ます。XTAL1(9ピン)、XTAL2(10ピン)には、4MHzの発振子を取り付けてください。"),
                           this));
    auto *buttons = new QHBoxLayout;
    // Takes up the free width on the left and so keeps the button at the right edge.
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

}
