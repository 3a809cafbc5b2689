// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

namespace zentrik {

// A one-line label that never cuts a text without a sign: a text wider than
// the label is shortened with "…" (a path in it first), and its tool tip then
// holds the whole text.
class ElidingLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidingLabel(QWidget *parent = nullptr);

    void setFullText(const QString &text);
    QString fullText() const { return m_fullText; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showFitted();

    QString m_fullText;
};

}
