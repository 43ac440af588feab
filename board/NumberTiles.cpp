#include "BoardPainter.h"

#include "Geometry.h"

#include <cstdlib>

namespace Board {

namespace {
constexpr int LabelLeft = 26;          // the label's offset across the block
constexpr int CalculationTileTop = 37; // under the label and one ground row
constexpr int MemoryTileTop = 19;      // centred down the block
} // namespace

void drawNumbers(Canvas& board, const TileSheets& sheets, const Blocks& numbers, bool calculation)
{
    // Each piece is put together where it is shown, its whole area ground with
    // the glyphs masked in, each glyph in one pass over its pixels.
    for (int i = 0; i < BlockCount; ++i) {
        const int n = numbers[i];
        if (n == 0)
            continue;
        const int x = NumPosX[i];
        const int y = NumPosY[i];
        const QPoint ground(frameLeft(i % 2 == 0 ? YellowFrame : WhiteFrame), 0);
        // A glyph `offset` into the piece at `at`, on the ground as far into the frame.
        const auto glyph = [&](QPoint at, QPoint offset, const Canvas& sheet, const QRect& mask, const QRect& colour) {
            board.MaskedCopy(QRect(at + offset, colour.size()), sheets.ground, ground + offset, sheet, mask, colour);
        };

        if (calculation) {
            const bool subtract = n < 0;
            glyph(QPoint(x + LabelLeft, y), {}, sheets.labels, labelMask(subtract), label(subtract));
        }

        const int v = std::abs(n);
        const int width = v >= 10 ? 2 * TileDigitPitch : TileDigitPitch;
        const QPoint at(x + (BlockSize - width) / 2, y + (calculation ? CalculationTileTop : MemoryTileTop));
        if (v < 10) {
            glyph(at, {}, sheets.digits, tileDigitMask(v), tileDigit(v));
            continue;
        }
        glyph(at, {}, sheets.digits, tileDigitMask(v / 10), tileDigit(v / 10));
        // Between the two digits, a column of ground alone.
        const QRect gap(QPoint(TileDigitSize.width(), 0), QSize(TileDigitPitch - TileDigitSize.width(), TileDigitSize.height()));
        board.setCopyMode(CopyMode::SrcCopy);
        board.CopyRect(gap.translated(at), sheets.ground, gap.translated(ground));
        glyph(at, {TileDigitPitch, 0}, sheets.digits, tileDigitMask(v % 10), tileDigit(v % 10));
    }
}

} // namespace Board
