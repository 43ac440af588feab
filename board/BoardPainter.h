#pragma once

#include "game/Rules.h"
#include "toolkit/Canvas.h"

#include <QSize>

#include <array>

// The board's and the answer panel's pictures, put together from the sheets.
// Every copy sets its destination's copy mode first.
namespace Board {

// Fills the whole answer panel black.
void clearPanel(Canvas& panel, QSize panelSize);
// Paints painter block n (0 the centre, 1..8 the outer blocks) plain.
void drawPlainBlock(Canvas& board, const Canvas& frames, int n);
// Copies a frame's top-left 126 x 126 onto the centre display.
void drawCentre(Canvas& board, const Canvas& frames, int frame);
// Covers the square of block `block` (block index) with its highlight.
void drawHighlight(Canvas& board, const Canvas& frames, int block);
// The question or stage header over the centre, with its number.
void drawHeader(Canvas& board, const Canvas& headers, const Canvas& digits, int number, bool memory);
// The score and the sign for points, centred in the panel.
void drawScore(Canvas& panel, QSize panelSize, const Canvas& digits, int score);
// Moves the digits of `typed` one place to the left and puts digit `d` in the
// right place.
void drawTypedDigit(Canvas& panel, QSize panelSize, const Canvas& digits, int typed, int d);

// The sheets the numbers of a problem are put together from.
struct TileSheets {
    const Canvas& ground; // the frame strip, for the blocks' faces
    const Canvas& labels; // "add" and "subtract"
    const Canvas& digits;
};

// Draws the numbers of a problem onto their blocks. Each glyph is masked onto
// its ground once and copied from then on: a plain copy reads one picture
// where the mask reads three, and at 2x the tiles are most of a new
// question's drawing.
class NumberTiles {
public:
    // Puts every glyph together now rather than at its first use, so that the
    // first question does not wait for them.
    void prepare(const TileSheets& sheets);
    // Draws every non-zero number of `numbers` onto its block, with its sign
    // label in calculation. Empty blocks are left as they are.
    void draw(Canvas& board, const TileSheets& sheets, const Blocks& numbers, bool calculation);

private:
    // A glyph on the ground of a block frame, as far into the frame as `column`
    // places it in its tile. Where the ground is the same in both columns,
    // both share one picture.
    const Canvas& piece(const TileSheets& sheets, bool isLabel, int glyph, bool yellow, int column);

    // Labels: 2 glyphs x 2 grounds; digits: 10 glyphs x 2 grounds x 2 columns.
    static constexpr int LabelPieces = 2 * 2;
    std::array<Canvas, LabelPieces + 10 * 2 * 2> pieces_;
};

} // namespace Board
