#include "HelpTexts.h"

namespace {
HelpText make(const char* heading, QColor colour, std::initializer_list<const char*> lines)
{
    HelpText text{QString::fromUtf8(heading), colour, {}};
    for (const char* line : lines)
        text.lines.append(QString::fromUtf8(line));
    return text;
}
} // namespace

const HelpText& helpText(TrainArea area)
{
    static const HelpText calculation = make("【左脳鍛錬の説明】", QColor(255, 255, 0), {
        "現れた数字を加算あるいは",
        "減算して時間内に答えを導",
        "き入力しましょう。",
        "マウスでの入力は、数字ボ",
        "タンを押します。取消ボタ",
        "ンを押すと入力した数字を",
        "消去できます。",
        "キーボードからの入力は、",
        "数字キーを押します。空白",
        "キーを押すと入力した数字",
        "を消去できます。",
        "答えが正解した時点で自動",
        "的に次の問題に進みます。",
        "問題は１問１点で連続して",
        "１００問出題されます。",
        "時間内に答えられなかった",
        "時点でゲームオーバーとな",
        "ります。",
        "スタートボタンを押すと開",
        "始します。",
    });
    static const HelpText memory = make("【海馬鍛錬の説明】", QColor(0, 255, 255), {
        "現れた数字を指定時間内に",
        "記憶しましょう。",
        "後にランダムに指し示され",
        "るブロックに当てはまる数",
        "字を入力してください。",
        "マウスでの入力は、数字ボ",
        "タンを押してから確定ボタ",
        "ンを押します。取消ボタン",
        "を押すと入力した数字を消",
        "去できます。",
        "キーボードからの入力は、",
        "数字キーを押してから最後",
        "にＥｎｔｅｒキーを押しま",
        "す。空白キーを押すと入力",
        "した数字を消去できます。",
        "問題は１ステージ１０点で",
        "連続して１０ステージ出題",
        "されます。",
        "答えを間違えた時点でゲー",
        "ムオーバーとなります。",
        "スタートボタンを押すと開",
        "始します。",
    });
    return area == TrainArea::Calculation ? calculation : memory;
}

QString helpReferenceLine() { return QStringLiteral("現れた数値を加算あるいは"); }
