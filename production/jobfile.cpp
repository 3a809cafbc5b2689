// SPDX-License-Identifier: MIT
#include "production/jobfile.h"

#include "image/regularfile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>
#include <cstdint>
#include <functional>

namespace zentrik {

namespace {

// Reads a job file, a JSON object, into a Job and checks each value on the way. JobReader::read()
// first refuses an unreadable file, bad JSON and unknown keys, then passes the object from one
// section reader to the next. The readers share m_read, where the first fault is kept; they mostly
// go on with filler values after it, and readJobFile() drops the job at the end. File names are
// taken relative to the job file's folder.
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::JobFile)
};

// The largest integer a JSON number (a double) holds exactly.
constexpr double kLargestExact = 9007199254740992.0;

// Reads one job; the first fault ends it.
class JobReader
{
public:
    explicit JobReader(const QString &path)
        : m_folder(QFileInfo(path).absoluteDir())
    {
        // The job exists from the start, because job() dereferences the optional without a check.
        m_read.job.emplace();
        m_read.job->path = QFileInfo(path).absoluteFilePath();
    }

    JobRead read();

private:
    Job &job() { return *m_read.job; }
    bool failed() const { return !m_read.ok(); }

    void fail(JobRead::Fault fault, const QString &error)
    {
        // Later faults are ignored, so a reader may carry on after an error without hiding the one
        // that caused it.
        if (failed())
            return;
        m_read.fault = fault;
        m_read.error = error;
    }
    void wrongType(const QString &key, const QString &expected)
    {
        // Both values go into one arg() call, so a "%2" inside a key from the file is not taken
        // for a placeholder.
        fail(JobRead::Fault::Usage, Tr::tr("ジョブファイルのキー \"%1\" には%2を指定してください").arg(key, expected));
    }
    void badValue(const QString &key, const QString &why)
    {
        fail(JobRead::Fault::Usage, Tr::tr("ジョブファイルのキー \"%1\" : %2").arg(key, why));
    }

    bool onlyKnownKeys(const QJsonObject &object, const QStringList &known, const QString &prefix);
    QString text(const QJsonObject &object, const QString &key, const QString &expected, bool required,
                 const QString &prefix = QString());
    std::optional<std::uint64_t> integer(const QJsonObject &object, const QString &key, const QString &name,
                                         std::uint64_t low, std::uint64_t high);
    QString existingFile(const QString &key, const QString &relative);
    // An absolute name stays as it is. In /jobs/a, "../fw/x.hex" becomes /jobs/fw/x.hex.
    QString resolved(const QString &relative) const { return QDir::cleanPath(m_folder.absoluteFilePath(relative)); }

    void readCode(const QJsonObject &object);
    void readFuses(const QJsonObject &object);
    void readChecksum(const QJsonObject &object);
    void readSerial(const QJsonObject &object);
    void readPorts(const QJsonObject &object);

    QDir m_folder;
    JobRead m_read;
};

