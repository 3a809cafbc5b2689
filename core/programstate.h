// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace zentrik {

inline constexpr int kFlashImageBytes = 65537;  // indices 0 … 65,536
inline constexpr int kEepromImageBytes = 2049;  // indices 0 … 2,048
inline constexpr std::uint8_t kErasedByte = 0xFF;

// The one record of program-wide values, alive for the whole run.
struct ProgramState
{
    ProgramState();

    QString programDir;  // the program's directory, ending in one separator
    QString workDir;     // where the work files go: programDir, or a per-user place when that is read-only

    // Program word k: high byte at 2k, low byte at 2k + 1.
    QByteArray flashImage;
    QByteArray eepromImage;

    QString codeFileName;
    QString codeSaveName;
    QString dataFileName;
    QString dataSaveName;

    // The lock and fuse bytes last read from or written to the chip: a
    // write composes on them, so a list with nothing selected keeps its bits.
    std::uint8_t lockByte = 0;
    std::uint8_t fuseByte = 0;

    quint8 flashByte(int index) const { return static_cast<quint8>(flashImage.at(index)); }
    quint8 eepromByte(int index) const { return static_cast<quint8>(eepromImage.at(index)); }

    // The three work files.
    QString flashDumpPath() const { return workDir + QStringLiteral("avrhex.txt"); }
    QString eepromDumpPath() const { return workDir + QStringLiteral("avreep.txt"); }
    QString verifyReportPath() const { return workDir + QStringLiteral("avrvfy.txt"); }
};

}
