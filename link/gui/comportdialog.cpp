// SPDX-License-Identifier: MIT
#include "link/gui/comportdialog.h"

#include "link/comportselection.h"
#include "windowbase/fonts.h"
#include "windowbase/twips.h"

#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace zentrik {

namespace {

constexpr double kWidthTwips = 5745;
constexpr double kHeightTwips = 1800;

// Places a control at its design rectangle in twips, grown to what its text
// needs where the design is too tight for the font at hand.
void place(QWidget *widget, const Twips &twips, double left, double top, double width, double height)
{
    const QRect design = twips.rectToPixels(left, top, width, height);
    const QSize needed = widget->sizeHint();
    widget->setGeometry(design.left(), design.top(), std::max(design.width(), needed.width()),
                        std::max(design.height(), needed.height()));
}

// The selection's texts split their lines with a lone carriage return,
// which a message box would not break at.
QString displayedText(const QString &text)
{
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

}

ComPortDialog::ComPortDialog(ComPortSelection &selection, std::function<QString(int)> devicePathOf, QWidget *parent)
    : QDialog(parent)
    , m_selection(selection)
    , m_list(new QComboBox(this))
{
    setObjectName(QStringLiteral("frmCom"));
    setWindowTitle(tr("通信ポート選択"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(interfaceFont(9));

    m_list->setObjectName(QStringLiteral("Combo_com"));
    m_list->addItems(ComPortSelection::entries());
    for (int k = 1; devicePathOf && k <= ComPortSelection::kPortCount; ++k) {
        const QString path = devicePathOf(k);
        if (!path.isEmpty())
            m_list->setItemData(k, path, Qt::ToolTipRole);
    }
    auto *label = new QLabel(tr("通信ポートを選んでください。"), this);
    label->setObjectName(QStringLiteral("Label1"));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command_ok"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("CANCEL"), this);
    cancel->setObjectName(QStringLiteral("Command_cancel"));

    const Twips twips = Twips::of(this);
    place(m_list, twips, 1035, 270, 1095, 300);
    place(label, twips, 2250, 315, 2310, 240);
    place(ok, twips, 1215, 945, 1300, 330);
    place(cancel, twips, 3015, 945, 1300, 330);
    // The label sits beside the list, on the list's middle line.
    label->move(std::max(label->x(), m_list->geometry().right() + 8),
                m_list->geometry().center().y() - label->height() / 2);
    QRect used;
    for (const QWidget *child : {static_cast<QWidget *>(m_list), static_cast<QWidget *>(label),
                                 static_cast<QWidget *>(ok), static_cast<QWidget *>(cancel)})
        used |= child->geometry();
    const QSize design = twips.sizeToPixels(kWidthTwips, kHeightTwips);
    setFixedSize(std::max(design.width(), used.right() + 16), std::max(design.height(), used.bottom() + 16));

    m_list->setCurrentIndex(m_selection.load());
    connect(ok, &QPushButton::clicked, this, &ComPortDialog::commandOk);
    connect(cancel, &QPushButton::clicked, this, &ComPortDialog::commandCancel);
}

void ComPortDialog::commandOk()
{
    if (const auto failure = m_selection.openChosenPort(m_list->currentIndex())) {
        QMessageBox::critical(this, failure->title, displayedText(failure->text));
        return;
    }
    // Out of the way before detection brings up its own message.
    hide();
    if (m_detection)
        m_detection();
    else
        m_selection.detectWriterOnPort();
    accept();
}

void ComPortDialog::commandCancel()
{
    m_selection.cancel();
    reject();
}

}
