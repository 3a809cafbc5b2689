// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <cstdint>

namespace zentrik {

// Ways to make the virtual writer misbehave. All of them can be changed
// while it runs; the command counts include the commands already served.
struct SimFaults
{
    // Letters whose reply is lost: the command still takes effect.
    QByteArray silentCommands;
    // Letters lost on the way to the writer: it neither acts on them nor
    // answers, as if they had never been sent.
    QByteArray lostCommands;
    // Letter → the byte sent in place of the command's first reply byte.
    QMap<char, std::uint8_t> wrongReplies;
    // Once this many commands were served the writer neither acts nor
    // answers any more; -1 never.
    int silentAfter = -1;
    // Once this many commands were served and their replies sent the line
    // drops; -1 never.
    int hangUpAfter = -1;
    // > 0: replies of two or more bytes arrive in two parts this many
    // seconds apart (7 bytes as 4 + 3), for the letters listed or, when the
    // list is empty, for every command.
    double splitGap = 0;
    QByteArray splitCommands;
    // > 0: the writer answers this many seconds later than it would, for
    // the letters listed or, when the list is empty, for every command.
    double lateBy = 0;
    QByteArray lateCommands;
    // Three bytes, at addresses 0, 1 and 2: what 's' answers in place of the
    // chip's own signature, as a garbled line or a part the host's list
    // cannot place would; empty: the chip's own.
    QByteArray signature;
    // 'e' is acknowledged as usual, after the erase time, but the chip
    // keeps its memories and lock bits.
    bool eraseNotDone = false;
};

// Everything that makes one virtual writer, shared by the in-process engine
// and the zentrik-sim executable. These defaults suit in-process use (no
// wire time); the executable turns the wire time on unless told otherwise.
struct SimOptions
{
    // The chip in the socket (a part name such as "AT90S2313" or a device
    // list text); empty for an empty socket.
    QString device = QStringLiteral("AT90S2313");
    // Starts with both lock bits programmed.
    bool protectedChip = false;

    QByteArray identifier = "AVR ISP";  // 'S', always 7 bytes on the wire
    QByteArray softwareVersion = "39";  // 'V', two characters
    QByteArray hardwareVersion = "10";  // 'v', two characters

    // Seconds from a complete command to the start of its reply.
    double replyDelay = 0;
    // Each byte takes 10 bit times at 19200 bit/s in both directions.
    bool wireTime = false;
    // The chip's own programming times, paid before the writer answers:
    // each flash byte ('c' and 'C' alike), each EEPROM byte, the chip erase.
    // The AT90S parts need about 4 ms per byte and 20 ms per erase at 5 V.
    double flashByteWriteTime = 0.004;
    double eepromByteWriteTime = 0.004;
    double eraseTime = 0.020;

    SimFaults faults;
};

inline constexpr double kWireBitsPerSecond = 19200;
inline constexpr double kWireBitsPerByte = 10;  // start, 8 data, stop
inline constexpr int kIdentifierLength = 7;

// "3.9" or "39" → "39"; empty when the text is not two characters around
// an optional full stop.
QByteArray versionBytes(const QString &text);

}
