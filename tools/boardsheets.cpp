// The pictures of the main window: the board, the centre-block strip and the digit and
// label sheets. Sizes, cells and boxes are fixed: the game copies them at fixed offsets.
#include "colours.h"
#include "lettering.h"
#include "sheet.h"

#include "board/Geometry.h"

#include <QPainter>

#include <array>
#include <span>

namespace Sheets {

namespace {

// --- The board ---------------------------------------------------------------------

// Sizes and places come from the geometry the painters copy by (board/Geometry.h).
constexpr std::size_t Middle = 1; // row and column of the centre block

// One block: its face and the 3-px bevel around it, set pixel by device pixel.
void paintBlock(QImage& board, const QRect& logicalFace, QRgb faceColour, QRgb topLeft, QRgb bottomRight)
{
    const int scale = qRound(board.devicePixelRatio());
    const QRect face(logicalFace.topLeft() * scale, logicalFace.size() * scale);
    const int bevel = Board::BevelWidth * scale;
    const QRect framed = face.adjusted(-bevel, -bevel, bevel, bevel);
    for (int y = framed.top(); y <= framed.bottom(); ++y) {
        for (int x = framed.left(); x <= framed.right(); ++x) {
            // The nearer pair of sides decides, so at the top-right and bottom-left
            // corners the two colours meet on the diagonal: a mitred corner.
            const int toTopLeft = std::min(x - framed.left(), y - framed.top());
            const int toBottomRight = std::min(framed.right() - x, framed.bottom() - y);
            const QRgb bevel = toTopLeft <= toBottomRight ? topLeft : bottomRight;
            board.setPixel(x, y, face.contains(x, y) ? faceColour : bevel);
        }
    }
}

QImage board(int scale)
{
    QImage board = blank(Board::BoardSize, Board::Maroon, scale);
    for (std::size_t row = 0; row < Board::Rows.size(); ++row) {
        for (std::size_t column = 0; column < Board::Columns.size(); ++column) {
            const QRect face(Board::Columns[column], Board::Rows[row], Board::FaceWidth, Board::BlockSize);
            const bool corner = row != Middle && column != Middle;
            // The outer blocks stand raised, the centre block is sunken.
            if (row == Middle && column == Middle)
                paintBlock(board, face, Board::Maroon, Board::Silver, Board::Grey);
            else
                paintBlock(board, face, corner ? Board::Yellow : Board::White, Board::Grey, Board::Silver);
        }
    }
    return board;
}

// --- The centre-block strip ----------------------------------------------------------

// The frames are board/Geometry.h's; the ring's run from full to its last eighth.
constexpr int FullRingFrame = Board::ringFrame(CountdownSteps);
constexpr int LastEighthFrame = Board::ringFrame(1);

// The ring spans x 3..124 and y 2..124 of its frame; frame k keeps 9 - k eighths of it.
constexpr QPointF RingCentre(64.0, 63.5);
constexpr qreal RingOuterRadius = 61.0;
constexpr qreal RingWidth = 15.0;
constexpr qreal EighthDegrees = 45.0;
constexpr qreal TwelveOClock = 90.0;

// Bright texts lie in these boxes; each dim twin lies one pixel right of and below.
constexpr QRect VerdictBox = pixels(12, 19, 112, 106);
constexpr QRect PraiseBox = pixels(6, 44, 119, 75);
constexpr QRect HoldBox = pixels(4, 33, 121, 92);
constexpr QRect QuestionBox = pixels(7, 39, 121, 84);
constexpr QPoint DimOffset(1, 1);
constexpr qreal FrameTextWeight = 1.4;
constexpr qreal FrameLineGap = 0.12; // of a line's height

// The asked block: a red frame inside a 1-px margin of face on the left, top and bottom.
constexpr QRect AskBand = pixels(1, 1, 126, 125);
constexpr int AskFrameWidth = 14;

QPainterPath ringArc(int eighths)
{
    const qreal inner = RingOuterRadius - RingWidth;
    const QRectF outerBounds(
        RingCentre - QPointF(RingOuterRadius, RingOuterRadius), QSizeF(2 * RingOuterRadius, 2 * RingOuterRadius));
    const QRectF innerBounds(RingCentre - QPointF(inner, inner), QSizeF(2 * inner, 2 * inner));
    QPainterPath arc;
    if (eighths == CountdownSteps) {
        arc.addEllipse(outerBounds);
        arc.addEllipse(innerBounds);
        return arc;
    }
    // From 12 o'clock clockwise along the outside, and back along the inside.
    const qreal sweep = -EighthDegrees * eighths;
    arc.arcMoveTo(outerBounds, TwelveOClock);
    arc.arcTo(outerBounds, TwelveOClock, sweep);
    arc.arcTo(innerBounds, TwelveOClock + sweep, -sweep);
    arc.closeSubpath();
    return arc;
}

QPoint frameOrigin(int frame) { return {frame * Board::FrameSize, 0}; }

void paintBlinkPair(QPainter& painter, const QList<QPainterPath>& lines, int brightFrame, int dimFrame)
{
    for (const QPainterPath& line : lines) {
        paintInk(painter, line.translated(frameOrigin(brightFrame)), Board::Yellow, FrameTextWeight);
        paintInk(painter, line.translated(frameOrigin(dimFrame) + DimOffset), Board::Silver, FrameTextWeight);
    }
}

QList<QPainterPath> frameLines(const QList<QPainterPath>& lines, const QRect& box)
{
    return fitTogether(stacked(lines, FrameLineGap), inkArea(box, FrameTextWeight));
}

QImage counterStrip(int scale, Language language)
{
    constexpr QSize frame(Board::FrameSize, Board::FrameSize);
    QImage strip = blank(QSize(Board::FrameCount * frame.width(), frame.height()), Board::Maroon, scale);
    QPainter painter(&strip);
    const auto frameRect = [frame](int k) { return QRect(frameOrigin(k), frame); };

    painter.fillRect(frameRect(Board::YellowFrame), QColor(Board::Yellow));
    painter.fillRect(frameRect(Board::WhiteFrame), QColor(Board::White));
    for (const auto& [highlight, face] :
        {std::pair{Board::YellowHighlightFrame, Board::Yellow}, std::pair{Board::WhiteHighlightFrame, Board::White}}) {
        painter.fillRect(frameRect(highlight), QColor(face));
        const QRect band = AskBand.translated(frameOrigin(highlight));
        painter.fillRect(band, QColor(Board::Red));
        painter.fillRect(band.adjusted(AskFrameWidth, AskFrameWidth, -AskFrameWidth, -AskFrameWidth), QColor(face));
    }

    for (int ring = FullRingFrame; ring <= LastEighthFrame; ++ring) {
        const int eighthsLeft = CountdownSteps + FullRingFrame - ring;
        paintInk(painter, ringArc(eighthsLeft).translated(frameOrigin(ring)), Board::White, 0);
    }

    const Face face = Face::PGothic;
    const bool english = language == Language::English;
    paintBlinkPair(painter,
        frameLines(
            {outline("Game", face), outline("Over", face), outline(english ? "Too bad!" : "残念！", face)}, VerdictBox),
        Board::BrightVerdictFrame, Board::DimVerdictFrame);
    paintBlinkPair(painter, frameLines({outline(english ? "Perfect!" : "お見事！", face)}, PraiseBox),
        Board::BrightPraiseFrame, Board::DimPraiseFrame);

    const QPainterPath keep = outline(english ? "in mind!" : "保持せよ", face);
    const QPainterPath memorise
        = english ? outline("Keep them", face) : spreadOutline("記憶を", face, keep.boundingRect().width());
    paintBlinkPair(painter, frameLines({memorise, keep}, HoldBox), Board::BrightHoldFrame, Board::DimHoldFrame);

    const QList<QPainterPath> question = english ? QList{outline("Number in", face), outline("this block?", face)}
                                                 : QList{outline("このブロック", face), outline("の数字は？", face)};
    for (const QPainterPath& line : frameLines(question, QuestionBox))
        paintInk(painter, line.translated(frameOrigin(Board::QuestionFrame)), Board::Yellow, FrameTextWeight);
    return strip;
}

// --- Digit and label sheets ------------------------------------------------------------

constexpr int DigitCount = 10;

QStringList decimalDigits()
{
    QStringList digits;
    for (int digit = 0; digit < DigitCount; ++digit)
        digits.append(QString::number(digit));
    return digits;
}

QList<QPainterPath> outlines(const QStringList& texts, Face face)
{
    QList<QPainterPath> paths;
    for (const QString& text : texts)
        paths.append(outline(text, face));
    return paths;
}

// Problem digits: red serif figures on white, their masks in the row below.
constexpr QRect ProblemDigitBox = pixels(5, 2, 53, 71);
constexpr qreal ProblemDigitWeight = 3.0;
constexpr qreal ProblemDigitWiden = 1.2;

QImage problemDigits(int scale)
{
    constexpr QSize cell = Board::TileDigitCell;
    QImage sheet = blank(QSize(DigitCount * cell.width(), 2 * cell.height()), Board::White, scale);
    QPainter painter(&sheet);
    const QList<QPainterPath> digits = fitTogether(
        outlines(decimalDigits(), Face::Mincho), inkArea(ProblemDigitBox, ProblemDigitWeight), ProblemDigitWiden);
    for (int digit = 0; digit < digits.size(); ++digit)
        paintInk(painter, digits[digit].translated(digit * cell.width(), 0), Board::Red, ProblemDigitWeight);
    painter.end();
    clearFaintEdges(sheet, cell.height());
    deriveMaskRow(sheet, cell.height());
    return sheet;
}

// Sign labels: "たす" (add) in red and "ひく" (subtract) in blue on white, their masks in
// the row below; in English "plus" and "minus".
constexpr QRect SignBox = pixels(1, 1, 72, 35);
constexpr qreal SignWeight = 2.0;
// "minus" is condensed a little, so that the English words stand nearly as tall as the kana.
constexpr qreal EnglishSignWiden = 0.8;

QImage signLabels(int scale, Language language)
{
    const QStringList words
        = language == Language::English ? QStringList{"plus", "minus"} : QStringList{"たす", "ひく"};
    constexpr QSize cell = Board::LabelCell;
    QImage sheet = blank(QSize(2 * cell.width(), 2 * cell.height()), Board::White, scale);
    QPainter painter(&sheet);
    const QList<QPainterPath> labels = fitTogether(outlines(words, Face::PGothic), inkArea(SignBox, SignWeight),
        language == Language::English ? EnglishSignWiden : 1.0);
    paintInk(painter, labels[0], Board::Red, SignWeight);
    paintInk(painter, labels[1].translated(cell.width(), 0), Board::Blue, SignWeight);
    painter.end();
    clearFaintEdges(sheet, cell.height());
    deriveMaskRow(sheet, cell.height());
    return sheet;
}

// Answer digits and the sign "点" (points; in English "Pts", which has no descender to fall
// below the digits' baseline) in orange on the black of the answer panel.
constexpr int AnswerCells = Board::PointsSign + 1;
constexpr QRect AnswerDigitBox = pixels(2, 2, 36, 50);
constexpr QRect PointsSignBox = pixels(2, 17, 34, 50);
constexpr qreal AnswerWeight = 3.0;

QImage answerDigits(int scale, Language language)
{
    constexpr QSize cell = Board::AnswerDigitCell;
    QImage sheet = blank(QSize(AnswerCells * cell.width(), cell.height()), Board::Black, scale);
    QPainter painter(&sheet);
    // The digits stand as tall as their box, narrowed where they would be too wide, so
    // that they and "点" share the bottom row of the cell.
    const QList<QPainterPath> digits
        = fillHeight(outlines(decimalDigits(), Face::PGothic), inkArea(AnswerDigitBox, AnswerWeight));
    for (int digit = 0; digit < digits.size(); ++digit)
        paintInk(painter, digits[digit].translated(digit * cell.width(), 0), Board::Orange, AnswerWeight);
    const QPainterPath points = fillHeight(
        {outline(language == Language::English ? "Pts" : "点", Face::PGothic)}, inkArea(PointsSignBox, AnswerWeight))
                                    .first();
    paintInk(painter, points.translated(Board::PointsSign * cell.width(), 0), Board::Orange, AnswerWeight);
    return sheet;
}

// Headers of the centre block: two lines, with room left in the first for the number.
constexpr qreal HeaderWeight = 0.9;

struct HeaderText {
    const char* text;
    QRect box;
    qreal widen;
};

// The second lines are widened to span their half; "ステージ" is condensed to stand as
// tall as the smaller "第" beside it.
constexpr std::array<HeaderText, 6> HeaderTexts{{
    {"第", pixels(0, 1, 16, 16), 1.0},
    {"問", pixels(55, 1, 70, 16), 1.0},
    {"計算せよ", pixels(0, 19, 69, 34), 1.15},
    {"第", pixels(73, 4, 85, 16), 1.0},
    {"ステージ", pixels(106, 4, 142, 16), 0.72},
    {"記憶せよ", pixels(72, 19, 141, 34), 1.15},
}};

// In English the number reads "Q 42" in calculation and "3 of 10" in memory: the room
// for it stays where it is, so the words go where the room leaves space for them.
constexpr std::array<HeaderText, 4> EnglishHeaderTexts{{
    {"Q", pixels(2, 1, 14, 16), 1.0},
    {"Solve!", pixels(0, 19, 69, 34), 1.0},
    {"of 10", pixels(108, 4, 141, 16), 1.0},
    {"Memorize!", pixels(72, 19, 141, 34), 1.0},
}};

QImage headers(int scale, Language language)
{
    QImage sheet = blank(Board::HeaderSheetSize, Board::Maroon, scale);
    QPainter painter(&sheet);
    const std::span<const HeaderText> texts = language == Language::English
        ? std::span<const HeaderText>(EnglishHeaderTexts)
        : std::span<const HeaderText>(HeaderTexts);
    for (const HeaderText& header : texts)
        paintInk(painter, fitInto(outline(header.text, Face::PGothic), inkArea(header.box, HeaderWeight), header.widen),
            Board::Yellow, HeaderWeight);
    return sheet;
}

// Small digits for the header's number, white on maroon, the cell's full height.
constexpr QRect SmallDigitBox = pixels(0, 0, 8, 14);
constexpr qreal SmallDigitWeight = 1.2;

QImage smallDigits(int scale)
{
    constexpr QSize cell = Board::SmallDigitCell;
    QImage sheet = blank(QSize(DigitCount * cell.width(), cell.height()), Board::Maroon, scale);
    QPainter painter(&sheet);
    const QList<QPainterPath> digits
        = fillHeight(outlines(decimalDigits(), Face::PGothic), inkArea(SmallDigitBox, SmallDigitWeight));
    for (int digit = 0; digit < digits.size(); ++digit)
        paintInk(painter, digits[digit].translated(digit * cell.width(), 0), Board::White, SmallDigitWeight);
    return sheet;
}

} // namespace

QList<Sheet> boardSheets(int scale, Language language)
{
    QList<Sheet> sheets{
        {"counter.png", counterStrip(scale, language)},
        {"plmi.png", signLabels(scale, language)},
        {"ansnum.png", answerDigits(scale, language)},
        {"nanmon.png", headers(scale, language)},
    };
    for (Sheet& sheet : sheets)
        sheet.fileName = languageName(sheet.fileName, language);
    // The board and the digits carry no words.
    if (language == Language::Japanese)
        sheets
            += {{"main.png", board(scale)}, {"mondainum.png", problemDigits(scale)}, {"snum.png", smallDigits(scale)}};
    return sheets;
}

} // namespace Sheets
