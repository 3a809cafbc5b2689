// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include <functional>

class QComboBox;

namespace zentrik {

class ComPortSelection;

// The COM port dialog frmCom, "通信ポート選択": the list of ports and the
// OK and CANCEL buttons. Closing it from its frame does nothing more.
class ComPortDialog : public QDialog
{
    Q_OBJECT

public:
    // `devicePathOf` names the device behind a COM number, shown as the
    // entry's tooltip; empty when it names none.
    explicit ComPortDialog(ComPortSelection &selection, std::function<QString(int)> devicePathOf = {},
                           QWidget *parent = nullptr);

    QComboBox *portList() const { return m_list; }
    // How OK runs writer detection once the dialog is out of the way: the
    // program runs it as a device command, so nothing else reaches the port
    // meanwhile. The selection's own detection when none is given.
    void setDetection(std::function<void()> detection) { m_detection = std::move(detection); }

public slots:
    void commandOk();
    void commandCancel();

private:
    ComPortSelection &m_selection;
    QComboBox *m_list;
    std::function<void()> m_detection;
};

}