JobRead JobReader::read()
{
    const QString shown = QDir::toNativeSeparators(job().path);
    const RegularFileRead file = readRegularFile(job().path);
    if (!file.ok()) {
        fail(JobRead::Fault::File, Tr::tr("ジョブファイルを読めません : %1 : %2").arg(shown, readFailureText(file)));
        return m_read;
    }
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(file.contents, &parseError);
    // A top-level array parses without error, so the object test is needed besides the parse
    // error; the message tells the two cases apart.
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        const QString why =
            parseError.error != QJsonParseError::NoError
                ? Tr::tr("JSON の誤り (%1 バイト目) : %2").arg(parseError.offset).arg(parseError.errorString())
                : Tr::tr("JSON のオブジェクトではありません");
        fail(JobRead::Fault::File, Tr::tr("ジョブファイルの形式が正しくありません : %1 : %2").arg(shown, why));
        return m_read;
    }
    const QJsonObject object = document.object();
    // Checked before any value is read: a misspelled optional key would otherwise pass unnoticed
    // as a missing one.
    if (!onlyKnownKeys(object, jobFileKeys(), QString()))
        return m_read;
    job().device = text(object, QStringLiteral("device"), Tr::tr("デバイス名の文字列"), true);
    if (!failed() && job().device.compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0)
        badValue(QStringLiteral("device"), Tr::tr("ジョブには auto ではなくデバイス名を指定してください"));
    readCode(object);
    readFuses(object);
    readChecksum(object);
    readSerial(object);
    // Only the path is worked out here; unlike code and data, the ledger is not required to exist.
    const QString ledger = text(object, QStringLiteral("ledger"), Tr::tr("ファイル名の文字列"), false);
    if (!ledger.isEmpty())
        job().ledger = resolved(ledger);
    readPorts(object);
    const QJsonValue fast = object.value(QStringLiteral("fast"));
    // A missing key keeps the Job's default. JSON null is not undefined, so it is refused like any
    // other wrong type.
    if (fast.isBool())
        job().fast = fast.toBool();
    else if (!fast.isUndefined())
        wrongType(QStringLiteral("fast"), Tr::tr("true か false"));
    const QJsonValue locked = object.value(QStringLiteral("locked"));
    if (locked.isBool())
        job().locked = locked.toBool();
    else if (!locked.isUndefined())
        wrongType(QStringLiteral("locked"), Tr::tr("true か false"));
    return m_read;
}

bool JobReader::onlyKnownKeys(const QJsonObject &object, const QStringList &known, const QString &prefix)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!known.contains(it.key())) {
            fail(JobRead::Fault::Usage, Tr::tr("ジョブファイルに不明なキー \"%1\" があります").arg(prefix + it.key()));
            return false;
        }
    }
    return true;
}

QString JobReader::text(const QJsonObject &object, const QString &key, const QString &expected, bool required,
                        const QString &prefix)
{
    const QJsonValue value = object.value(key);
    // A missing required key goes on to the test below and is reported as a wrong type, as are
    // null and a text of spaces only.
    if (value.isUndefined() && !required)
        return {};
    if (!value.isString() || value.toString().trimmed().isEmpty()) {
        wrongType(prefix + key, expected);
        return {};
    }
    return value.toString().trimmed();
}

std::optional<std::uint64_t> JobReader::integer(const QJsonObject &object, const QString &key, const QString &name,
                                                std::uint64_t low, std::uint64_t high)
{
    const QJsonValue value = object.value(key);
    const double number = value.toDouble(-1);
    // 2.5 fails because its floor is 2. The limit kLargestExact also protects the cast below:
    // double(high) for a bound near 2^64 can round up to 2^64, which no longer fits the result.
    if (!value.isDouble() || number != std::floor(number) || number < double(low) || number > kLargestExact
        || number > double(high)) {
        // The message uses name, which carries the section's prefix, while key is the bare one
        // looked up in the object.
        wrongType(name, Tr::tr("%1 から %2 までの整数").arg(QString::number(low), QString::number(high)));
        return std::nullopt;
    }
    return std::uint64_t(number);
}

QString JobReader::existingFile(const QString &key, const QString &relative)
{
    // Empty means an optional key left out, or a text() that has already recorded its fault.
    if (relative.isEmpty())
        return {};
    const QString path = resolved(relative);
    const QFileInfo info(path);
    if (!info.isFile())
        fail(JobRead::Fault::File,
             Tr::tr("ジョブファイルの \"%1\" のファイルがありません : %2").arg(key, QDir::toNativeSeparators(path)));
    return path;
}

