// SPDX-License-Identifier: MIT
#include "core/settingsstore.h"
#include "fuzz/fuzzcheck.h"
#include "link/portresolver.h"
#include "windowbase/twips.h"

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>

using namespace zentrik;

namespace {

// The values start-up turns into window places, in the order the input's
// lines fill them, with their defaults when absent.
struct GeometryKey
{
    SettingsKey key;
    // In twips, like the stored value.
    double defaultValue;
};

using Keys = SettingsKeys;
constexpr GeometryKey kGeometryKeys[] = {
    {Keys::kMainLeft, 100}, {Keys::kMainTop, 100}, {Keys::kMainWidth, 11300}, {Keys::kMainHeight, 7900},
    {Keys::kPgmLeft, 50},   {Keys::kPgmTop, 50},   {Keys::kPgmWidth, 6900},   {Keys::kPgmHeight, 4000},
    {Keys::kEEpLeft, 50},   {Keys::kEEpTop, 4100}, {Keys::kEEpWidth, 6900},   {Keys::kEEpHeight, 2000},
    {Keys::kSetLeft, 7000}, {Keys::kSetTop, 50},
};
constexpr SettingsKey kNumberKeys[] = {Keys::kIndexFirstFlag, Keys::kIndexComFlag, Keys::kDevice, Keys::kComNox};
// The input's size chooses one of these, so a kept input runs at the same resolution each time.
constexpr double kDotsPerInch[] = {72, 96, 120, 144, 192};

// One settings file serves every input of the process, so each input has to overwrite all the keys
// it checks. The directory is declared first, so it is destroyed after the store that uses it.
SettingsStore &store()
{
    static QTemporaryDir dir;
    static SettingsStore settings(dir.filePath(QStringLiteral("zentrik.ini")));
    return settings;
}

// Plain decimal text in the int range, blanks around it allowed: what the
// program itself writes for flags, indexes and port numbers. Qt's conversion
// ends a text at its first NUL.
std::optional<int> decimalValue(const QString &text)
{
    static const QRegularExpression kDecimal(QStringLiteral("^[+-]?[0-9]+$"));
    // Without a NUL indexOf() gives -1, and left(-1) keeps the whole text.
    const QString trimmed = text.left(text.indexOf(QChar(0))).trimmed();
    if (!kDecimal.match(trimmed).hasMatch())
        return std::nullopt;
    const QByteArray digits = trimmed.toLatin1();
    // std::from_chars takes a minus sign but not a plus sign, so a plus is stepped over.
    const char *first = digits.constData() + (digits.startsWith('+') ? 1 : 0);
    int value = 0;
    const auto [end, error] = std::from_chars(first, digits.constData() + digits.size(), value);
    // Digits beyond the int range, such as 2147483648, match the pattern but fail here, and the
    // default is expected for them.
    if (error != std::errc() || end != digits.constData() + digits.size())
        return std::nullopt;
    return value;
}

// Only the ASCII digits count; QChar::isDigit() would also accept those of other scripts.
bool hasAsciiDigit(const QString &text)
{
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9')
            return true;
    }
    return false;
}

void checkNumber(SettingsKey key)
{
    const QString text = store().read(key);
    const std::optional<int> expected = decimalValue(text);
    // Several defaults tell a parsed number from a fallback: a valid text gives the same value for
    // all three, any other text follows the default.
    for (int defaultValue : {0, 1, -1}) {
        const int value = store().readInt(key, defaultValue);
        fuzzCheck(value == expected.value_or(defaultValue), "a number reads as its decimal value, else the default");
    }
}

