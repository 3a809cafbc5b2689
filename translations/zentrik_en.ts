<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>ChipStateFile</name>
    <message>
        <source>%1 はチップの状態ファイルではありません: %2</source>
        <translation>%1 is not a chip state file: %2</translation>
    </message>
    <message>
        <source>%1 のデバイスがわかりません: %2</source>
        <translation>%1 names an unknown device: %2</translation>
    </message>
    <message>
        <source>%1 のメモリの内容が 16 進のバイトではありません</source>
        <translation>%1 holds memory contents that are not hexadecimal bytes</translation>
    </message>
</context>
<context>
    <name>DeviceCatalogue</name>
    <message>
        <source>AT90S1200 (外部ｸﾛｯｸ)</source>
        <translation>AT90S1200 (external clock)</translation>
    </message>
    <message>
        <source>AT90S1200A(内部RCｸﾛｯｸ1MHz)</source>
        <translation>AT90S1200A (internal RC clock 1 MHz)</translation>
    </message>
</context>
<context>
    <name>LockFuseChoices</name>
    <message>
        <source>書込み &amp; ベリファイ 禁止</source>
        <translation>Programming &amp; verify disabled</translation>
    </message>
    <message>
        <source>書込み禁止</source>
        <translation>Programming disabled</translation>
    </message>
    <message>
        <source>プロテクトなし</source>
        <translation>No protection</translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>コード/データファイルを開く(&amp;O)</source>
        <translation>&amp;Open Code/Data Files...</translation>
    </message>
    <message>
        <source>コードファイルを開く</source>
        <translation>Open Code File...</translation>
    </message>
    <message>
        <source>データファイルを開く</source>
        <translation>Open Data File...</translation>
    </message>
    <message>
        <source>上書き保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>コード/データファイルを別名で保存(&amp;A)</source>
        <translation>Save Code/Data Files &amp;As...</translation>
    </message>
    <message>
        <source>コードファイルを別名で保存</source>
        <translation>Save Code File As...</translation>
    </message>
    <message>
        <source>データファイルを別名で保存</source>
        <translation>Save Data File As...</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>通信チェック(&amp;C)</source>
        <translation>&amp;Connection</translation>
    </message>
    <message>
        <source>COMポート選択(&amp;C)</source>
        <translation>Select &amp;COM Port</translation>
    </message>
    <message>
        <source>ライターのLEDオン(&amp;O)</source>
        <translation>Writer LED &amp;On</translation>
    </message>
    <message>
        <source>ライターのLEDオフ(&amp;F)</source>
        <translation>Writer LED O&amp;ff</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>ツールバー(&amp;T)</source>
        <translation>&amp;Toolbar</translation>
    </message>
    <message>
        <source>ステータスバー(&amp;B)</source>
        <translation>Status &amp;Bar</translation>
    </message>
    <message>
        <source>オプション(&amp;O)...</source>
        <translation>&amp;Options...</translation>
    </message>
    <message>
        <source>ウインドウ(&amp;W)</source>
        <translation>&amp;Window</translation>
    </message>
    <message>
        <source>ウインドウの再整列</source>
        <translation>Rearrange Windows</translation>
    </message>
    <message>
        <source>設定ウインドウを開く</source>
        <translation>Open Settings Window</translation>
    </message>
    <message>
        <source>プログラムメモリウインドウを開く</source>
        <translation>Open Program Memory Window</translation>
    </message>
    <message>
        <source>EEPROMデータメモリウインドウを開く</source>
        <translation>Open EEPROM Data Memory Window</translation>
    </message>
    <message>
        <source>重ねて表示(&amp;C)</source>
        <translation>&amp;Cascade</translation>
    </message>
    <message>
        <source>上下に並べて表示(&amp;H)</source>
        <translation>Tile &amp;Horizontally</translation>
    </message>
    <message>
        <source>左右に並べて表示(&amp;V)</source>
        <translation>Tile &amp;Vertically</translation>
    </message>
    <message>
        <source>アイコンの整列(&amp;A)</source>
        <translation>&amp;Arrange Icons</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>目次(&amp;C)</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <source>トピックの検索(&amp;S)...</source>
        <translation>&amp;Search for Help On...</translation>
    </message>
    <message>
        <source>ボードの修正(&amp;8)</source>
        <translation>Board Modification (&amp;8)</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;A)</source>
        <translation>&amp;About Zentrik</translation>
    </message>
    <message>
        <source>【HEXファイルの再ロード】(&amp;R)</source>
        <translation>[&amp;Reload HEX Files]</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>高速プログラム(空白をスキップ)(&amp;S)</source>
        <translation>Fast Program (&amp;Skip Blank Words)</translation>
    </message>
    <message>
        <source>量産ウインドウを開く</source>
        <translation>Open Production Window</translation>
    </message>
</context>
<context>
    <name>PseudoTerminal</name>
    <message>
        <source>擬似端末を作れません: %1</source>
        <translation>Cannot make a pseudo-terminal: %1</translation>
    </message>
    <message>
        <source>%1 を開けません: %2</source>
        <translation>Cannot open %1: %2</translation>
    </message>
    <message>
        <source>%1 を raw モードにできません: %2</source>
        <translation>Cannot set %1 to raw mode: %2</translation>
    </message>
</context>
<context>
    <name>PtyServer</name>
    <message>
        <source>端末を待てません: %1</source>
        <translation>Cannot wait on the terminal: %1</translation>
    </message>
    <message>
        <source>%1 個のコマンドの後で回線を切りました。</source>
        <translation>Hung up after %1 commands.</translation>
    </message>
    <message>
        <source>端末に書き込めません: %1</source>
        <translation>Cannot write to the terminal: %1</translation>
    </message>
    <message>
        <source>%1 を保存できません: %2</source>
        <translation>Cannot save %1: %2</translation>
    </message>
</context>
<context>
    <name>SimCommandLine</name>
    <message>
        <source>--language は ja か en です: %1</source>
        <translation>--language wants ja or en: %1</translation>
    </message>
    <message>
        <source>余分な引数があります: %1</source>
        <translation>Unexpected argument: %1</translation>
    </message>
    <message>
        <source>デバイスがわかりません: %1 (使えるのは %2)</source>
        <translation>Unknown device: %1 (known: %2)</translation>
    </message>
    <message>
        <source>識別子は ASCII 文字で %1 文字までです: %2</source>
        <translation>The identifier must be up to %1 ASCII characters: %2</translation>
    </message>
    <message>
        <source>--%1 は 2 文字です。例: 3.9: %2</source>
        <translation>--%1 wants two characters, e.g. 3.9: %2</translation>
    </message>
    <message>
        <source>--wire-time は on か off です: %1</source>
        <translation>--wire-time wants on or off: %1</translation>
    </message>
    <message>
        <source>--wrong はコマンド文字、&apos;=&apos;、16 進の 1 バイトです。例: c=3F: %1</source>
        <translation>--wrong wants a letter, &apos;=&apos; and a hexadecimal byte, e.g. c=3F: %1</translation>
    </message>
    <message>
        <source>--signature は &apos;:&apos; でつないだ 16 進の 3 バイトです。例: 1E:94:03: %1</source>
        <translation>--signature wants three hexadecimal bytes joined by &apos;:&apos;, e.g. 1E:94:03: %1</translation>
    </message>
    <message>
        <source>--%1 は 0 から 3600000 までのミリ秒です: %2</source>
        <translation>--%1 wants milliseconds from 0 to 3600000: %2</translation>
    </message>
    <message>
        <source>--%1 は 0 以上の回数です: %2</source>
        <translation>--%1 wants a count of 0 or more: %2</translation>
    </message>
    <message>
        <source>--%1 はコマンド文字です: %2</source>
        <translation>--%1 wants command letters: %2</translation>
    </message>
</context>
<context>
    <name>SimPort</name>
    <message>
        <source>ポートを開けません。</source>
        <translation>The port cannot be opened.</translation>
    </message>
    <message>
        <source>ライタが回線を切りました。</source>
        <translation>The writer hung up the line.</translation>
    </message>
    <message>
        <source>ポートが開いていません。</source>
        <translation>The port is not open.</translation>
    </message>
</context>
<context>
    <name>SocketControl</name>
    <message>
        <source>%1 はあるが名前付きパイプではないので、そのままにします。</source>
        <translation>%1 exists and is not a named pipe; it is left alone.</translation>
    </message>
    <message>
        <source>名前付きパイプ %1 を作れません: %2</source>
        <translation>Cannot make the named pipe %1: %2</translation>
    </message>
    <message>
        <source>名前付きパイプ %1 を開けません: %2</source>
        <translation>Cannot open the named pipe %1: %2</translation>
    </message>
</context>
<context>
    <name>TerminalLink</name>
    <message>
        <source>%1 はあるがシンボリックリンクではないので、そのままにします。</source>
        <translation>%1 exists and is not a symbolic link; it is left alone.</translation>
    </message>
    <message>
        <source>リンク %1 を作れません: %2</source>
        <translation>Cannot make the link %1: %2</translation>
    </message>
</context>
<context>
    <name>Toolbar</name>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>コード/データファイルを開く</source>
        <translation>Open code/data files</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>コード/データファイルを名前をつけて保存</source>
        <translation>Save code/data files as...</translation>
    </message>
    <message>
        <source>ReLoad</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>HEXファイルの再ロード</source>
        <translation>Reload the HEX files</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>プログラム/EEPROMデータメモリのプログラム</source>
        <translation>Program the program and EEPROM data memory</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>プログラム/EEPROMデータメモリのリード</source>
        <translation>Read the program and EEPROM data memory</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Verify</translation>
    </message>
    <message>
        <source>プログラム/EEPROMデータメモリのベリファイ</source>
        <translation>Verify the program and EEPROM data memory</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Erase</translation>
    </message>
    <message>
        <source>プログラム/EEPROMデータメモリ Lock/Fuseビット消去</source>
        <translation>Erase the program and EEPROM data memory and the lock/fuse bits</translation>
    </message>
    <message>
        <source>ﾊﾞｯﾌｧｸﾘｱ</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>PCバッファクリア</source>
        <translation>Clear the PC buffer</translation>
    </message>
    <message>
        <source>COM選択</source>
        <translation>COM Port</translation>
    </message>
</context>
<context>
    <name>ZentrikSim</name>
    <message>
        <source>%1 には %2 が入っています。代わりに新しい %3 で始めます。</source>
        <translation>%1 holds a %2; starting with a fresh %3 instead.</translation>
    </message>
    <message>
        <source>空のソケット</source>
        <translation>empty socket</translation>
    </message>
</context>
<context>
    <name>zentrik::AboutDialog</name>
    <message>
        <source>バージョン情報</source>
        <translation>About Zentrik</translation>
    </message>
    <message>
        <source>サポートホームページへジャンプ</source>
        <translation>Go to the Support Home Page</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>ｻﾎﾟｰﾄﾍﾟｰｼﾞ : </source>
        <translation>Support page: </translation>
    </message>
</context>
<context>
    <name>zentrik::AppInfo</name>
    <message>
        <source>AT90S シリーズ ISP ライタ ホストプログラム</source>
        <translation>Host program for AT90S series ISP writers</translation>
    </message>
</context>
<context>
    <name>zentrik::Application</name>
    <message>
        <source>起動中の Zentrik はジョブを受け取りませんでした。%1</source>
        <translation>The running Zentrik did not take the job. %1</translation>
    </message>
    <message>
        <source>起動中の Zentrik にジョブを渡せませんでした（応答がないか、ジョブを受け取れない版です）。その Zentrik を終了してから、もう一度起動してください。</source>
        <translation>The job could not be handed to the running Zentrik (it did not answer, or its version cannot take jobs). Quit that Zentrik, then start again.</translation>
    </message>
</context>
<context>
    <name>zentrik::BufferEditor</name>
    <message>
        <source>入力データに誤りがあります．</source>
        <translation>The data entered is not valid.</translation>
    </message>
    <message>
        <source>Flash アドレスが範囲を超えています．</source>
        <translation>The flash address is out of range.</translation>
    </message>
    <message>
        <source>EEPROM アドレスが範囲を超えています．</source>
        <translation>The EEPROM address is out of range.</translation>
    </message>
</context>
<context>
    <name>zentrik::BufferEditorFrame</name>
    <message>
        <source>アドレス:        (Hex)</source>
        <translation>Address:        (Hex)</translation>
    </message>
    <message>
        <source>デ ー タ:        (Hex)</source>
        <translation>Data:           (Hex)</translation>
    </message>
    <message>
        <source>バッファ修正のみ。デバイスには書込みません。</source>
        <translation>Edits the buffer only; nothing is written to the device.</translation>
    </message>
