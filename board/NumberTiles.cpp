/*
 * Draws a problem's numbers from ready-made opaque glyph pictures. draw asks piece for each label
 * and digit, and piece builds a picture on first request and keeps it in pieces_; prepare merely
 * makes all those requests early. The pictures are kept without regard to the sheets passed, so
 * one object needs the same sheets throughout.
 */
#include "BoardPainter.h"

#include "Geometry.h"

#include <cstdlib>

namespace Board {

namespace {
constexpr int LabelLeft = 26;          // the label's offset across the block
constexpr int CalculationTileTop = 37; // under the label and one ground row
// With numberPlace's 8 px a digit starts 27 px down, and its 73 px leave 27 below.
constexpr int MemoryTileTop = 19;      // centred down the block
} // namespace

const Canvas& NumberTiles::piece(const TileSheets& sheets, bool isLabel, int glyph, bool yellow, int column)
{
    // Labels fill slots 0..3, digits 4..43: a white 7 in column 1 is 4 + 14 * 2 + 1 = 33.
    Canvas& kept = pieces_[isLabel ? glyph * 2 + yellow : LabelPieces + (glyph * 2 + yellow) * 2 + column];
    if (kept.isNull()) {
        const Canvas& sheet = isLabel ? sheets.labels : sheets.digits;
        const QRect mask = isLabel ? labelMask(glyph == 1) : tileDigitMask(glyph);
        const QRect colour = isLabel ? label(glyph == 1) : tileDigit(glyph);
        const QPoint ground(frameLeft(yellow ? YellowFrame : WhiteFrame) + column * TileDigitPitch, 0);
        kept.setScale(sheet.scale());
        kept.setSize(colour.width(), colour.height());
        kept.maskedCopy(QRect(QPoint(), colour.size()), sheets.ground, ground, sheet, mask, colour);
        if (column == 1) {
            // Column 0 skips this branch, so the recursion stops there; array elements stay put,
            // so `kept` remains valid.
            const Canvas& first = piece(sheets, isLabel, glyph, yellow, 0);
            if (first.picture() == kept.picture())
                kept = first;
        }
    }
    return kept;
}

void NumberTiles::prepare(const TileSheets& sheets)
{
    for (bool yellow : {true, false}) {
        for (int sign = 0; sign < 2; ++sign)
            piece(sheets, true, sign, yellow, 0);
        for (int digit = 0; digit < 10; ++digit) {
            for (int column = 0; column < 2; ++column)
                piece(sheets, false, digit, yellow, column);
        }
    }
}

// Only the glyphs' own rectangles are painted, so the block's face has to be redrawn first or
// parts of a longer old number stay visible.
void NumberTiles::draw(Canvas& board, const TileSheets& sheets, const Blocks& numbers, bool calculation)
{
    board.setCopyMode(CopyMode::SrcCopy);
    const auto put = [&board](QPoint at, const Canvas& glyph) {
        const QRect whole(0, 0, glyph.width(), glyph.height());
        board.CopyRect(whole.translated(at), glyph, whole);
    };
    for (int i = 0; i < BlockCount; ++i) {
        const int n = numbers[i];
        if (n == 0)
            continue;
        const bool yellow = i % 2 == 0;
        const int x = numberPlace(i).x();
        const int y = numberPlace(i).y();
        if (calculation)
            put(QPoint(x + LabelLeft, y), piece(sheets, true, n < 0, yellow, 0));

        const int v = std::abs(n);
        // For -37 on block 0 (x 8) the width is 120, so 3 stands at 11, the gap at 70 and 7 at 71.
        // Values must stay below 100, as v / 10 selects a single digit.
        const int width = v >= 10 ? 2 * TileDigitPitch : TileDigitPitch;
        const QPoint at(x + (BlockSize - width) / 2, y + (calculation ? CalculationTileTop : MemoryTileTop));
        if (v < 10) {
            put(at, piece(sheets, false, v, yellow, 0));
            continue;
        }
        put(at, piece(sheets, false, v / 10, yellow, 0));
        // Between the two digits, a column of ground alone.
        const QPoint ground(frameLeft(yellow ? YellowFrame : WhiteFrame), 0);
        // Frame column 59 lies between the grounds of the two digits, 0..58 and 60..118, so the
        // face's pattern runs on unbroken.
        const QRect gap(
            QPoint(TileDigitSize.width(), 0), QSize(TileDigitPitch - TileDigitSize.width(), TileDigitSize.height()));
        board.CopyRect(gap.translated(at), sheets.ground, gap.translated(ground));
        put(at + QPoint(TileDigitPitch, 0), piece(sheets, false, v % 10, yellow, 1));
    }
}

} // namespace Board
