#pragma once

#include "support/FormFixture.h"

#include <QPoint>
#include <QRect>
#include <QRgb>

#include <array>
#include <cstdlib>

// A level-3 question scripted number by number, the three smallest subtracted: wide and
// narrow tiles, both signs, on yellow and on white. Label and tile in logical pixels.
struct ScriptedTile {
    int block;
    int number;
    QRgb ground;
    QPoint label;
    QRect tile;
};

// The total of the numbers below with their signs. The random draws that make the
// question are each number's size less one, then 3 (the three smallest subtracted).
inline constexpr int Level3Total = 56;
inline constexpr std::array<ScriptedTile, 8> Level3Tiles{{
    {0, 12, qRgb(255, 255, 0), {34, 16}, QRect(11, 53, 119, 73)},
    {1, -3, qRgb(255, 255, 255), {173, 16}, QRect(180, 53, 59, 73)},
    {2, 17, qRgb(255, 255, 0), {312, 16}, QRect(289, 53, 119, 73)},
    {3, 19, qRgb(255, 255, 255), {312, 154}, QRect(289, 191, 119, 73)},
    {4, 15, qRgb(255, 255, 0), {312, 292}, QRect(289, 329, 119, 73)},
    {5, -11, qRgb(255, 255, 255), {173, 292}, QRect(150, 329, 119, 73)},
    {6, -9, qRgb(255, 255, 0), {34, 292}, QRect(41, 329, 59, 73)},
    {7, 16, qRgb(255, 255, 255), {34, 154}, QRect(11, 191, 119, 73)},
}};

// Chooses level 3, shows the window and starts a game whose first question is the
// one above.
inline void startLevel3Question(FormFixture& game)
{
    game.form->parts().SM_L3.action().trigger();
    game.form->show();
    for (const ScriptedTile& t : Level3Tiles)
        game.random.script({std::abs(t.number) - 1});
    game.random.script({3}); // the three smallest are subtracted
    game.start();
}