</context>
<context>
    <name>zentrik::ChipDevice</name>
    <message>
        <source>シグネチャ %1 から、デバイス %2 を選択しました。</source>
        <translation>The signature %1 names %2: that device is chosen.</translation>
    </message>
    <message>
        <source>ソケット上のデバイス (シグネチャ %1) は、最初のチップのデバイス %2 ではありません。</source>
        <translation>The device in the socket (signature %1) is not %2, the device of the first chip.</translation>
    </message>
</context>
<context>
    <name>zentrik::ChipLoop</name>
    <message>
        <source>チップをソケットにセットしてください。</source>
        <translation>Put a chip into the socket.</translation>
    </message>
    <message>
        <source>チップを取り外してください。</source>
        <translation>Take the chip out.</translation>
    </message>
    <message>
        <source>ライタが応答しないため、連続処理を終了します。</source>
        <translation>The writer does not answer; the chip loop ends.</translation>
    </message>
    <message>
        <source>連続処理を終了しました。 %1</source>
        <translation>Chip loop ended. %1</translation>
    </message>
    <message>
        <source>良品</source>
        <translation>good</translation>
    </message>
    <message>
        <source>不良 (%1)</source>
        <translation>failed (%1)</translation>
    </message>
    <message>
        <source>%1 個目 : %2  %3 秒  累計 %4</source>
        <translation>Chip %1 : %2  %3 s  total %4</translation>
    </message>
    <message>
        <source>良品 %1 / 不良 %2</source>
        <translation>good %1 / failed %2</translation>
    </message>
    <message>
        <source>このチップが終わったら終了します（もう一度 Ctrl-C で中止）。</source>
        <translation>Ending after this chip (Ctrl-C again stops it).</translation>
    </message>
    <message>
        <source>ポートを開けないため、連続処理を終了します。</source>
        <translation>The port cannot be opened; the chip-after-chip run ends.</translation>
    </message>
    <message>
        <source>連続処理を %1 個のうち %2 個で終了しました。 %3</source>
        <translation>Chip loop ended after %2 of %1 chips. %3</translation>
    </message>
</context>
<context>
    <name>zentrik::CliHelp</name>
    <message>
        <source>使い方は zentrik-cli --help で表示されます。</source>
        <translation>Try zentrik-cli --help.</translation>
    </message>
    <message>
        <source>ファイル (program, verify, read):
  FILE を - にすると、program と verify は Intel HEX を標準入力から読み、read は
  フラッシュを Intel HEX で標準出力に書きます。データファイルは --data で指定します。
  --data FILE      データファイル（名前は自由、Intel HEX）。コードファイルの隣の .eep の代わり
  --format FORMAT  ihex: 拡張子にかかわらず Intel HEX として読み書きする。elf: ELF として
                   読む（program, verify）。auto（既定）: 拡張子で決める

</source>
        <translation>Files (program, verify, read):
  With FILE -, program and verify read Intel HEX from standard input, and read
  writes the flash as Intel HEX on standard output. Name the data file with --data.
  --data FILE      the data file (any name, Intel HEX), in place of the .eep beside the code file
  --format FORMAT  ihex: read and write Intel HEX whatever the extension. elf: read it as
                   ELF (program, verify). auto (the default): by the extension

</translation>
    </message>
    <message>
        <source>ファイル:
  FILE が - のとき、フラッシュを Intel HEX で標準出力に書きます（--json とは併用できません）。
  EEPROM は --data を付けたときだけ保存します。
  --data FILE      EEPROM を保存するファイル（名前は自由）。FILE の隣の .eep の代わり
  --format ihex    拡張子が .hex、.rom 以外の名前にも Intel HEX で保存する

</source>
        <translation>Files:
  With FILE -, the flash goes to standard output as Intel HEX (not together with --json).
  The EEPROM is saved only when --data is given.
  --data FILE      the file the EEPROM is saved to (any name), in place of the .eep beside FILE
  --format ihex    save Intel HEX under a name that does not end in .hex or .rom too

</translation>
    </message>
    <message>
        <source>ファイル:
  FILE が - のとき、Intel HEX を標準入力から読みます。データファイルは --data で
  指定したものだけです（ないときは EEPROM は空のイメージ）。
  --data FILE      データファイル（名前は自由、Intel HEX）。FILE の隣の .eep の代わり
  --format FORMAT  ihex: 拡張子にかかわらず Intel HEX として読む。elf: ELF として読む。
                   auto（既定）: 拡張子で決める（.hex、.rom、.elf 以外は開きません）

</source>
        <translation>Files:
  With FILE -, Intel HEX is read from standard input. The data file is only the one
  --data names (without it the EEPROM image is blank).
  --data FILE      the data file (any name, Intel HEX), in place of the .eep beside FILE
  --format FORMAT  ihex: read it as Intel HEX whatever the extension. elf: read it as ELF.
                   auto (the default): by the extension (nothing but .hex, .rom, .elf is opened)

</translation>
    </message>
    <message>
        <source>高速モード (program):
  --fast           空白の多いイメージ向けです。 ライタがチップイレースに
                   応答したあと、 0xFFFF のフラッシュワードは書き込みません
                   （0xFF の EEPROM バイトは、 もともと書き込みません）。
                   ベリファイは、 書き込んだワードとバイトを比べ、 空白の
                   区間（データの前、 間、 後）ごとに、 最初と最後のワードと
                   バイトだけを読み返します（フラッシュの最後のワードと
                   EEPROM の最後のバイトも）。 ほかの読み飛ばした部分は、
                   イレースで空白になったものと信頼します。 そこだけ
                   イレースされなかったチップも、 ベリファイを通ります。
                   イレースが失敗したときは、 通常の手順で書き込みます。
                   verify コマンドは、 チップ全体を比べます。

</source>
        <translation>Fast mode (program):
  --fast           for images with gaps: once the writer has acknowledged the
                   chip erase, flash words of 0xFFFF are not written (EEPROM
                   bytes of 0xFF never are). The verify compares what was
                   written and reads back, of each blank stretch (before,
                   between and after the data), only its first and last word
                   or byte, and so also the last word of the flash and the
                   last EEPROM byte. Every other skipped word and byte is
                   trusted to the erase: a chip whose erase failed only there
                   passes the verify. When the erase fails, the full sequence
                   runs. The verify command compares the whole chip.

</translation>
    </message>
    <message>
        <source>生産ジョブ (program, verify):
  --job PATH       ジョブファイル (JSON) のとおりに動かします: device、code、data、
                   fuses、checksum、serial、ledger、ports、fast (--fast)、locked
                   (ウィンドウのみ)。パスはジョブファイルのフォルダからの相対です。
                   知らないキー、型の違い、ないファイル、オプションとの食い違いは、
                   ライタに触れる前に終了 2 か 3 です。--port はジョブの ports の
                   代わりになります。
  --ledger PATH    チップごとに JSON 1 行の記録を追記し、次のチップの前にディスク
                   に書き込みます: time、start、port、portPath、device、signature、
                   result、exitStatus、seconds、checksum、serial、fuses、job、host、
                   version、不一致なら differences (memory、address、file、chip)。
  --events         標準出力に JSON Lines で経過を出します。どの行も &quot;event&quot; が
                   種類です: phase (phase: erase、program-flash、program-eeprom、
                   verify-flash、verify-eeprom、fuses、read-flash、read-eeprom)、
                   progress (done、total)、message (text)、chip (record: 記録の
                   1 行)、最後に result (result: --json のオブジェクト)。
  --json の結果には schema (形式の番号) と version が入ります。result の値:
  success、failure、usage-error、file-error、port-unavailable、
  writer-not-detected、device-check-failed、communication-failure、
  verify-mismatch、interrupted。
</source>
        <translation>Production jobs (program, verify):
  --job PATH       run as the job file (JSON) says: device, code, data, fuses,
                   checksum, serial, ledger, ports, fast (--fast), locked (the
                   window only). Paths are relative to the job file&apos;s
                   folder. An unknown key, a wrong type, a missing file or an
                   option that contradicts the job ends with exit status 2 or
                   3 before any writer is touched. --port replaces the job&apos;s
                   ports.
  --ledger PATH    append one JSON line per chip, on disk before the next chip:
                   time, start, port, portPath, device, signature, result,
                   exitStatus, seconds, checksum, serial, fuses, job, host,
                   version, and for a mismatch differences (memory, address,
                   file, chip).
  --events         JSON Lines on stdout as things happen; &quot;event&quot; names the
                   kind: phase (phase: erase, program-flash, program-eeprom,
                   verify-flash, verify-eeprom, fuses, read-flash, read-eeprom),
                   progress (done, total), message (text), chip (record: the
                   ledger line), last of all result (result: the --json object).
  The --json result holds schema (the layout&apos;s number) and version. Results:
  success, failure, usage-error, file-error, port-unavailable,
  writer-not-detected, device-check-failed, communication-failure,
  verify-mismatch, interrupted.
</translation>
    </message>
    <message>
        <source>使い方: zentrik-cli info FILE --device DEVICE [OPTIONS]
        zentrik-cli info --job PATH

コードファイル FILE とそのデータファイル (program と同じ組) を読み、デバイスの
どれだけを使うかとチェックサムを標準出力に表示します。ライタには何も送りません。
チェックサムは zlib や crc32(1) の CRC-32 で、デバイスのフラッシュのバイトを
ファイルの順 (各ワードの下位バイトが先、ファイルにないバイトは 0xFF) に、続けて
EEPROM のバイトを数えたものです。HEX、ELF、read のどれから来ても同じチップの
内容は同じチェックサムになります。ジョブファイルの &quot;checksum&quot; に書く値です。
</source>
        <translation>Usage: zentrik-cli info FILE --device DEVICE [OPTIONS]
       zentrik-cli info --job PATH

Reads the code file FILE and its data file (paired as for program) and prints
on stdout how much of the device they use and their checksum. Nothing is sent
to any writer. The checksum is the CRC-32 of zlib and crc32(1) over the
device&apos;s flash bytes in file order (each word&apos;s low byte first, every byte no
file sets counting as 0xFF), then its EEPROM bytes: the same chip contents give
the same checksum whether they come from HEX, ELF or a read. It is the value
for a job file&apos;s &quot;checksum&quot;.
</translation>
    </message>
    <message>
        <source>オプション:
  --port PORT      ライタのポート: デスクトッププログラムが振る COM 番号 (3 か
                   COM3。その設定の [Ports] の割り当てが効きます)、デバイスの
                   パス (/dev/ttyUSB0)、またはシリアル-ネットワーク変換サーバの
                   先のライタ: tcp://HOST:PORT (生データ) か rfc2217://HOST:PORT
                   (Telnet の COM ポート制御)。既定はデスクトッププログラムの
                   ポートです。
  --device DEVICE  ソケットのチップ、または auto: 何より先に読むシグネチャが示す
                   一覧のデバイス。既定はデスクトッププログラムのデバイスです。
                   デバイスチェックはフラッシュの大きさしか比べないので、DEVICE を
                   指定すると、フラッシュの大きさが同じ別のデバイスのチップも、
                   そのデバイスとして通ります。
  -q, --quiet      標準エラー出力には、最後の失敗のほかは何も表示しません
  --json           結果のオブジェクトを 1 つ標準出力に出します
  --language LANG  メッセージの言語: ja (既定) か en
  -h, --help       このヘルプを表示します
  --version        プログラムとそのバージョンを表示します

デバイス:
</source>
        <translation>Options:
  --port PORT      the writer&apos;s port: a COM number as the desktop program numbers
                   the ports (3 or COM3; [Ports] bindings of its settings apply),
                   a device path (/dev/ttyUSB0), or a writer behind a serial-over-network
                   server: tcp://HOST:PORT (raw) or rfc2217://HOST:PORT (Telnet COM port
                   control). Default: the desktop program&apos;s port.
  --device DEVICE  the chip in the socket, or auto: the listed device its signature
                   names, read before anything else. Default: the desktop program&apos;s
                   device. The device check compares flash sizes only, so with a
                   named DEVICE a chip of another part with the same flash size
                   passes for it.
  -q, --quiet      show nothing on stderr but a final failure
  --json           print one result object on stdout
  --language LANG  the language of the messages: ja (the default) or en
  -h, --help       show this help
  --version        print the program and its version