void checkGeometry(const GeometryKey &geometry, double dotsPerInch)
{
    // Taken before saveTwips() below replaces the text in the store.
    const QString text = store().read(geometry.key);
    const double twips = store().readTwips(geometry.key, geometry.defaultValue);
    fuzzCheck(std::isfinite(twips), "a place is a finite number");
    fuzzCheck(hasAsciiDigit(text) || twips == geometry.defaultValue, "a place without digits is the default");

    // The exit step stores what the load step read; the next run reads the same.
    store().saveTwips(geometry.key, twips);
    // Compared in single precision, so digits lost beyond a float's do not count. The default of
    // -1 differs from those in the table, so a value that was not stored shows up.
    fuzzCheck(float(store().readTwips(geometry.key, -1)) == float(twips), "a stored place reads back the same");

    const Twips scale(dotsPerInch);
    // The unrounded position, against which the rounding and the limit are judged. With 1440 twips
    // to the inch, 100 twips at 96 dots per inch are 6.67 pixels.
    const double exact = twips * dotsPerInch / Twips::kPerInch;
    const int pixels = scale.toPixels(twips);
    fuzzCheck(std::abs(pixels) <= Twips::kMaxPixels, "no place is beyond the largest widget");
    // From the limit on, the half-pixel rule cannot hold; the result must be the limit itself,
    // with the sign of the place.
    if (std::abs(exact) >= Twips::kMaxPixels) {
        fuzzCheck(pixels == (exact > 0 ? Twips::kMaxPixels : -Twips::kMaxPixels),
                  "a place far off stops at the largest widget");
    } else {
        fuzzCheck(std::abs(pixels - exact) <= 0.5, "twips become the nearest pixel");
        // Rounding to a pixel loses at most half a pixel, here counted in twips. At 96 dots per
        // inch 100 twips become 7 pixels and return as 105, which is 5 off where 7.5 is allowed.
        // The relative term leaves room for floating-point error in large values.
        fuzzCheck(std::abs(scale.fromPixels(pixels) - twips) <= Twips::kPerInch / dotsPerInch / 2 + 1e-6 * std::abs(twips),
                  "pixels go back to the twips they came from");
    }
}

void checkPort()
{
    const QList<SystemPort> ports{{QStringLiteral("ttyS0"), QStringLiteral("/dev/ttyS0"), false},
                                  {QStringLiteral("ttyUSB0"), QStringLiteral("/dev/ttyUSB0"), true}};
    // The lambda refers to the local list, so the list has to outlive the resolver.
    const PortResolver resolver(store(), [&] { return ports; });
    const int comNumber = store().readInt(SettingsKeys::kComNox, 1);
    const QString path = resolver.devicePath(comNumber);
    // With the two ports above, 1 and 2 must name a device, while 3 to 20 and everything outside
    // that range must give an empty path. Port numbers start at 1, list indexes at 0.
    if (comNumber < 1 || comNumber > 20)
        fuzzCheck(path.isEmpty(), "a port number outside 1-20 opens nothing");
    else if (comNumber > ports.size())
        fuzzCheck(path.isEmpty(), "a port number past the system's ports opens nothing");
    else
        fuzzCheck(path == PortResolver::numberingOrder(ports).at(comNumber - 1).systemLocation,
                  "a port number names the system's port");
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QList<QByteArray> lines = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)).split('\n');
    qsizetype line = 0;
    // An input that runs out of lines gives empty strings, so the remaining keys are still written
    // and nothing from the previous input stays behind.
    const auto next = [&] { return line < lines.size() ? QString::fromUtf8(lines.at(line++)) : QString(); };
    for (const GeometryKey &geometry : kGeometryKeys)
        store().save(geometry.key, next());
    for (SettingsKey key : kNumberKeys)
        store().save(key, next());

    // The number and port checks only read the store. The geometry checks write their keys back,
    // each after reading its own text.
    for (SettingsKey key : kNumberKeys)
        checkNumber(key);
    checkPort();
    const double dotsPerInch = kDotsPerInch[size % std::size(kDotsPerInch)];
    for (const GeometryKey &geometry : kGeometryKeys)
        checkGeometry(geometry, dotsPerInch);
    return 0;
}
