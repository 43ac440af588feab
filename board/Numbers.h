#pragma once

#include "game/Rules.h"

#include <QPoint>

#include <array>

// The placement arithmetic of the numbers the board and the answer panel show.
namespace Board {

// Up to three decimal digits in reading order, and where the first one goes;
// the others follow at the sheet's pitch.
struct NumberLayout {
    std::array<int, TypedDigits> digits{};
    int count = 0;
    int left = 0;

    bool operator==(const NumberLayout&) const = default;
};

// The question (1..100) or stage (1..10) number in the centre's header,
// centred in the gap of the header's first line.
NumberLayout headerNumber(int n, bool memory);

// The score (0..100) in a panel `panelWidth` wide: its digits and the sign for
// points form one group centred across the panel.
NumberLayout scoreNumber(int score, int panelWidth);

// Top-left corner of digit place 0 (left), 1 (middle) or 2 (right) of the
// typed answer, in a panel of the given size.
QPoint answerPlace(int place, int panelWidth, int panelHeight);

// Top edge of the score in a panel of the given height.
int scoreTop(int panelHeight);

} // namespace Board
