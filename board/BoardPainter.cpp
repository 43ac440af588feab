/*
 * Builds the board and answer panel pictures by copying cells out of the sheets, at places worked
 * out in Geometry.h and Numbers.h. The functions keep no state of their own: a later copy covers
 * an earlier one, so the header has to follow the centre frame it stands on, and clearPanel has to
 * precede a shorter number.
 */
#include "BoardPainter.h"

#include "Geometry.h"
#include "Numbers.h"

namespace Board {

void clearPanel(Canvas& panel, QSize panelSize)
{
    panel.Brush.Color = Qt::black;
    panel.fillRect(QRect(QPoint(0, 0), panelSize));
}

void drawPlainBlock(Canvas& board, const Canvas& frames, int n)
{
    board.setCopyMode(CopyMode::SrcCopy);
    board.CopyRect(blockSquare(n), frames, wholeFrame(plainFrame(n)));
}

void drawCentre(Canvas& board, const Canvas& frames, int frame)
{
    board.setCopyMode(CopyMode::SrcCopy);
    board.CopyRect(CentreDisplay, frames, displayFrame(frame));
}

void drawHighlight(Canvas& board, const Canvas& frames, int block)
{
    board.setCopyMode(CopyMode::SrcCopy);
    // The square goes by painter number, the frame by block index: block 0 gives square 1 and the
    // yellow highlight.
    board.CopyRect(blockSquare(paintedBlock(block)), frames, wholeFrame(highlightFrame(block)));
}

void drawHeader(Canvas& board, const Canvas& headers, const Canvas& digits, int number, bool memory)
{
    board.setCopyMode(CopyMode::SrcCopy);
    board.CopyRect(Header, headers, headerSource(memory));

    const NumberLayout layout = headerNumber(number, memory);
    // Question 42 in calculation puts 4 at x 200 and 2 at 210, over the header just copied.
    for (int i = 0; i < layout.count; ++i) {
        const QPoint at(layout.left + SmallDigitPitch * i, Header.top());
        board.setCopyMode(CopyMode::SrcCopy);
        board.CopyRect(QRect(at, SmallDigitSize), digits, smallDigit(layout.digits[i]));
    }
}

void drawScore(Canvas& panel, QSize panelSize, const Canvas& digits, int score)
{
    const NumberLayout layout = scoreNumber(score, panelSize.width());
    QPoint at(layout.left, scoreTop(panelSize.height()));
    // The extra pass draws the sign for points: 85 in a panel 200 wide fills cells at 40, 80 and
    // 120.
    for (int i = 0; i <= layout.count; ++i) {
        const int cell = i < layout.count ? layout.digits[i] : PointsSign;
        panel.setCopyMode(CopyMode::SrcCopy);
        panel.CopyRect(QRect(at, AnswerDigitSize), digits, answerDigit(cell));
        at.rx() += AnswerDigitPitch;
    }
}

// `typed` is the value before `d` joins it. With 12 showing and 3 typed, 1 moves to place 0, 2 to
// place 1, and 3 lands in place 2. At 0 nothing moves, so a lone zero is overwritten.
void drawTypedDigit(Canvas& panel, QSize panelSize, const Canvas& digits, int typed, int d)
{
    const auto place
        = [panelSize](int p) { return QRect(answerPlace(p, panelSize.width(), panelSize.height()), AnswerDigitSize); };
    // The panel's own pixels move, left place first, so nothing is copied twice.
    if (typed >= 10) {
        panel.setCopyMode(CopyMode::SrcCopy);
        panel.CopyRect(place(0), panel, place(1));
    }
    if (typed > 0) {
        panel.setCopyMode(CopyMode::SrcCopy);
        panel.CopyRect(place(1), panel, place(2));
    }
    panel.setCopyMode(CopyMode::SrcCopy);
    panel.CopyRect(place(2), digits, answerDigit(d));
}

} // namespace Board
