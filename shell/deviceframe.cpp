// SPDX-License-Identifier: MIT
#include "shell/deviceframe.h"

#include "core/deviceselection.h"
#include "windowbase/fonts.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace zentrik {

// Shows the device selection as a drop-down list with two size labels and feeds the user's pick
// back into it. A pick goes to the selection's select(), and the selection's changed signal brings
// mirror() back to copy names, index and sizes into the widgets. The widgets hold no state of
// their own, so the selection must outlive the frame.
DeviceFrame::DeviceFrame(DeviceSelection &selection, QWidget *parent)
    : QGroupBox(tr("デバイス選択"), parent)
    , m_selection(selection)
    , m_devices(new QComboBox(this))
    , m_programSize(new QLabel(this))
    , m_eepromSize(new QLabel(this))
{
    m_devices->setObjectName(QStringLiteral("Combo_device"));
    m_devices->setFont(fixedPitchFont(9));
    m_programSize->setObjectName(QStringLiteral("Label3"));
    m_eepromSize->setObjectName(QStringLiteral("Label4"));
    for (QLabel *label : {m_programSize, m_eepromSize})
        label->setTextFormat(Qt::PlainText);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(3);
    layout->addWidget(m_devices);
    layout->addWidget(m_programSize);
    layout->addWidget(m_eepromSize);

    // activated, not currentIndexChanged: the user's pick runs the device
    // change, also when it picks the device already selected; mirroring the
    // model does not.
    connect(m_devices, &QComboBox::activated, &m_selection, &DeviceSelection::select);
    connect(&m_selection, &DeviceSelection::changed, this, &DeviceFrame::mirror);
    mirror();
}

void DeviceFrame::setCommandsEnabled(bool enabled)
{
    m_devices->setEnabled(enabled);
}

void DeviceFrame::mirror()
{
    // Refilling the list and setting its index would otherwise emit index changes that no user
    // made.
    const QSignalBlocker blocker(m_devices);
    QStringList items;
    for (int i = 0; i < m_devices->count(); ++i)
        items << m_devices->itemText(i);
    // Rebuilt only when the names differ; a mere change of device leaves the entries alone.
    if (items != m_selection.names()) {
        m_devices->clear();
        m_devices->addItems(m_selection.names());
    }
    // Has to follow the refill, because clear() drops the current index.
    m_devices->setCurrentIndex(m_selection.currentIndex());
    m_programSize->setText(m_selection.programSizeLabel());
    m_eepromSize->setText(m_selection.eepromSizeLabel());
}

}
