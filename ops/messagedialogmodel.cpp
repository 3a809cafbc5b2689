// SPDX-License-Identifier: MIT
#include "ops/messagedialogmodel.h"

namespace zentrik {

// Holds the message window's state and announces changes through changed(), so a view can redraw
// itself from the getters. Showing a message or progress first creates the window state if none
// exists, and closing ends it. A stop request lives apart from that cycle: it survives closing and
// re-creation until setStopOffered() resets it. While a stop is pending in the working layout,
// text, button state and focus are derived from it rather than stored.
MessageDialogModel::MessageDialogModel(QObject *parent)
    : QObject(parent)
{
}

void MessageDialogModel::ensureCreated()
{
    if (m_exists)
        return;
    // A new window starts from the bar's own defaults and hidden buttons.
    m_exists = true;
    m_shown = false;
    // The answer and the stop fields are deliberately not among the values reset here, as they
    // outlive a single window.
    ++m_generation;
    m_mode.reset();
    m_text.clear();
    m_okSingleVisible = m_okMiddleVisible = m_cancelVisible = false;
    m_focus = Button::None;
    m_barVisible = true;
    m_barMinimum = 0;
    m_barValue = 0;
    m_barMaximum = 100;
}

void MessageDialogModel::showMessage(MessageMode mode, const QString &text)
{
    ensureCreated();
    switch (mode) {
    case MessageMode::Working:
        // The bar and m_focus are left alone, so progress already set stays up when a working text
        // follows it.
        m_cancelVisible = m_okMiddleVisible = m_okSingleVisible = false;
        break;
    case MessageMode::Message:
        m_cancelVisible = false;
        m_okMiddleVisible = true;
        m_okSingleVisible = false;
        m_barVisible = false;
        m_focus = Button::OkMiddle;
        break;
    case MessageMode::Question:
        m_cancelVisible = true;
        m_okMiddleVisible = false;
        m_okSingleVisible = true;
        m_barVisible = false;
        m_focus = Button::OkSingle;
        break;
    }
    m_mode = mode;
    m_text = text;
    // Only this sets the window shown; progress alone creates it but leaves it hidden.
    m_shown = true;
    emit changed();
}

void MessageDialogModel::showProgress(double minimum, double value, double maximum)
{
    ensureCreated();
    if (maximum == 0) {
        // A one-item run: a full bar of one step.
        m_barMinimum = static_cast<float>(minimum);
        // Value and maximum are now equal, so the comparison below hides the bar at once.
        m_barValue = 1;
        m_barMaximum = 1;
    } else {
        m_barMinimum = static_cast<float>(minimum);
        m_barValue = static_cast<float>(value);
        m_barMaximum = static_cast<float>(maximum);
    }
    // The bar disappears on the last item of a run.
    m_barVisible = m_barValue != m_barMaximum;
    emit changed();
}

void MessageDialogModel::hideProgress()
{
    ensureCreated();
    m_barVisible = false;
    emit changed();
}

void MessageDialogModel::closeMessage()
{
    if (!m_exists)
        return;
    m_exists = false;
    m_shown = false;
    emit changed();
}

void MessageDialogModel::press(Button button)
{
    if (!m_exists || !buttonVisible(button))
        return;
    if (button == Button::Stop) {
        if (buttonEnabled(button))
            requestStop(Stopping::ByUser);
        return;
    }
    // The answer is stored before closing because closing emits changed(), and a listener may read
    // the answer there.
    m_answer = button == Button::Cancel ? kAnswerCancel : kAnswerOk;
    closeMessage();
}

void MessageDialogModel::setStopOffered(bool offered)
{
    // Repeating true keeps a pending stop, while repeating false still clears one, as after
    // stopForExit() with no stop offered.
    if (m_stopOffered == offered && (offered || m_stopping == Stopping::No))
        return;
    m_stopOffered = offered;
    m_stopping = Stopping::No;
    emit changed();
}

void MessageDialogModel::stopForExit()
{
    // Also when the dialog shows no work: the user must see why the window stays.
    if (m_mode != MessageMode::Working || !m_shown)
        showMessage(MessageMode::Working, m_text);
    requestStop(Stopping::ForExit);
}

void MessageDialogModel::requestStop(Stopping reason)
{
    // An exit outranks a stop already asked for: the window says the program ends.
    if (m_stopping == Stopping::ForExit)
        return;
    // Read before the reason is overwritten: going from ByUser to ForExit changes the text but
    // must not emit stopRequested() a second time.
    const bool asked = m_stopping != Stopping::No;
    m_stopping = reason;
    emit changed();
    if (!asked)
        emit stopRequested();
}

QString MessageDialogModel::text() const
{
    if (m_mode != MessageMode::Working)
        return m_text;
    switch (m_stopping) {
    case Stopping::No:
        break;
    case Stopping::ByUser:
        return tr("中止しています。通信中のコマンドが終わるまでお待ちください。");
    case Stopping::ForExit:
        return tr("終了します。実行中のコマンドを中止しています。通信中のコマンドが終わるまでお待ちください。");
    }
    return m_text;
}

bool MessageDialogModel::buttonVisible(Button button) const
{
    switch (button) {
    case Button::Stop:
        return m_stopOffered && m_mode == MessageMode::Working;
    case Button::OkSingle:
        return m_okSingleVisible;
    case Button::OkMiddle:
        return m_okMiddleVisible;
    case Button::Cancel:
        return m_cancelVisible;
    case Button::None:
        break;
    }
    return false;
}

bool MessageDialogModel::buttonEnabled(Button button) const
{
    return buttonVisible(button) && !(button == Button::Stop && stopping());
}

MessageDialogModel::Button MessageDialogModel::focus() const
{
    // m_focus may still name a button of an earlier message here, so the working layout ignores
    // it.
    if (m_mode == MessageMode::Working)
        return buttonEnabled(Button::Stop) ? Button::Stop : Button::None;
    return buttonVisible(m_focus) ? m_focus : Button::None;
}

QPoint MessageDialogModel::creationPosition(int flashViewInnerWidthTwips, int mainInnerHeightTwips)
{
    // An inner width of 10000 gives (10000 - 5745) / 2 = 2127, rounded toward zero; a view smaller
    // than the window gives a negative coordinate.
    return {(flashViewInnerWidthTwips - kWidthTwips) / 2, (mainInnerHeightTwips - kHeightTwips) / 2};
}

}
