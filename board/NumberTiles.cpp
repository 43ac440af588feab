#include "BoardPainter.h"

#include "Geometry.h"

#include <cstdlib>

namespace Board {

namespace {
constexpr int LabelLeft = 26;          // the label's offset across the block
constexpr int CalculationTileTop = 37; // under the label and one ground row
constexpr int MemoryTileTop = 19;      // centred down the block

// Puts a glyph on whatever `scratch` holds at `at`: the mask ORed in whitens
// its shape, the colour ANDed over it colours the shape and keeps the rest.
void maskedCopy(Canvas& scratch, QPoint at, const Canvas& sheet, const QRect& mask, const QRect& colour)
{
    scratch.setCopyMode(CopyMode::SrcPaint);
    scratch.CopyRect(QRect(at, mask.size()), sheet, mask);
    scratch.setCopyMode(CopyMode::SrcAnd);
    scratch.CopyRect(QRect(at, colour.size()), sheet, colour);
}
} // namespace

void drawNumbers(Canvas& board, const TileSheets& sheets, const Blocks& numbers, bool calculation)
{
    // One scratch picture for every piece of the pass, big enough for the
    // widest; each piece covers its whole area with ground first.
    Canvas scratch;
    scratch.setScale(board.Scale());
    scratch.setSize(2 * TileDigitPitch, TileDigitSize.height() + 1);
    for (int i = 0; i < BlockCount; ++i) {
        const int n = numbers[i];
        if (n == 0)
            continue;
        const int x = NumPosX[i];
        const int y = NumPosY[i];
        const int groundLeft = frameLeft(i % 2 == 0 ? YellowFrame : WhiteFrame);

        if (calculation) {
            const bool subtract = n < 0;
            scratch.setCopyMode(CopyMode::SrcCopy);
            scratch.CopyRect(QRect(QPoint(0, 0), LabelSize), sheets.ground, QRect(QPoint(groundLeft, 0), LabelSize));
            maskedCopy(scratch, {0, 0}, sheets.labels, labelMask(subtract), label(subtract));
            board.setCopyMode(CopyMode::SrcCopy);
            board.CopyRect(QRect(QPoint(x + LabelLeft, y), LabelSize), scratch, QRect(QPoint(0, 0), LabelSize));
        }

        const int v = std::abs(n);
        const int width = v >= 10 ? 2 * TileDigitPitch : TileDigitPitch;
        const QRect tile(0, 0, width - 1, TileDigitSize.height());
        scratch.setCopyMode(CopyMode::SrcCopy);
        scratch.CopyRect(tile, sheets.ground, tile.translated(groundLeft, 0));
        const int first = v >= 10 ? v / 10 : v;
        maskedCopy(scratch, {0, 0}, sheets.digits, tileDigitMask(first), tileDigit(first));
        if (v >= 10)
            maskedCopy(scratch, {TileDigitPitch, 0}, sheets.digits, tileDigitMask(v % 10), tileDigit(v % 10));

        const QPoint at(x + (BlockSize - width) / 2, y + (calculation ? CalculationTileTop : MemoryTileTop));
        board.setCopyMode(CopyMode::SrcCopy);
        board.CopyRect(QRect(at, tile.size()), scratch, tile);
    }
}

} // namespace Board