Devices:
</translation>
    </message>
    <message>
        <source>複数のライタ (program, verify, erase):
  --port を 2 回以上指定すると、コマンドはすべてのライタで同時に動きます。
  標準エラー出力の各行は、そのポートで始まります。すべて終わると、標準出力に
  ポート、結果、時間、メッセージの表が出ます (--json のときは、各ボードの
  オブジェクトの配列 1 つ)。終了ステータスは、ボードのうちもっとも重大なもの
  です。
</source>
        <translation>Several writers (program, verify, erase):
  Give --port more than once and the command runs on every writer at
  once. Each line on stderr starts with its port; when all are done,
  stdout gets a table of port, result, time and message (with --json,
  one array of the boards&apos; objects). The exit status is the most
  serious of the boards&apos;.
</translation>
    </message>
    <message>
        <source>連続処理 (program, verify):
  --repeat         チップごとに、取り出されて次のチップが入るのを待ち
                   (プログラミングモードの外で読むシグネチャでわかります)、
                   もう一度動きます。チップごとに 1 行、その結果と良品・不良の
                   数を表示します (--quiet でも表示します)。
  --count N        N 個のチップで止まります。
  --device auto のときは、最初のチップのシグネチャが、連続処理全体のデバイスを
  決めます: 別のデバイスのチップは、触れずに不良と数えます。
  Ctrl-C は、作業中のチップが終わったところで連続処理を終えます。2 回目は
  そのチップを止め、3 回目はすぐにプログラムを終了します。
</source>
        <translation>Chip after chip (program, verify):
  --repeat         after each chip, wait for it to be taken out and the
                   next one put in (the signature read outside
                   programming mode tells), then run again; a line per
                   chip gives its result and the tally of good and
                   failed chips, also under --quiet.
  --count N        stop after N chips.
  With --device auto the first chip&apos;s signature names the device for
  the whole loop: a chip of another part is counted failed, untouched.
  Ctrl-C ends the loop once the chip in work is done; a second one
  stops that chip, a third ends the program at once.
</translation>
    </message>
    <message>
        <source>使い方: zentrik-cli detect [OPTIONS]

ポートのライタに識別名を尋ねてデバイスを伝え、プログラミングモードの外でチップの
シグネチャを読みます。ライタの識別名を標準出力に表示し、2 行目にシグネチャが示す
一覧のデバイスを表示します (どれも示さないときは ?。--device auto のときは、
行の最後にデバイスチェックの状態が付きます)。
</source>
        <translation>Usage: zentrik-cli detect [OPTIONS]

Asks the writer on the port who it is and tells it the device, then reads the
chip&apos;s signature outside programming mode. Prints the writer&apos;s identity on
stdout, and on a second line the listed device the signature names (? when it
names none; with --device auto that ends with the device check&apos;s status).
</translation>
    </message>
    <message>
        <source>使い方: zentrik-cli program FILE [OPTIONS]

デスクトッププログラムの Program と同じです: ライタを検出し、シグネチャを読み、
チップをイレースし、コードファイル FILE (.hex か .rom) とその隣のデータファイル
(FILE の最後の 3 文字を &quot;eep&quot; に置き換えた名前、またはそれと大文字小文字だけが
違う、隣の名前 1 つ。ないときは空の EEPROM を書き込みます) を書き込んでから、
書き込んだ内容をベリファイします。avr-gcc がリンクした ELF ファイル (.elf) には
両方が入っています: その .eeprom セクションが EEPROM のイメージです。イメージが
デバイスのどれだけを使うか (0xFF でない最後のバイトまで) を標準出力に表示します。
</source>
        <translation>Usage: zentrik-cli program FILE [OPTIONS]

The desktop program&apos;s Program: detects the writer, reads the signature, erases
the chip, writes the code file FILE (.hex or .rom) and the data file beside it
(FILE with its last three characters replaced by &quot;eep&quot;, or the one name beside
it that differs from that only in letter case; a missing one programs a blank
EEPROM), then verifies what was written. An ELF file (.elf) as avr-gcc
links it holds both: its .eeprom section is the EEPROM image. Prints on stdout
how much of the device the images use: up to their last byte that is not
0xFF.
</translation>
    </message>
    <message>
        <source>使い方: zentrik-cli verify FILE [OPTIONS]

チップ全体を、コードファイル FILE とそのデータファイル (program と同じ組) と
比べます。違いは標準エラー出力に一覧します。program と同じく、イメージが
デバイスのどれだけを使うかを標準出力に表示します。
</source>
        <translation>Usage: zentrik-cli verify FILE [OPTIONS]

Compares the whole chip with the code file FILE and its data file (as for
program). Differences are listed on stderr. Prints how much of the device the
images use on stdout, as program does.
</translation>
    </message>
    <message>
        <source>使い方: zentrik-cli read FILE [OPTIONS]

チップ全体を読み、フラッシュをコードファイル FILE (.hex か .rom) に、EEPROM を
その隣のデータファイルに保存します。ファイルは読み出し全体が成功したときだけ
書き込み、それぞれを一度に置き換えます。どちらも Intel HEX ファイルです。
ELF ファイルを書き込むことはありません。
</source>
        <translation>Usage: zentrik-cli read FILE [OPTIONS]

Reads the whole chip and saves the flash as the code file FILE (.hex or .rom)
and the EEPROM as the data file beside it. The files are written only when
the whole read succeeded, each one replaced in a single step. They are Intel
HEX files; an ELF file is never written.
</translation>
    </message>
    <message>
        <source>使い方: zentrik-cli erase [OPTIONS]

チップのフラッシュ、EEPROM、ロックビットを消去します。シグネチャが一覧のどの
フラッシュの大きさも示さないチップ (買ったばかりのチップはそう応答することが
あります) は、--force を付けたときだけ消去します。付けないときは、コマンドは
終了ステータス 5 で終わります。

  --force          そのようなチップも消去します
</source>
        <translation>Usage: zentrik-cli erase [OPTIONS]

Erases the chip&apos;s flash, EEPROM and lock bits. A chip whose signature names
no flash size of the list (a freshly bought one may answer so) is erased only
with --force; without it the command ends with exit status 5.

  --force          erase such a chip too
</translation>
    </message>
    <message>
        <source>使い方: zentrik-cli fuses [OPTIONS]
        zentrik-cli fuses --set NAME=CHOICE [NAME=CHOICE ...] [OPTIONS]

--set がないときは、チップのロックビットとヒューズビットを読み、デバイスの
選択を NAME=CHOICE の行で標準出力に表示します (ビットがどの選択肢にも合わない
ときは ?)。--set を付けると、それを書き込みます。選ばなかった既定値が
書き込まれることのないよう、デバイスにある項目 (fuses が表示する行) を
すべて指定してください。NAME は LockBit (または Lock)、CKSEL (Reset Delay)、
BODEN (BOD ENABLE)、BODLEVEL (BOD LEVEL)、FSTRT、RCEN のどれかです。CHOICE は
選択肢の文字か、一覧での番号です。大文字と小文字、空白は区別しません。
</source>
        <translation>Usage: zentrik-cli fuses [OPTIONS]
       zentrik-cli fuses --set NAME=CHOICE [NAME=CHOICE ...] [OPTIONS]

Without --set, reads the chip&apos;s lock and fuse bits and prints the device&apos;s
choices as NAME=CHOICE lines on stdout (? when the bits match no choice).
With --set, writes them. Name every choice the device has (the lines fuses
prints), so that nothing is written from a default you did not choose.
NAME is LockBit (or Lock), CKSEL (Reset Delay), BODEN (BOD ENABLE),
BODLEVEL (BOD LEVEL), FSTRT or RCEN; CHOICE is the entry&apos;s text or its
number in the list. Letter case and blanks do not count.
</translation>
    </message>
    <message>
        <source>使い方: zentrik-cli COMMAND [FILE] [OPTIONS]

Zentrik のライタを通して AT90S のチップに書き込みます。手順とメッセージは
デスクトッププログラムと同じです。経過は標準エラー出力に、結果は標準出力に
出ます。

コマンド:
  detect          ライタとそのソケットのチップを調べます
  program FILE    イレースし、FILE とその .eep (または .elf ファイル) を書き込んで
                  ベリファイします
  verify FILE     チップ全体を FILE とその .eep (または .elf ファイル) と比べます
  read FILE       チップを FILE とその .eep に読み出します
  erase           フラッシュ、EEPROM、ロックビットを消去します
  fuses           ロックとヒューズの選択を表示します
  fuses --set NAME=CHOICE ...   それを書き込みます
  info FILE       イメージの使用量とチェックサムを表示します。何も送りません

コマンドの詳しい説明は zentrik-cli COMMAND --help で表示されます。
</source>
        <translation>Usage: zentrik-cli COMMAND [FILE] [OPTIONS]

Programs AT90S chips through a Zentrik writer, with the desktop program&apos;s
sequences and texts. Progress goes to stderr, results to stdout.

Commands:
  detect          identify the writer and the chip in its socket
  program FILE    erase, program FILE and its .eep (or an .elf file), verify
  verify FILE     compare the whole chip with FILE and its .eep (or an .elf file)
  read FILE       read the chip into FILE and its .eep
  erase           erase flash, EEPROM and lock bits
  fuses           print the lock and fuse choices
  fuses --set NAME=CHOICE ...   write them
  info FILE       show the images&apos; usage and checksum; nothing is sent

zentrik-cli COMMAND --help tells more about a command.
</translation>
    </message>
</context>
<context>
    <name>zentrik::CliOptions</name>
    <message>
        <source>--language には ja か en を指定してください（&quot;%1&quot; は指定できません）</source>
        <translation>--language takes ja or en, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--repeat は program と verify に付けるオプションです</source>
        <translation>--repeat belongs to program and verify</translation>
    </message>
    <message>
        <source>--count は --repeat と一緒に使うオプションです</source>
        <translation>--count belongs to --repeat</translation>
    </message>
    <message>
        <source>--count にはチップの個数（1 以上）を指定してください: &quot;%1&quot;</source>
        <translation>--count takes a number of chips, 1 or more, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 にはコードファイル（.hex か .rom）を指定してください</source>
        <translation>%1 needs a code file (.hex or .rom)</translation>
    </message>
    <message>
        <source>%1 にはコードファイル（.hex、.rom か .elf）を指定してください</source>
        <translation>%1 needs a code file (.hex, .rom or .elf)</translation>
    </message>
    <message>
        <source>fuses --set には NAME=CHOICE の形で指定してください（&quot;%1&quot; は指定できません）</source>
        <translation>fuses --set takes NAME=CHOICE, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 には &quot;%2&quot; を付けられません</source>
        <translation>%1 takes no argument &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1 というオプションはありません</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>--%1 には値を指定してください</source>
        <translation>--%1 needs a value</translation>
    </message>
    <message>
        <source>--%1 は値を取りません</source>
        <translation>--%1 takes no value</translation>
    </message>
    <message>
        <source>コマンドが指定されていません</source>
        <translation>no command given</translation>
    </message>
    <message>
        <source>&quot;%1&quot; というコマンドはありません</source>
        <translation>unknown command &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--set は fuses に付けるオプションです</source>
        <translation>--set belongs to the fuses command</translation>
    </message>
    <message>
        <source>--%1 が二度以上指定されています</source>
        <translation>--%1 given more than once</translation>
    </message>
    <message>
        <source>--data と --format は program、verify、read に付けるオプションです</source>
        <translation>--data and --format belong to program, verify and read</translation>
    </message>
    <message>
        <source>--data には &quot;-&quot; を指定できません（標準入出力はコードファイルのためのものです）</source>
        <translation>--data cannot be &quot;-&quot; (standard input and output are for the code file)</translation>
    </message>
    <message>
        <source>read の --format には ihex か auto を指定してください（&quot;%1&quot; は指定できません）</source>
        <translation>--format of read takes ihex or auto, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--format には ihex、elf か auto を指定してください（&quot;%1&quot; は指定できません）</source>
        <translation>--format takes ihex, elf or auto, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>read - は Intel HEX を標準出力に書くため、--json と一緒には使えません</source>
        <translation>read - writes Intel HEX on standard output, so it cannot be used with --json</translation>
    </message>
    <message>
        <source>--job はファイルを指定するため、ファイル &quot;%1&quot; と一緒には使えません</source>
        <translation>--job names the files: it cannot go with the file &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--job は program、verify、info に付けるオプションです</source>
        <translation>--job belongs to program, verify and info</translation>
    </message>
    <message>
        <source>--ledger と --events は program と verify に付けるオプションです</source>
        <translation>--ledger and --events belong to program and verify</translation>
    </message>
    <message>
        <source>--fast は program に付けるオプションです</source>
        <translation>--fast belongs to program</translation>
    </message>
    <message>
        <source>--force は erase に付けるオプションです</source>
        <translation>--force belongs to the erase command</translation>
    </message>
