<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>CommandLine</name>
    <message>
        <source>この説明を表示して終了します。</source>
        <translation>Print this help and exit.</translation>
    </message>
    <message>
        <source>冴頭道場: 暗算と記憶で脳を鍛える道場。
オプションを付けずに起動すると、ゲームのウィンドウを開きます。</source>
        <translation>冴頭道場 (Saeatama Dojo): brain training in mental calculation and memory.
With no options, the game opens its window.</translation>
    </message>
    <message>
        <source>バージョン情報を表示して終了します。</source>
        <translation>Print the version and exit.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; は余計な引数です。</source>
        <translation>Unexpected argument &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>冴頭道場の開発者</source>
        <translation>The 冴頭道場 developers</translation>
    </message>
    <message>
        <source>ライセンス GPLv3+: GNU GPL バージョン 3 以降 &lt;https://gnu.org/licenses/gpl.html&gt;
これはフリーソフトウェアです。変更と再配布は自由です。
法律で許される範囲で、一切の保証はありません。</source>
        <translation>License GPLv3+: GNU GPL version 3 or later &lt;https://gnu.org/licenses/gpl.html&gt;.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.</translation>
    </message>
    <message>
        <source>詳しくは &apos;saeatama-dojo --help&apos; を実行してください。</source>
        <translation>Try &apos;saeatama-dojo --help&apos; for more information.</translation>
    </message>
    <message>
        <source>記録を書き出せません: %1</source>
        <translation>Cannot export the records: %1</translation>
    </message>
    <message>
        <source>記録したすべての鍛錬を CSV 形式で &lt;FILE&gt; に
書き出して終了します（- なら標準出力）。
ウィンドウは開きません。</source>
        <translation>Write every recorded game to &lt;FILE&gt; as CSV (- for standard output) and exit, without opening a window.</translation>
    </message>
    <message>
        <source>記録の複製を SQLite 形式で &lt;FILE&gt; に書き出して
終了します。ゲーム中でも使えます。</source>
        <translation>Write a copy of the records to &lt;FILE&gt; as an SQLite database and exit; this works while a game is being played, too.</translation>
    </message>
</context>
<context>
    <name>GameView</name>
    <message>
        <source>各問の所要時間（秒）</source>
        <translation>Time for each question (s)</translation>
    </message>
    <message>
        <source>ステージ</source>
        <translation>Stage</translation>
    </message>
    <message>
        <source>ブロック</source>
        <translation>Block</translation>
    </message>
    <message>
        <source>正しい数字</source>
        <translation>Number shown</translation>
    </message>
    <message>
        <source>入力した数字</source>
        <translation>Number typed</translation>
    </message>
    <message>
        <source>判定</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>完走</source>
        <translation>Finished</translation>
    </message>
    <message>
        <source>時間切れ</source>
        <translation>Time ran out</translation>
    </message>
    <message>
        <source>記憶違い</source>
        <translation>Wrong answer</translation>
    </message>
    <message>
        <source>%1&#x3000;%2&#x3000;%3</source>
        <translation>%1 · %2 · %3</translation>
    </message>
    <message numerus="yes">
        <source>%n点</source>
        <translation>
            <numerusform>%n point</numerusform>
            <numerusform>%n points</numerusform>
        </translation>
    </message>
    <message>
        <source>正解</source>
        <translation>Correct</translation>
    </message>
    <message>
        <source>間違い</source>
        <translation>Wrong</translation>
    </message>
    <message>
        <source>左上</source>
        <translation>Top left</translation>
    </message>
    <message>
        <source>上</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>右上</source>
        <translation>Top right</translation>
    </message>
    <message>
        <source>右</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>Bottom right</translation>
    </message>
    <message>
        <source>下</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>Bottom left</translation>
    </message>
    <message>
        <source>左</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>時間切れの問題: %1（入力なし）</source>
        <translation>The question that ran out: %1 (nothing typed)</translation>
    </message>
    <message>
        <source>時間切れの問題: %1（入力: %2）</source>
        <translation>The question that ran out: %1 (typed: %2)</translation>
    </message>
    <message>
        <source>グラフに戻る(&amp;T)</source>
        <translation>Back to the char&amp;ts</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>【左脳鍛錬の説明】</source>
        <translation>[How to play: calculation]</translation>
    </message>
    <message>
        <source>現れた数字を加算あるいは
減算して時間内に答えを導
き入力しましょう。
マウスでの入力は、数字ボ
タンを押します。取消ボタ
ンを押すと入力した数字を
消去できます。
キーボードからの入力は、
数字キーを押します。空白
キーを押すと入力した数字
を消去できます。
答えが正解した時点で自動
的に次の問題に進みます。
問題は１問１点で連続して
１００問出題されます。
時間内に答えられなかった
時点でゲームオーバーとな
ります。
スタートボタンを押すと開
始します。</source>
        <translation>Add or subtract the
