// SPDX-License-Identifier: MIT
#include "cli/clihelp.h"

#include "cli/deviceoption.h"
#include "cli/exitstatus.h"
#include "cli/fuseassignments.h"

#include <QCoreApplication>

namespace zentrik {

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::CliHelp)
};

QString commonOptions()
{
    QString text = Tr::tr(
        "Options:\n"
        "  --port PORT      the writer's port: a COM number as the desktop program numbers\n"
        "                   the ports (3 or COM3; [Ports] bindings of its settings apply),\n"
        "                   a device path (/dev/ttyUSB0), or a writer behind a serial-over-network\n"
        "                   server: tcp://HOST:PORT (raw) or rfc2217://HOST:PORT (Telnet COM port\n"
        "                   control). Default: the desktop program's port.\n"
        "  --device DEVICE  the chip in the socket, or auto: the listed device its signature\n"
        "                   names, read before anything else. Default: the desktop program's\n"
        "                   device. The device check compares flash sizes only, so with a\n"
        "                   named DEVICE a chip of another part with the same flash size\n"
        "                   passes for it.\n"
        "  -q, --quiet      show nothing on stderr but a final failure\n"
        "  --json           print one result object on stdout\n"
        "  --language LANG  the language of the messages: ja (the default) or en\n"
        "  -h, --help       show this help\n"
        "  --version        print the program and its version\n"
        "\n"
        "Devices:\n");
    for (const QString &line : deviceNamesHelp())
        text += QStringLiteral("  %1\n").arg(line);
    return text;
}

// Several writers and chip after chip, for the commands that have them.
QString benchHelp(CliCommand command)
{
    QString text;
    if (command == CliCommand::None || takesSeveralPorts(command)) {
        text += Tr::tr("Several writers (program, verify, erase):\n"
                       "  Give --port more than once and the command runs on every writer at\n"
                       "  once. Each line on stderr starts with its port; when all are done,\n"
                       "  stdout gets a table of port, result, time and message (with --json,\n"
                       "  one array of the boards' objects). The exit status is the most\n"
                       "  serious of the boards'.\n");
    }
    if (command == CliCommand::None || repeats(command)) {
        text += Tr::tr("生産ジョブ (program, verify):\n"
                       "  --job PATH       ジョブファイル (JSON) のとおりに動かします: device、code、data、\n"
                       "                   fuses、checksum、serial、ledger、ports、fast (--fast)、locked\n"
                       "                   (ウィンドウのみ)。パスはジョブファイルのフォルダからの相対です。\n"
                       "                   知らないキー、型の違い、ないファイル、オプションとの食い違いは、\n"
                       "                   ライタに触れる前に終了 2 か 3 です。--port はジョブの ports の\n"
                       "                   代わりになります。\n"
                       "  --ledger PATH    チップごとに JSON 1 行の記録を追記し、次のチップの前にディスク\n"
                       "                   に書き込みます: time、start、port、portPath、device、signature、\n"
                       "                   result、exitStatus、seconds、checksum、serial、fuses、job、host、\n"
                       "                   version、不一致なら differences (memory、address、file、chip)。\n"
                       "  --events         標準出力に JSON Lines で経過を出します。どの行も \"event\" が\n"
                       "                   種類です: phase (phase: erase、program-flash、program-eeprom、\n"
                       "                   verify-flash、verify-eeprom、fuses、read-flash、read-eeprom)、\n"
                       "                   progress (done、total)、message (text)、chip (record: 記録の\n"
                       "                   1 行)、最後に result (result: --json のオブジェクト)。\n"
                       "  --json の結果には schema (形式の番号) と version が入ります。result の値:\n"
                       "  success、failure、usage-error、file-error、port-unavailable、\n"
                       "  writer-not-detected、device-check-failed、communication-failure、\n"
                       "  verify-mismatch、interrupted。\n");
        text += Tr::tr("Chip after chip (program, verify):\n"
                       "  --repeat         after each chip, wait for it to be taken out and the\n"
                       "                   next one put in (the signature read outside\n"
                       "                   programming mode tells), then run again; a line per\n"
                       "                   chip gives its result and the tally of good and\n"
                       "                   failed chips, also under --quiet.\n"
                       "  --count N        stop after N chips.\n"
                       "  With --device auto the first chip's signature names the device for\n"
                       "  the whole loop: a chip of another part is counted failed, untouched.\n"
                       "  Ctrl-C ends the loop once the chip in work is done; a second one\n"
                       "  stops that chip, a third ends the program at once.\n");
    }
    return text.isEmpty() ? text : text + QLatin1Char('\n');
}

