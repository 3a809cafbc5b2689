// SPDX-License-Identifier: MIT
#include "shell/lockfuseframe.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace zentrik {

namespace {

using Choice = LockFuseChoices::Choice;

// One fuse line of the frame: the choice it shows and the object names of its label and list.
struct FuseRow
{
    Choice choice;
    const char *labelName;
    const char *listName;
};

// Top to bottom, as the frame shows them.
constexpr FuseRow kFuseRows[] = {
    {LockFuseChoices::Fstrt, "Lbl_FSTRT", "Combo_FSTRT"},
    {LockFuseChoices::Rcen, "Lbl_RCEN", "Combo_RCEN"},
    {LockFuseChoices::BodLevel, "Lbl_BODLEVEL", "Combo_BODLEVEL"},
    {LockFuseChoices::BodEnable, "Lbl_BODEN", "Combo_BODEN"},
    {LockFuseChoices::ResetDelay, "Lbl_CKSEL", "Combo_CKSEL"},
};

// Makes an empty list; mirror() fills it from the model.
QComboBox *makeList(const char *name, QWidget *parent)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    QSizePolicy policy = list->sizePolicy();
    // A list hidden by the model keeps its space, so the frame does not change its layout from one
    // device to the next.
    policy.setRetainSizeWhenHidden(true);
    list->setSizePolicy(policy);
    return list;
}

}

LockFuseFrame::LockFuseFrame(LockFuseChoices &choices, QWidget *parent)
    : QGroupBox(tr("Lock/Fuse ビット"), parent)
    , m_choices(choices)
    , m_write(new QPushButton(tr("Lock/Fuse WRITE"), this))
    , m_read(new QPushButton(tr("Lock/Fuse READ"), this))
{
    m_write->setObjectName(QStringLiteral("cmdFuseWrite"));
    m_read->setObjectName(QStringLiteral("cmdFuseRead"));
    // Button clicks are only passed on; the frame itself does not reach the device.
    connect(m_write, &QPushButton::clicked, this, &LockFuseFrame::writeClicked);
    connect(m_read, &QPushButton::clicked, this, &LockFuseFrame::readClicked);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_write);
    buttons->addWidget(m_read);

    auto *lockFrame = new QGroupBox(tr("Lock"), this);
    // The lock list gets no label, as its group title names it. Its entry in m_labels is left
    // unset, which mirror() checks for.
    m_lists[LockFuseChoices::LockBit] = makeList("Combo_LockBit", lockFrame);
    auto *lockLayout = new QVBoxLayout(lockFrame);
    lockLayout->setContentsMargins(6, 2, 6, 4);
    lockLayout->addWidget(m_lists[LockFuseChoices::LockBit]);

    auto *fuseFrame = new QGroupBox(tr("Fuse"), this);
    auto *fuseLayout = new QGridLayout(fuseFrame);
    fuseLayout->setContentsMargins(6, 2, 6, 4);
    fuseLayout->setVerticalSpacing(3);
    int row = 0;
    // The choice serves as the index into m_labels and m_lists, so the order of the table sets
    // only the place on screen. A choice added to the model needs a row here, or it has no list
    // for the loops over ChoiceCount.
    for (const FuseRow &fuse : kFuseRows) {
        auto *label = new QLabel(LockFuseChoices::labelText(fuse.choice), fuseFrame);
        label->setObjectName(QString::fromLatin1(fuse.labelName));
        m_labels[fuse.choice] = label;
        m_lists[fuse.choice] = makeList(fuse.listName, fuseFrame);
        fuseLayout->addWidget(label, row, 0);
        fuseLayout->addWidget(m_lists[fuse.choice], row, 1);
        ++row;
    }
    fuseLayout->setColumnStretch(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(3);
    layout->addLayout(buttons);
    layout->addWidget(lockFrame);
    layout->addWidget(fuseFrame);

    // Runs once all lists exist. A user's pick goes to the model, and the model's changed signal
    // brings mirror() back; setting an index from code does not emit activated.
    for (int c = 0; c < LockFuseChoices::ChoiceCount; ++c) {
        const auto choice = Choice(c);
        connect(m_lists[c], &QComboBox::activated, this,
                [this, choice](int index) { m_choices.setIndex(choice, index); });
    }
    connect(&m_choices, &LockFuseChoices::changed, this, &LockFuseFrame::mirror);
    // Fills the still empty lists from the model's present state.
    mirror();
}

void LockFuseFrame::setCommandsEnabled(bool enabled)
{
    // Kept as a flag instead of being set on the widgets directly, because the model also has a
    // say in whether the buttons are enabled; mirror() joins the two.
    m_commandsEnabled = enabled;
    mirror();
}

// Copies the whole model into the widgets, at each change of the model and each change of the
// command flag.
void LockFuseFrame::mirror()
{
    for (int c = 0; c < LockFuseChoices::ChoiceCount; ++c) {
        const LockFuseChoices::List &model = m_choices.list(Choice(c));
        QComboBox *list = m_lists[c];
        // Keeps the refill and the new index from being signalled as changes of the list.
        const QSignalBlocker blocker(list);
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        // The entries are compared first, so a change of the index alone does not rebuild the
        // list.
        if (items != model.items) {
            list->clear();
            list->addItems(model.items);
        }
        // Comes after the refill, since an index means something only in the new entries.
        list->setCurrentIndex(model.current);
        list->setVisible(model.shown);
        // A running command reads and sets the choices; a pick meanwhile
        // would race it and be overwritten when it ends.
        list->setEnabled(m_commandsEnabled);
        // Labels follow the model alone and are not greyed by a running command. The lock choice
        // has none.
        if (m_labels[c])
            m_labels[c]->setEnabled(model.labelEnabled);
    }
    // Both conditions must hold: if the model allows reading but not writing, an idle frame offers
    // READ only, and during a command neither button is enabled.
    m_read->setEnabled(m_commandsEnabled && m_choices.readEnabled());
    m_write->setEnabled(m_commandsEnabled && m_choices.writeEnabled());
}

}
