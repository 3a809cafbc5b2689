// SPDX-License-Identifier: MIT
#pragma once

#include "ops/messagedialogmodel.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace zentrik {

// The message window frmMsg: a separate top-level window that stays above
// all others and never blocks anyone. It only shows a MessageDialogModel:
// its text, which buttons the mode gives, the progress bar and the focus.
// A pressed button is handed back to the model.
class MessageDialog : public QWidget
{
    Q_OBJECT

public:
    MessageDialog(MessageDialogModel &model, int generation, QWidget *parent = nullptr);

    // The model's creation this window was made for.
    int generation() const { return m_generation; }

    // Lays the window out from the model; brings it up and gives the focus
    // when the model says it is shown.
    void mirror();

    QPushButton *button(MessageDialogModel::Button button) const;
    QProgressBar *progressBar() const { return m_bar; }
    QLabel *textLabel() const { return m_text; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The places for the text's height: the window grows below the text
    // where the text needs more than its area.
    void layOut();

    MessageDialogModel &m_model;
    int m_generation;
    QLabel *m_text;
    QProgressBar *m_bar;
    QPushButton *m_okSingle;
    QPushButton *m_okMiddle;
    QPushButton *m_cancel;
    QPushButton *m_stop;
    QString m_shownText;
    bool m_laidOut = false;
    QString m_laidOutText;
    bool m_laidOutWithStop = false;
    std::optional<MessageMode> m_shownMode;
};

}
