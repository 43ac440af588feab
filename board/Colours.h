#pragma once

#include <QRgb>

// The named colours of the pictures. The game composes its screens by raster
// copies out of the sheets, so every ground and ink colour must come out exactly
// as named: the sheet generator draws with these, and the tests check them.
namespace Board {

inline constexpr QRgb Black = qRgb(0, 0, 0);
inline constexpr QRgb White = qRgb(255, 255, 255);
inline constexpr QRgb Maroon = qRgb(128, 0, 0);
inline constexpr QRgb Grey = qRgb(128, 128, 128);
inline constexpr QRgb Silver = qRgb(192, 192, 192);
inline constexpr QRgb Red = qRgb(255, 0, 0);
inline constexpr QRgb Yellow = qRgb(255, 255, 0);
inline constexpr QRgb Blue = qRgb(0, 0, 255);
inline constexpr QRgb Green = qRgb(0, 128, 0);
inline constexpr QRgb Navy = qRgb(0, 0, 128);
inline constexpr QRgb KeypadBlue = qRgb(0, 64, 128);
inline constexpr QRgb Orange = qRgb(224, 128, 64);
inline constexpr QRgb Teal = qRgb(0, 128, 128);
inline constexpr QRgb Olive = qRgb(128, 128, 0);
inline constexpr QRgb Cyan = qRgb(0, 255, 255);

} // namespace Board
