// SPDX-License-Identifier: MIT
#include "image/imageusage.h"

#include "core/programstate.h"
#include "image/imagefit.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace zentrik {

namespace {

// Works out how much of each device memory the images fill and puts it into words. imageUsage
// turns the highest used address of each image into a count of flash words or EEPROM bytes,
// percent() derives the rounded share, and text() joins the two memory texts.
struct ImageUsageText
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::ImageUsage)
};

// Thousands grouped with commas in every language, as the figures are written.
QString grouped(int number)
{
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(number);
}

}

int MemoryUsage::percent() const
{
    if (size <= 0 || used <= 0)
        return 0;
    const int rounded = int(std::lround(100.0 * used / size));
    // Rounding alone would mislead at the edges: 4095 of 4096 rounds to 100 and is held at 99, 1
    // of 4096 rounds to 0 and is raised to 1, and 4097 of 4096 is raised to 101.
    if (used < size)
        return std::clamp(rounded, 1, 99);
    return used == size ? 100 : std::max(rounded, 101);
}

ImageUsage imageUsage(const ProgramState &state, MemorySizes sizes)
{
    // Byte addresses as files count them: word k holds bytes 2k and 2k + 1.
    const int flashHighest = highestUsedAddress(state, ImagePart::Flash);
    const int eepromHighest = highestUsedAddress(state, ImagePart::Eeprom);
    // Address 5 lies in word 2, so three words are used. A blank flash needs its own case because
    // -1 / 2 is 0 in C++ and would count as one word; for EEPROM, -1 + 1 is already 0.
    return {{flashHighest < 0 ? 0 : flashHighest / 2 + 1, sizes.flashWords}, {eepromHighest + 1, sizes.eepromBytes}};
}

QString ImageUsage::flashText() const
{
    return ImageUsageText::tr("FLASH %1 / %2 ワード (%3 %)")
        .arg(grouped(flash.used), grouped(flash.size), QString::number(flash.percent()));
}

QString ImageUsage::eepromText() const
{
    return ImageUsageText::tr("EEPROM %1 / %2 バイト").arg(grouped(eeprom.used), grouped(eeprom.size));
}

QString ImageUsage::text() const
{
    return ImageUsageText::tr("%1、%2").arg(flashText(), eepromText());
}

}