</context>
<context>
    <name>zentrik::CliSession</name>
    <message>
        <source>EEPROM memory : Not found EEP file : %1</source>
        <translation>EEPROM memory : Not found EEP file : %1</translation>
    </message>
    <message>
        <source>一時ディレクトリを作成できません: %1</source>
        <translation>cannot create a temporary directory: %1</translation>
    </message>
    <message>
        <source>ポートが決まりません。--port を指定してください（デスクトップ版に保存されたポートもありません）</source>
        <translation>no port: give --port (the desktop program has none saved)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; というデバイスはありません（zentrik-cli --help に一覧があります）</source>
        <translation>unknown device &quot;%1&quot; (zentrik-cli --help lists them)</translation>
    </message>
    <message>
        <source>デバイスが決まりません。--device を指定してください（デスクトップ版に保存されたデバイスもありません）</source>
        <translation>no device: give --device (the desktop program has none saved)</translation>
    </message>
    <message>
        <source>%1 のロックビットとヒューズビットは読み出せません</source>
        <translation>the lock and fuse bits of %1 cannot be read</translation>
    </message>
    <message>
        <source>中止しました。</source>
        <translation>interrupted</translation>
    </message>
    <message>
        <source>中止しました。ライタはプログラミングモードを抜けました。</source>
        <translation>interrupted; the writer has left programming mode</translation>
    </message>
    <message>
        <source>中止しました。ライタがプログラミングモード終了のコマンドに応答しませんでした。</source>
        <translation>interrupted; the writer did not answer the command to leave programming mode</translation>
    </message>
    <message>
        <source>EEPROM memory : Not found EEP file（標準入力のコードファイルには --data でデータファイルを指定します）</source>
        <translation>EEPROM memory : Not found EEP file (a code file on standard input takes its data file from --data)</translation>
    </message>
    <message>
        <source>標準出力がありません</source>
        <translation>there is no standard output</translation>
    </message>
    <message>
        <source>%1 個目 : %2</source>
        <translation>chip %1: %2</translation>
    </message>
    <message>
        <source>読み戻したロック/ヒューズビットが、書き込んだものと違います : %1</source>
        <translation>The lock/fuse bits read back differ from those written : %1</translation>
    </message>
    <message>
        <source>ファイルのチェックサム %1 が、ジョブファイルの &quot;checksum&quot; %2 と違います : %3</source>
        <translation>The files&apos; checksum %1 differs from the job file&apos;s &quot;checksum&quot; %2 : %3</translation>
    </message>
    <message>
        <source>ジョブファイルのキー &quot;fuses&quot; : %1</source>
        <translation>The job file&apos;s key &quot;fuses&quot; : %1</translation>
    </message>
    <message>
        <source>ジョブファイルのキー &quot;serial&quot; : %1</source>
        <translation>The job file&apos;s key &quot;serial&quot; : %1</translation>
    </message>
    <message>
        <source>info は機器に触れないため、--device auto は使えません。デバイス名を指定してください</source>
        <translation>info touches no writer, so --device auto cannot be used: name the device</translation>
    </message>
    <message>
        <source>シグネチャ %1 のチップは、--force を付けたときだけイレースします。</source>
        <translation>The chip with signature %1 is erased only with --force.</translation>
    </message>
    <message>
        <source>--port には COM 番号（1～20）、デバイスのパス、tcp://ホスト:ポート か rfc2217://ホスト:ポート を指定してください（&quot;%1&quot; は指定できません）</source>
        <translation>--port takes a COM number 1-20, a device path, tcp://HOST:PORT or rfc2217://HOST:PORT, not &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>zentrik::ComPortDialog</name>
    <message>
        <source>通信ポート選択</source>
        <translation>Select COM Port</translation>
    </message>
    <message>
        <source>通信ポートを選んでください。</source>
        <translation>Choose the port the writer is connected to.</translation>
    </message>
</context>
<context>
    <name>zentrik::ComPortSelection</name>
    <message>
        <source>ポートオープン失敗</source>
        <translation>Cannot Open Port</translation>
    </message>
    <message>
        <source> のオープンに失敗しました。</source>
        <translation> could not be opened.</translation>
    </message>
    <message>
        <source>ポート番号を再設定してください。</source>
        <translation>Please choose the port number again.</translation>
    </message>
    <message>
        <source>このファームウエアバージョンでは、AT90S2333/4433をサポートしません。</source>
        <translation>This firmware version does not support the AT90S2333/4433.</translation>
    </message>
    <message>
        <source>ライター接続確認が終了していません。</source>
        <translation>The writer connection has not been checked yet.</translation>
    </message>
</context>
<context>
    <name>zentrik::DeviceCheck</name>
    <message>
        <source>デバイスがプロテクトされています。</source>
        <translation>The device is protected.</translation>
    </message>
    <message>
        <source>チップイレース(&lt;消 Erase&gt;ボタン)を実行してください。</source>
        <translation>Run a chip erase (the Erase button) first.</translation>
    </message>
    <message>
        <source>デバイスが、ソケットにセットされていません。</source>
        <translation>There is no device in the socket.</translation>
    </message>
    <message>
        <source>デバイス選択と、ソケット上のデバイスが一致しません。</source>
        <translation>The selected device does not match the device in the socket.</translation>
    </message>
    <message>
        <source>購入直後のデバイスを使用する場合は、チップイレース(&lt;消 Erase&gt;ボタン)を実行してください。</source>
        <translation>If the device is new, run a chip erase (the Erase button) first.</translation>
    </message>
    <message>
        <source>ソケット上のデバイスは %1 です。</source>
        <translation>The device in the socket is %1.</translation>
    </message>
    <message>
        <source>シグネチャ %1 のデバイスは、デバイスリストにありません。</source>
        <translation>The device with the signature %1 is not in the device list.</translation>
    </message>
    <message>
        <source>シグネチャ リード中...</source>
        <translation>Reading the signature...</translation>
    </message>
    <message>
        <source>このチップをイレースしますか？</source>
        <translation>Erase this chip?</translation>
    </message>
    <message>
        <source>チップイレースを中止しました。</source>
        <translation>The chip was not erased.</translation>
    </message>
</context>
<context>
    <name>zentrik::DeviceCommands</name>
    <message>
        <source>中止しました。</source>
        <translation>Stopped.</translation>
    </message>
    <message>
        <source>プログラミングを中止しました。</source>
        <translation>Programming stopped.</translation>
    </message>
    <message>
        <source>プログラム終了しました。</source>
        <translation>Program command ended.</translation>
    </message>
    <message>
        <source>リード終了しました。</source>
        <translation>Read finished.</translation>
    </message>
    <message>
        <source>ベリファイを中止しました。</source>
        <translation>Verify stopped.</translation>
    </message>
    <message>
        <source>ベリファイ終了しました。</source>
        <translation>Verify finished.</translation>
    </message>
    <message>
        <source>Lock bit &amp; Flash &amp; EEPROM メモリクリアー完了。</source>
        <translation>Lock bits, flash and EEPROM memory erased.</translation>
    </message>
    <message>
        <source>バッファーをクリアしました。</source>
        <translation>The buffer has been cleared.</translation>
    </message>
</context>
<context>
    <name>zentrik::DeviceFrame</name>
    <message>
        <source>デバイス選択</source>
        <translation>Device</translation>
    </message>
</context>
<context>
    <name>zentrik::DeviceSelection</name>
    <message>
        <source>Programメモリサイズ : --- word</source>
        <translation>Program memory size: --- word</translation>
    </message>
    <message>
        <source>EEPROM メモリサイズ : --- byte</source>
        <translation>EEPROM memory size: --- byte</translation>
    </message>
    <message>
        <source>Programメモリサイズ : </source>
        <translation>Program memory size:</translation>
    </message>
    <message>
        <source>EEPROM メモリサイズ : </source>
        <translation>EEPROM memory size:</translation>
    </message>
</context>
<context>
    <name>zentrik::DroppedFiles</name>
    <message>
        <source>一度に開けるのは、コードファイル（.hex、.rom）と、その名前の拡張子を .eep にしたデータファイルの組だけです。</source>
        <translation>Files open together only as a code file (.hex, .rom) and its data file, the same name with the extension .eep.</translation>
    </message>
    <message>
        <source>%1 個のファイルを一度に開くことはできません。</source>
        <translation>%1 files cannot be opened at once.</translation>
    </message>
    <message>
        <source>%1 と %2 は、コードファイルとそのデータファイルの組ではありません。</source>
        <translation>%1 and %2 are not a code file and its data file.</translation>
    </message>
</context>
<context>
    <name>zentrik::DumpWriter</name>
    <message>
        <source>ダンプファイル %1 を書き込めませんでした。(%2)</source>
        <translation>Cannot write the dump file %1 (%2).</translation>
    </message>
</context>
<context>
    <name>zentrik::ElfReader</name>
    <message>
        <source>ELF ファイルではありません</source>
        <translation>not an ELF file</translation>
    </message>
    <message>
        <source>64 ビットの ELF ファイルです（AVR は 32 ビット）</source>
        <translation>a 64-bit ELF file (AVR files are 32-bit)</translation>
    </message>
    <message>
        <source>AVR 用の ELF ファイルではありません</source>
        <translation>not an ELF file for AVR</translation>
    </message>
    <message>
        <source>リンク済みのプログラムではありません</source>
        <translation>not a linked program</translation>
    </message>
    <message>
        <source>ファイルが途中で切れています</source>
        <translation>the file is cut short</translation>
    </message>
    <message>
        <source>ELF ファイルが壊れています</source>
        <translation>the ELF file is damaged</translation>
    </message>
    <message>
        <source>メモリに書き込むセクションがありません</source>
        <translation>no section to load into memory</translation>
    </message>
    <message>
        <source>ELF ファイルのオープンエラー : %1 : %2</source>
        <translation>ELF file open error : %1 : %2</translation>
    </message>
    <message>
        <source>セクション %1（アドレス %2）がメモリの範囲外です</source>
        <translation>section %1 (address %2) lies outside the memory</translation>
    </message>
</context>
<context>
    <name>zentrik::EraseOperation</name>
    <message>
        <source>Eraseing Flash &amp; EEPROM memory !</source>
        <translation>Erasing flash and EEPROM memory...</translation>
    </message>
    <message>
        <source>Flash &amp; EEPROM メモリクリアー失敗</source>
        <translation>Flash and EEPROM erase failed</translation>
    </message>
</context>
<context>
    <name>zentrik::ExitStatus</name>
    <message>
        <source>ポートを開けません（デバイスがない、権限がない、他のプログラムが使用中）</source>
        <translation>the port cannot be opened (no such device, no permission, or in use)</translation>
    </message>
    <message>
        <source>ライタが検出されません（ポートは開いたが、ライタが応答しない）</source>
        <translation>writer not detected: the port opened, but no writer answered</translation>
    </message>
    <message>
        <source>手順全体が成功しました（ベリファイを含む）</source>
        <translation>the whole sequence succeeded (verify included)</translation>
    </message>
    <message>
        <source>コマンドを実行できません</source>
        <translation>the command could not be run</translation>
    </message>
    <message>
        <source>使い方の誤りです</source>
        <translation>usage error</translation>
    </message>
    <message>
        <source>ファイルのエラー（ファイルがない、読めない、形式が違う、書き込めない）</source>
        <translation>file error: a file is missing, unreadable, malformed or cannot be written</translation>
    </message>
    <message>
        <source>デバイスチェックが通りません（プロテクト、チップがない、違うチップ）</source>
        <translation>device check failed: protected chip, no chip or wrong chip</translation>
    </message>
    <message>
        <source>通信に失敗しました</source>
        <translation>communication failure</translation>
    </message>
    <message>
        <source>ベリファイで不一致がありました（チップがファイルと違う）</source>
        <translation>verify mismatch: the chip differs from the file</translation>
    </message>
    <message>
        <source>中断されました（Ctrl-C、SIGTERM、SIGHUP）</source>
        <translation>interrupted (Ctrl-C, SIGTERM or SIGHUP)</translation>
    </message>
    <message>
        <source>終了ステータス:
</source>
        <translation>Exit status:
</translation>
    </message>
    <message>
        <source>複数のライタや --repeat のときは、もっとも重大なものです
