#pragma once

#include "board/Colours.h"
#include "toolkit/FaceColour.h"

#include <QRgb>

namespace Sheets {

// The named colours are the game's own (board/Colours.h); these few are shades of the
// artwork alone, which no copy of the game depends on.
inline constexpr QRgb DarkGreen = qRgb(0, 64, 0); // the title's shadow
inline constexpr QRgb Amber = qRgb(192, 128, 0);  // the rays' edges

// The face colour of the about window: the soft edges of its pictures blend into it,
// since their own ground colour is replaced when they are shown.
inline constexpr QRgb WindowFace = FaceColour;

} // namespace Sheets
