// Glyphs of the keypad and the start button. A button shows its glyph with the
// bottom-left colour transparent, so the white ground must reach that pixel.
#include "colours.h"
#include "lettering.h"
#include "sheet.h"

#include <QPainter>

#include <array>

namespace sheets {

namespace {

// Each digit glyph has a size of its own; the figure fills it but for a white rim.
constexpr std::array<QSize, 10> kDigitGlyphSizes{{
    {39, 56}, {35, 55}, {40, 55}, {37, 56}, {40, 55},
    {37, 56}, {39, 56}, {37, 56}, {39, 56}, {39, 56},
}};
constexpr int kRim = 1;
constexpr qreal kDigitWeight = 2.5;
constexpr qreal kDigitWiden = 1.2;

constexpr QSize kCancelSize(63, 31);
constexpr QSize kEnterSize(64, 32);
constexpr qreal kWordWeight = 1.6;

// The start button: two glyphs side by side, normal then disabled.
constexpr QSize kStartGlyphSize(62, 14);
constexpr QRect kStartTextBox = pixels(2, 1, 59, 12);
constexpr qreal kStartWeight = 1.0;
constexpr qreal kStartWiden = 1.2;
constexpr qreal kStartSlant = 0.25;

QRect insideRim(QSize size)
{
    return QRect(QPoint(0, 0), size).adjusted(kRim, kRim, -kRim, -kRim);
}

QImage lettered(int scale, QSize size, const QString& text, Face face, QRgb colour,
                qreal weight, qreal widen = 1.0)
{
    QImage glyph = blank(size, Board::White, scale);
    QPainter painter(&glyph);
    paintInk(painter, fitInto(outline(text, face), inkArea(insideRim(size), weight), widen),
             colour, weight);
    return glyph;
}

QImage startGlyphs(int scale)
{
    QImage glyphs =
        blank(QSize(2 * kStartGlyphSize.width(), kStartGlyphSize.height()), Board::White, scale);
    QPainter painter(&glyphs);
    const QPainterPath start = fitInto(slanted(outline("スタート", Face::PGothic), kStartSlant),
                                       inkArea(kStartTextBox, kStartWeight), kStartWiden);
    paintInk(painter, start, Board::Green, kStartWeight);
    paintInk(painter, start.translated(kStartGlyphSize.width(), 0), Board::Red, kStartWeight);
    return glyphs;
}

} // namespace

QList<Sheet> keypadGlyphs(int scale)
{
    QList<Sheet> glyphs;
    for (int digit = 0; digit < int(kDigitGlyphSizes.size()); ++digit) {
        glyphs.append({QString("btn%1.png").arg(digit),
                       lettered(scale, kDigitGlyphSizes[digit], QString::number(digit),
                                Face::Mincho, Board::KeypadBlue, kDigitWeight, kDigitWiden)});
    }
    glyphs.append(
        {"btncan.png", lettered(scale, kCancelSize, "取消", Face::Gothic, Board::Red, kWordWeight)});
    glyphs.append(
        {"btnent.png", lettered(scale, kEnterSize, "確定", Face::Gothic, Board::Blue, kWordWeight)});
    glyphs.append({"btnbgn.png", startGlyphs(scale)});
    return glyphs;
}

} // namespace sheets
