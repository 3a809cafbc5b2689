// SPDX-License-Identifier: MIT
#include "ops/gui/messagedialog.h"

#include "windowbase/twips.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace zentrik {

namespace {

struct Place
{
    double left, top, width, height;
};

// Places inside the window, in twips. The bar and the buttons share a strip;
// the modes never show them together.
constexpr Place kTextPlace{90, 180, 5415, 600};
constexpr Place kBarPlace{180, 1080, 5280, 210};
constexpr Place kOkSinglePlace{1095, 945, 1065, 330};
constexpr Place kOkMiddlePlace{2355, 945, 1275, 330};
constexpr Place kCancelPlace{3825, 945, 1065, 330};
// While "中止" is offered the bar makes room for it on its right.
constexpr Place kStopPlace{3825, 1020, 1065, 330};
constexpr double kBarBesideStopWidth = 3525;

// The bar works in whole steps; the model keeps single-precision values.
int step(float value)
{
    return int(std::lround(value));
}

}

MessageDialog::MessageDialog(MessageDialogModel &model, int generation, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_model(model)
    , m_generation(generation)
    , m_text(new QLabel(this))
    , m_bar(new QProgressBar(this))
    , m_okSingle(new QPushButton(tr("OK"), this))
    , m_okMiddle(new QPushButton(tr("OK"), this))
    , m_cancel(new QPushButton(tr("CANCEL"), this))
    , m_stop(new QPushButton(tr("中止"), this))
{
    setObjectName(QStringLiteral("frmMsg"));
    setWindowTitle(tr("メッセージ"));
    setWindowModality(Qt::NonModal);

    m_text->setObjectName(QStringLiteral("txtMsg"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_bar->setObjectName(QStringLiteral("ProgBar"));
    m_bar->setTextVisible(false);

    const struct
    {
        QPushButton *button;
        const char *name;
        const Place &place;
        MessageDialogModel::Button role;
    } buttons[] = {
        {m_okSingle, "Cmd_oks", kOkSinglePlace, MessageDialogModel::Button::OkSingle},
        {m_okMiddle, "Cmd_okm", kOkMiddlePlace, MessageDialogModel::Button::OkMiddle},
        {m_cancel, "Cmd_cancels", kCancelPlace, MessageDialogModel::Button::Cancel},
        {m_stop, "Cmd_stop", kStopPlace, MessageDialogModel::Button::Stop},
    };
    for (const auto &b : buttons) {
        b.button->setObjectName(QString::fromLatin1(b.name));
        b.button->setAutoDefault(true);
        b.button->hide();
        const MessageDialogModel::Button role = b.role;
        connect(b.button, &QPushButton::clicked, this, [this, role] { m_model.press(role); });
    }
    layOut();
}

void MessageDialog::layOut()
{
    // Not again on every step of the bar: only a new text or layout moves anything.
    const bool stopShown = m_model.buttonVisible(MessageDialogModel::Button::Stop);
    if (m_laidOut && m_text->text() == m_laidOutText && stopShown == m_laidOutWithStop)
        return;
    m_laidOut = true;
    m_laidOutText = m_text->text();
    m_laidOutWithStop = stopShown;

    const Twips twips = Twips::of(this);
    const QRect text = twips.rectToPixels(kTextPlace.left, kTextPlace.top, kTextPlace.width, kTextPlace.height);
    // The fonts in use may need more lines' height than the area gives.
    const int grow = std::max(0, m_text->heightForWidth(text.width()) - text.height());
    const auto place = [&twips, grow](QWidget *widget, const Place &p, double width) {
        widget->setGeometry(twips.rectToPixels(p.left, p.top, width, p.height).translated(0, grow));
    };
    m_text->setGeometry(text.adjusted(0, 0, 0, grow));
    place(m_bar, kBarPlace, stopShown ? kBarBesideStopWidth : kBarPlace.width);
    place(m_okSingle, kOkSinglePlace, kOkSinglePlace.width);
    place(m_okMiddle, kOkMiddlePlace, kOkMiddlePlace.width);
    place(m_cancel, kCancelPlace, kCancelPlace.width);
    place(m_stop, kStopPlace, kStopPlace.width);
    setFixedSize(twips.sizeToPixels(MessageDialogModel::kWidthTwips, MessageDialogModel::kHeightTwips) + QSize(0, grow));
}

QPushButton *MessageDialog::button(MessageDialogModel::Button button) const
{
    switch (button) {
    case MessageDialogModel::Button::OkSingle:
        return m_okSingle;
    case MessageDialogModel::Button::OkMiddle:
        return m_okMiddle;
    case MessageDialogModel::Button::Cancel:
        return m_cancel;
    case MessageDialogModel::Button::Stop:
        return m_stop;
    case MessageDialogModel::Button::None:
        break;
    }
    return nullptr;
}

void MessageDialog::mirror()
{
    // The texts break their lines with CR LF. A break after the last line
    // would only show as an empty line above the buttons.
    QString text = QString(m_model.text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    m_text->setText(text);
    for (auto role : {MessageDialogModel::Button::OkSingle, MessageDialogModel::Button::OkMiddle,
                      MessageDialogModel::Button::Cancel, MessageDialogModel::Button::Stop}) {
        button(role)->setVisible(m_model.buttonVisible(role));
        button(role)->setEnabled(m_model.buttonEnabled(role));
    }
    layOut();

    m_bar->setRange(step(m_model.barMinimum()), step(m_model.barMaximum()));
    m_bar->setValue(step(m_model.barValue()));
    m_bar->setVisible(m_model.barVisible());

    if (!m_model.shown())
        return;
    // Brought to the top when it appears or says something new, not on every
    // step of the bar.
    const bool news = !isVisible() || m_model.text() != m_shownText || m_model.mode() != m_shownMode;
    m_shownText = m_model.text();
    m_shownMode = m_model.mode();
    if (!news)
        return;
    show();
    raise();
    if (QPushButton *focus = button(m_model.focus())) {
        activateWindow();
        focus->setFocus();
    }
}

void MessageDialog::closeEvent(QCloseEvent *event)
{
    const bool current = m_model.exists() && m_model.generation() == m_generation;
    // While work is shown (with "中止" at most), the window cannot be
    // dismissed from inside; a message or question closes like its buttons,
    // only without an answer.
    const MessageDialogModel::Button focus = m_model.focus();
    if (current && m_model.shown()
        && (focus == MessageDialogModel::Button::None || focus == MessageDialogModel::Button::Stop)) {
        event->ignore();
        return;
    }
    event->accept();
    if (current)
        m_model.closeMessage();
}

void MessageDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape stops a running command, as "中止" does; otherwise it does nothing.
    if (event->key() == Qt::Key_Escape && m_stop->isVisible() && m_stop->isEnabled()) {
        m_model.press(MessageDialogModel::Button::Stop);
        return;
    }
    QWidget::keyPressEvent(event);
}

}
