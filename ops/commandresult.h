// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <utility>

namespace zentrik {

// How a device command ended, for callers that act on it (the command-line
// programmer's exit status). The user has already been told through the
// Reporter in every case.
enum class CommandResult {
    Done,                 // the whole sequence succeeded (verify included)
    WriterNotFound,       // writer detection failed: the port opened, but no writer answered
    DeviceRejected,       // the device check failed: protected, no chip, wrong chip
    CommunicationFailed,  // a command of a phase failed
    VerifyMismatch,       // the chip differs from the images
    ImageDoesNotFit,      // an image holds data beyond the selected device; nothing was sent
    Stopped,              // the user stopped it; the writer was told to leave programming mode
    PortUnavailable,      // the port could not be opened (no such device, no permission, in use)
};

// How an operation ended, with the failure that stopped it: the text of the
// last writer command that failed, for when the dialog has not said why.
struct OperationResult
{
    // An operation that ends with no writer failure to tell.
    OperationResult(CommandResult result, QString failure = {})
        : result(result)
        , failure(std::move(failure))
    {
    }

    CommandResult result;
    QString failure;

    friend bool operator==(const OperationResult &operation, CommandResult result)
    {
        return operation.result == result;
    }
};

}