（重大な順に %1）。
</source>
        <translation>With several writers or --repeat: the most serious one, in the order %1.
</translation>
    </message>
</context>
<context>
    <name>zentrik::FileCommands</name>
    <message>
        <source>コードファイル ＆ データファイルを開く</source>
        <translation>Open Code and Data Files</translation>
    </message>
    <message>
        <source>指定されたファイルを開くことができませんでした。</source>
        <translation>The file could not be opened.</translation>
    </message>
    <message>
        <source>ファイルをオープンしました。</source>
        <translation>File opened.</translation>
    </message>
    <message>
        <source>コードファイル(*.hex)を開く</source>
        <translation>Open Code File (*.hex)</translation>
    </message>
    <message>
        <source>データファイル(*.eep)を開く</source>
        <translation>Open Data File (*.eep)</translation>
    </message>
    <message>
        <source>ファイルがオープンされていません．</source>
        <translation>No file is open.</translation>
    </message>
    <message>
        <source>ファイルがオープンされていません</source>
        <translation>No file is open</translation>
    </message>
    <message>
        <source>ファイルを保存しました．</source>
        <translation>File saved.</translation>
    </message>
    <message>
        <source>（名前のないデータファイル）</source>
        <translation>(unnamed data file)</translation>
    </message>
    <message>
        <source>ファイル保存できませんでした。 : %1（%2 は保存しました．）</source>
        <translation>The file could not be saved : %1 (%2 was saved.)</translation>
    </message>
    <message>
        <source>ファイル保存できませんでした。 : %1 , %2</source>
        <translation>The files could not be saved : %1 , %2</translation>
    </message>
    <message>
        <source>コードファイル ＆ データファイルの保存</source>
        <translation>Save Code and Data Files</translation>
    </message>
    <message>
        <source>コードファイル(*.hex)の保存</source>
        <translation>Save Code File (*.hex)</translation>
    </message>
    <message>
        <source>データファイル(*.eep)の保存</source>
        <translation>Save Data File (*.eep)</translation>
    </message>
    <message>
        <source>ELF ファイルには保存できません。HEX ファイルの名前を指定してください。</source>
        <translation>Cannot save as an ELF file. Give the name of a HEX file.</translation>
    </message>
    <message>
        <source>データファイルがコードファイルと同じ名前 %1 になるため保存できません。別の名前を指定してください。</source>
        <translation>Cannot save: the data file would get the code file&apos;s name, %1. Choose another name.</translation>
    </message>
    <message>
        <source>デバイスの容量を超えるデータは保存されず、ファイルから失われます。
%1
保存しますか？</source>
        <translation>Data beyond the device&apos;s capacity is not saved and will be lost from the file.
%1
Save anyway?</translation>
    </message>
    <message>
        <source>ファイル保存</source>
        <translation>Save File</translation>
    </message>
    <message>
        <source>ファイルが存在します。上書きしますか？</source>
        <translation>The file already exists. Overwrite it?</translation>
    </message>
</context>
<context>
    <name>zentrik::FuseAssignments</name>
    <message>
        <source>&quot;%1&quot; というロック／ヒューズの項目はありません</source>
        <translation>&quot;%1&quot; names no lock or fuse choice</translation>
    </message>
    <message>
        <source>このデバイスには %1 がありません</source>
        <translation>this device has no %1</translation>
    </message>
    <message>
        <source>%1 が二度指定されています</source>
        <translation>%1 is named twice</translation>
    </message>
    <message>
        <source>%1 に &quot;%2&quot; という選択肢はありません（選択肢: %3）</source>
        <translation>%1 has no choice &quot;%2&quot; (choices: %3)</translation>
    </message>
    <message>
        <source>このデバイスのロックとヒューズの項目をすべて指定してください。指定のない項目: %1</source>
        <translation>name every lock and fuse choice of this device; missing: %1</translation>
    </message>
</context>
<context>
    <name>zentrik::GuideDialog</name>
    <message>
        <source>ボードの修正</source>
        <translation>Board Modification</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>８pin、２８pinマイコンを使用するときは、ボードの修正が必要です。</source>
        <translation>The board must be modified for 8-pin and 28-pin microcontrollers.</translation>
    </message>
    <message>
        <source>２８pinマイコンを使用するときはファームウエアバージョンSW3.9以降が必要です。</source>
        <translation>28-pin microcontrollers need firmware version SW3.9 or later.</translation>
    </message>
    <message>
        <source>8pinマイコンを使用するときは、上図、赤線部分の結線が必要です。</source>
        <translation>For 8-pin microcontrollers, add the wiring drawn in red in the figure above.</translation>
    </message>
    <message>
        <source>28pinマイコンを使用するには、28ピンソケットを追加し、ボード上のコネクタCN1と結線する必要があります。XTAL1(9ピン)、XTAL2(10ピン)には、4MHzの発振子を取り付けてください。</source>
        <translation>For 28-pin microcontrollers, add a 28-pin socket and wire it to connector CN1 on the board. Fit a 4 MHz resonator to XTAL1 (pin 9) and XTAL2 (pin 10).</translation>
    </message>
</context>
<context>
    <name>zentrik::HelpViewer</name>
    <message>
        <source>Zentrik ヘルプ</source>
        <translation>Zentrik Help</translation>
    </message>
    <message>
        <source>ヘルプファイル %1 が見つかりません。</source>
        <translation>The help file %1 was not found.</translation>
    </message>
</context>
<context>
    <name>zentrik::HexReader</name>
    <message>
        <source>HEX ファイルのオープンエラー</source>
        <translation>HEX file open error</translation>
    </message>
    <message>
        <source>EEP  ファイルのオープンエラー</source>
        <translation>EEP file open error</translation>
    </message>
    <message>
        <source>行が &quot;:&quot; で始まっていません</source>
        <translation>the line does not start with &quot;:&quot;</translation>
    </message>
    <message>
        <source>16進数でない文字があります</source>
        <translation>a character is not a hexadecimal digit</translation>
    </message>
    <message>
        <source>レコード長が行の長さと合いません</source>
        <translation>the record length does not match the line length</translation>
    </message>
    <message>
        <source>チェックサムが合いません</source>
        <translation>the checksum does not match</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>%1 : %2 行目 %3</source>
        <translation>%1 : line %2 : %3</translation>
    </message>
    <message>
        <source>アドレス %1 はメモリの範囲外です</source>
        <translation>address %1 lies outside the memory</translation>
    </message>
    <message>
        <source>拡張アドレスレコードの長さが 2 ではありません</source>
        <translation>an extended address record is not 2 bytes long</translation>
    </message>
    <message>
        <source>レコードがひとつもありません</source>
        <translation>the file holds no records</translation>
    </message>
</context>
<context>
    <name>zentrik::HexWriter</name>
    <message>
        <source>ファイル保存</source>
        <translation>Save File</translation>
    </message>
    <message>
        <source>リードオンリーファイルにアクセスしました。</source>
        <translation>The file is read-only.</translation>
    </message>
    <message>
        <source>ファイル保存できませんでした。</source>
        <translation>The file could not be saved.</translation>
    </message>
    <message>
        <source>ファイル : %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>理由 : %1</source>
        <translation>Reason: %1</translation>
    </message>
</context>
<context>
    <name>zentrik::ImageChecksum</name>
    <message>
        <source>チェックサム %1</source>
        <translation>checksum %1</translation>
    </message>
</context>
<context>
    <name>zentrik::ImageFiles</name>
    <message>
        <source>%1 : %2 : %3（どちらのファイルも書き換えていません）</source>
        <translation>%1 : %2 : %3 (neither file was changed)</translation>
    </message>
    <message>
        <source>ファイルをオープンしました。</source>
        <translation>File opened.</translation>
    </message>
    <message>
        <source>標準入力</source>
        <translation>standard input</translation>
    </message>
    <message>
        <source>拡張子のない名前</source>
        <translation>a name without an extension</translation>
    </message>
    <message>
        <source>拡張子 .%1</source>
        <translation>the extension .%1</translation>
    </message>
    <message>
        <source>%1 : ELF ファイルは書き込みません。保存先には Intel HEX の名前（.hex、.rom）を指定してください。</source>
        <translation>%1 : ELF files are never written. Give an Intel HEX name (.hex, .rom) to save to.</translation>
    </message>
    <message>
        <source>%1 : %2 はコードファイルの拡張子（.hex、.rom）ではありません。Intel HEX で保存するなら --format ihex を指定してください。</source>
        <translation>%1 : %2 is not a code file&apos;s extension (.hex, .rom). To save Intel HEX under it, give --format ihex.</translation>
    </message>
    <message>
        <source>%1 : %2 はコードファイルの拡張子（.hex、.rom、.elf）ではありません。Intel HEX ファイルなら --format ihex を指定してください。</source>
        <translation>%1 : %2 is not a code file&apos;s extension (.hex, .rom, .elf). If it is an Intel HEX file, give --format ihex.</translation>
    </message>
    <message>
        <source>%1 : %2 : %3（標準出力には何も書いていません）</source>
        <translation>%1 : %2 : %3 (nothing was written on standard output)</translation>
    </message>
    <message>
        <source>標準出力に書き込めません: %1</source>
        <translation>cannot write on standard output: %1</translation>
    </message>
</context>
<context>
    <name>zentrik::ImageFit</name>
    <message>
        <source>%1 : データの最後のアドレス %2 がデバイスの容量 %3 バイトを超えています</source>
        <translation>%1 : the last data address %2 exceeds the device&apos;s capacity of %3 bytes</translation>
    </message>
</context>
<context>
    <name>zentrik::ImagePair</name>
    <message>
        <source>%1 : %2</source>
        <translation>%1 : %2</translation>
    </message>
</context>
<context>
    <name>zentrik::ImageUsage</name>
    <message>
        <source>FLASH %1 / %2 ワード (%3 %)</source>
        <translation>flash %1 of %2 words (%3 %)</translation>
    </message>
    <message>
        <source>EEPROM %1 / %2 バイト</source>
        <translation>EEPROM %1 of %2 bytes</translation>
    </message>
    <message>
        <source>%1、%2</source>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>zentrik::InterruptiblePort</name>
    <message>
        <source>中止しました。</source>
        <translation>interrupted</translation>
    </message>
</context>
<context>
    <name>zentrik::JobFile</name>
    <message>
        <source>ジョブファイルのキー &quot;%1&quot; には%2を指定してください</source>
        <translation>The job file&apos;s key &quot;%1&quot; takes %2</translation>
    </message>
    <message>
        <source>ジョブファイルのキー &quot;%1&quot; : %2</source>
        <translation>The job file&apos;s key &quot;%1&quot; : %2</translation>
    </message>
    <message>
        <source>ジョブファイルを読めません : %1 : %2</source>
        <translation>Cannot read the job file : %1 : %2</translation>
    </message>
    <message>
        <source>JSON の誤り (%1 バイト目) : %2</source>
        <translation>JSON error (at byte %1) : %2</translation>
    </message>
    <message>
        <source>JSON のオブジェクトではありません</source>
        <translation>not a JSON object</translation>
    </message>
    <message>
        <source>ジョブファイルの形式が正しくありません : %1 : %2</source>
        <translation>The job file is malformed : %1 : %2</translation>
    </message>
    <message>
        <source>デバイス名の文字列</source>
        <translation>a device name as text</translation>
    </message>
    <message>
        <source>ジョブには auto ではなくデバイス名を指定してください</source>
        <translation>a job names its device, not auto</translation>
    </message>
    <message>
        <source>ファイル名の文字列</source>
        <translation>a file name as text</translation>
    </message>
    <message>
        <source>ジョブファイルに不明なキー &quot;%1&quot; があります</source>
        <translation>The job file has an unknown key &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 から %2 までの整数</source>
        <translation>a whole number from %1 to %2</translation>
    </message>
    <message>
        <source>ジョブファイルの &quot;%1&quot; のファイルがありません : %2</source>
        <translation>The file of the job file&apos;s &quot;%1&quot; is not there : %2</translation>
    </message>
    <message>
        <source>コードファイル名の文字列</source>
        <translation>a code file name as text</translation>
    </message>
    <message>
        <source>コードファイルは .hex、.rom か .elf です : %1</source>
        <translation>a code file is .hex, .rom or .elf : %1</translation>
    </message>
    <message>
        <source>データファイル名の文字列</source>
        <translation>a data file name as text</translation>
    </message>
    <message>
        <source>ELF ファイルは EEPROM のデータを自分で持っています</source>
        <translation>an ELF file holds its own EEPROM data</translation>
    </message>
    <message>
        <source>名前と選択肢のオブジェクト</source>
        <translation>an object of names and choices</translation>
    </message>
    <message>
        <source>16 進 8 桁の文字列</source>
        <translation>eight hexadecimal digits as text</translation>
    </message>
    <message>
        <source>オブジェクト</source>
        <translation>an object</translation>
    </message>
    <message>
        <source>ジョブファイルのキー &quot;serial.%1&quot; がありません</source>
        <translation>The job file lacks the key &quot;serial.%1&quot;</translation>
    </message>
    <message>
        <source>binary、ascii か bcd</source>
        <translation>binary, ascii or bcd</translation>
    </message>
    <message>
        <source>little か big</source>
        <translation>little or big</translation>
    </message>
    <message>
        <source>ascii の数字は上位の桁から書き込みます (big)</source>
        <translation>ascii digits are written highest first (big)</translation>
    </message>
    <message>
        <source>ポートの文字列の配列</source>
        <translation>an array of ports as text</translation>
    </message>
    <message>
        <source>true か false</source>
        <translation>true or false</translation>
    </message>
