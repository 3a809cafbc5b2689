// SPDX-License-Identifier: MIT
#include "sim/simhelp.h"

#include "sim/chipmodel.h"
#include "sim/textwrap.h"

#include <QCoreApplication>

#include <algorithm>

namespace zentrik::SimHelp {

namespace {

struct OptionText
{
    const char *shortName;  // null for none
    const char *name;
    const char *valueName;     // null for a switch
    const char *defaultValue;  // null for none
    const char *description;   // %1 in it: the part names
};

// help and help-all as QCommandLineParser::addHelpOption() names them; version
// of our own, as its addVersionOption() adds -v and exits in mid-parse.
constexpr OptionText kOptions[] = {
    {"h", "help", nullptr, nullptr, QT_TRANSLATE_NOOP("zentrik::SimHelp", "このヘルプを表示します。")},
    {nullptr, "help-all", nullptr, nullptr,
     QT_TRANSLATE_NOOP("zentrik::SimHelp", "Qt 固有のオプションも含めて、ヘルプを表示します。")},
    {nullptr, "version", nullptr, nullptr,
     QT_TRANSLATE_NOOP("zentrik::SimHelp", "プログラムとそのバージョンを表示して終了します。")},
    {nullptr, "language", "lang", "ja",
     QT_TRANSLATE_NOOP("zentrik::SimHelp", "ヘルプとメッセージの言語: ja (既定) か en。")},
    {nullptr, "device", "part", nullptr,
     QT_TRANSLATE_NOOP("zentrik::SimHelp",
                       "ソケットのチップ: %1。空のソケットは none。既定は状態ファイルのチップ、それがなければ AT90S2313。")},
    {nullptr, "protected", nullptr, nullptr,
     QT_TRANSLATE_NOOP("zentrik::SimHelp", "両方のロックビットをプログラムした状態で始めます。")},
    {nullptr, "identifier", "text", "AVR ISP",
     QT_TRANSLATE_NOOP("zentrik::SimHelp", "'S' への応答。7 文字まで (既定 \"AVR ISP\")。")},
    {nullptr, "software-version", "x.y", "3.9", QT_TRANSLATE_NOOP("zentrik::SimHelp", "'V' への応答 (既定 3.9)。")},
    {nullptr, "hardware-version", "x.y", "1.0", QT_TRANSLATE_NOOP("zentrik::SimHelp", "'v' への応答 (既定 1.0)。")},
    {nullptr, "reply-delay", "ms", "0", QT_TRANSLATE_NOOP("zentrik::SimHelp", "応答の前ごとに待つ時間 (既定 0)。")},
    {nullptr, "wire-time", "on|off", "on",
     QT_TRANSLATE_NOOP("zentrik::SimHelp",
                       "19200 bit/s、1 バイト 10 ビットの通信時間を両方向で再現します: on (既定) か off。")},
    {nullptr, "flash-write", "ms", "4",
     QT_TRANSLATE_NOOP("zentrik::SimHelp", "チップのフラッシュ 1 バイトあたりの時間。'c' と 'C' (既定 4)。")},
    {nullptr, "eeprom-write", "ms", "4",
     QT_TRANSLATE_NOOP("zentrik::SimHelp", "チップの EEPROM 1 バイトの時間。'D' (既定 4)。")},
    {nullptr, "erase", "ms", "20", QT_TRANSLATE_NOOP("zentrik::SimHelp", "チップの 'e' にかかる時間 (既定 20)。")},
    {nullptr, "instant", nullptr, nullptr,
     QT_TRANSLATE_NOOP("zentrik::SimHelp", "時間を一切再現しません: 通信時間もチップの時間もありません。")},
    {nullptr, "silent", "letters", nullptr,
     QT_TRANSLATE_NOOP("zentrik::SimHelp", "故障: これらのコマンド文字には決して応答しません (コマンドは効きます)。")},
    {nullptr, "lose", "letters", nullptr,
     QT_TRANSLATE_NOOP("zentrik::SimHelp", "故障: これらのコマンド文字はライタに届きません: 効果も応答もありません。")},
    {nullptr, "wrong", "letter=hex", nullptr,
     QT_TRANSLATE_NOOP("zentrik::SimHelp",
                       "故障: そのコマンド文字に、最初の応答バイトの代わりにこのバイトを返します。例: c=3F。"
                       "何度でも指定できます。")},
    {nullptr, "silent-after", "n", nullptr,
     QT_TRANSLATE_NOOP("zentrik::SimHelp", "故障: この数のコマンドのあと、応答しなくなります。")},
    {nullptr, "hang-up-after", "n", nullptr,
     QT_TRANSLATE_NOOP("zentrik::SimHelp", "故障: この数のコマンドとその応答のあと、端末を閉じて終了します。")},
    {nullptr, "split-gap", "ms", nullptr,
     QT_TRANSLATE_NOOP("zentrik::SimHelp", "故障: 2 バイト以上の応答を、この間隔をあけて 2 つに分けて送ります。")},
    {nullptr, "split-for", "letters", nullptr,
     QT_TRANSLATE_NOOP("zentrik::SimHelp", "--split-gap をこれらのコマンド文字に限ります。")},
    {nullptr, "late-by", "ms", nullptr,
     QT_TRANSLATE_NOOP("zentrik::SimHelp", "故障: この時間だけ遅れて応答します (例: ホストのタイムアウトを過ぎるまで)。")},
    {nullptr, "late-for", "letters", nullptr,
     QT_TRANSLATE_NOOP("zentrik::SimHelp", "--late-by をこれらのコマンド文字に限ります。")},
    {nullptr, "signature", "xx:xx:xx", nullptr,
     QT_TRANSLATE_NOOP("zentrik::SimHelp",
                       "故障: 's' に、チップのものの代わりにこのシグネチャを返します。例: 1E:94:03。")},
    {nullptr, "erase-not-done", nullptr, nullptr,
     QT_TRANSLATE_NOOP("zentrik::SimHelp", "故障: 'e' に応答しますが、チップのメモリとロックビットはそのままにします。")},
    {nullptr, "state", "file", nullptr,
     QT_TRANSLATE_NOOP("zentrik::SimHelp",
                       "チップのメモリ、ロックビット、ヒューズビットをこの JSON ファイルに保ちます: 起動時に読み込み、"
                       "回線がしばらく静かになったときと終了時に保存します。")},
    {nullptr, "link", "path", nullptr,
     QT_TRANSLATE_NOOP("zentrik::SimHelp", "端末へのこのシンボリックリンクも作ります。終了時に削除します。")},
    {nullptr, "control", "path", nullptr,
     QT_TRANSLATE_NOOP("zentrik::SimHelp",
                       "ライタの動作中にソケットを変えるための、この名前付きパイプを作ります (終了時に削除)。1 行に 1 語: "
                       "out でチップを取り出し、in で --device の品名の新しい (イレース済みの) チップを入れ、in PART で"
                       "その品名のチップを入れます。例: echo out > PATH")},
};

QString translated(const char *text)
{
    return QCoreApplication::translate("zentrik::SimHelp", text);
}

// "-h, --help" or "--device <part>", as the page lists the option.
QString namesOf(const OptionText &option)
{
    QString names = option.shortName ? QStringLiteral("-%1, ").arg(QLatin1String(option.shortName)) : QString();
    names += QStringLiteral("--") + QLatin1String(option.name);
    if (option.valueName)
        names += QStringLiteral(" <%1>").arg(QLatin1String(option.valueName));
    return names;
}

QString descriptionOf(const OptionText &option)
{
    const QString text = translated(option.description);
    return text.contains(QLatin1String("%1")) ? text.arg(partNames()) : text;
}

}

void addOptions(QCommandLineParser &parser)
{
    for (const OptionText &option : kOptions) {
        QStringList names{QLatin1String(option.name)};
        if (option.shortName)
            names.prepend(QLatin1String(option.shortName));
        QCommandLineOption parsed(names);
        if (option.valueName)
            parsed.setValueName(QLatin1String(option.valueName));
        if (option.defaultValue)
            parsed.setDefaultValue(QLatin1String(option.defaultValue));
        parser.addOption(parsed);
    }
}

QString text(const QString &program)
{
    constexpr int kIndent = 2;
    constexpr int kPageWidth = 80;
    int nameWidth = 0;
    for (const OptionText &option : kOptions)
        nameWidth = std::max(nameWidth, int(namesOf(option).size()));
    // A gap of two after the longest name, as QCommandLineParser leaves one.
    const int column = kIndent + nameWidth + 2;

    QString page = translated(QT_TRANSLATE_NOOP("zentrik::SimHelp", "使い方: %1 [options]\n")).arg(program);
    page += translated(QT_TRANSLATE_NOOP("zentrik::SimHelp",
                                         "擬似端末の上の仮想 AT90S ライタです。最初に表示する行が端末のパスです。\n"
                                         "19200 bit/s、8N1 で開いてください。SIGINT、SIGTERM、SIGHUP を受けるまで、\n"
                                         "ホストが端末を閉じて開き直すあいだも動き続けます。時間の単位はミリ秒です。\n"));
    page += QLatin1Char('\n') + translated(QT_TRANSLATE_NOOP("zentrik::SimHelp", "オプション:\n"));
    for (const OptionText &option : kOptions) {
        QString lead = QString(kIndent, QLatin1Char(' ')) + namesOf(option);
        // The first line one column narrower, as QCommandLineParser laid these
        // pages out before: the English page stays as scripts and the manual know it.
        for (const QString &line : wrappedLines(descriptionOf(option), kPageWidth - column - 1, kPageWidth - column)) {
            page += lead.leftJustified(column) + line + QLatin1Char('\n');
            lead.clear();
        }
    }
    return page;
}

QString partNames()
{
    QStringList names;
    for (const ChipModel &model : ChipModels::all())
        names << QLatin1String(model.name);
    return names.join(QStringLiteral(", "));
}

}
