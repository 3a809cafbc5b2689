// SPDX-License-Identifier: MIT
#include "cli/clisession.h"

#include "cli/chipdevice.h"
#include "cli/chiploop.h"
#include "cli/clihelp.h"
#include "cli/deviceoption.h"
#include "cli/eventreporter.h"
#include "cli/fuseassignments.h"
#include "cli/socketprobe.h"
#include "core/devicecatalogue.h"
#include "core/deviceselection.h"
#include "core/programdir.h"
#include "image/imagechecksum.h"
#include "link/interruptibleport.h"
#include "link/portresolver.h"
#include "link/programmerlink.h"
#include "link/routedport.h"
#include "link/writerdetection.h"
#include "ops/devicecommands.h"
#include "ops/verifyreport.h"
#include "production/eventstream.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QIODevice>

namespace zentrik {

CliSession::CliSession(const CliOptions &options, QIODevice &err, TerminalReporter::Style style, QIODevice *out,
                       EventStream *events, SessionControl control)
    : m_options(options)
    , m_out(out)
    , m_control(std::move(control))
    , m_reporter(err, style, m_stopTookEffect)
    , m_workDir(QDir::tempPath() + QStringLiteral("/zentrik-cli-XXXXXX"))
    , m_events(events)
{
    m_result.command = options.command;
    m_result.repeated = options.repeat;
    m_result.count = options.count;
    if (m_events)
        m_eventReporter = std::make_unique<EventReporter>(m_reporter, *m_events, options.port);
}

Reporter &CliSession::reporter()
{
    return m_eventReporter ? static_cast<Reporter &>(*m_eventReporter) : m_reporter;
}

CliSession::~CliSession() = default;

ExitStatus CliSession::run()
{
    ExitStatus status = prepare();
    // info looks at the files only: no writer is touched.
    if (status == ExitStatus::Success && m_options.command != CliCommand::Info) {
        buildLink();
        status = m_options.repeat ? runChips() : runOnce();
        m_port->close();
    }
    m_result.status = status;
    finish();
    return status;
}

ExitStatus CliSession::runOnce()
{
    ChipRecord record;
    record.start = QDateTime::currentDateTimeUtc();
    QElapsedTimer timer;
    timer.start();
    ExitStatus status = ExitStatus::Interrupted;
    if (!m_control.stop->load())
        status = runChip();
    // A stop that cut nothing off (it came during the last exchange, or
    // once an erase had gone out) leaves the command's own outcome.
    if (m_control.stop->load() && (status == ExitStatus::Interrupted || m_port->stopTookEffect()))
        status = stopAfterInterruption();
    endRun(status);
    record.end = QDateTime::currentDateTimeUtc();
    record.seconds = double(timer.elapsed()) / 1000.0;
    record.status = status;
    const ExitStatus recorded = recordChip(record);
    return recorded == ExitStatus::Success ? status : recorded;
}

ExitStatus CliSession::runChip()
{
    m_serialNumber.reset();
    m_fuseRecords.clear();
    if (m_counter) {
        // Taken, and on disk, before the chip is touched: whatever happens
        // next, no other chip gets this number.
        const SerialCounter::Reservation reservation = m_counter->reserve();
        if (!reservation.number)
            return fail(ExitStatus::FileError, reservation.error);
        m_serialNumber = reservation.number;
        m_options.job->serial->write(*m_serialNumber, m_state.eepromImage);
    }
    ExitStatus status = runCommand();
    if (status == ExitStatus::Success && m_options.job && !m_options.job->fuses.isEmpty()
        && m_options.command == CliCommand::Program)
        status = writeJobFuses();
    if (m_counter)
        m_state.eepromImage = m_fileEeprom;
    return status;
}

ExitStatus CliSession::writeJobFuses()
{
    // Erase put the lists back to their defaults: the job's choices again.
    FuseAssignments::apply(m_choices, m_options.job->fuses);
    const QList<FuseAssignments::Entry> written = FuseAssignments::current(m_choices);
    const bool readable = m_choices.readEnabled() && m_choices.index(LockFuseChoices::LockBit) != 0;
    ExitStatus status = ended(m_commands->writeLockFuse());
    QList<FuseAssignments::Entry> read;
    // Lock bits that forbid verifying forbid reading the bits back too.
    if (status == ExitStatus::Success && readable) {
        for (const LockFuseChoices::Choice choice : FuseAssignments::deviceChoices(m_choices))
            m_choices.setIndex(choice, -1);
        status = ended(m_commands->readLockFuse());
        read = FuseAssignments::current(m_choices);
    }
    QStringList differing;
    for (const FuseAssignments::Entry &entry : written) {
        QString back;
        for (const FuseAssignments::Entry &candidate : std::as_const(read)) {
            if (candidate.choice == entry.choice)
                back = candidate.value;
        }
        m_fuseRecords << FuseRecord{entry.name, entry.value, back};
        if (!read.isEmpty() && back != entry.value)
            differing << entry.name;
    }
    if (status == ExitStatus::Success && !differing.isEmpty())
        return fail(ExitStatus::VerifyMismatch, tr("読み戻したロック/ヒューズビットが、書き込んだものと違います : %1")
                                                    .arg(differing.join(QStringLiteral(", "))));
    return status;
}

ExitStatus CliSession::recordChip(const ChipRecord &base)
{
    if (!m_options.job && !m_ledger && !m_events)
        return ExitStatus::Success;
    ChipRecord record = base;
    record.port = m_options.port;
    if (m_serial)
        record.portPath =
            m_serial->reachesNetwork() ? m_serial->devicePath() : QFileInfo(m_serial->devicePath()).canonicalFilePath();
    record.device = m_result.device;
    record.signature = m_result.signature;
    record.checksum = m_result.checksum;
    record.serial = m_serialNumber;
    record.fuses = m_fuseRecords;
    record.job = m_options.job ? QDir::toNativeSeparators(m_options.job->path) : QString();
    if (record.status == ExitStatus::VerifyMismatch)
        record.differences = m_views.differences();
    const QJsonObject object = record.toJson();
    if (m_ledger) {
        const QString error = m_ledger->append(object);
        // A ledger with a hole in it is no record: the line stops.
        if (!error.isEmpty())
            return fail(ExitStatus::FileError, error);
    }
    if (m_events)
        m_events->chip(object);
    return ExitStatus::Success;
}

ExitStatus CliSession::runChips()
{
    m_reporter.announceEnd(*m_control.end, ChipLoop::endNotice());
    SocketProbe probe(*m_link, m_portChoice);
    ChipLoop loop(probe, m_reporter, *m_control.end, m_options.count);
    loop.setWaitHook(m_control.waiting);
    loop.setChipHook(m_control.chipEnded);
    const ExitStatus status = loop.run(
        [this] {
            m_lastMessage.clear();
            const ExitStatus status = runOnce();
            return ChipEnding{status, m_lastMessage};
        },
        m_result.chips);
    // A writer that could not go on is why the loop stopped, not its tally or an earlier chip.
    if (!loop.endReason().isEmpty())
        m_result.error = loop.endReason();
    return status;
}

ExitStatus CliSession::check()
{
    const ExitStatus status = prepare(false);
    m_result.status = status;
    finish();
    return status;
}

ExitStatus CliSession::prepare(bool choosingPort)
{
    if (!m_workDir.isValid())
        return fail(ExitStatus::Failure, tr("一時ディレクトリを作成できません: %1").arg(m_workDir.errorString()));
    m_state.workDir = withTrailingSeparator(m_workDir.path());
    m_state.programDir = withTrailingSeparator(QCoreApplication::applicationDirPath());
    m_settings = std::make_unique<SettingsStore>(m_workDir.filePath(QStringLiteral("zentrik-cli.ini")));
    ExitStatus status = m_options.command == CliCommand::Info || !choosingPort ? ExitStatus::Success : choosePort();
    if (status == ExitStatus::Success)
        status = chooseDevice();
    if (status == ExitStatus::Success)
        status = prepareFiles();
    if (status == ExitStatus::Success && !m_autoDevice)
        status = prepareFuses();
    if (status == ExitStatus::Success)
        status = prepareJob();
    return status;
}

ExitStatus CliSession::prepareJob()
{
    // The files' checksum, once the device is known.
    if (m_imagesOpen && !m_autoDevice)
        m_result.checksum = checksumText(imageChecksum(m_state, m_selection->sizes()));
    if (!m_options.ledgerPath.isEmpty()) {
        m_ledger.emplace(m_options.ledgerPath);
        const QString error = m_ledger->checkWritable();
        if (!error.isEmpty())
            return fail(ExitStatus::FileError, error);
    }
    if (!m_options.job)
        return ExitStatus::Success;
    const Job &job = *m_options.job;
    // A file changed on disk must not reach a line.
    if (!job.checksum.isEmpty() && job.checksum != m_result.checksum)
        return fail(ExitStatus::FileError,
                    tr("ファイルのチェックサム %1 が、ジョブファイルの \"checksum\" %2 と違います : %3")
                        .arg(m_result.checksum, job.checksum, QDir::toNativeSeparators(job.path)));
    if (!job.fuses.isEmpty()) {
        const QString error = FuseAssignments::apply(m_choices, job.fuses);
        if (!error.isEmpty())
            return fail(ExitStatus::Usage, tr("ジョブファイルのキー \"fuses\" : %1").arg(error));
    }
    if (job.serial && m_options.command == CliCommand::Program) {
        const QString place = job.serial->placeError(m_state.eepromImage, m_selection->sizes().eepromBytes);
        if (!place.isEmpty())
            return fail(ExitStatus::Usage, tr("ジョブファイルのキー \"serial\" : %1").arg(place));
        m_counter.emplace(job.serial->counterPath, job.serial->start, job.serial->step, job.serial->largest());
        const SerialCounter::Reservation next = m_counter->peek();
        if (!next.number)
            return fail(ExitStatus::FileError, next.error);
        m_fileEeprom = m_state.eepromImage;
    }
    return ExitStatus::Success;
}

ExitStatus CliSession::choosePort()
{
    QString text = m_options.port;
    if (text.isEmpty()) {
        const int saved = m_userSettings.readInt(SettingsKeys::kComNox, 0);
        if (saved <= 0)
            return fail(
                ExitStatus::Usage,
                tr("ポートが決まりません。--port を指定してください（デスクトップ版に保存されたポートもありません）"));
        text = QString::number(saved);
    }
    const std::optional<PortChoice> choice = parsePortOption(text);
    if (!choice)
        return fail(
            ExitStatus::Usage,
            tr("--port には COM 番号（1～20）、デバイスのパス、tcp://ホスト:ポート か rfc2217://ホスト:ポート を指定してください（\"%1\" は指定できません）")
                .arg(text));
    m_portChoice = *choice;
    m_result.port = choice->displayText();
    return ExitStatus::Success;
}

ExitStatus CliSession::chooseDevice()
{
    m_autoDevice = isAutoDevice(m_options.device);
    if (m_autoDevice && m_options.command == CliCommand::Info)
        return fail(ExitStatus::Usage,
                    tr("info は機器に触れないため、--device auto は使えません。デバイス名を指定してください"));
    std::optional<int> index;
    if (!m_options.device.isEmpty() && !m_autoDevice) {
        index = deviceListIndex(m_options.device);
        if (!index)
            return fail(
                ExitStatus::Usage,
                tr("\"%1\" というデバイスはありません（zentrik-cli --help に一覧があります）").arg(m_options.device));
    } else if (m_userSettings.contains(SettingsKeys::kDevice)) {
        const int saved = m_userSettings.readInt(SettingsKeys::kDevice, -1);
        if (saved >= 0 && saved < int(DeviceCatalogue::listed().size()))
            index = saved;
    }
    // Detection tells the writer a device before the signature names the chip.
    if (!index && m_autoDevice)
        index = 0;
    if (!index)
        return fail(
            ExitStatus::Usage,
            tr("デバイスが決まりません。--device を指定してください（デスクトップ版に保存されたデバイスもありません）"));
    m_choices.fill();
    m_selection = std::make_unique<DeviceSelection>(m_choices, *m_settings, m_views);
    m_selection->fillList();
    m_selection->select(*index);
    if (!m_autoDevice)
        m_result.device = m_selection->currentText();
    return ExitStatus::Success;
}

ExitStatus CliSession::prepareFiles()
{
    const CliCommand command = m_options.command;
    if (takesFile(command)) {
        m_files.emplace(m_state, *m_selection, m_reporter, m_options);
        m_result.codeFile = QDir::toNativeSeparators(m_files->codePath());
        m_result.dataFile = QDir::toNativeSeparators(m_files->dataPath());
        if (command == CliCommand::Read) {
            // Checked before the chip is read, not after: what read saves, program
            // can open, and the whole chip is not read for a target that cannot take it.
            const QString error = m_files->checkSaveTargets();
            if (!error.isEmpty())
                return fail(ExitStatus::FileError, error);
        } else {
            const QString error = m_files->open();
            m_result.dataFileFound = m_files->dataFound();
            if (!error.isEmpty())
                return fail(ExitStatus::FileError, error);
            // The window shows this in the EEPROM caption; here it is the only
            // sign that a blank EEPROM will be programmed or compared.
            if (m_result.dataFile.isEmpty())
                m_reporter.print(tr(
                    "EEPROM memory : Not found EEP file（標準入力のコードファイルには --data でデータファイルを指定します）"));
            else if (!m_result.dataFileFound)
                m_reporter.print(tr("EEPROM memory : Not found EEP file : %1").arg(m_result.dataFile));
            m_imagesOpen = true;
        }
    }
    return ExitStatus::Success;
}

ExitStatus CliSession::prepareFuses()
{
    if (m_options.command == CliCommand::Fuses) {
        if (!m_options.fuseAssignments.isEmpty()) {
            const QString error = FuseAssignments::apply(m_choices, m_options.fuseAssignments);
            if (!error.isEmpty())
                return fail(ExitStatus::Usage, error);
        } else if (!m_choices.readEnabled()) {
            return fail(ExitStatus::Usage, tr("%1 のロックビットとヒューズビットは読み出せません").arg(m_result.device));
        }
    }
    return ExitStatus::Success;
}

void CliSession::buildLink()
{
    m_serial = std::make_unique<RoutedPort>(PortResolver(m_userSettings));
    m_port = std::make_unique<InterruptiblePort>(*m_serial, *m_control.stop);
    m_port->raiseOnStop(m_stopTookEffect);
    m_link = std::make_unique<ProgrammerLink>(*m_port, m_clock, reporter());
    m_commands = std::make_unique<DeviceCommands>(m_state, *m_link, reporter(), m_views, m_choices, *m_selection);
    m_commands->setPort(m_portChoice);
    m_commands->setStopPort(*m_port);
    m_commands->setMute(m_stopTookEffect);
    m_commands->setProgramMode(m_options.fast ? ProgramMode::Fast : ProgramMode::Full);
    // Nobody is there to answer; --force is the answer given beforehand.
    m_commands->setEraseConfirmation([this](const QString &) {
        m_eraseAsked = true;
        return m_options.force;
    });
}

ExitStatus CliSession::runCommand()
{
    if (m_autoDevice || m_options.command == CliCommand::Detect) {
        ExitStatus status =
            ended(identifyChipDevice(*m_commands, *m_selection, m_reporter, m_result, m_autoDevice, m_heldDevice));
        if (status == ExitStatus::Success && m_autoDevice) {
            // The first chip that names its device names it for every chip after it.
            if (m_options.repeat)
                m_heldDevice = m_selection->currentIndex();
            status = prepareFuses();
        }
        if (status != ExitStatus::Success || m_options.command == CliCommand::Detect)
            return status;
    }
    switch (m_options.command) {
    case CliCommand::Detect:
        break;
    case CliCommand::Program:
        return ended(m_commands->program());
    case CliCommand::Verify:
        return ended(m_commands->verify());
    case CliCommand::Read: {
        const ExitStatus status = ended(m_commands->read());
        // A partial read is not saved over the user's files, nor a whole
        // one after Ctrl-C: a stopped command writes no file.
        if (status != ExitStatus::Success)
            return status;
        if (m_control.stop->load())
            return ExitStatus::Interrupted;
        if (usesStandardStream(m_options) && !m_out)
            return fail(ExitStatus::Failure, tr("標準出力がありません"));
        const QString error = m_files->save(*m_out);
        return error.isEmpty() ? ExitStatus::Success : fail(ExitStatus::FileError, error);
    }
    case CliCommand::Erase:
        return erase();
    case CliCommand::Fuses:
        return m_options.fuseAssignments.isEmpty() ? readFuses() : ended(m_commands->writeLockFuse());
    case CliCommand::Info:
    case CliCommand::None:
        break;
    }
    return ExitStatus::Failure;
}

ExitStatus CliSession::readFuses()
{
    // A list the chip's bits do not decode into keeps no selection, rather
    // than showing a default as if the chip held it.
    for (const LockFuseChoices::Choice choice : FuseAssignments::deviceChoices(m_choices))
        m_choices.setIndex(choice, -1);
    const ExitStatus status = ended(m_commands->readLockFuse());
    if (status == ExitStatus::Success)
        m_result.fuses = FuseAssignments::current(m_choices);
    return status;
}

ExitStatus CliSession::erase()
{
    m_eraseAsked = false;
    const CommandOutcome outcome = m_commands->erase();
    const ExitStatus status = ended(outcome);
    if (status != ExitStatus::DeviceRejected || !m_eraseAsked || m_options.force)
        return status;
    // The refusal's last word is the way through it.
    m_reporter.printFinal(m_lastMessage);
    return fail(status, tr("シグネチャ %1 のチップは、--force を付けたときだけイレースします。").arg(outcome.signature));
}

ExitStatus CliSession::stopAfterInterruption()
{
    QString text = tr("中止しました。");
    switch (leaveAfterStop(*m_port, *m_link)) {
    case StopEnding::PortClosed:
        break;
    case StopEnding::LeftProgrammingMode:
        text = tr("中止しました。ライタはプログラミングモードを抜けました。");
        break;
    case StopEnding::NoAnswer:
        text = tr("中止しました。ライタがプログラミングモード終了のコマンドに応答しませんでした。");
        break;
    }
    // What the chip already holds, as the window says it.
    if (const QString &note = m_commands->stopNote(); !note.isEmpty())
        text += QLatin1Char('\n') + QString(note).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_result.error = text;
    m_reporter.printAlways(text);
    return ExitStatus::Interrupted;
}

void CliSession::endRun(ExitStatus status)
{
    m_reporter.finish();
    if (status == ExitStatus::VerifyMismatch)
        collectDifferences();
    // The dialog's last word on the failure; under --quiet the only line.
    if (status != ExitStatus::Success && status != ExitStatus::Interrupted && m_result.error.isEmpty())
        m_reporter.printFinal(lastWord());
    // A line that closed on an error (the adapter pulled, the server gone)
    // is why the command failed: its reason, which names the line, is told
    // last and heads the result's error.
    if (status == ExitStatus::CommunicationFailed && m_result.error.isEmpty() && m_serial && !m_serial->isOpen()
        && m_serial->hasError()) {
        m_reporter.printAlways(m_serial->errorString());
        QString error = m_serial->errorString() + QLatin1Char('\n') + failureText();
        m_result.error = error.replace(QLatin1String("\r\n"), QLatin1String("\n")).trimmed();
    }
}

ExitStatus CliSession::fail(ExitStatus status, const QString &reason)
{
    m_result.error = reason;
    m_reporter.printAlways(reason);
    if (status == ExitStatus::Usage)
        m_reporter.printAlways(usageHint());
    return status;
}

void CliSession::collectDifferences()
{
    m_result.differences = m_views.differences();
    for (const QString &line : VerifyReport::differenceLines(m_result.differences))
        m_reporter.print(line);
}

ExitStatus CliSession::ended(const CommandOutcome &outcome)
{
    // What the status bar goes on showing: the last writer and signature told.
    if (!outcome.writer.isEmpty())
        m_result.writer = outcome.writer;
    if (!outcome.signature.isEmpty())
        m_result.signature = outcome.signature;
    if (!outcome.message.isEmpty())
        m_lastMessage = outcome.message;
    return exitStatusFor(outcome.result);
}

QString CliSession::lastWord() const
{
    return m_lastMessage.isEmpty() ? m_reporter.panel(StatusPanel::Messages) : m_lastMessage;
}

QString CliSession::failureText() const
{
    // A loop's result is its worst chip's; the chip after it may have ended well.
    if (m_options.repeat) {
        for (const ChipResult &chip : m_result.chips) {
            if (chip.status == m_result.status && !chip.message.isEmpty())
                return tr("%1 個目 : %2").arg(chip.number).arg(chip.message);
        }
        return m_reporter.lines().isEmpty() ? exitStatusName(m_result.status) : m_reporter.lines().constLast();
    }
    const QString word = lastWord();
    return word.isEmpty() ? exitStatusName(m_result.status) : word;
}

void CliSession::finish()
{
    // A script reading the result finds the reason wherever it did not succeed.
    if (m_result.status != ExitStatus::Success && m_result.error.isEmpty())
        m_result.error = failureText().replace(QLatin1String("\r\n"), QLatin1String("\n")).trimmed();
    m_result.message = m_lastMessage;
    m_result.statusText = m_reporter.panel(StatusPanel::Messages);
    m_result.log = m_reporter.lines();
    // Against the chip once there is one: an auto device that was never named has no sizes.
    if (m_imagesOpen && !m_result.device.isEmpty()) {
        m_result.usage = imageUsage(m_state, m_selection->sizes());
        m_result.checksum = checksumText(imageChecksum(m_state, m_selection->sizes()));
    }
    // What read took from the chip, which the saved files now hold.
    if (m_options.command == CliCommand::Read && m_result.status == ExitStatus::Success)
        m_result.checksum = checksumText(imageChecksum(m_state, m_selection->sizes()));
}

}
