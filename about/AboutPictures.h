#pragma once

#include "board/Colours.h"

#include <QRgb>
#include <QSize>

// The about window's pictures, as the sheet generator draws them and the window shows them.
namespace About {

// The eyes: two frames side by side, looking ahead, then looking up.
inline constexpr QSize EyeFrameSize(47, 50);
// The ground of the eyes and the badge, which the window replaces with its face colour.
inline constexpr QRgb PictureGround = Board::Teal;

} // namespace About