numbers shown and enter
the answer before the time
runs out.
With the mouse, click the
number buttons. The Clear
button erases the digits
entered.
With the keyboard, type
the digits. The space bar
erases the digits entered.
A correct answer brings
the next question at once.
There are 100 questions in
a row, one point each.
If time runs out before
you answer, the game is
over.
Press the Start button to
begin.</translation>
    </message>
    <message>
        <source>【海馬鍛錬の説明】</source>
        <translation>[How to play: memory]</translation>
    </message>
    <message>
        <source>現れた数字を指定時間内に
記憶しましょう。
後にランダムに指し示され
るブロックに当てはまる数
字を入力してください。
マウスでの入力は、数字ボ
タンを押してから確定ボタ
ンを押します。取消ボタン
を押すと入力した数字を消
去できます。
キーボードからの入力は、
数字キーを押してから最後
にＥｎｔｅｒキーを押しま
す。空白キーを押すと入力
した数字を消去できます。
問題は１ステージ１０点で
連続して１０ステージ出題
されます。
答えを間違えた時点でゲー
ムオーバーとなります。
スタートボタンを押すと開
始します。</source>
        <translation>Remember the numbers shown
within the time given.
Then each block blinks in
turn, in random order:
enter the number it held.
With the mouse, click the
number buttons, then the
Enter button. The Clear
button erases the digits
entered.
With the keyboard, type
the digits, then press
Enter. The space bar
erases the digits entered.
There are 10 stages in a
row, 10 points each.
A wrong answer ends the
game.
Press the Start button to
begin.</translation>
    </message>
    <message>
        <source>現れた数値を加算あるいは</source>
        <translation>the answer before the time</translation>
    </message>
</context>
<context>
    <name>RecordExport</name>
    <message>
        <source>記録ファイル %1 を読めません（%2）。</source>
        <translation>Cannot read the records file %1 (%2).</translation>
    </message>
    <message>
        <source>標準出力に書けません（%1）。</source>
        <translation>Cannot write to standard output (%1).</translation>
    </message>
    <message>
        <source>%1 に書き出せません（%2）。</source>
        <translation>Cannot write %1 (%2).</translation>
    </message>
    <message>
        <source>%1 は記録ファイル %2 そのものです。上書きすると記録が失われるため、別のファイルを選んでください。</source>
        <translation>%1 is the records file %2 itself; writing over it would lose the records, so choose another file.</translation>
    </message>
</context>
<context>
    <name>RecordStore</name>
    <message>
        <source>環境変数 HOME が設定されていないため、記録の置き場所が決まりません。</source>
        <translation>HOME is not set, so there is no folder for the records.</translation>
    </message>
    <message>
        <source>記録の置き場所 「%1」 が絶対パスではありません。</source>
        <translation>The folder for the records, &quot;%1&quot;, is not a full path (check XDG_DATA_HOME).</translation>
    </message>
    <message>
        <source>記録の置き場所がありません。</source>
        <translation>There is no folder for the records.</translation>
    </message>
    <message>
        <source>フォルダ %1 を作れません（%2）。</source>
        <translation>Cannot create the folder %1 (%2).</translation>
    </message>
    <message>
        <source>フォルダ %1 に書き込めません（%2）。</source>
        <translation>Cannot write in the folder %1 (%2).</translation>
    </message>
    <message>
        <source>記録はまだありません。</source>
        <translation>No games recorded yet.</translation>
    </message>
    <message>
        <source>記録ファイル %1 を作れません（%2）。</source>
        <translation>Cannot create the records file %1 (%2).</translation>
    </message>
    <message>
        <source>記録ファイル %1 を使えず、別名で残すこともできません（%2）。</source>
        <translation>The records file %1 cannot be used, and it cannot be kept under another name either (%2).</translation>
    </message>
    <message>
        <source>フォルダ %1 を開けません（%2）。</source>
        <translation>Cannot open the folder %1 (%2).</translation>
    </message>
    <message>
        <source>記録の置き場所 %1 はフォルダではなくファイルです。</source>
        <translation>The place for the records, %1, is a file, not a folder.</translation>
    </message>
    <message>
        <source>記録ファイル %1 を読めません（%2）。</source>
        <translation>Cannot read the records file %1 (%2).</translation>
    </message>
    <message>
        <source>記録ファイル %1 に書き込めません（%2）。</source>
        <translation>Cannot write to the records file %1 (%2).</translation>
    </message>
    <message>
        <source>記録ファイル %1 は別のプログラムが使っています（%2）。次の鍛錬の終わりに開き直します。</source>
        <translation>Another program is using the records file %1 (%2); it is opened again when the next game ends.</translation>
    </message>
    <message>
        <source>記録ファイル %1 はまだ新しい形式に更新されていません。</source>
        <translation>The records file %1 is in an older format: play a game or open the records window once, and the game brings it up to date.</translation>
    </message>
    <message>
        <source>記録ファイル %1 の横の -wal ファイルはこの記録のものではなく、別名で残すこともできません。</source>
        <translation>The -wal file beside the records file %1 is not its own, and it cannot be kept under another name either.</translation>
    </message>
