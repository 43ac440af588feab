<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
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
A right answer moves on to
the next question by
itself.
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
Then the blocks are
pointed out one by one at
random: enter the number
that was on each.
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
    <name>TMainForm</name>
    <message>
        <source>鍛錬箇所(&amp;S)</source>
        <translation>&amp;Drill</translation>
    </message>
    <message>
        <source>&amp;1.左脳(計算力)</source>
        <translation>&amp;1. Left brain (calculation)</translation>
    </message>
    <message>
        <source>&amp;2.海馬(記憶力)</source>
        <translation>&amp;2. Hippocampus (memory)</translation>
    </message>
    <message>
        <source>鍛錬レベル(&amp;L)</source>
        <translation>&amp;Level</translation>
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
