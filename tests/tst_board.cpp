#include "board/Numbers.h"
#include "support/FormFixture.h"
#include "support/Pixels.h"

#include <QTest>

#include <array>
#include <cstdlib>

namespace {
constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb Yellow = qRgb(255, 255, 0);
constexpr QRgb Maroon = qRgb(128, 0, 0);
constexpr QRgb Scribble = qRgb(1, 2, 3); // a colour no sheet uses

// Covers `rect` of a surface with the scribble colour, so that whatever a
// painter leaves out shows.
void scribble(Image& image, const QRect& rect)
{
    Canvas& canvas = image.canvas();
    canvas.Brush.Color = QColor(Scribble);
    canvas.fillRect(rect);
}

// A masked glyph as it must look on a plain ground: the mask row whitens the
// shape, the colour row colours it.
QImage glyphOn(QRgb ground, const QImage& sheet, const QRect& colour, int maskRow)
{
    QImage glyph = plain(colour.size(), ground);
    for (int y = 0; y < colour.height(); ++y)
        for (int x = 0; x < colour.width(); ++x) {
            const QPoint at = colour.topLeft() + QPoint(x, y);
            const QRgb mask = sheet.pixel(at + QPoint(0, maskRow));
            glyph.setPixel(x, y, (ground | mask) & sheet.pixel(at));
        }
    return glyph;
}
} // namespace

// The board painter and the number tiles, through the real window's pictures.
class BoardTest : public QObject {
    Q_OBJECT

private slots:
    void drawBlockRestoresTheBoard_data();
    void drawBlockRestoresTheBoard();
    void drawBlockClearsTheAnswerPanel();
    void headerNumber_data();
    void headerNumber();
    void header_data();
    void header();
    void scoreNumber_data();
    void scoreNumber();
    void score_data();
    void score();
    void tiles_data();
    void tiles();
    void wholePass_data();
    void wholePass();
    void keptPiecesServeOtherPlaces();
    void redrawWithNoNumbersDrawsNothing();
};

void BoardTest::drawBlockRestoresTheBoard_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QRect>("square");
    QTest::addColumn<QRgb>("face");
    QTest::newRow("0 centre") << 0 << Rect(147, 146, 274, 273) << Maroon;
    QTest::newRow("1 top left") << 1 << Rect(8, 8, 135, 135) << Yellow;
    QTest::newRow("2 top centre") << 2 << Rect(147, 8, 274, 135) << White;
    QTest::newRow("3 top right") << 3 << Rect(286, 8, 413, 135) << Yellow;
    QTest::newRow("4 middle right") << 4 << Rect(286, 146, 413, 273) << White;
    QTest::newRow("5 bottom right") << 5 << Rect(286, 284, 413, 411) << Yellow;
    QTest::newRow("6 bottom centre") << 6 << Rect(147, 284, 274, 411) << White;
    QTest::newRow("7 bottom left") << 7 << Rect(8, 284, 135, 411) << Yellow;
    QTest::newRow("8 middle left") << 8 << Rect(8, 146, 135, 273) << White;
}

// The whole 127 x 127 square comes back as the board picture had it, its last
// row and column included, and nothing beside it changes.
void BoardTest::drawBlockRestoresTheBoard()
{
    QFETCH(int, n);
    QFETCH(QRect, square);
    QFETCH(QRgb, face);
    FormFixture f;
    const QImage atStart = f.board().copy();
    scribble(f.at(f.form->parts().ImgMain), square);
    f.form->DrawBlock(n);
    COMPARE_PICTURES(f.board(), atStart);
    COMPARE_PICTURES(f.board().copy(square), plain(square.size(), face));
}

void BoardTest::drawBlockClearsTheAnswerPanel()
{
    FormFixture f;
    scribble(f.at(f.form->parts().ImgAns), f.panel().rect());
    f.form->DrawBlock(99);
    COMPARE_PICTURES(f.panel(), blackPanel());
}

namespace {
// The header rows: question or stage number, its digits and their left edges.
void headerRows()
{
    QTest::addColumn<bool>("memory");
    QTest::addColumn<int>("number");
    QTest::addColumn<QList<int>>("digits");
    QTest::addColumn<QList<int>>("lefts");
    QTest::newRow("question 1") << false << 1 << QList<int>{1} << QList<int>{205};
    QTest::newRow("question 7") << false << 7 << QList<int>{7} << QList<int>{205};
    QTest::newRow("question 10") << false << 10 << QList<int>{1, 0} << QList<int>{200, 210};
    QTest::newRow("question 42") << false << 42 << QList<int>{4, 2} << QList<int>{200, 210};
    QTest::newRow("question 100") << false << 100 << QList<int>{1, 0, 0} << QList<int>{195, 205, 215};
    QTest::newRow("stage 1") << true << 1 << QList<int>{1} << QList<int>{193};
    QTest::newRow("stage 10") << true << 10 << QList<int>{1, 0} << QList<int>{188, 198};
}
} // namespace

