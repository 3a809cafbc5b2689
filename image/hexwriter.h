// SPDX-License-Identifier: MIT
#pragma once

#include "core/memorysizes.h"
#include "image/savefile.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace zentrik {

struct ProgramState;

// The device part of an image as Intel HEX text: 16-byte data records from
// address 0 over the whole part (erased bytes included), CR LF after every
// record, then the end record. Flash goes back to the file's low-byte-first
// order; a size outside the image is cut to the image.
QByteArray flashHexText(const QByteArray &flashImage, std::int32_t flashSizeWords);
QByteArray eepromHexText(const QByteArray &eepromImage, std::int32_t eepromSizeBytes);

// Appends the two-digit checksum of a record text that starts with ":".
void appendChecksum(QString &record);

// Save the device part of the image to path. The file that was there stays
// untouched when saving fails.
SaveResult writeFlashHex(const ProgramState &state, MemorySizes sizes, const QString &path);
SaveResult writeEepromHex(const ProgramState &state, MemorySizes sizes, const QString &path);
// Both device parts, or neither file replaced.
SaveResult writeHexPair(const ProgramState &state, MemorySizes sizes, const QString &codePath, const QString &dataPath);

// The message box's title and text for a failed save.
QString hexSaveTitle();
QString hexSaveMessage(SaveResult::Status status);
// The box's whole text: the message, the file as `shownName` names it, and
// the reason the system gave, each on a line of its own.
QString hexSaveFailure(const SaveResult &result, const QString &shownName);

}
