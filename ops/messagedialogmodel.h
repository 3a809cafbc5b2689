// SPDX-License-Identifier: MIT
#pragma once

#include "core/reporter.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <optional>

namespace zentrik {

// The message/progress window as data. The window only mirrors this model:
// it is created when exists() turns true (generation() counts creations, so a
// window closed and needed again is rebuilt), shown and kept on top while
// shown() holds, and it lays out its label, bar and buttons from the getters.
// Nothing here blocks: every call returns at once.
class MessageDialogModel : public QObject
{
    Q_OBJECT

public:
    enum class Button { None, OkSingle, OkMiddle, Cancel, Stop };

    static constexpr int kWidthTwips = 5745;
    static constexpr int kHeightTwips = 1800;
    static constexpr int kAnswerOk = 1;
    static constexpr int kAnswerCancel = 2;

    explicit MessageDialogModel(QObject *parent = nullptr);

    // What the device operations and the file commands use. Working shows
    // no buttons, Message the middle OK, Question OK and CANCEL.
    void showMessage(MessageMode mode, const QString &text);
    void showProgress(double minimum, double value, double maximum);
    // Hides the bar and keeps its place.
    void hideProgress();
    void closeMessage();

    // The window's buttons: record the answer, then close.
    // "中止" only asks for the stop; the window stays until the command ends.
    void press(Button button);

    // While a device command runs, the working layout (mode 0) offers "中止".
    // The command's end also ends the stopping below.
    void setStopOffered(bool offered);
    // The program is to end once the running command has stopped: asks for
    // the stop as "中止" does and shows the working layout saying so.
    void stopForExit();

    // Between the request and the command's end a stop cannot be asked
    // again: "中止" is shown disabled, and the working layout shows the
    // stopping text in place of the command's own.
    bool stopping() const { return m_stopping != Stopping::No; }

    bool exists() const { return m_exists; }
    bool shown() const { return m_shown; }
    // Counts creations; a window that sees a new value rebuilds itself and
    // takes the position from creationPosition().
    int generation() const { return m_generation; }
    // The last mode given to showMessage; none before the first.
    std::optional<MessageMode> mode() const { return m_mode; }
    // The text shown: the last one given, or while stopping in the working
    // layout, the stopping text.
    QString text() const;
    // The button last pressed: kAnswerOk or kAnswerCancel; 0 before any.
    // No command waits for it: a message only needs to be closed.
    int answer() const { return m_answer; }

    bool buttonVisible(Button button) const;
    bool buttonEnabled(Button button) const;
    // The button that holds the focus, None when it is not shown.
    Button focus() const;

    bool barVisible() const { return m_barVisible; }
    float barMinimum() const { return m_barMinimum; }
    float barValue() const { return m_barValue; }
    float barMaximum() const { return m_barMaximum; }

    // Where a newly created window goes, in twips: centred across the flash
    // dump window's inner width and the main window's inner height.
    static QPoint creationPosition(int flashViewInnerWidthTwips, int mainInnerHeightTwips);

signals:
    void changed();
    void stopRequested();

private:
    enum class Stopping { No, ByUser, ForExit };

    void ensureCreated();
    void requestStop(Stopping reason);

    bool m_exists = false;
    bool m_shown = false;
    int m_generation = 0;
    std::optional<MessageMode> m_mode;
    QString m_text;
    int m_answer = 0;
    bool m_okSingleVisible = false;
    bool m_okMiddleVisible = false;
    bool m_cancelVisible = false;
    bool m_stopOffered = false;
    Stopping m_stopping = Stopping::No;
    Button m_focus = Button::None;
    bool m_barVisible = true;
    float m_barMinimum = 0;
    float m_barValue = 0;
    float m_barMaximum = 100;
};

}
