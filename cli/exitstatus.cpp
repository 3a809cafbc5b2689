// SPDX-License-Identifier: MIT
#include "cli/exitstatus.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace zentrik {

namespace {

struct StatusText
{
    ExitStatus status;
    const char *name;
    const char *meaning;
};

constexpr std::array<StatusText, 10> kStatuses{{
    {ExitStatus::Success, "success",
     QT_TRANSLATE_NOOP("zentrik::ExitStatus", "the whole sequence succeeded (verify included)")},
    {ExitStatus::Failure, "failure", QT_TRANSLATE_NOOP("zentrik::ExitStatus", "the command could not be run")},
    {ExitStatus::Usage, "usage-error", QT_TRANSLATE_NOOP("zentrik::ExitStatus", "usage error")},
    {ExitStatus::FileError, "file-error",
     QT_TRANSLATE_NOOP("zentrik::ExitStatus", "file error: a file is missing, unreadable, malformed or cannot be written")},
    {ExitStatus::WriterNotFound, "writer-not-detected",
     QT_TRANSLATE_NOOP("zentrik::ExitStatus", "ライタが検出されません（ポートは開いたが、ライタが応答しない）")},
    {ExitStatus::DeviceRejected, "device-check-failed",
     QT_TRANSLATE_NOOP("zentrik::ExitStatus", "device check failed: protected chip, no chip or wrong chip")},
    {ExitStatus::CommunicationFailed, "communication-failure",
     QT_TRANSLATE_NOOP("zentrik::ExitStatus", "communication failure")},
    {ExitStatus::VerifyMismatch, "verify-mismatch",
     QT_TRANSLATE_NOOP("zentrik::ExitStatus", "verify mismatch: the chip differs from the file")},
    {ExitStatus::PortUnavailable, "port-unavailable",
     QT_TRANSLATE_NOOP("zentrik::ExitStatus", "ポートを開けません（デバイスがない、権限がない、他のプログラムが使用中）")},
    {ExitStatus::Interrupted, "interrupted",
     QT_TRANSLATE_NOOP("zentrik::ExitStatus", "interrupted (Ctrl-C, SIGTERM or SIGHUP)")},
}};

// Most serious first.
constexpr std::array<ExitStatus, 10> kSeriousness{{
    ExitStatus::Interrupted, ExitStatus::Failure, ExitStatus::Usage, ExitStatus::FileError,
    ExitStatus::PortUnavailable, ExitStatus::WriterNotFound, ExitStatus::CommunicationFailed, ExitStatus::DeviceRejected,
    ExitStatus::VerifyMismatch, ExitStatus::Success,
}};

int seriousness(ExitStatus status)
{
    const auto it = std::find(kSeriousness.begin(), kSeriousness.end(), status);
    return int(kSeriousness.end() - it);
}

}

ExitStatus exitStatusFor(CommandResult result)
{
    switch (result) {
    case CommandResult::Done:
        return ExitStatus::Success;
    case CommandResult::Refused:
        return ExitStatus::Failure;
    case CommandResult::ImageDoesNotFit:
        return ExitStatus::FileError;
    case CommandResult::WriterNotFound:
        return ExitStatus::WriterNotFound;
    case CommandResult::PortUnavailable:
        return ExitStatus::PortUnavailable;
    case CommandResult::DeviceRejected:
        return ExitStatus::DeviceRejected;
    case CommandResult::CommunicationFailed:
        return ExitStatus::CommunicationFailed;
    case CommandResult::VerifyMismatch:
        return ExitStatus::VerifyMismatch;
    case CommandResult::Stopped:
        return ExitStatus::Interrupted;
    }
    return ExitStatus::Failure;
}

ExitStatus mostSerious(ExitStatus first, ExitStatus second)
{
    return seriousness(second) > seriousness(first) ? second : first;
}

QString exitStatusName(ExitStatus status)
{
    for (const StatusText &entry : kStatuses) {
        if (entry.status == status)
            return QString::fromLatin1(entry.name);
    }
    return QString::number(int(status));
}

QString exitStatusHelp()
{
    QString text = QCoreApplication::translate("zentrik::ExitStatus", "Exit status:\n");
    for (const StatusText &entry : kStatuses) {
        text += QStringLiteral("  %1  %2\n")
                    .arg(int(entry.status), -3)
                    .arg(QCoreApplication::translate("zentrik::ExitStatus", entry.meaning));
    }
    QStringList order;
    for (const ExitStatus status : kSeriousness) {
        if (status != ExitStatus::Success)
            order << QString::number(int(status));
    }
    text += QCoreApplication::translate("zentrik::ExitStatus",
                                        "With several writers or --repeat: the most serious one, in the order %1.\n")
                .arg(order.join(QStringLiteral(", ")));
    return text;
}

}
