// SPDX-License-Identifier: MIT
#pragma once

#include <QDate>
#include <QStatusBar>

#include <array>
#include <functional>

class QLabel;
class QTimer;

namespace zentrik {

class ElidingLabel;

// The main window's five sunken panels: 1 messages (takes the spare width),
// 2 the writer, 3 the chip's signature, 4 today's date, 5 the COM port.
// Panel 4 keeps itself current, also across midnight. A text too long for
// panel 1, 2 or 3 ends in "…" and the panel's tool tip holds all of it.
class StatusBar : public QStatusBar
{
    Q_OBJECT

public:
    static constexpr int kPanelCount = 5;
    static constexpr int kDatePanel = 4;

    explicit StatusBar(QWidget *parent = nullptr);

    // Panel is 1-based; a number outside 1–5 is ignored. The text is the
    // whole one, also when the panel shows it shortened.
    void setPanelText(int panel, const QString &text);
    QString panelText(int panel) const;
    QLabel *panel(int panel) const;

    // Where today's date comes from (tests move it past midnight).
    void setToday(std::function<QDate()> today);
    // Shows the date again when it has changed.
    void refreshDate();

signals:
    // Panel is 1-based.
    void panelClicked(int panel);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::array<QLabel *, kPanelCount> m_panels{};
    std::function<QDate()> m_today;
    QDate m_shownDate;
    QTimer *m_dateTimer;
};

}
