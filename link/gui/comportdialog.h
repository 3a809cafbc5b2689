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

public slots:
    void commandOk();
    void commandCancel();

private:
    ComPortSelection &m_selection;
    QComboBox *m_list;
};

}
