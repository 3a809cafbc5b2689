// SPDX-License-Identifier: MIT
#pragma once

namespace zentrik {

// How a device command ended, for callers that act on it (the command-line
// programmer's exit status). The user has already been told through the
// Reporter in every case.
enum class CommandResult {
    Done,                 // the whole sequence succeeded (verify included)
    Refused,              // another device command is running; nothing was sent
    WriterNotFound,       // writer detection failed: the port opened, but no writer answered
    DeviceRejected,       // the device check failed: protected, no chip, wrong chip
    CommunicationFailed,  // a command of a phase failed
    VerifyMismatch,       // the chip differs from the images
    ImageDoesNotFit,      // an image holds data beyond the selected device; nothing was sent
    Stopped,              // the user stopped it; the writer was told to leave programming mode
    PortUnavailable,      // the port could not be opened (no such device, no permission, in use)
};

}