</context>
<context>
    <name>Records</name>
    <message>
        <source>記録</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>%1 は記録モジュールではありません。</source>
        <translation>%1 is not the records module.</translation>
    </message>
    <message>
        <source>記録モジュールを読み込めなかったため、記録を表示できません。鍛錬はいつも通りできますが、その結果は残りません。</source>
        <translation>The records module could not be loaded, so the records cannot be shown. You can play as usual, but no results will be kept.</translation>
    </message>
    <message>
        <source>記録モジュールはまだ読み込まれていません。</source>
        <translation>The records module has not been loaded yet.</translation>
    </message>
</context>
<context>
    <name>RecordsWindow</name>
    <message>
        <source>記録</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>左脳（計算力）</source>
        <translation>Calculation (left brain)</translation>
    </message>
    <message>
        <source>海馬（記憶力）</source>
        <translation>Memory (hippocampus)</translation>
    </message>
    <message>
        <source>老化脳細胞</source>
        <translation>Easy</translation>
    </message>
    <message>
        <source>少し減退脳細胞</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>活き活き脳細胞</source>
        <translation>Hard</translation>
    </message>
    <message>
        <source>鍛錬箇所(&amp;S)</source>
        <translation>&amp;Drill</translation>
    </message>
    <message>
        <source>鍛錬レベル(&amp;L)</source>
        <translation>&amp;Level</translation>
    </message>
    <message>
        <source>自己最高</source>
        <translation>Personal best</translation>
    </message>
    <message>
        <source>鍛錬回数</source>
        <translation>Games played</translation>
    </message>
    <message>
        <source>鍛錬日数</source>
        <translation>Days trained</translation>
    </message>
    <message>
        <source>点数の推移（点）</source>
        <translation>Scores (points)</translation>
    </message>
    <message>
        <source>各回の点数</source>
        <translation>Each game</translation>
    </message>
    <message>
        <source>その日の最高点</source>
        <translation>Best of the day</translation>
    </message>
    <message>
        <source>正答一問あたりの平均（秒）</source>
        <translation>Average time per correct answer (s)</translation>
    </message>
    <message>
        <source>その日の平均</source>
        <translation>Daily average</translation>
    </message>
    <message>
        <source>日時</source>
        <translation>Date and time</translation>
    </message>
    <message>
        <source>点数</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>所要時間</source>
        <translation>Time taken</translation>
    </message>
    <message>
        <source>終わり方</source>
        <translation>Outcome</translation>
    </message>
    <message>
        <source>最近の鍛錬（新しい順）</source>
        <translation>Recent games (newest first)</translation>
    </message>
    <message>
        <source>CSVに書き出す(&amp;E)...</source>
        <translation>&amp;Export as CSV...</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>記録を残せません。%1
鍛錬はいつも通りできますが、その結果は残りません。</source>
        <translation>Games cannot be recorded. %1
You can play as usual, but no results will be kept.</translation>
    </message>
    <message>
        <source>最後の鍛錬を記録できませんでした: %1</source>
        <translation>The last game could not be recorded: %1</translation>
    </message>
    <message>
        <source>記録ファイルが壊れていたため、%1 という名前で残し、新しい記録を始めました。</source>
        <translation>The records file was damaged: it has been kept as %1, and a new one started.</translation>
    </message>
    <message numerus="yes">
        <source>%n日</source>
        <translation>
            <numerusform>%n day</numerusform>
            <numerusform>%n days</numerusform>
        </translation>
    </message>
    <message>
        <source>まだ記録がありません。
スタートを押して鍛錬を終えると、ここに点数が刻まれます。</source>
        <translation>No games recorded yet.
