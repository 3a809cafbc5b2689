// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace zentrik {

// The five status-bar panels, numbered as the bar lays them out from the left.
enum class StatusPanel {
    Messages = 1,
    Writer,
    Signature,
    Date,
    Port,
};

// How the message dialog shows its text.
enum class MessageMode {
    Working,   // a notice without buttons while a command runs
    Message,   // one OK button
    Question,  // OK and CANCEL
};

// The steps of a device command, for those who follow it by machine.
enum class OperationPhase {
    Erase,
    ProgramFlash,
    ProgramEeprom,
    VerifyFlash,
    VerifyEeprom,
    Fuses,
    ReadFlash,
    ReadEeprom,
};

// A step the user is told to take next. Where they take it depends on where
// they are: the window names its menus and buttons, a command line its
// options and commands.
enum class Advice {
    CheckConnection,     // no writer answered: check the cable, choose the writer's port
    EraseProtectedChip,  // the lock bits hide the chip; an erase clears them
    EraseNewChip,        // a chip fresh from the distributor may need an erase first
};

// Everything the link and the device operations tell the user goes through
// this: the five status-bar panels and the message/progress dialog. The main
// window implements it; tests implement it with a recorder.
class Reporter
{
public:
    virtual ~Reporter() = default;

    virtual void setStatusText(StatusPanel panel, const QString &text) = 0;

    // Never blocks the caller.
    virtual void showMessage(MessageMode mode, const QString &text) = 0;
    // The dialog's bar at `value` between `minimum` and `maximum`.
    virtual void showProgress(double minimum, double value, double maximum) = 0;
    virtual void hideProgress() = 0;
    virtual void closeMessage() = 0;
    // A step of the command begins; the window shows it by its texts alone.
    virtual void beginPhase(OperationPhase) {}

    // The advice as this surface words it; `windowText` is the window's wording.
    virtual QString advice(Advice, const QString &windowText) const { return windowText; }
};

}
