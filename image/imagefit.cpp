// SPDX-License-Identifier: MIT
#include "image/imagefit.h"

#include "core/hexdigits.h"
#include "core/programstate.h"
#include "core/reporter.h"
#include "image/memoryimage.h"

#include <QCoreApplication>

#include <algorithm>

namespace zentrik {

namespace {

// Checks whether the images hold data past the end of the selected device's memories.
// highestUsedAddress scans one image for its last byte that is not erased, dataBeyondDevice
// compares that address with the device's byte count and builds a line for each misfit, and
// imagesFitDevice shows those lines through the reporter and returns the verdict. The images are
// only read here.
struct ImageFit
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::ImageFit)
};

}

int highestUsedAddress(const ProgramState &state, ImagePart part)
{
    const bool flash = part == ImagePart::Flash;
    const QByteArray &image = flash ? state.flashImage : state.eepromImage;
    // The flash image's spare last index stands for no address.
    const int addresses = flash ? kFlashImageBytes - 1 : kEepromImageBytes;
    int highest = -1;
    for (int index = 0; index < addresses; ++index) {
        // The scan runs to the end and keeps the maximum because index order is not address order
        // in flash: index 2 holds address 3, and index 3 holds address 2.
        if (quint8(image.at(index)) != kErasedByte)
            highest = std::max(highest, flash ? flashIndexOfByteAddress(index) : index);
    }
    return highest;
}

QStringList dataBeyondDevice(const ProgramState &state, MemorySizes sizes, std::initializer_list<ImagePart> parts)
{
    QStringList lines;
    for (ImagePart part : parts) {
        const bool flash = part == ImagePart::Flash;
        const int deviceBytes = flash ? 2 * sizes.flashWords : sizes.eepromBytes;
        const int highest = highestUsedAddress(state, part);
        // Addresses start at 0, so an address equal to the size is already outside: a device of
        // 4096 words has 8192 bytes, and 8191 is the last address that fits. A blank image gives
        // -1 and so passes.
        if (highest >= deviceBytes)
            lines << ImageFit::tr("%1 : データの最後のアドレス %2 がデバイスの容量 %3 バイトを超えています")
                         .arg(flash ? QStringLiteral("FLASH") : QStringLiteral("EEPROM"), fourDigitHex(highest))
                         .arg(deviceBytes);
    }
    return lines;
}

bool imagesFitDevice(const ProgramState &state, MemorySizes sizes, Reporter &reporter, const QString &stopped)
{
    const QStringList misfits = dataBeyondDevice(state, sizes);
    if (misfits.isEmpty())
        return true;
    reporter.setStatusText(StatusPanel::Messages, stopped);
    reporter.showMessage(MessageMode::Message, misfits.join(QLatin1Char('\n')) + QLatin1Char('\n') + stopped);
    return false;
}

}
