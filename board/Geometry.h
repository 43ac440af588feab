#pragma once

#include "game/Rules.h"
#include "toolkit/Canvas.h"

#include <QRect>

#include <array>

// Where everything stands on the board picture and in the sheets. Rectangles
// are (left, top, right, bottom), right and bottom exclusive.
namespace Board {

// The board's blocks as the painter numbers them: 0 the centre, 1..8 the outer
// blocks clockwise from the top-left (block index + 1); and the answer panel.
inline constexpr int Centre = 0;
inline constexpr int AnswerPanel = 99;
// The painter number of the outer block with block index `block` (0..7).
constexpr int paintedBlock(int block) { return block + 1; }

// Block squares, 127 x 127 at the faces' columns and rows.
inline constexpr int BlockSize = 127;
inline constexpr std::array<int, 3> Columns{8, 147, 286};
inline constexpr std::array<int, 3> Rows{8, 146, 284};

// The board picture: its faces are one pixel wider than the squares the painters
// copy, so their last column keeps the picture's face colour; a bevel frames each.
inline constexpr QSize BoardSize(422, 419);
inline constexpr int FaceWidth = BlockSize + 1;
inline constexpr int BevelWidth = 3;

// Square of painter block n (0..8).
constexpr QRect blockSquare(int n)
{
    constexpr std::array<int, 9> column{1, 0, 1, 2, 2, 2, 1, 0, 0};
    constexpr std::array<int, 9> row{1, 0, 0, 0, 1, 2, 2, 2, 1};
    return QRect(Columns[column[n]], Rows[row[n]], BlockSize, BlockSize);
}

// Where the centre's displays go: the top-left 126 x 126 of the centre square.
inline constexpr QRect CentreDisplay(blockSquare(Centre).topLeft(), QSize(BlockSize - 1, BlockSize - 1));
// The header on the centre display; its number stands on its top edge.
inline constexpr QRect Header = Rect(174, 191, 245, 226);

// Frames of the centre-block strip.
inline constexpr int FrameSize = 127;
inline constexpr int PlainCentreFrame = 0; // the countdown ring's frames follow, 1..8
inline constexpr int DimVerdictFrame = 9;
inline constexpr int BrightVerdictFrame = 10;
inline constexpr int YellowFrame = 11;
inline constexpr int WhiteFrame = 12;
inline constexpr int DimPraiseFrame = 13;
inline constexpr int BrightPraiseFrame = 14;
inline constexpr int DimHoldFrame = 15;
inline constexpr int BrightHoldFrame = 16;
inline constexpr int QuestionFrame = 17;
inline constexpr int YellowHighlightFrame = 18;
inline constexpr int WhiteHighlightFrame = 19;
inline constexpr int FrameCount = 20;
// The frame of countdown step `step` (1..8): the full ring first, an eighth less at each step.
constexpr int countdownFrame(int step) { return PlainCentreFrame + step; }
// The ring with `eighths` (1..8) of it left.
constexpr int ringFrame(int eighths) { return countdownFrame(CountdownSteps + 1 - eighths); }

constexpr int frameLeft(int frame) { return FrameSize * frame; }
// The whole frame, as copied onto a block square.
constexpr QRect wholeFrame(int frame) { return QRect(frameLeft(frame), 0, FrameSize, FrameSize); }
// Its top-left 126 x 126, as copied onto the centre display.
constexpr QRect displayFrame(int frame) { return QRect(frameLeft(frame), 0, FrameSize - 1, FrameSize - 1); }

// The plain face of painter block n: maroon centre, yellow corners, white edges.
constexpr int plainFrame(int n) { return n == Centre ? PlainCentreFrame : n % 2 == 1 ? YellowFrame : WhiteFrame; }
// The highlight of an asked block (block index): corners yellow, edges white.
constexpr int highlightFrame(int block) { return block % 2 == 0 ? YellowHighlightFrame : WhiteHighlightFrame; }
// The verdict of a finished game, bright or dim.
constexpr int verdictFrame(Verdict verdict, bool bright)
{
    if (verdict == Verdict::Praise)
        return bright ? BrightPraiseFrame : DimPraiseFrame;
    return bright ? BrightVerdictFrame : DimVerdictFrame;
}

// Header halves of the header sheet: calculation at 0, memory at 72; the
// copies take the top-left 71 x 35.
inline constexpr int HeaderHalfWidth = 72;
inline constexpr QSize HeaderSheetSize(2 * HeaderHalfWidth, 36);
constexpr QRect headerSource(bool memory) { return QRect(memory ? HeaderHalfWidth : 0, 0, HeaderHalfWidth - 1, 35); }

// Small digits: cell d at 10 d, copied 9 x 15.
inline constexpr QSize SmallDigitSize(9, 15);
inline constexpr int SmallDigitPitch = 10;
inline constexpr QSize SmallDigitCell(SmallDigitPitch, SmallDigitSize.height());
constexpr QRect smallDigit(int d)
{
    return QRect(SmallDigitPitch * d, 0, SmallDigitSize.width(), SmallDigitSize.height());
}

// Answer digits: cell c at 40 c (cell 10 is the sign for points), copied 39 x 52.
inline constexpr QSize AnswerDigitSize(39, 52);
inline constexpr int AnswerDigitPitch = 40;
inline constexpr int PointsSign = 10;
inline constexpr QSize AnswerDigitCell(AnswerDigitPitch, AnswerDigitSize.height() + 1);
constexpr QRect answerDigit(int c)
{
    return QRect(AnswerDigitPitch * c, 0, AnswerDigitSize.width(), AnswerDigitSize.height());
}

// Problem digits: cell d at 60 d, colour row at 0, mask row at 74, copied 59 x 73.
inline constexpr QSize TileDigitSize(59, 73);
inline constexpr int TileDigitPitch = 60;
inline constexpr int TileMaskRow = 74;
inline constexpr QSize TileDigitCell(TileDigitPitch, TileMaskRow);
constexpr QRect tileDigit(int d) { return QRect(TileDigitPitch * d, 0, TileDigitSize.width(), TileDigitSize.height()); }
constexpr QRect tileDigitMask(int d) { return tileDigit(d).translated(0, TileMaskRow); }

// Sign labels: "add" at 0, "subtract" at 74, mask row at 37, copied 73 x 36.
inline constexpr QSize LabelSize(73, 36);
inline constexpr int LabelPitch = 74;
inline constexpr int LabelMaskRow = 37;
inline constexpr QSize LabelCell(LabelPitch, LabelMaskRow);
constexpr QRect label(bool subtract)
{
    return QRect(subtract ? LabelPitch : 0, 0, LabelSize.width(), LabelSize.height());
}
constexpr QRect labelMask(bool subtract) { return label(subtract).translated(0, LabelMaskRow); }

// Where the number of block index `block` stands: its square's left edge, 8 px below its top.
constexpr QPoint numberPlace(int block) { return blockSquare(paintedBlock(block)).topLeft() + QPoint(0, 8); }

} // namespace Board
