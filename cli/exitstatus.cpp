// SPDX-License-Identifier: MIT
#include "cli/exitstatus.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace zentrik {

namespace {

// Turns command results into exit statuses, ranks them against each other and prints them. Two
// tables carry this: kStatuses gives the words and help texts, kSeriousness the rank by position.
// A status has to be in both, as a lookup that misses falls back to a bare number or to the lowest
// rank.
struct StatusText
{
    ExitStatus status;
    const char *name;
    const char *meaning;
};

// The meanings are only marked for translation here; they are translated when the help is built,
// since a constant table exists before any translator is installed.
constexpr std::array<StatusText, 10> kStatuses{{
    {ExitStatus::Success, "success",
     QT_TRANSLATE_NOOP("zentrik::ExitStatus", "手順全体が成功しました（ベリファイを含む）")},
    {ExitStatus::Failure, "failure", QT_TRANSLATE_NOOP("zentrik::ExitStatus", "コマンドを実行できません")},
    {ExitStatus::Usage, "usage-error", QT_TRANSLATE_NOOP("zentrik::ExitStatus", "使い方の誤りです")},
    {ExitStatus::FileError, "file-error",
     QT_TRANSLATE_NOOP("zentrik::ExitStatus", "ファイルのエラー（ファイルがない、読めない、形式が違う、書き込めない）")},
    {ExitStatus::WriterNotFound, "writer-not-detected",
     QT_TRANSLATE_NOOP("zentrik::ExitStatus", "ライタが検出されません（ポートは開いたが、ライタが応答しない）")},
    {ExitStatus::DeviceRejected, "device-check-failed",
     QT_TRANSLATE_NOOP("zentrik::ExitStatus", "デバイスチェックが通りません（プロテクト、チップがない、違うチップ）")},
    {ExitStatus::CommunicationFailed, "communication-failure",
     QT_TRANSLATE_NOOP("zentrik::ExitStatus", "通信に失敗しました")},
    {ExitStatus::VerifyMismatch, "verify-mismatch",
     QT_TRANSLATE_NOOP("zentrik::ExitStatus", "ベリファイで不一致がありました（チップがファイルと違う）")},
    {ExitStatus::PortUnavailable, "port-unavailable",
     QT_TRANSLATE_NOOP("zentrik::ExitStatus", "ポートを開けません（デバイスがない、権限がない、他のプログラムが使用中）")},
    {ExitStatus::Interrupted, "interrupted",
     QT_TRANSLATE_NOOP("zentrik::ExitStatus", "中断されました（Ctrl-C、SIGTERM、SIGHUP）")},
}};

// Most serious first.
constexpr std::array<ExitStatus, 10> kSeriousness{{
    ExitStatus::Interrupted,
    ExitStatus::Failure,
    ExitStatus::Usage,
    ExitStatus::FileError,
    ExitStatus::PortUnavailable,
    ExitStatus::WriterNotFound,
    ExitStatus::CommunicationFailed,
    ExitStatus::DeviceRejected,
    ExitStatus::VerifyMismatch,
    ExitStatus::Success,
}};

int seriousness(ExitStatus status)
{
    // The rank is the distance to the end of the table: 10 for Interrupted, 1 for Success, and 0
    // for a value not in it, which so never displaces a listed status.
    const auto it = std::find(kSeriousness.begin(), kSeriousness.end(), status);
    return int(kSeriousness.end() - it);
}

}

ExitStatus exitStatusFor(CommandResult result)
{
    switch (result) {
    case CommandResult::Done:
        return ExitStatus::Success;
    // As a file error this outranks port, writer and chip failures in mostSerious.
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
    // The switch has no default, so a compiler can warn about a result without a case; such a
    // value ends as a general failure.
    return ExitStatus::Failure;
}

ExitStatus mostSerious(ExitStatus first, ExitStatus second)
{
    // Ranks are compared, not the numbers: FileError (3, rank 7) wins over VerifyMismatch (7, rank
    // 2).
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
    QString text = QCoreApplication::translate("zentrik::ExitStatus", "終了ステータス:\n");
    for (const StatusText &entry : kStatuses) {
        // The width of -3 pads on the right to the length of "130", so the meanings line up.
        text += QStringLiteral("  %1  %2\n")
                    .arg(int(entry.status), -3)
                    .arg(QCoreApplication::translate("zentrik::ExitStatus", entry.meaning));
    }
    QStringList order;
    // Built from the ranking itself, so the help cannot drift from mostSerious: 130, 1, 2, 3, 8,
    // 4, 6, 5, 7.
    for (const ExitStatus status : kSeriousness) {
        if (status != ExitStatus::Success)
            order << QString::number(int(status));
    }
    text += QCoreApplication::translate("zentrik::ExitStatus",
                                        "複数のライタや --repeat のときは、もっとも重大なものです\n（重大な順に %1）。\n")
                .arg(order.join(QStringLiteral(", ")));
    return text;
}

}