Press Start and play a game: its score will appear here.</translation>
    </message>
    <message>
        <source>この鍛錬箇所とレベルの記録はまだありません。</source>
        <translation>No games recorded yet for this drill and level.</translation>
    </message>
    <message numerus="yes">
        <source>%n回</source>
        <translation>
            <numerusform>%n game</numerusform>
            <numerusform>%n games</numerusform>
        </translation>
    </message>
    <message>
        <source>%1秒</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>記録をCSVに書き出す</source>
        <translation>Export the records as CSV</translation>
    </message>
    <message>
        <source>CSV ファイル (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>%1 に書き出しました。</source>
        <translation>Records exported to %1.</translation>
    </message>
    <message>
        <source>記録の置き場所にあったファイルは冴頭道場の記録ではなかったため、%1 という名前で残し、新しい記録を始めました。</source>
        <translation>The file where the records belong was not a 冴頭道場 records file, so it was kept as %1 and new records were started.</translation>
    </message>
    <message>
        <source>これまでの記録は読めますが、新しい鍛錬は記録されません。%1</source>
        <translation>The records so far can be read, but no new game is kept. %1</translation>
    </message>
    <message>
        <source>バックアップ(&amp;B)...</source>
        <translation>&amp;Back Up...</translation>
    </message>
    <message>
        <source>記録のバックアップ</source>
        <translation>Back up the records</translation>
    </message>
    <message>
        <source>SQLite ファイル (*.sqlite)</source>
        <translation>SQLite files (*.sqlite)</translation>
    </message>
    <message>
        <source>現在の連続日数（全種目）</source>
        <translation>Current streak (any drill)</translation>
    </message>
    <message>
        <source>正答一問の平均</source>
        <translation>Time per correct answer</translation>
    </message>
    <message>
        <source>記録ファイル: %1</source>
        <translation>Records file: %1</translation>
    </message>
    <message>
        <source>この記録は新しいバージョンの冴頭道場で作られました。読むことはできますが、このバージョンでは記録を書き足しません。</source>
        <translation>These records were made by a newer version of 冴頭道場. This version can read them but does not add to them.</translation>
    </message>
    <message numerus="yes">
        <source>%n点（%1）</source>
        <translation>
            <numerusform>%n point (%1)</numerusform>
            <numerusform>%n points (%1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n点</source>
        <translation>
            <numerusform>%n point</numerusform>
            <numerusform>%n points</numerusform>
        </translation>
    </message>
    <message>
        <source>記録を書き出せませんでした: %1</source>
        <translation>Could not export the records: %1</translation>
    </message>
    <message>
        <source>記録ファイルの横にあった -wal ファイルはこの記録のものではなかったため、記録に重ねずに %1 という名前で残しました。</source>
        <translation>The -wal file beside the records file was not its own, so it was not applied to the records and was kept as %1.</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>鍛錬箇所(&amp;S)</source>
        <translation>&amp;Drill</translation>
    </message>
    <message>
        <source>&amp;1.左脳(計算力)</source>
        <translation>&amp;1. Calculation (left brain)</translation>
    </message>
    <message>
        <source>&amp;2.海馬(記憶力)</source>
        <translation>&amp;2. Memory (hippocampus)</translation>
    </message>
    <message>
        <source>鍛錬レベル(&amp;L)</source>
        <translation>&amp;Level</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>全画面(&amp;F)</source>
        <translation>&amp;Full screen</translation>
    </message>
    <message>
        <source>&amp;1.老化脳細胞</source>
        <translation>&amp;1. Easy: ageing brain cells</translation>
    </message>
    <message>
        <source>&amp;2.少し減退脳細胞</source>
        <translation>&amp;2. Medium: slightly tired brain cells</translation>
    </message>
    <message>
        <source>&amp;3..活き活き脳細胞</source>
        <translation>&amp;3. Hard: lively brain cells</translation>
    </message>
    <message>
        <source>バージョン情報...(&amp;A)</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>老化脳細胞</source>
        <translation>Easy</translation>
    </message>
    <message>
        <source>少し減退脳細胞</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>活き活き脳細胞</source>
        <translation>Hard</translation>
    </message>
    <message>
        <source>左脳鍛錬レベル</source>
        <translation>Calculation level</translation>
    </message>
    <message>
        <source>海馬鍛錬レベル</source>
        <translation>Memory level</translation>
    </message>
    <message>
        <source>記録(&amp;R)</source>
        <translation>&amp;Records</translation>
    </message>
</context>
<context>
    <name>TVersForm</name>
    <message>
        <source>頭を冴えさせる毎日の鍛錬。
計算と記憶で脳を鍛えよう。</source>
        <translation>A clear head, trained every day:
sharpen your brain with numbers.</translation>
    </message>
    <message>
        <source>冴頭道場 計算の巻
冴頭道場 記憶の巻
冴頭道場 暗算の型
冴頭道場 数字の型
冴頭道場 集中の型
冴頭道場 速読の型
冴頭道場 持久の型</source>
        <translation>冴頭道場 Book of Calculation
冴頭道場 Book of Memory
冴頭道場 Mental Arithmetic Form
冴頭道場 Number Form
冴頭道場 Concentration Form
冴頭道場 Speed Reading Form
冴頭道場 Endurance Form</translation>
    </message>
    <message>
        <source>バージョン情報</source>
        <translation>About</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
</TS>
