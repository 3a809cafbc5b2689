#pragma once

#include <QString>

namespace zentrik {

// Everything the link and the device operations tell the user goes through
// this: the five status-bar panels and the message/progress dialog. The main
// window implements it; tests implement it with a recorder.
class Reporter
{
public:
    virtual ~Reporter() = default;

    // Panel is 1-based (1 messages, 2 writer, 3 signature, 4 date, 5 port).
    virtual void setStatusText(int panel, const QString &text) = 0;

    // Mode 0: a notice without buttons; 1: a message with one OK button;
    // 2: a question with OK and CANCEL. Never blocks the caller.
    virtual void showMessage(int mode, const QString &text) = 0;
    virtual void updateProgress(const QString &flag, double minimum, double value, double maximum) = 0;
    virtual void closeMessage() = 0;
};

}
