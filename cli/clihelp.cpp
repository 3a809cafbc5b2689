// SPDX-License-Identifier: MIT
#include "cli/clihelp.h"

#include "cli/deviceoption.h"
#include "cli/exitstatus.h"
#include "cli/fuseassignments.h"

#include <QCoreApplication>

namespace zentrik {

namespace {

// Builds the help text for one command or, with CliCommand::None, for the whole program. helpText
// joins the command's page, the file, fast mode and bench sections, the common options and the
// exit statuses, in that order. The optional sections decide from the command alone whether they
// apply and are empty otherwise. No state is kept between calls. The free functions here have no
// tr() of their own, so they borrow this struct's, and its context name is part of what finds
// their translations.
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::CliHelp)
};

// Follows the page of any command. The device names come from deviceNamesHelp, so this text keeps
// no list of its own.
QString commonOptions()
{
    // The whole block is one translation key, so changing even a blank in it loses the translation
    // until the catalogue follows. Descriptions start after 19 columns, and continuation lines are
    // indented by the same 19.
    QString text = Tr::tr("オプション:\n"
                          "  --port PORT      ライタのポート: デスクトッププログラムが振る COM 番号 (3 か\n"
                          "                   COM3。その設定の [Ports] の割り当てが効きます)、デバイスの\n"
                          "                   パス (/dev/ttyUSB0)、またはシリアル-ネットワーク変換サーバの\n"
                          "                   先のライタ: tcp://HOST:PORT (生データ) か rfc2217://HOST:PORT\n"
                          "                   (Telnet の COM ポート制御)。既定はデスクトッププログラムの\n"
                          "                   ポートです。\n"
                          "  --device DEVICE  ソケットのチップ、または auto: 何より先に読むシグネチャが示す\n"
                          "                   一覧のデバイス。既定はデスクトッププログラムのデバイスです。\n"
                          "                   デバイスチェックはフラッシュの大きさしか比べないので、DEVICE を\n"
                          "                   指定すると、フラッシュの大きさが同じ別のデバイスのチップも、\n"
                          "                   そのデバイスとして通ります。\n"
                          "  -q, --quiet      標準エラー出力には、最後の失敗のほかは何も表示しません\n"
                          "  --json           結果のオブジェクトを 1 つ標準出力に出します\n"
                          "  --language LANG  メッセージの言語: ja (既定) か en\n"
                          "  -h, --help       このヘルプを表示します\n"
                          "  --version        プログラムとそのバージョンを表示します\n"
                          "\n"
                          "デバイス:\n");
    // The indent and the line end are layout, so they stay outside the translated text.
    for (const QString &line : deviceNamesHelp())
        text += QStringLiteral("  %1\n").arg(line);
    return text;
}

// Several writers and chip after chip, for the commands that have them.
QString benchHelp(CliCommand command)
{
    // The two tests are independent, so a command can get one section, both or neither, while the
    // general page gets both. The predicates pick the section, but the command names in its
    // headings are plain text and have to be changed by hand along with them.
    QString text;
    if (command == CliCommand::None || takesSeveralPorts(command)) {
        text += Tr::tr("複数のライタ (program, verify, erase):\n"
                       "  --port を 2 回以上指定すると、コマンドはすべてのライタで同時に動きます。\n"
                       "  標準エラー出力の各行は、そのポートで始まります。すべて終わると、標準出力に\n"
                       "  ポート、結果、時間、メッセージの表が出ます (--json のときは、各ボードの\n"
                       "  オブジェクトの配列 1 つ)。終了ステータスは、ボードのうちもっとも重大なもの\n"
                       "  です。\n");
    }
    if (command == CliCommand::None || repeats(command)) {
        // Keys, phases and result values are typed out here, so a renamed one has to be changed in
        // this text as well. The ledger keys are those ChipRecord::toJson writes, with
        // "differences" there just for a mismatch.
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
        // Describes ChipLoop. Its line for each chip goes through printAlways, hence the remark
        // that --quiet does not hide it. The rule for --device auto is the held device of
        // identifyChipDevice, which turns a chip of another device into a rejected one.
        text += Tr::tr("連続処理 (program, verify):\n"
                       "  --repeat         チップごとに、取り出されて次のチップが入るのを待ち\n"
                       "                   (プログラミングモードの外で読むシグネチャでわかります)、\n"
                       "                   もう一度動きます。チップごとに 1 行、その結果と良品・不良の\n"
                       "                   数を表示します (--quiet でも表示します)。\n"
                       "  --count N        N 個のチップで止まります。\n"
                       "  --device auto のときは、最初のチップのシグネチャが、連続処理全体のデバイスを\n"
                       "  決めます: 別のデバイスのチップは、触れずに不良と数えます。\n"
                       "  Ctrl-C は、作業中のチップが終わったところで連続処理を終えます。2 回目は\n"
                       "  そのチップを止め、3 回目はすぐにプログラムを終了します。\n");
    }
    // The blocks above end in a single newline, so this one makes the blank line before the
    // options. Without a section nothing is added, or a stray blank line would show. fileHelp and
    // fastHelp carry their blank line inside the text.
    return text.isEmpty() ? text : text + QLatin1Char('\n');
}