void JobReader::readCode(const QJsonObject &object)
{
    const QString code = text(object, QStringLiteral("code"), Tr::tr("コードファイル名の文字列"), true);
    // The suffix is what follows the last dot, in lower case: "main.v2.HEX" gives "hex".
    const QString suffix = QFileInfo(code).suffix().toLower();
    if (!failed() && suffix != QLatin1String("hex") && suffix != QLatin1String("rom") && suffix != QLatin1String("elf"))
        badValue(QStringLiteral("code"), Tr::tr("コードファイルは .hex、.rom か .elf です : %1").arg(code));
    const QString data = text(object, QStringLiteral("data"), Tr::tr("データファイル名の文字列"), false);
    // Refused rather than ignored, so that EEPROM data never has two sources.
    if (!failed() && !data.isEmpty() && suffix == QLatin1String("elf"))
        badValue(QStringLiteral("data"), Tr::tr("ELF ファイルは EEPROM のデータを自分で持っています"));
    job().codeFile = existingFile(QStringLiteral("code"), code);
    job().dataFile = existingFile(QStringLiteral("data"), data);
}

void JobReader::readFuses(const QJsonObject &object)
{
    const QJsonValue fuses = object.value(QStringLiteral("fuses"));
    if (fuses.isUndefined())
        return;
    if (!fuses.isObject()) {
        wrongType(QStringLiteral("fuses"), Tr::tr("名前と選択肢のオブジェクト"));
        return;
    }
    const QJsonObject pairs = fuses.toObject();
    for (auto it = pairs.begin(); it != pairs.end(); ++it) {
        const QString key = QStringLiteral("fuses.") + it.key();
        // Texts and numbers end up in the same form: {"A": "on", "B": 3} gives "A=on" and "B=3".
        // Anything else goes to integer(), which records the fault, and the loop stops there.
        // Whether the device has such a fuse is not checked here.
        if (it.value().isString() && !it.value().toString().trimmed().isEmpty())
            job().fuses << it.key() + QLatin1Char('=') + it.value().toString();
        else if (const auto number = integer(pairs, it.key(), key, 0, 255))
            job().fuses << it.key() + QLatin1Char('=') + QString::number(*number);
        else
            return;
    }
}

void JobReader::readChecksum(const QJsonObject &object)
{
    const QString checksum = text(object, QStringLiteral("checksum"), Tr::tr("16 進 8 桁の文字列"), false);
    if (checksum.isEmpty())
        return;
    bool ok = false;
    checksum.toUInt(&ok, 16);
    // The parsed number is not kept, only whether it parsed. "1F" parses but is too short;
    // "+1234567" has eight characters and parses too, so the sign is refused by itself.
    if (!ok || checksum.size() != 8 || checksum.startsWith(QLatin1Char('+')))
        wrongType(QStringLiteral("checksum"), Tr::tr("16 進 8 桁の文字列"));
    job().checksum = checksum.toUpper();
}