// The code file "-", --data and --format, for the commands with a code file.
QString fileHelp(CliCommand command)
{
    if (command == CliCommand::None) {
        return Tr::tr("ファイル (program, verify, read):\n"
                      "  FILE を - にすると、program と verify は Intel HEX を標準入力から読み、read は\n"
                      "  フラッシュを Intel HEX で標準出力に書きます。データファイルは --data で指定します。\n"
                      "  --data FILE      データファイル（名前は自由、Intel HEX）。コードファイルの隣の .eep の代わり\n"
                      "  --format FORMAT  ihex: 拡張子にかかわらず Intel HEX として読み書きする。elf: ELF として\n"
                      "                   読む（program, verify）。auto（既定）: 拡張子で決める\n\n");
    }
    if (command == CliCommand::Read) {
        return Tr::tr("ファイル:\n"
                      "  FILE が - のとき、フラッシュを Intel HEX で標準出力に書きます（--json とは併用できません）。\n"
                      "  EEPROM は --data を付けたときだけ保存します。\n"
                      "  --data FILE      EEPROM を保存するファイル（名前は自由）。FILE の隣の .eep の代わり\n"
                      "  --format ihex    拡張子が .hex、.rom 以外の名前にも Intel HEX で保存する\n\n");
    }
    if (command == CliCommand::Program || command == CliCommand::Verify) {
        return Tr::tr("ファイル:\n"
                      "  FILE が - のとき、Intel HEX を標準入力から読みます。データファイルは --data で\n"
                      "  指定したものだけです（ないときは EEPROM は空のイメージ）。\n"
                      "  --data FILE      データファイル（名前は自由、Intel HEX）。FILE の隣の .eep の代わり\n"
                      "  --format FORMAT  ihex: 拡張子にかかわらず Intel HEX として読む。elf: ELF として読む。\n"
                      "                   auto（既定）: 拡張子で決める（.hex、.rom、.elf 以外は開きません）\n\n");
    }
    return {};
}

// Fast mode, and what it trusts to the erase, for the commands that have it.
// The blanks after some commas keep the manual page's lines adjustable.
QString fastHelp(CliCommand command)
{
    if (command != CliCommand::None && command != CliCommand::Program)
        return {};
    return Tr::tr("高速モード (program):\n"
                  "  --fast           空白の多いイメージ向けです。 ライタがチップイレースに\n"
                  "                   応答したあと、 0xFFFF のフラッシュワードは書き込みません\n"
                  "                   （0xFF の EEPROM バイトは、 もともと書き込みません）。\n"
                  "                   ベリファイは、 書き込んだワードとバイトを比べ、 空白の\n"
                  "                   区間（データの前、 間、 後）ごとに、 最初と最後のワードと\n"
                  "                   バイトだけを読み返します（フラッシュの最後のワードと\n"
                  "                   EEPROM の最後のバイトも）。 ほかの読み飛ばした部分は、\n"
                  "                   イレースで空白になったものと信頼します。 そこだけ\n"
                  "                   イレースされなかったチップも、 ベリファイを通ります。\n"
                  "                   イレースが失敗したときは、 通常の手順で書き込みます。\n"
                  "                   verify コマンドは、 チップ全体を比べます。\n"
                  "\n");
}