// The code file "-", --data and --format, for the commands with a code file.
QString fileHelp(CliCommand command)
{
    // The general page gets one text covering both directions, and the branches below give a
    // command just its own half.
    if (command == CliCommand::None) {
        return Tr::tr("ファイル (program, verify, read):\n"
                      "  FILE を - にすると、program と verify は Intel HEX を標準入力から読み、read は\n"
                      "  フラッシュを Intel HEX で標準出力に書きます。データファイルは --data で指定します。\n"
                      "  --data FILE      データファイル（名前は自由、Intel HEX）。コードファイルの隣の .eep の代わり\n"
                      "  --format FORMAT  ihex: 拡張子にかかわらず Intel HEX として読み書きする。elf: ELF として\n"
                      "                   読む（program, verify）。auto（既定）: 拡張子で決める\n\n");
    }
    // read has its own text because "-" turns round here and means standard output. The JSON
    // result goes there too, so the two exclude each other.
    if (command == CliCommand::Read) {
        return Tr::tr("ファイル:\n"
                      "  FILE が - のとき、フラッシュを Intel HEX で標準出力に書きます（--json とは併用できません）。\n"
                      "  EEPROM は --data を付けたときだけ保存します。\n"
                      "  --data FILE      EEPROM を保存するファイル（名前は自由）。FILE の隣の .eep の代わり\n"
                      "  --format ihex    拡張子が .hex、.rom 以外の名前にも Intel HEX で保存する\n\n");
    }
    // Standard input has no file name from which a neighbouring .eep could be derived, so the data
    // image comes from --data or stays empty.
    if (command == CliCommand::Program || command == CliCommand::Verify) {
        return Tr::tr("ファイル:\n"
                      "  FILE が - のとき、Intel HEX を標準入力から読みます。データファイルは --data で\n"
                      "  指定したものだけです（ないときは EEPROM は空のイメージ）。\n"
                      "  --data FILE      データファイル（名前は自由、Intel HEX）。FILE の隣の .eep の代わり\n"
                      "  --format FORMAT  ihex: 拡張子にかかわらず Intel HEX として読む。elf: ELF として読む。\n"
                      "                   auto（既定）: 拡張子で決める（.hex、.rom、.elf 以外は開きません）\n\n");
    }
    // The remaining commands get an empty string, which adds nothing when helpText joins the
    // sections.
    return {};
}

