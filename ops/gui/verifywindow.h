// SPDX-License-Identifier: MIT
#pragma once

#include "core/verifydifferences.h"

#include <QWidget>

#include <optional>

class QPlainTextEdit;

namespace zentrik {

// The inside of the verify window frmVerify, "Verify Window": the verify
// report in a read-only, fixed-pitch text view with a 20-twip margin at the
// left and top only.
class VerifyWindow : public QWidget
{
    Q_OBJECT

public:
    explicit VerifyWindow(QWidget *parent = nullptr);

    // Replaces the text with the report of the differences, as plain text;
    // with none the view is empty.
    void showReport(const std::optional<VerifyDifferences> &differences);

    QPlainTextEdit *textView() const { return m_text; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPlainTextEdit *m_text;
};

}