QString commandPage(CliCommand command)
{
    switch (command) {
    case CliCommand::Detect:
        return Tr::tr("Usage: zentrik-cli detect [OPTIONS]\n\n"
                      "Asks the writer on the port who it is and tells it the device, then reads the\n"
                      "chip's signature outside programming mode. Prints the writer's identity on\n"
                      "stdout, and on a second line the listed device the signature names (? when it\n"
                      "names none; with --device auto that ends with the device check's status).\n");
    case CliCommand::Program:
        return Tr::tr("Usage: zentrik-cli program FILE [OPTIONS]\n\n"
                      "The desktop program's Program: detects the writer, reads the signature, erases\n"
                      "the chip, writes the code file FILE (.hex or .rom) and the data file beside it\n"
                      "(FILE with its last three characters replaced by \"eep\", or the one name beside\n"
                      "it that differs from that only in letter case; a missing one programs a blank\n"
                      "EEPROM), then verifies what was written. An ELF file (.elf) as avr-gcc\n"
                      "links it holds both: its .eeprom section is the EEPROM image. Prints on stdout\n"
                      "how much of the device the images use: up to their last byte that is not\n"
                      "0xFF.\n");
    case CliCommand::Verify:
        return Tr::tr("Usage: zentrik-cli verify FILE [OPTIONS]\n\n"
                      "Compares the whole chip with the code file FILE and its data file (as for\n"
                      "program). Differences are listed on stderr. Prints how much of the device the\n"
                      "images use on stdout, as program does.\n");
    case CliCommand::Read:
        return Tr::tr("Usage: zentrik-cli read FILE [OPTIONS]\n\n"
                      "Reads the whole chip and saves the flash as the code file FILE (.hex or .rom)\n"
                      "and the EEPROM as the data file beside it. The files are written only when\n"
                      "the whole read succeeded, each one replaced in a single step. They are Intel\n"
                      "HEX files; an ELF file is never written.\n");
    case CliCommand::Erase:
        return Tr::tr("Usage: zentrik-cli erase [OPTIONS]\n\n"
                      "Erases the chip's flash, EEPROM and lock bits. A chip whose signature names\n"
                      "no flash size of the list (a freshly bought one may answer so) is erased only\n"
                      "with --force; without it the command ends with exit status 5.\n\n"
                      "  --force          erase such a chip too\n");
    case CliCommand::Fuses:
        return Tr::tr("Usage: zentrik-cli fuses [OPTIONS]\n"
                      "       zentrik-cli fuses --set NAME=CHOICE [NAME=CHOICE ...] [OPTIONS]\n\n"
                      "Without --set, reads the chip's lock and fuse bits and prints the device's\n"
                      "choices as NAME=CHOICE lines on stdout (? when the bits match no choice).\n"
                      "With --set, writes them. Name every choice the device has (the lines fuses\n"
                      "prints), so that nothing is written from a default you did not choose.\n"
                      "NAME is LockBit (or Lock), CKSEL (Reset Delay), BODEN (BOD ENABLE),\n"
                      "BODLEVEL (BOD LEVEL), FSTRT or RCEN; CHOICE is the entry's text or its\n"
                      "number in the list. Letter case and blanks do not count.\n")
            + FuseAssignments::choicesHelp();
    case CliCommand::Info:
        return Tr::tr("使い方: zentrik-cli info FILE --device DEVICE [OPTIONS]\n"
                      "        zentrik-cli info --job PATH\n\n"
                      "コードファイル FILE とそのデータファイル (program と同じ組) を読み、デバイスの\n"
                      "どれだけを使うかとチェックサムを標準出力に表示します。ライタには何も送りません。\n"
                      "チェックサムは zlib や crc32(1) の CRC-32 で、デバイスのフラッシュのバイトを\n"
                      "ファイルの順 (各ワードの下位バイトが先、ファイルにないバイトは 0xFF) に、続けて\n"
                      "EEPROM のバイトを数えたものです。HEX、ELF、read のどれから来ても同じチップの\n"
                      "内容は同じチェックサムになります。ジョブファイルの \"checksum\" に書く値です。\n");
    case CliCommand::None:
        break;
    }
    return Tr::tr("Usage: zentrik-cli COMMAND [FILE] [OPTIONS]\n\n"
                  "Programs AT90S chips through a Zentrik writer, with the desktop program's\n"
                  "sequences and texts. Progress goes to stderr, results to stdout.\n\n"
                  "Commands:\n"
                  "  detect          identify the writer and the chip in its socket\n"
                  "  program FILE    erase, program FILE and its .eep (or an .elf file), verify\n"
                  "  verify FILE     compare the whole chip with FILE and its .eep (or an .elf file)\n"
                  "  read FILE       read the chip into FILE and its .eep\n"
                  "  erase           erase flash, EEPROM and lock bits\n"
                  "  fuses           print the lock and fuse choices\n"
                  "  fuses --set NAME=CHOICE ...   write them\n"
                  "  info FILE       show the images' usage and checksum; nothing is sent\n\n"
                  "zentrik-cli COMMAND --help tells more about a command.\n");
}

}

QString helpText(CliCommand command)
{
    return commandPage(command) + QLatin1Char('\n') + fileHelp(command) + fastHelp(command) + benchHelp(command)
        + commonOptions()
        + QLatin1Char('\n') + exitStatusHelp();
}

QString usageHint()
{
    return Tr::tr("使い方は zentrik-cli --help で表示されます。");
}

}