</context>
<context>
    <name>zentrik::JobSetup</name>
    <message>
        <source>%1 %2 とジョブファイルの &quot;%3&quot; (%4) が食い違っています</source>
        <translation>%1 %2 contradicts the job file&apos;s &quot;%3&quot; (%4)</translation>
    </message>
    <message>
        <source>ジョブファイルのキー &quot;device&quot; : デバイス &quot;%1&quot; はデバイスリストにありません</source>
        <translation>The job file&apos;s key &quot;device&quot; : the device list has no &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--device %1 とジョブファイルの &quot;device&quot; (%2) が食い違っています</source>
        <translation>--device %1 contradicts the job file&apos;s &quot;device&quot; (%2)</translation>
    </message>
    <message>
        <source>シリアル番号のあるジョブは、program でベリファイされます (verify --job はできません)</source>
        <translation>A job with serial numbers is verified by program (verify --job cannot run it)</translation>
    </message>
    <message>
        <source>--fast とジョブファイルの &quot;fast&quot; (false) が食い違っています</source>
        <translation>--fast contradicts the job file&apos;s &quot;fast&quot; (false)</translation>
    </message>
</context>
<context>
    <name>zentrik::LanguageChoice</name>
    <message>
        <source>言語の切り替えは次回の起動から有効になります。</source>
        <translation>The new language takes effect the next time Zentrik starts.</translation>
    </message>
</context>
<context>
    <name>zentrik::Ledger</name>
    <message>
        <source>記録ファイルに書き込めません : %1 : %2</source>
        <translation>Cannot write the ledger : %1 : %2</translation>
    </message>
    <message>
        <source>記録ファイルに書き込めません : %1 : 通常のファイルではありません</source>
        <translation>Cannot write the ledger : %1 : not a regular file</translation>
    </message>
</context>
<context>
    <name>zentrik::LockFuseFrame</name>
    <message>
        <source>Lock/Fuse ビット</source>
        <translation>Lock/Fuse Bits</translation>
    </message>
    <message>
        <source>Lock/Fuse WRITE</source>
        <translation>Write Lock/Fuse</translation>
    </message>
    <message>
        <source>Lock/Fuse READ</source>
        <translation>Read Lock/Fuse</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Lock bits</translation>
    </message>
    <message>
        <source>Fuse</source>
        <translation>Fuse bits</translation>
    </message>
</context>
<context>
    <name>zentrik::LockFuseOperation</name>
    <message>
        <source>Lock/Fuse bit リード中...</source>
        <translation>Reading the lock/fuse bits...</translation>
    </message>
    <message>
        <source>設定デバイスと、ソケット上のデバイスがミスマッチです。</source>
        <translation>The selected device does not match the device in the socket.</translation>
    </message>
    <message>
        <source>Lock/Fuse bit リードが完了しました。</source>
        <translation>Lock/fuse bits read.</translation>
    </message>
    <message>
        <source>Lock/Fuse bit リードに失敗しました。</source>
        <translation>Reading the lock/fuse bits failed.</translation>
    </message>
    <message>
        <source>Lock/Fuse bit ライト中....</source>
        <translation>Writing the lock/fuse bits...</translation>
    </message>
    <message>
        <source>Lock/Fuse bit ライトが完了しました。</source>
        <translation>Lock/fuse bits written.</translation>
    </message>
    <message>
        <source>Lock/Fuse bit ライトに失敗しました。</source>
        <translation>Writing the lock/fuse bits failed.</translation>
    </message>
    <message>
        <source>ロックビットは書き込んでいません。</source>
        <translation>The lock bits were not written.</translation>
    </message>
    <message>
        <source>ヒューズビットは書き込みました。</source>
        <translation>The fuse bits were written.</translation>
    </message>
</context>
<context>
    <name>zentrik::MainWindow</name>
    <message>
        <source>ｵﾌﾟｼｮﾝ ﾀﾞｲｱﾛｸﾞのｺｰﾄﾞをここに記述します !</source>
        <translation>The options dialog goes here!</translation>
    </message>
    <message>
        <source>Program Memoey</source>
        <translation>Program memory</translation>
    </message>
    <message>
        <source>プログラムメモリ</source>
        <translation>Program Memory</translation>
    </message>
    <message>
        <source>EEPROM memory</source>
        <translation>EEPROM memory</translation>
    </message>
    <message>
        <source>EEPROMデータメモリ</source>
        <translation>EEPROM Data Memory</translation>
    </message>
</context>
<context>
    <name>zentrik::MessageDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>メッセージ</source>
        <translation>Message</translation>
    </message>
</context>
<context>
    <name>zentrik::MessageDialogModel</name>
    <message>
        <source>中止しています。通信中のコマンドが終わるまでお待ちください。</source>
        <translation>Stopping. Please wait until the command on the line has ended.</translation>
    </message>
    <message>
        <source>終了します。実行中のコマンドを中止しています。通信中のコマンドが終わるまでお待ちください。</source>
        <translation>Exiting. Stopping the running command; please wait until the command on the line has ended.</translation>
    </message>
</context>
<context>
    <name>zentrik::NetworkPort</name>
    <message>
        <source>ネットワークのアドレスが指定されていません。</source>
        <translation>No network address was given.</translation>
    </message>
    <message>
        <source>%1: サーバーが接続を閉じました。</source>
        <translation>%1: the server closed the connection.</translation>
    </message>
    <message>
        <source>%1: サーバーが COM ポート制御（RFC 2217）に応答しません。</source>
        <translation>%1: the server does not answer the COM port control (RFC 2217).</translation>
    </message>
    <message>
        <source>%1: サーバーが COM ポート制御（RFC 2217）を受け付けません。</source>
        <translation>%1: the server refuses the COM port control (RFC 2217).</translation>
    </message>
    <message>
        <source>%1: 接続していません。</source>
        <translation>%1: not connected.</translation>
    </message>
    <message>
        <source>%1: サーバーとの接続が切れました。</source>
        <translation>%1: the connection to the server was lost.</translation>
    </message>
    <message>
        <source>%1: ホスト名を解決できません。</source>
        <translation>%1: the host name cannot be resolved.</translation>
    </message>
    <message>
        <source>%1: 接続を拒否されました（サーバーが待ち受けていません）。</source>
        <translation>%1: connection refused (no server is listening).</translation>
    </message>
    <message>
        <source>%1: サーバーが応答しません。</source>
        <translation>%1: the server does not answer.</translation>
    </message>
</context>
<context>
    <name>zentrik::PortChoice</name>
    <message>
        <source>--port %1 と --port %2 は同じライタです（%3）</source>
        <translation>--port %1 and --port %2 are the same writer (%3)</translation>
    </message>
