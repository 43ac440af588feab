// The pictures of the main window: the board, the centre-block strip and the digit and
// label sheets. Sizes, cells and boxes are fixed: the game copies them at fixed offsets.
#include "colours.h"
#include "lettering.h"
#include "sheet.h"

#include "board/Geometry.h"

#include <QPainter>

#include <array>

namespace sheets {

namespace {

// --- The board ---------------------------------------------------------------------

// Sizes and places come from the geometry the painters copy by.
constexpr QSize kBoardSize = Board::BoardSize;
constexpr int kFaceWidth = Board::FaceWidth;
constexpr int kFaceHeight = Board::BlockSize;
constexpr int kBevelWidth = Board::BevelWidth;
constexpr std::array kFaceLefts = Board::Columns;
constexpr std::array kFaceTops = Board::Rows;
constexpr std::size_t kCentreBlock = 1; // row and column of the centre block

// One block: its face and the 3-px bevel around it, set pixel by device pixel.
void paintBlock(QImage& board, const QRect& logicalFace, QRgb faceColour, QRgb topLeft,
                QRgb bottomRight)
{
    const int scale = qRound(board.devicePixelRatio());
    const QRect face(logicalFace.topLeft() * scale, logicalFace.size() * scale);
    const int bevel = kBevelWidth * scale;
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
    QImage board = blank(kBoardSize, Board::Maroon, scale);
    for (std::size_t row = 0; row < kFaceTops.size(); ++row) {
        for (std::size_t column = 0; column < kFaceLefts.size(); ++column) {
            const QRect face(kFaceLefts[column], kFaceTops[row], kFaceWidth, kFaceHeight);
            const bool corner = row != kCentreBlock && column != kCentreBlock;
            // The outer blocks stand raised, the centre block is sunken.
            if (row == kCentreBlock && column == kCentreBlock)
                paintBlock(board, face, Board::Maroon, Board::Silver, Board::Grey);
            else
                paintBlock(board, face, corner ? Board::Yellow : Board::White, Board::Grey, Board::Silver);
        }
    }
    return board;
}

// --- The centre-block strip ----------------------------------------------------------

constexpr int kFrameSide = Board::FrameSize;
constexpr int kFrameCount = Board::FrameCount;

enum Frame : int {
    kPlainMaroon = Board::PlainCentreFrame,
    kRingFull = Board::ringFrame(CountdownSteps),
    kRingLastEighth = Board::ringFrame(1),
    kGameOverDim = Board::DimVerdictFrame,
    kGameOverBright = Board::BrightVerdictFrame,
    kPlainYellow = Board::YellowFrame,
    kPlainWhite = Board::WhiteFrame,
    kBravoDim = Board::DimPraiseFrame,
    kBravoBright = Board::BrightPraiseFrame,
    kHoldDim = Board::DimHoldFrame,
    kHoldBright = Board::BrightHoldFrame,
    kQuestion = Board::QuestionFrame,
    kAskCorner = Board::YellowHighlightFrame,
    kAskEdge = Board::WhiteHighlightFrame,
};

// The ring spans x 3..124 and y 2..124 of its frame; frame k keeps 9 - k eighths of it.
constexpr QPointF kRingCentre(64.0, 63.5);
constexpr qreal kRingOuterRadius = 61.0;
constexpr qreal kRingWidth = 15.0;
constexpr int kEighths = CountdownSteps;
constexpr qreal kEighthDegrees = 45.0;
constexpr qreal kTwelveOClock = 90.0;

// Bright texts lie in these boxes; each dim twin lies one pixel right of and below.
constexpr QRect kGameOverBox = pixels(12, 19, 112, 106);
constexpr QRect kBravoBox = pixels(6, 44, 119, 75);
constexpr QRect kHoldBox = pixels(4, 33, 121, 92);
constexpr QRect kQuestionBox = pixels(7, 39, 121, 84);
constexpr QPoint kDimOffset(1, 1);
constexpr qreal kFrameTextWeight = 1.4;
constexpr qreal kFrameLineGap = 0.12; // of a line's height

// The asked block: a red frame inside a 1-px margin of face on the left, top and bottom.
constexpr QRect kAskBand = pixels(1, 1, 126, 125);
constexpr int kAskFrameWidth = 14;

QPainterPath ringArc(int eighths)
{
    const qreal inner = kRingOuterRadius - kRingWidth;
    const QRectF outerBounds(kRingCentre - QPointF(kRingOuterRadius, kRingOuterRadius),
                             QSizeF(2 * kRingOuterRadius, 2 * kRingOuterRadius));
    const QRectF innerBounds(kRingCentre - QPointF(inner, inner), QSizeF(2 * inner, 2 * inner));
    QPainterPath arc;
    if (eighths == kEighths) {
        arc.addEllipse(outerBounds);
        arc.addEllipse(innerBounds);
        return arc;
    }
    // From 12 o'clock clockwise along the outside, and back along the inside.
    const qreal sweep = -kEighthDegrees * eighths;
    arc.arcMoveTo(outerBounds, kTwelveOClock);
    arc.arcTo(outerBounds, kTwelveOClock, sweep);
    arc.arcTo(innerBounds, kTwelveOClock + sweep, -sweep);
    arc.closeSubpath();
    return arc;
}

QPoint frameOrigin(int frame)
{
    return {frame * kFrameSide, 0};
}

void paintBlinkPair(QPainter& painter, const QList<QPainterPath>& lines, int brightFrame,
                    int dimFrame)
{
    for (const QPainterPath& line : lines) {
        paintInk(painter, line.translated(frameOrigin(brightFrame)), Board::Yellow, kFrameTextWeight);
        paintInk(painter, line.translated(frameOrigin(dimFrame) + kDimOffset), Board::Silver,
                 kFrameTextWeight);
    }
}

QList<QPainterPath> frameLines(const QList<QPainterPath>& lines, const QRect& box)
{
    return fitTogether(stacked(lines, kFrameLineGap), inkArea(box, kFrameTextWeight));
}

QImage counterStrip(int scale)
{
    QImage strip = blank(QSize(kFrameCount * kFrameSide, kFrameSide), Board::Maroon, scale);
    QPainter painter(&strip);
    const auto frameRect = [](int frame) {
        return QRect(frameOrigin(frame), QSize(kFrameSide, kFrameSide));
    };

    painter.fillRect(frameRect(kPlainYellow), QColor(Board::Yellow));
    painter.fillRect(frameRect(kPlainWhite), QColor(Board::White));
    for (const auto& [frame, face] :
         {std::pair{kAskCorner, Board::Yellow}, std::pair{kAskEdge, Board::White}}) {
        painter.fillRect(frameRect(frame), QColor(face));
        const QRect band = kAskBand.translated(frameOrigin(frame));
        painter.fillRect(band, QColor(Board::Red));
        painter.fillRect(
            band.adjusted(kAskFrameWidth, kAskFrameWidth, -kAskFrameWidth, -kAskFrameWidth),
            QColor(face));
    }

    for (int frame = kRingFull; frame <= kRingLastEighth; ++frame) {
        const int eighthsLeft = kEighths + kRingFull - frame;
        paintInk(painter, ringArc(eighthsLeft).translated(frameOrigin(frame)), Board::White, 0);
    }

    const Face face = Face::PGothic;
    paintBlinkPair(painter,
                   frameLines({outline("Game", face), outline("Over", face), outline("残念！", face)},
                              kGameOverBox),
                   kGameOverBright, kGameOverDim);
    paintBlinkPair(painter, frameLines({outline("お見事！", face)}, kBravoBox), kBravoBright,
                   kBravoDim);

    const QPainterPath keep = outline("保持せよ", face);
    const QPainterPath memorise = spreadOutline("記憶を", face, keep.boundingRect().width());
    paintBlinkPair(painter, frameLines({memorise, keep}, kHoldBox), kHoldBright, kHoldDim);

    for (const QPainterPath& line :
         frameLines({outline("このブロック", face), outline("の数字は？", face)}, kQuestionBox))
        paintInk(painter, line.translated(frameOrigin(kQuestion)), Board::Yellow, kFrameTextWeight);
    return strip;
}

// --- Digit and label sheets ------------------------------------------------------------

constexpr int kDigits = 10;

QStringList decimalDigits()
{
    QStringList digits;
    for (int digit = 0; digit < kDigits; ++digit)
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
constexpr QSize kProblemCell = Board::TileDigitCell;
constexpr QRect kProblemDigitBox = pixels(5, 2, 53, 71);
constexpr qreal kProblemDigitWeight = 3.0;
constexpr qreal kProblemDigitWiden = 1.2;

QImage problemDigits(int scale)
{
    QImage sheet =
        blank(QSize(kDigits * kProblemCell.width(), 2 * kProblemCell.height()), Board::White, scale);
    QPainter painter(&sheet);
    const QList<QPainterPath> digits = fitTogether(
        outlines(decimalDigits(), Face::Mincho), inkArea(kProblemDigitBox, kProblemDigitWeight),
        kProblemDigitWiden);
    for (int digit = 0; digit < digits.size(); ++digit)
        paintInk(painter, digits[digit].translated(digit * kProblemCell.width(), 0), Board::Red,
                 kProblemDigitWeight);
    painter.end();
    clearFaintEdges(sheet, kProblemCell.height());
    deriveMaskRow(sheet, kProblemCell.height());
    return sheet;
}

// Sign labels: "たす" in red and "ひく" in blue on white, their masks in the row below.
constexpr QSize kSignCell = Board::LabelCell;
constexpr QRect kSignBox = pixels(1, 1, 72, 35);
constexpr qreal kSignWeight = 2.0;

QImage signLabels(int scale)
{
    QImage sheet = blank(QSize(2 * kSignCell.width(), 2 * kSignCell.height()), Board::White, scale);
    QPainter painter(&sheet);
    const QList<QPainterPath> labels =
        fitTogether(outlines({"たす", "ひく"}, Face::PGothic), inkArea(kSignBox, kSignWeight));
    paintInk(painter, labels[0], Board::Red, kSignWeight);
    paintInk(painter, labels[1].translated(kSignCell.width(), 0), Board::Blue, kSignWeight);
    painter.end();
    clearFaintEdges(sheet, kSignCell.height());
    deriveMaskRow(sheet, kSignCell.height());
    return sheet;
}

// Answer digits and the sign "点" in orange on the black of the answer panel.
constexpr QSize kAnswerCell = Board::AnswerDigitCell;
constexpr int kPointsCell = Board::PointsSign; // after the digits
constexpr int kAnswerCells = kPointsCell + 1;
constexpr QRect kAnswerDigitBox = pixels(2, 2, 36, 50);
constexpr QRect kPointsSignBox = pixels(2, 17, 34, 50);
constexpr qreal kAnswerWeight = 3.0;

QImage answerDigits(int scale)
{
    QImage sheet =
        blank(QSize(kAnswerCells * kAnswerCell.width(), kAnswerCell.height()), Board::Black, scale);
    QPainter painter(&sheet);
    // The digits stand as tall as their box, narrowed where they would be too wide, so
    // that they and "点" share the bottom row of the cell.
    const QList<QPainterPath> digits =
        fillHeight(outlines(decimalDigits(), Face::PGothic),
                   inkArea(kAnswerDigitBox, kAnswerWeight));
    for (int digit = 0; digit < digits.size(); ++digit)
        paintInk(painter, digits[digit].translated(digit * kAnswerCell.width(), 0), Board::Orange,
                 kAnswerWeight);
    const QPainterPath points =
        fillHeight({outline("点", Face::PGothic)}, inkArea(kPointsSignBox, kAnswerWeight)).first();
    paintInk(painter, points.translated(kPointsCell * kAnswerCell.width(), 0), Board::Orange,
             kAnswerWeight);
    return sheet;
}

// Headers of the centre block: two lines, with room left in the first for the number.
constexpr QSize kHeaderSheetSize = Board::HeaderSheetSize;
constexpr qreal kHeaderWeight = 0.9;

struct HeaderText {
    const char* text;
    QRect box;
    qreal widen;
};

// The second lines are widened to span their half; "ステージ" is condensed to stand as
// tall as the smaller "第" beside it.
constexpr std::array<HeaderText, 6> kHeaderTexts{{
    {"第", pixels(0, 1, 16, 16), 1.0},
    {"問", pixels(55, 1, 70, 16), 1.0},
    {"計算せよ", pixels(0, 19, 69, 34), 1.15},
    {"第", pixels(73, 4, 85, 16), 1.0},
    {"ステージ", pixels(106, 4, 142, 16), 0.72},
    {"記憶せよ", pixels(72, 19, 141, 34), 1.15},
}};

QImage headers(int scale)
{
    QImage sheet = blank(kHeaderSheetSize, Board::Maroon, scale);
    QPainter painter(&sheet);
    for (const HeaderText& header : kHeaderTexts)
        paintInk(painter,
                 fitInto(outline(header.text, Face::PGothic), inkArea(header.box, kHeaderWeight),
                         header.widen),
                 Board::Yellow, kHeaderWeight);
    return sheet;
}

// Small digits for the header's number, white on maroon, the cell's full height.
constexpr QSize kSmallCell = Board::SmallDigitCell;
constexpr QRect kSmallDigitBox = pixels(0, 0, 8, 14);
constexpr qreal kSmallDigitWeight = 1.2;

QImage smallDigits(int scale)
{
    QImage sheet = blank(QSize(kDigits * kSmallCell.width(), kSmallCell.height()), Board::Maroon, scale);
    QPainter painter(&sheet);
    const QList<QPainterPath> digits = fillHeight(outlines(decimalDigits(), Face::PGothic),
                                                  inkArea(kSmallDigitBox, kSmallDigitWeight));
    for (int digit = 0; digit < digits.size(); ++digit)
        paintInk(painter, digits[digit].translated(digit * kSmallCell.width(), 0), Board::White,
                 kSmallDigitWeight);
    return sheet;
}

} // namespace

QList<Sheet> boardSheets(int scale)
{
    return {
        {"main.png", board(scale)},
        {"counter.png", counterStrip(scale)},
        {"mondainum.png", problemDigits(scale)},
        {"plmi.png", signLabels(scale)},
        {"ansnum.png", answerDigits(scale)},
        {"nanmon.png", headers(scale)},
        {"snum.png", smallDigits(scale)},
    };
}

} // namespace sheets
