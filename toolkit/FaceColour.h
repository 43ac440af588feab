#pragma once

#include <QRgb>

// The desktop's face colour of windows and buttons. The sheet generator blends the
// about window's pictures into it, so both take it from here.
inline constexpr QRgb FaceColour = qRgb(240, 240, 240);