</context>
<context>
    <name>zentrik::ProductionJob</name>
    <message>
        <source>&quot;%1&quot; はポートではありません（COM 番号（1～20）、デバイスのパス、tcp://ホスト:ポート か rfc2217://ホスト:ポート）</source>
        <translation>&quot;%1&quot; is not a port (a COM number (1-20), a device path, tcp://host:port or rfc2217://host:port)</translation>
    </message>
    <message>
        <source>EEPROM %1 番地から %2 バイト (%3, %4)、%5 から %6 ずつ</source>
        <translation>%2 bytes at EEPROM address %1 (%3, %4), from %5 in steps of %6</translation>
    </message>
</context>
<context>
    <name>zentrik::ProductionWindow</name>
    <message>
        <source>ジョブを開く...</source>
        <translation>Open Job...</translation>
    </message>
    <message>
        <source>読み直す</source>
        <translation>Read Again</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>量産</source>
        <translation>Production</translation>
    </message>
    <message>
        <source>COM 番号かデバイスのパス（例 : 1 2 3）</source>
        <translation>COM numbers or device paths (e.g. 1 2 3)</translation>
    </message>
    <message>
        <source>ファイルから計算したチェックサム (CRC-32)。作業指示の値と同じことを確かめてからクリックしてください。</source>
        <translation>The checksum (CRC-32) computed from the files. Click it once you have checked that it matches the work instruction.</translation>
    </message>
    <message>
        <source>オペレータロック : このジョブはこのウインドウでは変更できません（ジョブファイルの &quot;locked&quot; を変えて読み直します）。</source>
        <translation>Operator lock: this job cannot be changed in this window (change &quot;locked&quot; in the job file and read it again).</translation>
    </message>
    <message>
        <source>ジョブ :</source>
        <translation>Job:</translation>
    </message>
    <message>
        <source>デバイス :</source>
        <translation>Device:</translation>
    </message>
    <message>
        <source>コードファイル :</source>
        <translation>Code file:</translation>
    </message>
    <message>
        <source>データファイル :</source>
        <translation>Data file:</translation>
    </message>
    <message>
        <source>チェックサム :</source>
        <translation>Checksum:</translation>
    </message>
    <message>
        <source>シリアル番号 :</source>
        <translation>Serial number:</translation>
    </message>
    <message>
        <source>次の番号 :</source>
        <translation>Next number:</translation>
    </message>
    <message>
        <source>ライタ :</source>
        <translation>Writers:</translation>
    </message>
    <message>
        <source>ジョブを開く</source>
        <translation>Open Job</translation>
    </message>
    <message>
        <source>ジョブファイル (*.zjob *.json);;すべてのファイル (*)</source>
        <translation>Job files (*.zjob *.json);;All files (*)</translation>
    </message>
    <message>
        <source>（ジョブがありません）</source>
        <translation>(no job)</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>None</translation>
    </message>
    <message>
        <source>%1  ✔ 確認済み</source>
        <translation>%1  ✔ confirmed</translation>
    </message>
    <message>
        <source>%1  （クリックして確認）</source>
        <translation>%1  (click to confirm)</translation>
    </message>
    <message>
        <source>各ライタは作業中のチップが終わったら止まります（もう一度「停止」で中止）。</source>
        <translation>Each writer stops once its chip in work is done (press Stop again to abort).</translation>
    </message>
    <message>
        <source>作業中のチップを中止しています。…</source>
        <translation>Stopping the chips in work...</translation>
    </message>
    <message>
        <source>チェックサムを確かめてクリックすると、開始できます。</source>
        <translation>Check the checksum and click it to enable Start.</translation>
    </message>
    <message>
        <source>ライタが動いている間は閉じられません。先に「停止」してください。</source>
        <translation>The window cannot close while writers run. Press Stop first.</translation>
    </message>
    <message>
        <source>ロックされたジョブは閉じられません（ジョブファイルの &quot;locked&quot; を変えて読み直します）。</source>
        <translation>A locked job cannot be closed (change &quot;locked&quot; in the job file and read it again).</translation>
    </message>
    <message>
        <source>メインウインドウのコマンドが終わると、開始できます。</source>
        <translation>Start is possible once the main window&apos;s command has ended.</translation>
    </message>
    <message>
        <source>ライタが動いているため、ジョブ %1 を開きませんでした。先に「停止」してください。</source>
        <translation>The writers are running, so job %1 was not opened. Press Stop first.</translation>
    </message>
    <message>
        <source>ロックされたジョブがあるため、ジョブ %1 を開きませんでした（ジョブファイルの &quot;locked&quot; を変えて読み直します）。</source>
        <translation>A locked job is loaded, so job %1 was not opened (change &quot;locked&quot; in the job file and reload it).</translation>
    </message>
</context>
<context>
    <name>zentrik::ProgramOperation</name>
    <message>
        <source>Flash Program Memory Programming !</source>
        <translation>Programming flash program memory...</translation>
    </message>
    <message>
        <source>Lock bit &amp; プログラム/EEPROMデータ メモリクリアー完了。</source>
        <translation>Lock bits, program memory and EEPROM data memory erased.</translation>
    </message>
    <message>
        <source>プログラミングを中止しました。</source>
        <translation>Programming stopped.</translation>
    </message>
    <message>
        <source>Flashメモリ ライト失敗</source>
        <translation>Flash memory write failed</translation>
    </message>
    <message>
        <source>EEPROM Data Memory Programming !</source>
        <translation>Programming EEPROM data memory...</translation>
    </message>
    <message>
        <source>EEPROMメモリ ライト失敗</source>
        <translation>EEPROM memory write failed</translation>
    </message>
    <message>
        <source>EEROMメモリ ライト失敗</source>
        <translation>EEPROM memory write failed</translation>
    </message>
    <message>
        <source>チップは消去済みで、書込みは途中です。</source>
        <translation>The chip was erased and is only partly written.</translation>
    </message>
</context>
<context>
    <name>zentrik::ProgrammerLink</name>
    <message>
        <source>ｺﾐﾆｭｹｰｼｮﾝ失敗 : LED on x</source>
        <translation>Communication failed : LED on x</translation>
    </message>
    <message>
        <source>返答ﾃﾞｰﾀﾐｽ : LED on x %1</source>
        <translation>Wrong reply : LED on x %1</translation>
    </message>
    <message>
        <source>ｺﾐﾆｭｹｰｼｮﾝ失敗 : LED off x</source>
        <translation>Communication failed : LED off x</translation>
    </message>
    <message>
        <source>返答ﾃﾞｰﾀﾐｽ : LED off x %1</source>
        <translation>Wrong reply : LED off x %1</translation>
    </message>
    <message>
        <source>ｺﾐﾆｭｹｰｼｮﾝ失敗 : Software ID Read S</source>
        <translation>Communication failed : Software ID Read S</translation>
    </message>
    <message>
        <source>ｺﾐﾆｭｹｰｼｮﾝ失敗 : Software Ver Read V</source>
        <translation>Communication failed : Software Ver Read V</translation>
    </message>
    <message>
        <source>ｺﾐﾆｭｹｰｼｮﾝ失敗 : Hardware Ver Read v</source>
        <translation>Communication failed : Hardware Ver Read v</translation>
    </message>
    <message>
        <source>ｺﾐﾆｭｹｰｼｮﾝ失敗 : Enter programming Mode P</source>
        <translation>Communication failed : Enter programming Mode P</translation>
    </message>
    <message>
        <source>返答ﾃﾞｰﾀﾐｽ : Enter programming Mode P %1</source>
        <translation>Wrong reply : Enter programming Mode P %1</translation>
    </message>
    <message>
        <source>ｺﾐﾆｭｹｰｼｮﾝ失敗 : Leave programming Mode L</source>
        <translation>Communication failed : Leave programming Mode L</translation>
    </message>
    <message>
        <source>ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Program Memory R</source>
        <translation>Communication failed : Read Program Memory R</translation>
    </message>
    <message>
        <source>ｺﾐﾆｭｹｰｼｮﾝ失敗 : Low byte Write Program Memory c</source>
        <translation>Communication failed : Low byte Write Program Memory c</translation>
    </message>
    <message>
        <source>ｺﾐﾆｭｹｰｼｮﾝ失敗 : Low byte Write Data Memory c</source>
        <translation>Communication failed : Low byte Write Data Memory c</translation>
    </message>
    <message>
        <source>ｺﾐﾆｭｹｰｼｮﾝ失敗 : Hi byte Write Program Memory C</source>
        <translation>Communication failed : Hi byte Write Program Memory C</translation>
    </message>
    <message>
        <source>ｺﾐﾆｭｹｰｼｮﾝ失敗 : Hi byte Write Data Memory C</source>
        <translation>Communication failed : Hi byte Write Data Memory C</translation>
    </message>
    <message>
        <source>ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Data Memory d</source>
        <translation>Communication failed : Read Data Memory d</translation>
    </message>
    <message>
        <source>ｺﾐﾆｭｹｰｼｮﾝ失敗 : Write Data Memory D</source>
        <translation>Communication failed : Write Data Memory D</translation>
    </message>
    <message>
        <source>ｺﾐﾆｭｹｰｼｮﾝ失敗 : Write Fuse bit f</source>
        <translation>Communication failed : Write Fuse bit f</translation>
    </message>
    <message>
        <source>ｺﾐﾆｭｹｰｼｮﾝ失敗 : Write Lock bit l</source>
        <translation>Communication failed : Write Lock bit l</translation>
    </message>
    <message>
        <source>ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Lock &amp; Fuse bit F</source>
        <translation>Communication failed : Read Lock &amp; Fuse bit F</translation>
    </message>
    <message>
        <source>ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Fuse bit r</source>
        <translation>Communication failed : Read Fuse bit r</translation>
    </message>
    <message>
        <source>ｺﾐﾆｭｹｰｼｮﾝ失敗 : Address Select A</source>
        <translation>Communication failed : Address Select A</translation>
    </message>
    <message>
        <source>ｺﾐﾆｭｹｰｼｮﾝ失敗 : Chip Erase e</source>
        <translation>Communication failed : Chip Erase e</translation>
    </message>
    <message>
        <source>ｺﾏﾝﾄﾞ送信 : Select device command T , 0x%1</source>
        <translation>Command sent : Select device command T , 0x%1</translation>
    </message>
    <message>
        <source>ｺﾐﾆｭｹｰｼｮﾝ失敗 : Select device command T</source>
        <translation>Communication failed : Select device command T</translation>
    </message>
    <message>
        <source>ｺﾐﾆｭｹｰｼｮﾝ失敗 : select device command T</source>
        <translation>Communication failed : select device command T</translation>
    </message>
    <message>
        <source>ｺﾐﾆｭｹｰｼｮﾝ失敗 : Read Signature bytes s</source>
        <translation>Communication failed : Read Signature bytes s</translation>
    </message>
</context>
<context>
    <name>zentrik::ReadOperation</name>
    <message>
        <source>Flash Program Memory Reading !</source>
        <translation>Reading flash program memory...</translation>
    </message>
    <message>
        <source>リードを中止しました。</source>
        <translation>Read stopped.</translation>
    </message>
    <message>
        <source>Flashメモリ リード失敗</source>
        <translation>Flash memory read failed</translation>
    </message>
    <message>
        <source>EEPROM Data Memory Reading !</source>
        <translation>Reading EEPROM data memory...</translation>
    </message>
    <message>
        <source>EEPROMメモリ リード失敗</source>
        <translation>EEPROM memory read failed</translation>
    </message>
    <message>
        <source>EEROMメモリ リード失敗</source>
        <translation>EEPROM memory read failed</translation>
    </message>
</context>
<context>
    <name>zentrik::RegularFile</name>
    <message>
        <source>ファイルがありません</source>
        <translation>no such file</translation>
    </message>
    <message>
        <source>通常のファイルではありません</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます（64 MiB を超えています）</source>
        <translation>the file is too large (over 64 MiB)</translation>
    </message>
    <message>
        <source>読み込めません（%1）</source>
        <translation>cannot read it (%1)</translation>
    </message>
</context>
<context>
    <name>zentrik::SaveFile</name>
    <message>
        <source>通常のファイルではありません</source>
        <translation>not a regular file</translation>
    </message>
</context>
<context>
    <name>zentrik::SerialCounter</name>
    <message>
        <source>カウンタファイルを開けません : %1 : %2</source>
        <translation>Cannot open the counter file : %1 : %2</translation>
    </message>
    <message>
        <source>カウンタファイルをロックできません : %1 : %2</source>
        <translation>Cannot lock the counter file : %1 : %2</translation>
    </message>
    <message>
        <source>カウンタファイルを読めません : %1 : %2</source>
        <translation>Cannot read the counter file : %1 : %2</translation>
    </message>
    <message>
        <source>カウンタファイルの内容が番号ではありません : %1</source>
        <translation>The counter file does not hold a number : %1</translation>
    </message>
    <message>
        <source>シリアル番号 %1 は、指定のバイト数に収まりません : %2</source>
        <translation>The serial number %1 does not fit the bytes given : %2</translation>
    </message>
    <message>
        <source>カウンタファイルを書き込めません : %1 : %2</source>
        <translation>Cannot write the counter file : %1 : %2</translation>
    </message>
</context>
<context>
    <name>zentrik::SerialPort</name>
    <message>
        <source>COM%1 にあたるシリアルポートが見つかりません。</source>
        <translation>No serial port found for COM%1.</translation>
    </message>
    <message>
        <source>シリアルポートが開いていません。</source>
        <translation>The serial port is not open.</translation>
    </message>
    <message>
        <source>%1 を開く権限がありません。ユーザーを dialout グループに加えてから、ログインし直してください。</source>
        <translation>No permission to open %1. Add your user to the dialout group, then log in again.</translation>
    </message>
    <message>
        <source>%1 は他のプログラムが使用中です。</source>
        <translation>%1 is in use by another program.</translation>
    </message>
</context>
<context>
    <name>zentrik::SerialRule</name>
    <message>
        <source>シリアル番号 (アドレス %1 から %2 バイト) が、EEPROM (%3 バイト) に収まりません</source>
        <translation>The serial number (%2 bytes from address %1) does not fit the EEPROM (%3 bytes)</translation>
    </message>
    <message>
        <source>シリアル番号 (アドレス %1 から %2 バイト) が、データファイルのデータ (アドレス %3) と重なります</source>
        <translation>The serial number (%2 bytes from address %1) overlaps the data file&apos;s data (address %3)</translation>
    </message>
</context>
<context>
    <name>zentrik::SettingsWindow</name>
    <message>
        <source>PCバッファメモリ修正</source>
        <translation>Edit PC Buffer Memory</translation>
    </message>
    <message>
        <source>AVRシリーズISPプログラマ&#x3000;設定ウインドウ</source>
        <translation>AVR Series ISP Programmer - Settings</translation>
    </message>
</context>
<context>
    <name>zentrik::SimHelp</name>
    <message>
        <source>このヘルプを表示します。</source>
        <translation>Displays help on commandline options.</translation>
    </message>
    <message>
        <source>Qt 固有のオプションも含めて、ヘルプを表示します。</source>
        <translation>Displays help including Qt specific options.</translation>
    </message>
    <message>
        <source>プログラムとそのバージョンを表示して終了します。</source>
        <translation>Print the program and its version, then exit.</translation>
    </message>
    <message>
        <source>ソケットのチップ: %1。空のソケットは none。既定は状態ファイルのチップ、それがなければ AT90S2313。</source>
        <translation>The chip in the socket: %1, or none for an empty socket. Default: the state file&apos;s chip, else AT90S2313.</translation>
    </message>
    <message>
        <source>両方のロックビットをプログラムした状態で始めます。</source>
        <translation>Start with both lock bits programmed.</translation>
    </message>
    <message>
        <source>&apos;S&apos; への応答。7 文字まで (既定 &quot;AVR ISP&quot;)。</source>
        <translation>The reply to &apos;S&apos;, up to 7 characters (default &quot;AVR ISP&quot;).</translation>
    </message>
    <message>
        <source>&apos;V&apos; への応答 (既定 3.9)。</source>
        <translation>The reply to &apos;V&apos; (default 3.9).</translation>
    </message>
    <message>
        <source>&apos;v&apos; への応答 (既定 1.0)。</source>
        <translation>The reply to &apos;v&apos; (default 1.0).</translation>
    </message>
    <message>
        <source>応答の前ごとに待つ時間 (既定 0)。</source>
        <translation>Wait before every reply (default 0).</translation>
    </message>
    <message>
        <source>19200 bit/s、1 バイト 10 ビットの通信時間を両方向で再現します: on (既定) か off。</source>
        <translation>Emulate 19200 bit/s, 10 bits a byte, both ways: on (default) or off.</translation>
    </message>
    <message>
        <source>チップのフラッシュ 1 バイトあたりの時間。&apos;c&apos; と &apos;C&apos; (既定 4)。</source>
        <translation>The chip&apos;s time per flash byte, &apos;c&apos; and &apos;C&apos; (default 4).</translation>
    </message>
    <message>
        <source>チップの &apos;e&apos; にかかる時間 (既定 20)。</source>
        <translation>The chip&apos;s time for &apos;e&apos; (default 20).</translation>
    </message>
    <message>
        <source>時間を一切再現しません: 通信時間もチップの時間もありません。</source>
        <translation>No emulated time at all: no wire time, no chip times.</translation>
    </message>
    <message>
        <source>故障: これらのコマンド文字には決して応答しません (コマンドは効きます)。</source>
        <translation>Fault: never answer these command letters (they still take effect).</translation>
    </message>
    <message>
        <source>故障: これらのコマンド文字はライタに届きません: 効果も応答もありません。</source>
        <translation>Fault: these command letters never reach the writer: no effect, no answer.</translation>
    </message>
    <message>
        <source>故障: そのコマンド文字に、最初の応答バイトの代わりにこのバイトを返します。例: c=3F。何度でも指定できます。</source>
        <translation>Fault: answer the command letter with this byte in place of its first reply byte, e.g. c=3F. May be repeated.</translation>
    </message>
    <message>
        <source>故障: この数のコマンドのあと、応答しなくなります。</source>
        <translation>Fault: go silent after this many commands.</translation>
    </message>
    <message>
        <source>故障: この数のコマンドとその応答のあと、端末を閉じて終了します。</source>
        <translation>Fault: close the terminal after this many commands and their replies, then exit.</translation>
    </message>
    <message>
        <source>故障: 2 バイト以上の応答を、この間隔をあけて 2 つに分けて送ります。</source>
        <translation>Fault: send replies of two or more bytes in two parts this far apart.</translation>
    </message>
    <message>
        <source>--split-gap をこれらのコマンド文字に限ります。</source>
        <translation>Limit --split-gap to these command letters.</translation>
    </message>
    <message>
        <source>故障: この時間だけ遅れて応答します (例: ホストのタイムアウトを過ぎるまで)。</source>
        <translation>Fault: answer this much later (e.g. past the host&apos;s time-out).</translation>
    </message>
    <message>
        <source>--late-by をこれらのコマンド文字に限ります。</source>
        <translation>Limit --late-by to these command letters.</translation>
    </message>
    <message>
        <source>故障: &apos;s&apos; に、チップのものの代わりにこのシグネチャを返します。例: 1E:94:03。</source>
        <translation>Fault: answer &apos;s&apos; with this signature in place of the chip&apos;s, e.g. 1E:94:03.</translation>
    </message>
    <message>
        <source>故障: &apos;e&apos; に応答しますが、チップのメモリとロックビットはそのままにします。</source>
        <translation>Fault: acknowledge &apos;e&apos; but leave the chip&apos;s memories and lock bits as they were.</translation>
    </message>
    <message>
        <source>チップのメモリ、ロックビット、ヒューズビットをこの JSON ファイルに保ちます: 起動時に読み込み、回線がしばらく静かになったときと終了時に保存します。</source>
        <translation>Keep the chip&apos;s memories, lock and fuse bits in this JSON file: loaded at start, saved when the line has been quiet for a moment and at exit.</translation>
    </message>
    <message>
        <source>端末へのこのシンボリックリンクも作ります。終了時に削除します。</source>
        <translation>Also make this symbolic link to the terminal; removed at exit.</translation>
    </message>
    <message>
        <source>ライタの動作中にソケットを変えるための、この名前付きパイプを作ります (終了時に削除)。1 行に 1 語: out でチップを取り出し、in で --device の品名の新しい (イレース済みの) チップを入れ、in PART でその品名のチップを入れます。例: echo out &gt; PATH</source>
        <translation>Make this named pipe for changing the socket while the writer runs (removed at exit), one word a line: out takes the chip out, in puts a fresh (erased) chip of the --device part in, in PART one of that part. E.g. echo out &gt; PATH</translation>
    </message>
    <message>
        <source>使い方: %1 [options]
</source>
        <translation>Usage: %1 [options]
</translation>
    </message>
    <message>
        <source>オプション:
</source>
        <translation>Options:
</translation>
    </message>
    <message>
        <source>チップの EEPROM 1 バイトの時間。&apos;D&apos; (既定 4)。</source>
        <translation>The chip&apos;s time per EEPROM byte, &apos;D&apos; (default 4).</translation>
    </message>
    <message>
        <source>擬似端末の上の仮想 AT90S ライタです。最初に表示する行が端末のパスです。
19200 bit/s、8N1 で開いてください。SIGINT、SIGTERM、SIGHUP を受けるまで、
ホストが端末を閉じて開き直すあいだも動き続けます。時間の単位はミリ秒です。
</source>
        <translation>A virtual AT90S writer on a pseudo-terminal. The first line it prints is the terminal&apos;s path; open it at 19200 bit/s, 8N1. It serves until SIGINT, SIGTERM or SIGHUP, also while the host closes and reopens the terminal. Times are in milliseconds.
</translation>
    </message>
    <message>
        <source>ヘルプとメッセージの言語: ja (既定) か en。</source>
        <translation>The language of the help and the messages: ja (the default) or en.</translation>
    </message>
</context>
<context>
    <name>zentrik::SocketChange</name>
    <message>
        <source>取り外したチップを保存できません: %1</source>
        <translation>Cannot save the chip taken out: %1</translation>
    </message>
    <message>
        <source>ソケットの操作は out、out ファイル、in、in 品名 のどれかです: %1</source>
        <translation>A socket change is one of out, out FILE, in, in PART: %1</translation>
    </message>
    <message>
        <source>空のソケットで始めたときは、品名を付けてください（in AT90S2313）</source>
        <translation>After starting with an empty socket, name the part (in AT90S2313)</translation>
    </message>
    <message>
        <source>品名がわかりません: %1</source>
        <translation>Unknown part: %1</translation>
    </message>
</context>
<context>
    <name>zentrik::SummaryTable</name>
    <message>
        <source>ポート</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>結果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>時間</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>メッセージ</source>
        <translation>Message</translation>
    </message>
</context>
<context>
    <name>zentrik::TerminalReporter</name>
    <message>
        <source>PCとライタの接続を確認後、--port でライタのポートを指定して下さい。</source>
        <translation>Check the connection between the PC and the writer, then give the writer&apos;s port with --port.</translation>
    </message>
    <message>
        <source>チップイレース（zentrik-cli erase）を実行してください。</source>
        <translation>Run a chip erase first (zentrik-cli erase).</translation>
    </message>
    <message>
        <source>購入直後のデバイスを使用する場合は、チップイレース（zentrik-cli erase）を実行してください。</source>
        <translation>If the device is new, run a chip erase first (zentrik-cli erase).</translation>
    </message>
    <message>
        <source>%1  %2  %3 秒</source>
        <translation>%1  %2  %3 s</translation>
    </message>
</context>
<context>
    <name>zentrik::VerifyOperation</name>
    <message>
        <source>Flash Program Memory Verifying !</source>
        <translation>Verifying flash program memory...</translation>
    </message>
    <message>
        <source>ベリファイを中止しました。</source>
        <translation>Verify stopped.</translation>
    </message>
    <message>
        <source>EEPROM Data Memory Verifying !</source>
        <translation>Verifying EEPROM data memory...</translation>
    </message>
    <message>
        <source>Flash メモリ ベリファイ失敗</source>
        <translation>Flash memory verify failed</translation>
    </message>
    <message>
        <source>ベリファイ&#x3000;通信エラー</source>
        <translation>Verify: communication error</translation>
    </message>
    <message>
        <source>ベリファイ&#x3000;FLASH : OK / EEPROM : OK</source>
        <translation>Verify: FLASH OK / EEPROM OK</translation>
    </message>
    <message>
        <source>ベリファイ&#x3000;FLASH : NG / EEPROM : NG</source>
        <translation>Verify: FLASH NG / EEPROM NG</translation>
    </message>
    <message>
        <source>ベリファイ&#x3000;FLASH : NG / EEPROM : OK</source>
        <translation>Verify: FLASH NG / EEPROM OK</translation>
    </message>
    <message>
        <source>ベリファイ&#x3000;FLASH : OK / EEPROM : NG</source>
        <translation>Verify: FLASH OK / EEPROM NG</translation>
    </message>
    <message>
        <source>Flash メモリは最後まで比較できませんでした。</source>
        <translation>The flash memory could not be compared to its end.</translation>
    </message>
</context>
<context>
    <name>zentrik::VerifyReport</name>
    <message>
        <source>Flash Program memory address verify</source>
        <translation>Flash Program memory address verify</translation>
    </message>
    <message>
        <source>EEPROM data memory address verify</source>
        <translation>EEPROM data memory address verify</translation>
    </message>
</context>
<context>
    <name>zentrik::VerifyWindow</name>
    <message>
        <source>Verify Window</source>
        <translation>Verify Window</translation>
    </message>
</context>
<context>
    <name>zentrik::WindowCommandLine</name>
    <message>
        <source>%1 は使えないオプションです。</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>詳しくは zentrik --help を見てください。</source>
        <translation>Try zentrik --help.</translation>
    </message>
    <message>
        <source>使い方 : zentrik [オプション] [ファイル ...]
AT90S シリーズ ISP ライタ ホストプログラム

ファイルを指定すると、起動後に開きます。コードファイル (.hex, .rom, .elf) は
「開く」と同じく同じ名前のデータファイル (.eep) と一緒に、データファイルは
データファイルとして開きます。すでに起動しているときは、そのウィンドウで開きます。

オプション :
  --job PATH    量産ウインドウを最大化して、このジョブファイルを開きます
  -h, --help    この説明を表示して終了します
  --version     バージョンを表示して終了します
</source>
        <translation>Usage: zentrik [OPTION]... [FILE]...
Host program for AT90S serial ISP writers

Files given are opened once the window is up: a code file (.hex, .rom, .elf)
together with the data file (.eep) of the same name, as Open does; a data file
as the data file. When a copy is already running, its window opens them.

Options:
  --job PATH    open the production window maximized, with this job file
  -h, --help    show this help and end
  --version     show the version and end
</translation>
    </message>
</context>
<context>
    <name>zentrik::WriterDetection</name>
    <message>
        <source>ライタと通信中！</source>
        <translation>Communicating with the writer...</translation>
    </message>
    <message>
        <source>COM:%1</source>
        <translation>COM:%1</translation>
    </message>
    <message>
        <source>%1 SW:%2 HW:%3</source>
        <translation>%1 SW:%2 HW:%3</translation>
    </message>
    <message>
        <source>ライタを検出しました。 %1</source>
        <translation>Writer detected. %1</translation>
    </message>
    <message>
        <source>ライタと通信ができませんでした。</source>
        <translation>Could not communicate with the writer.</translation>
    </message>
    <message>
        <source>PCとライタの接続を確認後、メニューバーの</source>
        <translation>Check the cable between the PC and the writer, then choose</translation>
    </message>
    <message>
        <source>[通信チェック] [COMポート選択]を実行して下さい。</source>
        <translation>[Connection] [Select COM Port] on the menu bar.</translation>
    </message>
    <message>
        <source>ライタと通信ができませんでした。(レジストリリード)</source>
        <translation>Could not communicate with the writer. (reading the settings)</translation>
    </message>
    <message>
        <source>ライタと通信ができませんでした。(Command_S)</source>
        <translation>Could not communicate with the writer. (Command_S)</translation>
    </message>
    <message>
        <source>ライタと通信ができませんでした。(Command_V)</source>
        <translation>Could not communicate with the writer. (Command_V)</translation>
    </message>
    <message>
        <source>ライタと通信ができませんでした。(Command_v)</source>
        <translation>Could not communicate with the writer. (Command_v)</translation>
    </message>
    <message>
        <source>ライタと通信ができませんでした。(Command_T)</source>
        <translation>Could not communicate with the writer. (Command_T)</translation>
    </message>
</context>
<context>
    <name>zentrik::WriterTile</name>
    <message>
        <source>待機</source>
        <translation>Idle</translation>
    </message>
    <message>
        <source>チップをセット</source>
        <translation>Insert chip</translation>
    </message>
    <message>
        <source>書込み中 %1 %</source>
        <translation>Writing %1 %</translation>
    </message>
    <message>
        <source>良品</source>
        <translation>Good</translation>
    </message>
    <message>
        <source>不良</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>チップ %1  良品 %2  不良 %3</source>
        <translation>Chips %1  good %2  failed %3</translation>
    </message>
    <message>
        <source>合計 %1  良品 %2  不良 %3  歩留まり %4</source>
        <translation>Total %1  good %2  failed %3  yield %4</translation>
    </message>
</context>
<context>
    <name>zentrik::WriterTileView</name>
    <message>
        <source>シリアル番号 %1</source>
        <translation>Serial number %1</translation>
    </message>
</context>
</TS>
