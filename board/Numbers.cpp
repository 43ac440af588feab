#include "Numbers.h"

#include "Geometry.h"

namespace Board {

namespace {
// The digits of n (0..100): a number of a hundred or more is drawn as 1, 0, 0.
NumberLayout digitsOf(int n)
{
    if (n >= 100)
        return {{1, 0, 0}, 3, 0};
    if (n >= 10)
        return {{n / 10, n % 10, 0}, 2, 0};
    return {{n, 0, 0}, 1, 0};
}

constexpr int AnswerGroupWidth = 140;
constexpr int AnswerPlacePitch = 50;
} // namespace

NumberLayout headerNumber(int n, bool memory)
{
    // Left edges by digit count, calculation then memory.
    constexpr std::array<int, TypedDigits> calculation{205, 200, 195};
    constexpr std::array<int, TypedDigits> stage{193, 188, 188};
    NumberLayout layout = digitsOf(n);
    layout.left = (memory ? stage : calculation)[layout.count - 1];
    return layout;
}

NumberLayout scoreNumber(int score, int panelWidth)
{
    NumberLayout layout = digitsOf(score);
    layout.left = (panelWidth - AnswerDigitPitch * (layout.count + 1)) / 2;
    return layout;
}

// The typed answer and the score stand on one row: a digit cell centred down the panel.
int scoreTop(int panelHeight) { return (panelHeight - (AnswerDigitSize.height() + 1)) / 2; }

QPoint answerPlace(int place, int panelWidth, int panelHeight)
{
    return {(panelWidth - AnswerGroupWidth) / 2 + AnswerPlacePitch * place, scoreTop(panelHeight)};
}

} // namespace Board