void JobReader::readSerial(const QJsonObject &object)
{
    const QJsonValue value = object.value(QStringLiteral("serial"));
    if (value.isUndefined())
        return;
    if (!value.isObject()) {
        wrongType(QStringLiteral("serial"), Tr::tr("オブジェクト"));
        return;
    }
    const QJsonObject serial = value.toObject();
    const QStringList known{QStringLiteral("address"), QStringLiteral("bytes"), QStringLiteral("order"),
                            QStringLiteral("format"),  QStringLiteral("start"), QStringLiteral("step"),
                            QStringLiteral("counter")};
    if (!onlyKnownKeys(serial, known, QStringLiteral("serial.")))
        return;
    SerialRule rule;
    // Reports a missing key as missing, before integer() or text() could call it a wrong type. It
    // is also false after any earlier fault, so the field is then skipped.
    const auto required = [&](const QString &key) {
        if (!serial.contains(key))
            fail(JobRead::Fault::Usage, Tr::tr("ジョブファイルのキー \"serial.%1\" がありません").arg(key));
        return !failed();
    };
    // integer() returns nothing only after recording a fault, so the value_or() numbers here and
    // below are fillers that never reach a caller of readJobFile().
    if (required(QStringLiteral("address")))
        rule.address =
            int(integer(serial, QStringLiteral("address"), QStringLiteral("serial.address"), 0, 2047).value_or(0));
    if (required(QStringLiteral("bytes")))
        rule.bytes = int(
            integer(serial, QStringLiteral("bytes"), QStringLiteral("serial.bytes"), 1, SerialRule::kMaxBytes).value_or(1));
    const QString format =
        text(serial, QStringLiteral("format"), Tr::tr("binary、ascii か bcd"), false, QStringLiteral("serial."));
    // Without the key the rule keeps its own default format.
    if (!format.isEmpty()) {
        const auto named = serialFormatNamed(format);
        if (!named)
            wrongType(QStringLiteral("serial.format"), Tr::tr("binary、ascii か bcd"));
        rule.format = named.value_or(SerialRule::Format::Binary);
    }
    const QString order =
        text(serial, QStringLiteral("order"), Tr::tr("little か big"), false, QStringLiteral("serial."));
    // The format must have been read by now, since the ascii test below depends on it.
    if (!order.isEmpty()) {
        const auto named = serialOrderNamed(order);
        if (!named)
            wrongType(QStringLiteral("serial.order"), Tr::tr("little か big"));
        rule.order = named.value_or(SerialRule::Order::Little);
        // Text reads its first digit first; turning it round is no order anyone writes numbers in.
        if (rule.format == SerialRule::Format::Ascii && rule.order == SerialRule::Order::Little)
            badValue(QStringLiteral("serial.order"), Tr::tr("ascii の数字は上位の桁から書き込みます (big)"));
    }
    // The upper bound comes from the rule as filled in so far, so start and step have to stay
    // below the fields that set its bytes and format.
    if (serial.contains(QStringLiteral("start")))
        rule.start =
            integer(serial, QStringLiteral("start"), QStringLiteral("serial.start"), 0, rule.largest()).value_or(0);
    if (serial.contains(QStringLiteral("step")))
        rule.step = integer(serial, QStringLiteral("step"), QStringLiteral("serial.step"), 1, rule.largest()).value_or(1);
    if (required(QStringLiteral("counter"))) {
        // The key is present here; text() still catches an empty or non-text value. The file
        // itself need not exist.
        const QString counter =
            text(serial, QStringLiteral("counter"), Tr::tr("ファイル名の文字列"), true, QStringLiteral("serial."));
        if (!counter.isEmpty())
            rule.counterPath = resolved(counter);
    }
    job().serial = rule;
}

void JobReader::readPorts(const QJsonObject &object)
{
    const QJsonValue value = object.value(QStringLiteral("ports"));
    if (value.isUndefined())
        return;
    // toArray() gives an empty array for any other type, so isEmpty() is safe to ask. A list with
    // no ports is an error, while leaving the key out is not.
    const QJsonArray ports = value.toArray();
    if (!value.isArray() || ports.isEmpty()) {
        wrongType(QStringLiteral("ports"), Tr::tr("ポートの文字列の配列"));
        return;
    }
    for (const QJsonValue &port : ports) {
        if (!port.isString() || port.toString().trimmed().isEmpty()) {
            wrongType(QStringLiteral("ports"), Tr::tr("ポートの文字列の配列"));
            return;
        }
        job().ports << port.toString().trimmed();
    }
}

}

QStringList jobFileKeys()
{
    // Each key that read() handles must be listed here too, or onlyKnownKeys() refuses the file
    // before its reader runs.
    return {QStringLiteral("device"),   QStringLiteral("code"),   QStringLiteral("data"),   QStringLiteral("fuses"),
            QStringLiteral("checksum"), QStringLiteral("serial"), QStringLiteral("ledger"), QStringLiteral("ports"),
            QStringLiteral("fast"),     QStringLiteral("locked")};
}

JobRead readJobFile(const QString &path)
{
    JobRead read = JobReader(path).read();
    // A failed read may have left the job half filled; resetting it leaves the caller with the
    // fault and its text alone.
    if (!read.ok())
        read.job.reset();
    return read;
}

}
