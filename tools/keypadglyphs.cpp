// Glyphs of the keypad and the start button. A button shows its glyph with the
// bottom-left colour transparent, so the white ground must reach that pixel.
#include "colours.h"
#include "lettering.h"
#include "sheet.h"

#include <QPainter>

#include <array>

namespace Sheets {

namespace {

// Each digit glyph has a size of its own; the figure fills it but for a white rim.
constexpr std::array<QSize, 10> DigitGlyphSizes{{
    {39, 56},
    {35, 55},
    {40, 55},
    {37, 56},
    {40, 55},
    {37, 56},
    {39, 56},
    {37, 56},
    {39, 56},
    {39, 56},
}};
constexpr int Rim = 1;
constexpr qreal DigitWeight = 2.5;
constexpr qreal DigitWiden = 1.2;

constexpr QSize CancelSize(63, 31);
constexpr QSize EnterSize(64, 32);
constexpr qreal WordWeight = 1.6;

// The start button: two glyphs side by side, normal then disabled.
constexpr QSize StartGlyphSize(62, 14);
constexpr QRect StartTextBox = pixels(2, 1, 59, 12);
constexpr qreal StartWeight = 1.0;
constexpr qreal StartWiden = 1.2;
constexpr qreal EnglishStartWiden = 1.1; // Latin letters need less widening than kana
constexpr qreal StartSlant = 0.25;

QRect insideRim(QSize size) { return QRect(QPoint(0, 0), size).adjusted(Rim, Rim, -Rim, -Rim); }

QImage lettered(int scale, QSize size, const QString& text, Face face, QRgb colour, qreal weight, qreal widen = 1.0)
{
    QImage glyph = blank(size, Board::White, scale);
    QPainter painter(&glyph);
    paintInk(painter, fitInto(outline(text, face), inkArea(insideRim(size), weight), widen), colour, weight);
    return glyph;
}

QImage startGlyphs(int scale, Language language)
{
    QImage glyphs = blank(QSize(2 * StartGlyphSize.width(), StartGlyphSize.height()), Board::White, scale);
    QPainter painter(&glyphs);
    const QPainterPath start
        = fitInto(slanted(outline(language == Language::English ? "Start" : "スタート", Face::PGothic), StartSlant),
            inkArea(StartTextBox, StartWeight), language == Language::English ? EnglishStartWiden : StartWiden);
    paintInk(painter, start, Board::Green, StartWeight);
    paintInk(painter, start.translated(StartGlyphSize.width(), 0), Board::Red, StartWeight);
    return glyphs;
}

} // namespace

QList<Sheet> keypadGlyphs(int scale, Language language)
{
    QList<Sheet> glyphs;
    const bool english = language == Language::English;
    // The digits carry no words. Latin letters read better proportional.
    for (int digit = 0; digit < int(DigitGlyphSizes.size()) && !english; ++digit) {
        glyphs.append({QString("btn%1.png").arg(digit),
            lettered(scale, DigitGlyphSizes[digit], QString::number(digit), Face::Mincho, Board::KeypadBlue,
                DigitWeight, DigitWiden)});
    }
    glyphs.append({languageName("btncan.png", language),
        lettered(scale, CancelSize, english ? "Clear" : "取消", english ? Face::PGothic : Face::Gothic, Board::Red,
            WordWeight)});
    glyphs.append({languageName("btnent.png", language),
        lettered(scale, EnterSize, english ? "Enter" : "確定", english ? Face::PGothic : Face::Gothic, Board::Blue,
            WordWeight)});
    glyphs.append({languageName("btnbgn.png", language), startGlyphs(scale, language)});
    return glyphs;
}

} // namespace Sheets
