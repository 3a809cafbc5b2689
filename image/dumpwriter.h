// SPDX-License-Identifier: MIT
#pragma once

#include "core/memorysizes.h"
#include "image/savefile.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace zentrik {

struct ProgramState;

// The dump files' bytes (Shift_JIS, CR LF after every line, no header):
// one line per 16 bytes of the device part, the address, ": ", the hex
// groups and a column of characters where a byte outside 32–126 shows as the
// half-width middle dot. Flash lines hold 8 words as 4-digit groups (word
// addresses); EEPROM lines hold 16 bytes as 2-digit groups (byte addresses).
// No device gives no lines; a size outside the image is cut to the image.
QByteArray flashDumpText(const QByteArray &flashImage, std::int32_t flashSizeWords);
QByteArray eepromDumpText(const QByteArray &eepromImage, std::int32_t eepromSizeBytes);

// Rewrite state.flashDumpPath() / state.eepromDumpPath() from the image.
SaveResult writeFlashDump(const ProgramState &state, MemorySizes sizes);
SaveResult writeEepromDump(const ProgramState &state, MemorySizes sizes);

// What to tell the user when a dump file could not be written.
QString dumpSaveMessage(const QString &path, const SaveResult &result);

}
