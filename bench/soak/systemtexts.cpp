// SPDX-License-Identifier: MIT
#include "bench/soak/systemtexts.h"

#include <QStringList>

namespace zentrik::soak {

namespace {

// Knows the texts the program may show and sorts them. isSystemText accepts a text that is listed
// whole, one that starts with a listed beginning, or several joined by line breaks; isFailureText
// separately looks for marks of failure inside a text. The chip refusals are built by functions of
// their own, which the lists call too, so their wording is kept in one place. The lists are built
// on first use and never change afterwards.
const QString kLineEnd = QStringLiteral("\r\n");

// Matched whole and character by character. Entries that look alike differ in a letter, a space, a
// full stop or the width of the characters, and each stands for itself, so tidying one up would
// make the text it stands for unknown. The first entry lets an empty panel pass.
const QStringList &fixedTexts()
{
    // Building the list calls functions that use kLineEnd, so the first call has to come after
    // that constant is constructed, not from the start-up of another source file's globals.
    static const QStringList texts{
        QString(),
        // Writer detection.
        QStringLiteral("ライタと通信中！"),
        QStringLiteral("ライタと通信ができませんでした。(レジストリリード)"),
        QStringLiteral("ライタと通信ができませんでした。(Command_S)"),
        QStringLiteral("ライタと通信ができませんでした。(Command_V)"),
        QStringLiteral("ライタと通信ができませんでした。(Command_v)"),
        QStringLiteral("ライタと通信ができませんでした。(Command_T)"),
        // Program.
        QStringLiteral("Flash Program Memory Programming !"),
        QStringLiteral("EEPROM Data Memory Programming !"),
        QStringLiteral("Lock bit & プログラム/EEPROMデータ メモリクリアー完了。"),
        QStringLiteral("プログラミングを中止しました。"),
        QStringLiteral("チップは消去済みで、書込みは途中です。"),
        QStringLiteral("Flashメモリ ライト失敗"),
        QStringLiteral("EEPROMメモリ ライト失敗"),
        QStringLiteral("EEROMメモリ ライト失敗"),
        QStringLiteral("プログラム終了しました。"),
        // Verify.
        QStringLiteral("Flash Program Memory Verifying !"),
        QStringLiteral("EEPROM Data Memory Verifying !"),
        QStringLiteral("ベリファイを中止しました。"),
        QStringLiteral("Flash メモリ ベリファイ失敗"),
        QStringLiteral("Flash メモリは最後まで比較できませんでした。"),
        QStringLiteral("ベリファイ　通信エラー"),
        QStringLiteral("ベリファイ　FLASH : OK / EEPROM : OK"),
        QStringLiteral("ベリファイ　FLASH : NG / EEPROM : NG"),
        QStringLiteral("ベリファイ　FLASH : NG / EEPROM : OK"),
        QStringLiteral("ベリファイ　FLASH : OK / EEPROM : NG"),
        QStringLiteral("ベリファイ終了しました。"),
        // Read.
        QStringLiteral("Flash Program Memory Reading !"),
        QStringLiteral("EEPROM Data Memory Reading !"),
        QStringLiteral("リードを中止しました。"),
        QStringLiteral("Flashメモリ リード失敗"),
        QStringLiteral("EEPROMメモリ リード失敗"),
        QStringLiteral("EEROMメモリ リード失敗"),
        QStringLiteral("リード終了しました。"),
        // Erase and Clear.
        QStringLiteral("Eraseing Flash & EEPROM memory !"),
        QStringLiteral("Flash & EEPROM メモリクリアー失敗"),
        QStringLiteral("Lock bit & Flash & EEPROM メモリクリアー完了。"),
        QStringLiteral("バッファーをクリアしました。"),
        // Lock and fuse bits.
        QStringLiteral("Lock/Fuse bit リード中..."),
        QStringLiteral("Lock/Fuse bit ライト中...."),
        QStringLiteral("設定デバイスと、ソケット上のデバイスがミスマッチです。"),
        QStringLiteral("Lock/Fuse bit リードに失敗しました。"),
        QStringLiteral("Lock/Fuse bit ライトに失敗しました。"),
        QStringLiteral("Lock/Fuse bit リードが完了しました。"),
        QStringLiteral("Lock/Fuse bit ライトが完了しました。"),
        QStringLiteral("ヒューズビットは書き込みました。"),
        QStringLiteral("ロックビットは書き込んでいません。"),
        // Device check.
        QStringLiteral("シグネチャ リード中..."),
        QStringLiteral("チップイレースを中止しました。"),
        QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Signature bytes s"),
        protectedChipText(),
        noChipText(),
        wrongChipText(),
        // Commands.
        QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : LED on x"),
        QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : LED off x"),
        QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Software ID Read S"),
        QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Software Ver Read V"),
        QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Hardware Ver Read v"),
        QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Enter programming Mode P"),
        QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Leave programming Mode L"),
        QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Program Memory R"),
        QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Low byte Write Program Memory c"),
        QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Low byte Write Data Memory c"),
        QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Hi byte Write Program Memory C"),
        QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Hi byte Write Data Memory C"),
        QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Data Memory d"),
        QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Write Data Memory D"),
        QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Write Fuse bit f"),
        QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Write Lock bit l"),
        QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Lock & Fuse bit F"),
        QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Fuse bit r"),
        QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Address Select A"),
        QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Chip Erase e"),
        QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : Select device command T"),
        QStringLiteral("ｺﾐﾆｭｹｰｼｮﾝ失敗 : select device command T"),
        // Files and the buffer editor.
        QStringLiteral("指定されたファイルを開くことができませんでした。"),
        QStringLiteral("ファイルをオープンしました。"),
        QStringLiteral("ファイルがオープンされていません．"),
        QStringLiteral("ファイルがオープンされていません"),
        QStringLiteral("ファイルを保存しました．"),
        QStringLiteral("ファイル保存できませんでした。"),
        QStringLiteral("リードオンリーファイルにアクセスしました。"),
        QStringLiteral("入力データに誤りがあります．"),
        QStringLiteral("Flash アドレスが範囲を超えています．"),
        QStringLiteral("EEPROM アドレスが範囲を超えています．"),
    };
    return texts;
}

// Texts that go on with something of the moment.
const QStringList &textBeginnings()
{
    // Matched with startsWith, so whatever follows is accepted, and so is nothing at all: the
    // first entry takes any text that goes on after COM. The shorter an entry, the more it lets
    // through; trailing spaces belong to the match. Entries for message boxes break their lines
    // with a bare newline, which isSystemText does not split at, so they have to match from their
    // start.
    static const QStringList beginnings{
        QStringLiteral("ライタを検出しました。 COM"),                // the port number
        QStringLiteral("ｺﾏﾝﾄﾞ送信 : Select device command T , 0x"),  // the device code
        // A size mismatch, then the devices the signature names.
        wrongChipText() + kLineEnd + QStringLiteral("ソケット上のデバイスは "),
        QStringLiteral("設定デバイスと、ソケット上のデバイスがミスマッチです。") + kLineEnd
            + QStringLiteral("ソケット上のデバイスは "),
        QStringLiteral("シグネチャ "),             // one the list cannot place, and why not erased
        QStringLiteral("返答ﾃﾞｰﾀﾐｽ : LED on x "),  // the byte received
        QStringLiteral("返答ﾃﾞｰﾀﾐｽ : LED off x "),
        QStringLiteral("返答ﾃﾞｰﾀﾐｽ : Enter programming Mode P "),
        // The three lines of a failed detection, then the system's reason.
        QStringLiteral("ライタと通信ができませんでした。") + kLineEnd
            + QStringLiteral("PCとライタの接続を確認後、メニューバーの") + kLineEnd
            + QStringLiteral("[通信チェック] [COMポート選択]を実行して下さい。") + kLineEnd,
        // The file, the line and the reason follow.
        QStringLiteral("HEX ファイルのオープンエラー"),
        QStringLiteral("EEP  ファイルのオープンエラー"),
        // A pair saved in part: the file not saved, and the one saved.
        QStringLiteral("ファイル保存できませんでした。 : "),
        // A failed save's box: the file, then the system's reason.
        QStringLiteral("ファイル保存できませんでした。\nファイル : "),
        QStringLiteral("リードオンリーファイルにアクセスしました。\nファイル : "),
        // Program refused for an image beyond the device: its highest address and the device's size.
        QStringLiteral("FLASH : データの最後のアドレス "),
        QStringLiteral("EEPROM : データの最後のアドレス "),
    };
    return beginnings;
}

}

QString protectedChipText()
{
    // Holds a line break of its own, so isSystemText cannot treat each line of a text as a message
    // by itself.
    return QStringLiteral("デバイスがプロテクトされています。") + kLineEnd
           + QStringLiteral("チップイレース(<消 Erase>ボタン)を実行してください。");
}

QString noChipText()
{
    return QStringLiteral("デバイスが、ソケットにセットされていません。");
}

QString wrongChipText()
{
    // Also the start of a longer text: with deviceInSocketNote appended it is matched by an entry
    // of textBeginnings, so the two must go on fitting together.
    return QStringLiteral("デバイス選択と、ソケット上のデバイスが一致しません。") + kLineEnd
           + QStringLiteral("購入直後のデバイスを使用する場合は、チップイレース(<消 Erase>ボタン)を実行してください。");
}

QString deviceInSocketNote(const QString &inSocket)
{
    // Starts with the line break so that it can be appended directly to a mismatch text; an empty
    // result then adds nothing, not even a blank line. The words before the name must stay equal
    // to those in textBeginnings.
    return inSocket.isEmpty() ? QString() : kLineEnd + QStringLiteral("ソケット上のデバイスは %1 です。").arg(inSocket);
}

// Tries the cheap whole match first, then the beginnings, then splits the text and calls itself on
// the remainder.
bool isSystemText(const QString &text)
{
    if (fixedTexts().contains(text))
        return true;
    for (const QString &beginning : textBeginnings()) {
        if (text.startsWith(beginning))
            return true;
    }
    // A failure's cause above what the operation concluded: system texts, one under the other.
    for (qsizetype end = text.indexOf(kLineEnd); end > 0; end = text.indexOf(kLineEnd, end + 1)) {
        // Every break is tried, not just the first, because a listed text may span two lines. With
        // protectedChipText on top, the first break leaves only its opening sentence, which is not
        // listed; the second leaves the whole message, which is. A text that starts with a line
        // break ends the loop at once, as indexOf gives 0.
        const QString above = text.left(end);
        // The upper part must be a whole fixed text; only the last part may go on with something
        // of the moment. For a failed flash write above the closing line of Program, the upper
        // text is listed and the call on the rest finds the other. The rest is always shorter than
        // the text, so the recursion ends.
        if (fixedTexts().contains(above) && isSystemText(text.mid(end + kLineEnd.size())))
            return true;
    }
    return false;
}

// Does not ask whether the text is a known one; a single mark anywhere is enough. Texts about
// mistaken input or an address out of range hold none of the marks and do not count as failures.
bool isFailureText(const QString &text)
{
    // The comparison heeds case and character width: NG is found in a verify result but not in
    // "Programming", and the half-width mark for a reply error does not cover the full-width word
    // for a mismatch, which has its own entry. A new failure text needs one of these marks or an
    // addition here.
    static const QStringList marks{QStringLiteral("失敗"),
                                   QStringLiteral("ﾐｽ"),
                                   QStringLiteral("できませんでした"),
                                   QStringLiteral("中止しました"),
                                   QStringLiteral("エラー"),
                                   QStringLiteral("ミスマッチ"),
                                   QStringLiteral("プロテクト"),
                                   QStringLiteral("セットされていません"),
                                   QStringLiteral("一致しません"),
                                   QStringLiteral("NG")};
    for (const QString &mark : marks) {
        if (text.contains(mark))
            return true;
    }
    return false;
}

}
