#pragma once

#include <QPoint>
#include <QRect>

#include <array>

// Where the window's pieces stand, written out by hand from the pictures: the window
// tests compare against these, never against the geometry the painters copy by, so
// that a slip in that geometry shows. Rectangles are (left, top, width, height).
namespace Layout {

// The centre display: the top-left 126 x 126 of the centre block's square.
inline constexpr QRect CentreDisplay(147, 146, 126, 126);

// Frames of the centre-block strip, 127 px apart; the ring's eight follow the plain one.
inline constexpr int PlainCentre = 0;
inline constexpr int DimVerdict = 9;
inline constexpr int BrightVerdict = 10;
inline constexpr int YellowFace = 11;
inline constexpr int WhiteFace = 12;
inline constexpr int DimPraise = 13;
inline constexpr int BrightPraise = 14;
inline constexpr int DimHold = 15;
inline constexpr int BrightHold = 16;
inline constexpr int Question = 17;
inline constexpr int YellowHighlight = 18;
inline constexpr int WhiteHighlight = 19;
inline constexpr int StripFrames = 20;

// Frame k whole, as copied onto a block, and as the centre display shows it.
constexpr QRect wholeFrame(int k) { return QRect(127 * k, 0, 127, 127); }
constexpr QRect displayFrame(int k) { return QRect(127 * k, 0, 126, 126); }

// Each outer block by block index: its square on the board, its plain face, its highlight.
struct Place {
    QRect square;
    int face;
    int highlight;
};
inline constexpr std::array<Place, 8> Places{{
    {QRect(8, 8, 127, 127), YellowFace, YellowHighlight},     // top left
    {QRect(147, 8, 127, 127), WhiteFace, WhiteHighlight},     // top centre
    {QRect(286, 8, 127, 127), YellowFace, YellowHighlight},   // top right
    {QRect(286, 146, 127, 127), WhiteFace, WhiteHighlight},   // middle right
    {QRect(286, 284, 127, 127), YellowFace, YellowHighlight}, // bottom right
    {QRect(147, 284, 127, 127), WhiteFace, WhiteHighlight},   // bottom centre
    {QRect(8, 284, 127, 127), YellowFace, YellowHighlight},   // bottom left
    {QRect(8, 146, 127, 127), WhiteFace, WhiteHighlight},     // middle left
}};

// Answer digits: cell c of their sheet (cell 10 the sign for points), and where the
// three places of a typed answer stand in the 205 x 98 answer panel.
inline constexpr int PointsSign = 10;
constexpr QRect answerCell(int c) { return QRect(40 * c, 0, 39, 52); }
inline constexpr std::array<QPoint, 3> AnswerPlaces{QPoint(32, 22), QPoint(82, 22), QPoint(132, 22)};

} // namespace Layout