// Fast mode, and what it trusts to the erase, for the commands that have it.
// The blanks after some commas keep the manual page's lines adjustable.
QString fastHelp(CliCommand command)
{
    if (command != CliCommand::None && command != CliCommand::Program)
        return {};
    // An example of the read-back described here, with 4,096 flash words and data in words 0x000
    // to 0x0FF and 0x200 to 0x2FF: the blank stretches are 0x100 to 0x1FF and 0x300 to 0xFFF, so
    // of the blank words 0x100, 0x1FF, 0x300 and 0xFFF are read back and the others are taken on
    // trust.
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
    // There is no default label, so a compiler that checks switches over enums can point out a
    // command without a page. Such a command would get the general page after the switch.
    switch (command) {
    case CliCommand::Detect:
        // The "?" is no failure for a chosen device, since identifyChipDevice then turns a
        // rejected device into Done. With --device auto the rejection stands and sets the exit
        // status.
        return Tr::tr("使い方: zentrik-cli detect [OPTIONS]\n"
                      "\n"
                      "ポートのライタに識別名を尋ねてデバイスを伝え、プログラミングモードの外でチップの\n"
                      "シグネチャを読みます。ライタの識別名を標準出力に表示し、2 行目にシグネチャが示す\n"
                      "一覧のデバイスを表示します (どれも示さないときは ?。--device auto のときは、\n"
                      "行の最後にデバイスチェックの状態が付きます)。\n");
    case CliCommand::Program:
        // The data file's name comes from swapping the last three characters: blink.hex leads to
        // blink.eep. Usage is counted up to the last byte that is not 0xFF, so an image whose last
        // such byte is at 0x1FF uses 512 bytes, blank gaps before it included.
        return Tr::tr("使い方: zentrik-cli program FILE [OPTIONS]\n"
                      "\n"
                      "デスクトッププログラムの Program と同じです: ライタを検出し、シグネチャを読み、\n"
                      "チップをイレースし、コードファイル FILE (.hex か .rom) とその隣のデータファイル\n"
                      "(FILE の最後の 3 文字を \"eep\" に置き換えた名前、またはそれと大文字小文字だけが\n"
                      "違う、隣の名前 1 つ。ないときは空の EEPROM を書き込みます) を書き込んでから、\n"
                      "書き込んだ内容をベリファイします。avr-gcc がリンクした ELF ファイル (.elf) には\n"
                      "両方が入っています: その .eeprom セクションが EEPROM のイメージです。イメージが\n"
                      "デバイスのどれだけを使うか (0xFF でない最後のバイトまで) を標準出力に表示します。\n");
    case CliCommand::Verify:
        return Tr::tr("使い方: zentrik-cli verify FILE [OPTIONS]\n"
                      "\n"
                      "チップ全体を、コードファイル FILE とそのデータファイル (program と同じ組) と\n"
                      "比べます。違いは標準エラー出力に一覧します。program と同じく、イメージが\n"
                      "デバイスのどれだけを使うかを標準出力に表示します。\n");
    case CliCommand::Read:
        return Tr::tr("使い方: zentrik-cli read FILE [OPTIONS]\n"
                      "\n"
                      "チップ全体を読み、フラッシュをコードファイル FILE (.hex か .rom) に、EEPROM を\n"
                      "その隣のデータファイルに保存します。ファイルは読み出し全体が成功したときだけ\n"
                      "書き込み、それぞれを一度に置き換えます。どちらも Intel HEX ファイルです。\n"
                      "ELF ファイルを書き込むことはありません。\n");
    case CliCommand::Erase:
        // The exit status is written as a bare 5, so this text has to follow if the numbers of
        // ExitStatus change.
        return Tr::tr("使い方: zentrik-cli erase [OPTIONS]\n"
                      "\n"
                      "チップのフラッシュ、EEPROM、ロックビットを消去します。シグネチャが一覧のどの\n"
                      "フラッシュの大きさも示さないチップ (買ったばかりのチップはそう応答することが\n"
                      "あります) は、--force を付けたときだけ消去します。付けないときは、コマンドは\n"
                      "終了ステータス 5 で終わります。\n"
                      "\n"
                      "  --force          そのようなチップも消去します\n");
    case CliCommand::Fuses:
        // The names are listed in this text, while the choices are appended from FuseAssignments
        // and so are not part of this translation key. A new fuse name needs a change here as
        // well.
        return Tr::tr("使い方: zentrik-cli fuses [OPTIONS]\n"
                      "        zentrik-cli fuses --set NAME=CHOICE [NAME=CHOICE ...] [OPTIONS]\n"
                      "\n"
                      "--set がないときは、チップのロックビットとヒューズビットを読み、デバイスの\n"
                      "選択を NAME=CHOICE の行で標準出力に表示します (ビットがどの選択肢にも合わない\n"
                      "ときは ?)。--set を付けると、それを書き込みます。選ばなかった既定値が\n"
                      "書き込まれることのないよう、デバイスにある項目 (fuses が表示する行) を\n"
                      "すべて指定してください。NAME は LockBit (または Lock)、CKSEL (Reset Delay)、\n"
                      "BODEN (BOD ENABLE)、BODLEVEL (BOD LEVEL)、FSTRT、RCEN のどれかです。CHOICE は\n"
                      "選択肢の文字か、一覧での番号です。大文字と小文字、空白は区別しません。\n")
               + FuseAssignments::choicesHelp();
    case CliCommand::Info:
        // An example of the byte order: flash word 0x1234 enters the checksum as 0x34, then 0x12.
        // For 4,096 words and 512 EEPROM bytes the sum runs over 8,192 + 512 = 8,704 bytes,
        // however short the file is, because absent bytes count as 0xFF.
        return Tr::tr("使い方: zentrik-cli info FILE --device DEVICE [OPTIONS]\n"
                      "        zentrik-cli info --job PATH\n\n"
                      "コードファイル FILE とそのデータファイル (program と同じ組) を読み、デバイスの\n"
                      "どれだけを使うかとチェックサムを標準出力に表示します。ライタには何も送りません。\n"
                      "チェックサムは zlib や crc32(1) の CRC-32 で、デバイスのフラッシュのバイトを\n"
                      "ファイルの順 (各ワードの下位バイトが先、ファイルにないバイトは 0xFF) に、続けて\n"
                      "EEPROM のバイトを数えたものです。HEX、ELF、read のどれから来ても同じチップの\n"
                      "内容は同じチェックサムになります。ジョブファイルの \"checksum\" に書く値です。\n");
    // Leaves the switch for the general page below.
    case CliCommand::None:
        break;
    }
    // The command list is typed by hand, so a new command needs a line here besides its own case
    // above.
    return Tr::tr("使い方: zentrik-cli COMMAND [FILE] [OPTIONS]\n"
                  "\n"
                  "Zentrik のライタを通して AT90S のチップに書き込みます。手順とメッセージは\n"
                  "デスクトッププログラムと同じです。経過は標準エラー出力に、結果は標準出力に\n"
                  "出ます。\n"
                  "\n"
                  "コマンド:\n"
                  "  detect          ライタとそのソケットのチップを調べます\n"
                  "  program FILE    イレースし、FILE とその .eep (または .elf ファイル) を書き込んで\n"
                  "                  ベリファイします\n"
                  "  verify FILE     チップ全体を FILE とその .eep (または .elf ファイル) と比べます\n"
                  "  read FILE       チップを FILE とその .eep に読み出します\n"
                  "  erase           フラッシュ、EEPROM、ロックビットを消去します\n"
                  "  fuses           ロックとヒューズの選択を表示します\n"
                  "  fuses --set NAME=CHOICE ...   それを書き込みます\n"
                  "  info FILE       イメージの使用量とチェックサムを表示します。何も送りません\n"
                  "\n"
                  "コマンドの詳しい説明は zentrik-cli COMMAND --help で表示されます。\n");
}

}

QString helpText(CliCommand command)
{
    // The two added newlines leave a blank line after the page and after the device list. The
    // sections between them end with their own, so one that is absent leaves no gap.
    return commandPage(command) + QLatin1Char('\n') + fileHelp(command) + fastHelp(command) + benchHelp(command)
           + commonOptions() + QLatin1Char('\n') + exitStatusHelp();
}

QString usageHint()
{
    // Has no line end, unlike the pages, so whoever prints it has to supply one.
    return Tr::tr("使い方は zentrik-cli --help で表示されます。");
}

}
