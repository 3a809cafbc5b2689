// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zentrik {

class BufferEditor;

// The inside of the settings window's frame "PCバッファメモリ修正": the
// address and data fields, the choice of image, the two buttons and the
// note. It mirrors a BufferEditor and hands every edit and click to it.
class BufferEditorFrame : public QWidget
{
    Q_OBJECT

public:
    explicit BufferEditorFrame(BufferEditor &editor, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void mirror();

    BufferEditor &m_editor;
    QLabel *m_addressCaption;
    QLabel *m_dataCaption;
    QLineEdit *m_address;
    QLineEdit *m_data;
    QRadioButton *m_program;
    QRadioButton *m_eeprom;
    QPushButton *m_read;
    QPushButton *m_write;
};

}
