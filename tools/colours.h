#pragma once

#include <QRgb>

namespace sheets {

// The named colours of the pictures. The game composes its screens by raster copies
// out of the sheets, so every ground and ink colour must come out exactly as named.
inline constexpr QRgb kBlack = qRgb(0, 0, 0);
inline constexpr QRgb kWhite = qRgb(255, 255, 255);
inline constexpr QRgb kMaroon = qRgb(128, 0, 0);
inline constexpr QRgb kGrey = qRgb(128, 128, 128);
inline constexpr QRgb kSilver = qRgb(192, 192, 192);
inline constexpr QRgb kRed = qRgb(255, 0, 0);
inline constexpr QRgb kYellow = qRgb(255, 255, 0);
inline constexpr QRgb kBlue = qRgb(0, 0, 255);
inline constexpr QRgb kGreen = qRgb(0, 128, 0);
inline constexpr QRgb kDarkGreen = qRgb(0, 64, 0);
inline constexpr QRgb kNavy = qRgb(0, 0, 128);
inline constexpr QRgb kKeypadBlue = qRgb(0, 64, 128);
inline constexpr QRgb kOrange = qRgb(224, 128, 64);
inline constexpr QRgb kTeal = qRgb(0, 128, 128);
inline constexpr QRgb kOlive = qRgb(128, 128, 0);
inline constexpr QRgb kCyan = qRgb(0, 255, 255);
inline constexpr QRgb kAmber = qRgb(192, 128, 0);

// The face colour of the about window: the soft edges of its pictures blend into it,
// since their own ground colour is replaced when they are shown.
inline constexpr QRgb kWindowFace = qRgb(240, 240, 240);

} // namespace sheets
