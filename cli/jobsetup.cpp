// SPDX-License-Identifier: MIT
#include "cli/jobsetup.h"

#include "cli/clioptions.h"
#include "cli/deviceoption.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace zentrik {

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::JobSetup)
};

JobSetup usage(const QString &error)
{
    return {ExitStatus::Usage, error};
}

bool samePath(const QString &first, const QString &second)
{
    return QFileInfo(first).absoluteFilePath() == QFileInfo(second).absoluteFilePath();
}

// An option and the job's key may agree, or the option may fill a key the job leaves out.
QString merged(QString &option, const QString &key, const QString &fromJob, const QString &optionName)
{
    if (!option.isEmpty() && !fromJob.isEmpty() && !samePath(option, fromJob))
        return Tr::tr("%1 %2 とジョブファイルの \"%3\" (%4) が食い違っています")
            .arg(optionName, option, key, QDir::toNativeSeparators(fromJob));
    if (option.isEmpty())
        option = fromJob;
    return {};
}

}

JobSetup JobSetup::apply(CliOptions &options)
{
    if (options.jobPath.isEmpty())
        return {};
    const JobRead read = readJobFile(options.jobPath);
    if (!read.ok())
        return {read.fault == JobRead::Fault::File ? ExitStatus::FileError : ExitStatus::Usage, read.error};
    const Job &job = *read.job;

    const std::optional<int> device = deviceListIndex(job.device);
    if (!device)
        return usage(
            Tr::tr("ジョブファイルのキー \"device\" : デバイス \"%1\" はデバイスリストにありません").arg(job.device));
    if (!options.device.isEmpty() && deviceListIndex(options.device) != device)
        return usage(
            Tr::tr("--device %1 とジョブファイルの \"device\" (%2) が食い違っています").arg(options.device, job.device));
    options.device = job.device;
    options.file = job.codeFile;

    QString error = merged(options.dataFile, QStringLiteral("data"), job.dataFile, QStringLiteral("--data"));
    if (error.isEmpty())
        error = merged(options.ledgerPath, QStringLiteral("ledger"), job.ledger, QStringLiteral("--ledger"));
    if (!error.isEmpty())
        return usage(error);
    // The command line's writers replace the job's (one writer named twice is refused with them).
    if (options.ports.isEmpty()) {
        options.ports = job.ports;
        options.port = options.ports.value(0);
    }
    // The option can only say what the job says, or add it.
    if (job.fast && !*job.fast && options.fast)
        return usage(Tr::tr("--fast とジョブファイルの \"fast\" (false) が食い違っています"));
    if (job.fast && options.command == CliCommand::Program)
        options.fast = *job.fast;
    // Each chip of a batch holds a number of its own, which no file can be compared with.
    if (job.serial && options.command == CliCommand::Verify)
        return usage(Tr::tr("シリアル番号のあるジョブは、program でベリファイされます (verify --job はできません)"));
    options.job = job;
    return {};
}

}
