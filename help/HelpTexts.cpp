/*
 * Supplies the instructions of both training areas, translated and split into lines, and the line
 * their font size is fitted to. The Japanese source text doubles as the translation key, so
 * changing a character here also means changing the key in the translations.
 */
#include "HelpTexts.h"

#include <QCoreApplication>

namespace {
// A text is one translation: each language breaks its lines where it reads best.
HelpText make(const char* heading, QColor colour, const char* lines)
{
    // The context "Help" must be the same here and in the QT_TRANSLATE_NOOP marks below, or the
    // lookup misses and the Japanese text is shown.
    return {
        QCoreApplication::translate("Help", heading), colour, QCoreApplication::translate("Help", lines).split(u'\n')};
}
} // namespace

const HelpText& helpText(TrainArea area)
{
    // Both texts are built on the first call and kept, in the language installed at that moment;
    // helpReferenceLine looks its line up anew on each call. Install the translator before either
    // is used.
    static const HelpText calculation = make(QT_TRANSLATE_NOOP("Help", "【左脳鍛錬の説明】"), QColor(255, 255, 0),
        QT_TRANSLATE_NOOP("Help",
            "現れた数字を加算あるいは\n"
            "減算して時間内に答えを導\n"
            "き入力しましょう。\n"
            "マウスでの入力は、数字ボ\n"
            "タンを押します。取消ボタ\n"
            "ンを押すと入力した数字を\n"
            "消去できます。\n"
            "キーボードからの入力は、\n"
            "数字キーを押します。空白\n"
            "キーを押すと入力した数字\n"
            "を消去できます。\n"
            "答えが正解した時点で自動\n"
            "的に次の問題に進みます。\n"
            "問題は１問１点で連続して\n"
            "１００問出題されます。\n"
            "時間内に答えられなかった\n"
            "時点でゲームオーバーとな\n"
            "ります。\n"
            "スタートボタンを押すと開\n"
            "始します。"));
    static const HelpText memory = make(QT_TRANSLATE_NOOP("Help", "【海馬鍛錬の説明】"), QColor(0, 255, 255),
        QT_TRANSLATE_NOOP("Help",
            "現れた数字を指定時間内に\n"
            "記憶しましょう。\n"
            "後にランダムに指し示され\n"
            "るブロックに当てはまる数\n"
            "字を入力してください。\n"
            "マウスでの入力は、数字ボ\n"
            "タンを押してから確定ボタ\n"
            "ンを押します。取消ボタン\n"
            "を押すと入力した数字を消\n"
            "去できます。\n"
            "キーボードからの入力は、\n"
            "数字キーを押してから最後\n"
            "にＥｎｔｅｒキーを押しま\n"
            "す。空白キーを押すと入力\n"
            "した数字を消去できます。\n"
            "問題は１ステージ１０点で\n"
            "連続して１０ステージ出題\n"
            "されます。\n"
            "答えを間違えた時点でゲー\n"
            "ムオーバーとなります。\n"
            "スタートボタンを押すと開\n"
            "始します。"));
    return area == TrainArea::Calculation ? calculation : memory;
}

// The widest line of the text, in the language shown.
QString helpReferenceLine() { return QCoreApplication::translate("Help", "現れた数値を加算あるいは"); }
