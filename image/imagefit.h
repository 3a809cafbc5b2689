// SPDX-License-Identifier: MIT
#pragma once

#include "core/memorysizes.h"

#include <QStringList>

#include <initializer_list>

namespace zentrik {

class Reporter;
struct ProgramState;

enum class ImagePart { Flash, Eeprom };

// The highest byte address, as files count them, whose byte in the image is
// not erased (0xFF); -1 when the image is blank.
int highestUsedAddress(const ProgramState &state, ImagePart part);

// One line for each of the named images that holds data (a byte other than
// 0xFF) beyond the selected device's memory: the image, its highest used
// byte address and the device's size. Empty when everything fits.
QStringList dataBeyondDevice(const ProgramState &state, MemorySizes sizes,
                             std::initializer_list<ImagePart> parts = {ImagePart::Flash, ImagePart::Eeprom});

// The first step of Program and Verify, before anything is sent to the
// writer: true when both images fit the selected device. Otherwise the user
// is told which image does not fit and `stopped`, the command's own closing
// text, and nothing may be sent.
bool imagesFitDevice(const ProgramState &state, MemorySizes sizes, Reporter &reporter, const QString &stopped);

}