void BoardTest::headerNumber_data() { headerRows(); }

void BoardTest::headerNumber()
{
    QFETCH(bool, memory);
    QFETCH(int, number);
    QFETCH(QList<int>, digits);
    QFETCH(QList<int>, lefts);
    const Board::NumberLayout layout = Board::headerNumber(number, memory);
    QCOMPARE(layout.count, digits.size());
    QCOMPARE(QList<int>(layout.digits.begin(), layout.digits.begin() + layout.count), digits);
    QCOMPARE(layout.left, lefts.front());
}

void BoardTest::header_data() { headerRows(); }

// The header half of the area and the number's small digits replace all that
// the header area showed, and nothing else.
void BoardTest::header()
{
    QFETCH(bool, memory);
    QFETCH(int, number);
    QFETCH(QList<int>, digits);
    QFETCH(QList<int>, lefts);
    FormFixture f;
    TMainForm& form = *f.form;
    GamePosition position;
    position.area = memory ? TrainArea::Memory : TrainArea::Calculation;
    position.count = number - 1;
    form.setPosition(position);
    scribble(f.at(form.parts().ImgMain), Rect(147, 146, 273, 272));
    QImage expected = f.board().copy();

    form.DrawMondaiNo();
    paste(expected, {174, 191}, FormFixture::piece(form.parts().ImgNanmon, QRect(memory ? 72 : 0, 0, 71, 35)));
    for (int i = 0; i < digits.size(); ++i)
        paste(expected, {lefts[i], 191}, FormFixture::piece(form.parts().ImgSnum, QRect(10 * digits[i], 0, 9, 15)));
    COMPARE_PICTURES(f.board(), expected);
}

namespace {
// The score rows: digits, their left edges and that of the sign for points,
// in the 205 x 98 answer panel.
void scoreRows()
{
    QTest::addColumn<int>("score");
    QTest::addColumn<QList<int>>("digits");
    QTest::addColumn<QList<int>>("lefts");
    QTest::newRow("0") << 0 << QList<int>{0} << QList<int>{62, 102};
    QTest::newRow("7") << 7 << QList<int>{7} << QList<int>{62, 102};
    QTest::newRow("30") << 30 << QList<int>{3, 0} << QList<int>{42, 82, 122};
    QTest::newRow("99") << 99 << QList<int>{9, 9} << QList<int>{42, 82, 122};
    QTest::newRow("100") << 100 << QList<int>{1, 0, 0} << QList<int>{22, 62, 102, 142};
}
} // namespace

void BoardTest::scoreNumber_data() { scoreRows(); }

void BoardTest::scoreNumber()
{
    QFETCH(int, score);
    QFETCH(QList<int>, digits);
    QFETCH(QList<int>, lefts);
    const Board::NumberLayout layout = Board::scoreNumber(score, 205);
    QCOMPARE(layout.count, digits.size());
    QCOMPARE(QList<int>(layout.digits.begin(), layout.digits.begin() + layout.count), digits);
    QCOMPARE(layout.left, lefts.front());
    QCOMPARE(Board::scoreTop(98), 22);
}

void BoardTest::score_data() { scoreRows(); }

// The result display's first tick draws the score on a black panel.
void BoardTest::score()
{
    QFETCH(int, score);
    QFETCH(QList<int>, digits);
    QFETCH(QList<int>, lefts);
    FormFixture f;
    TMainForm& form = *f.form;
    scribble(f.at(form.parts().ImgAns), f.panel().rect());
    GamePosition over;
    over.phase = GamePhase::Ended;
    over.score = score;
    form.setPosition(over);
    f.clock.runDue();

    QImage expected = blackPanel();
    digits << 10; // the sign for points follows the digits
    for (int i = 0; i < digits.size(); ++i)
        paste(expected, {lefts[i], 22}, FormFixture::piece(form.parts().ImgAnsNum, QRect(40 * digits[i], 0, 39, 52)));
    COMPARE_PICTURES(f.panel(), expected);
}

