// SPDX-License-Identifier: MIT
#pragma once

#include "ops/commandresult.h"

#include <QCoreApplication>

namespace zentrik {

class ErrorFlag;
struct OperationContext;

// The settings window's "Lock/Fuse READ" and "Lock/Fuse WRITE", after the
// writer has been detected: the lists from the chip, or the chip from the
// lists.
class LockFuseOperation
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::LockFuseOperation)

public:
    explicit LockFuseOperation(OperationContext &context)
        : m_context(context)
    {
    }

    CommandResult read();
    OperationResult write();

private:
    static QString fusesWrittenNote();
    static QString lockNotWritten();
    // The closing message and result, by whether a command failed.
    CommandResult finish(const ErrorFlag &failed, const QString &doneText, const QString &failedText);

    OperationContext &m_context;
};

}
