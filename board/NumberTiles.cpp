#include "BoardPainter.h"

#include "Geometry.h"

#include <cstdlib>

namespace Board {

namespace {
constexpr int LabelLeft = 26;          // the label's offset across the block
constexpr int CalculationTileTop = 37; // under the label and one ground row
constexpr int MemoryTileTop = 19;      // centred down the block

// Covers `area` of the board with the face ground starting at `groundLeft` of the frame strip.
void clearToGround(Canvas& board, const QRect& area, const Canvas& frames, int groundLeft)
{
    board.setCopyMode(CopyMode::SrcCopy);
    board.CopyRect(area, frames, QRect(QPoint(groundLeft, 0), area.size()));
}
} // namespace

void drawNumbers(Canvas& board, const TileSheets& sheets, const Blocks& numbers, bool calculation)
{
    // Each piece is put together where it is shown: ground over its whole
    // area first, then its glyphs masked in.
    for (int i = 0; i < BlockCount; ++i) {
        const int n = numbers[i];
        if (n == 0)
            continue;
        const int x = NumPosX[i];
        const int y = NumPosY[i];
        const int groundLeft = frameLeft(i % 2 == 0 ? YellowFrame : WhiteFrame);

        if (calculation) {
            const bool subtract = n < 0;
            const QPoint at(x + LabelLeft, y);
            clearToGround(board, QRect(at, LabelSize), sheets.ground, groundLeft);
            board.MaskedCopy(QRect(at, LabelSize), sheets.labels, labelMask(subtract), label(subtract));
        }

        const int v = std::abs(n);
        const int width = v >= 10 ? 2 * TileDigitPitch : TileDigitPitch;
        const QPoint at(x + (BlockSize - width) / 2, y + (calculation ? CalculationTileTop : MemoryTileTop));
        clearToGround(board, QRect(at, QSize(width - 1, TileDigitSize.height())), sheets.ground, groundLeft);
        const int first = v >= 10 ? v / 10 : v;
        board.MaskedCopy(QRect(at, TileDigitSize), sheets.digits, tileDigitMask(first), tileDigit(first));
        if (v >= 10)
            board.MaskedCopy(QRect(at + QPoint(TileDigitPitch, 0), TileDigitSize), sheets.digits, tileDigitMask(v % 10),
                             tileDigit(v % 10));
    }
}

} // namespace Board