namespace {
// One number on the board: where its label (calculation only) and its tile go.
struct Tile {
    const char* name;
    bool memory;
    int block;
    int number;
    QRgb ground;
    QRect label; // null in memory
    QRect tile;
};

const std::array<Tile, 8> Tiles{{
    {"block 0, -47, yellow", false, 0, -47, Yellow, Rect(34, 16, 107, 52), Rect(11, 53, 130, 126)},
    {"block 1, memory 5, white", true, 1, 5, White, QRect(), Rect(180, 35, 239, 108)},
    {"block 2, 12, yellow", false, 2, 12, Yellow, Rect(312, 16, 385, 52), Rect(289, 53, 408, 126)},
    {"block 3, 8, white", false, 3, 8, White, Rect(312, 154, 385, 190), Rect(319, 191, 378, 264)},
    {"block 4, memory 99, yellow", true, 4, 99, Yellow, QRect(), Rect(289, 311, 408, 384)},
    {"block 5, -10, white", false, 5, -10, White, Rect(173, 292, 246, 328), Rect(150, 329, 269, 402)},
    {"block 6, -3, yellow", false, 6, -3, Yellow, Rect(34, 292, 107, 328), Rect(41, 329, 100, 402)},
    {"block 7, memory 60, white", true, 7, 60, White, QRect(), Rect(11, 173, 130, 246)},
}};

// Puts the label and the tile of `t` onto `board` as they must look: red or
// blue glyphs on the block's own ground, without a white box.
void drawExpected(QImage& board, TMainForm& form, const Tile& t)
{
    if (!t.label.isNull()) {
        const int cell = t.number < 0 ? 74 : 0;
        const QImage& labelSheet = form.parts().ImgPlMi.canvas().picture();
        paste(board, t.label.topLeft(), glyphOn(t.ground, labelSheet, QRect(cell, 0, 73, 36), 37));
    }
    const QImage& digitSheet = form.parts().ImgMondaiNum.canvas().picture();
    const int v = std::abs(t.number);
    const QList<int> digits = v >= 10 ? QList<int>{v / 10, v % 10} : QList<int>{v};
    QImage composed = plain(t.tile.size(), t.ground); // column 59 between two digits stays ground
    for (int i = 0; i < digits.size(); ++i)
        paste(composed, {60 * i, 0}, glyphOn(t.ground, digitSheet, QRect(60 * digits[i], 0, 59, 73), 74));
    paste(board, t.tile.topLeft(), composed);
}
} // namespace

void BoardTest::tiles_data()
{
    QTest::addColumn<int>("row");
    for (int row = 0; row < int(Tiles.size()); ++row)
        QTest::newRow(Tiles[row].name) << row;
}

// The board is scribbled over first: the pass draws exactly the label and the
// tile, nothing else.
void BoardTest::tiles()
{
    QFETCH(int, row);
    const Tile& t = Tiles[row];
    FormFixture f;
    TMainForm& form = *f.form;
    scribble(f.at(form.parts().ImgMain), f.board().rect());
    QImage expected = f.board().copy();

    GamePosition position;
    position.area = t.memory ? TrainArea::Memory : TrainArea::Calculation;
    position.numbers[t.block] = t.number;
    form.setPosition(position);
    form.SetMondai(true);
    drawExpected(expected, form, t);
    COMPARE_PICTURES(f.board(), expected);
}

void BoardTest::wholePass_data()
{
    QTest::addColumn<bool>("memory");
    QTest::newRow("calculation") << false;
    QTest::newRow("memory") << true;
}

// Several numbers in one pass, wide and narrow, yellow and white, in turn:
// nothing of one piece carries over into the next.
void BoardTest::wholePass()
{
    QFETCH(bool, memory);
    FormFixture f;
    TMainForm& form = *f.form;
    QImage expected = f.board().copy();
    GamePosition position;
    position.area = memory ? TrainArea::Memory : TrainArea::Calculation;
    for (const Tile& t : Tiles) {
        if (t.memory == memory) {
            position.numbers[t.block] = t.number;
            drawExpected(expected, form, t);
        }
    }
    form.setPosition(position);
    form.SetMondai(true);
    COMPARE_PICTURES(f.board(), expected);
}

// Glyphs are put together once and kept: the same digits and label come back
// on the other ground and in the other column, and each pass must show them there.
void BoardTest::keptPiecesServeOtherPlaces()
{
    FormFixture f;
    TMainForm& form = *f.form;
    GamePosition position; // calculation
    QImage expected = f.board().copy();
    const Tile yellow = Tiles[0]; // block 0, two digits and a minus
    const Tile white = Tiles[5];  // block 5, the same
    for (const auto& [onYellow, onWhite] : {std::pair{-47, -10}, std::pair{-10, -47}, std::pair{-74, -10}}) {
        Tile y = yellow;
        Tile w = white;
        y.number = onYellow;
        w.number = onWhite;
        position.numbers[y.block] = y.number;
        position.numbers[w.block] = w.number;
        form.setPosition(position);
        form.SetMondai(true);
        drawExpected(expected, form, y);
        drawExpected(expected, form, w);
        COMPARE_PICTURES(f.board(), expected);
    }
}

void BoardTest::redrawWithNoNumbersDrawsNothing()
{
    FormFixture f;
    const QImage atStart = f.board().copy();
    f.form->SetMondai(true);
    COMPARE_PICTURES(f.board(), atStart);
}

QTEST_MAIN(BoardTest)
#include "tst_board.moc"
