// Checks the committed picture sheets against the geometry the game copies them by:
// sizes, grounds, named colours, masks, the countdown ring and the cells' hidden edges.
// Every check runs on every set: the pictures and, for larger sizes and HiDPI screens,
// name@2x.png and name@3x.png with every rectangle (l, t, r, b) at (sl, st, sr, sb). With SHEETS_LANGUAGE=en the same
// checks run on the English twins (name_en.png) of the pictures that carry words.
#include <QImage>
#include <QtTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>

#ifndef SHEETS_DIR
#error "SHEETS_DIR must name the directory of the committed sheets"
#endif

namespace {

// The colours are opaque QRgb values, and most checks compare them with QImage::pixel() by plain
// equality, so a shade that is one step off in one channel does not match.
constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb Maroon = qRgb(128, 0, 0);
constexpr QRgb Grey = qRgb(128, 128, 128);
constexpr QRgb Silver = qRgb(192, 192, 192);
constexpr QRgb Red = qRgb(255, 0, 0);
constexpr QRgb Yellow = qRgb(255, 255, 0);
constexpr QRgb Blue = qRgb(0, 0, 255);
constexpr QRgb Green = qRgb(0, 128, 0);
constexpr QRgb KeypadBlue = qRgb(0, 64, 128);
constexpr QRgb Orange = qRgb(224, 128, 64);
constexpr QRgb Teal = qRgb(0, 128, 128);
constexpr QRgb Olive = qRgb(128, 128, 0);
constexpr QRgb Cyan = qRgb(0, 255, 255);

// The strip counter.png is 2540 pixels wide, which makes 20 frames of 127, numbered 0 to 19.
constexpr int FrameSide = 127;
constexpr int ShownFrameSide = 126; // the centre displays copy 126 x 126 of a frame

// The box of pixels left..right, top..bottom, both ends included.
constexpr QRect pixels(int left, int top, int right, int bottom)
{
    // QRect takes both corners as inside the rectangle, so pixels(0, 0, 4, 418) is 5 wide and 419
    // high.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Works in base-size coordinates: frame 9 starts at x = 9 * 127 = 1143. Scaling has to come after
// this shift, because FrameSide is the unscaled width.
QRect inFrame(int frame, const QRect& area) { return area.translated(frame * FrameSide, 0); }

// Tables that loop over this ask for each picture at each scale, so a further entry here demands a
// further set of committed files.
constexpr std::array Scales{1, 2, 3};

QString atScale(QString fileName, int scale)
{
    return scale == 1 ? fileName : fileName.insert(fileName.lastIndexOf(u'.'), QString("@%1x").arg(scale));
}

// Scales the corner and the size, not the two corners, since QRect's right and bottom are
// inclusive. pixels(3, 2, 124, 124) is 122 wide; at scale 2 it runs from x 6 to 249, where
// doubling the right edge would stop at 248 and lose a column.
QRect scaled(const QRect& area, int scale) { return QRect(area.topLeft() * scale, area.size() * scale); }

// A row of a table for each scale, named "name" and "name @2x".
QTestData& scaledRow(const QString& name, int scale)
{
    // The row is returned so that the caller can stream its values, which must follow the order
    // and types of the addColumn calls.
    return QTest::newRow(qPrintable(scale == 1 ? name : QString("%1 @%2x").arg(name).arg(scale)));
}

// The pictures with words, which have English twins.
constexpr std::array<const char*, 8> LetteredPictures{
    "counter",
    "plmi",
    "ansnum",
    "nanmon",
    "btncan",
    "btnent",
    "btnbgn",
    "badge",
};

// Only the exact value "en" selects the twins; an unset variable or another value leaves the
// Japanese pictures.
bool checkingEnglish() { return qgetenv("SHEETS_LANGUAGE") == "en"; }

// The English twin of a lettered picture when the English set is checked.
QString inLanguage(const QString& fileName)
{
    const QString base = fileName.section(u'.', 0, 0).section(u'@', 0, 0);
    if (!checkingEnglish() || std::ranges::find(LetteredPictures, base) == LetteredPictures.end())
        return fileName;
    return QString(fileName).insert(base.size(), QStringLiteral("_en"));
}

// Loads each sheet once and keeps it for later rows. The key is the name after inLanguage, so
// callers pass the Japanese name. Use the returned reference before asking for another sheet,
// because inserting into the hash may move its entries.
const QImage& sheet(const QString& fileName)
{
    static QHash<QString, QImage> loaded;
    const QString file = inLanguage(fileName);
    // A file that fails to load is stored too, as a null image; sizeWithoutAlpha reports that case
    // by name.
    if (!loaded.contains(file))
        loaded.insert(file, QImage(QStringLiteral(SHEETS_DIR "/") + file));
    return loaded[file];
}

QString colourName(QRgb colour)
{
    const QColor named = QColor::fromRgba(colour);
    // Alpha is written out only when it is not 255, so a failure message shows when a pixel
    // differs by its transparency.
    return named.name(named.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

// The rectangles of area that lie outside box.
QList<std::pair<const char*, QRect>> around(const QRect& area, const QRect& box)
{
    // The strips above and below take the full width and the side strips only the box's height, so
    // the four cover the outside once without overlap. For a frame 0..126 and a box with rows
    // 2..124, "above" is rows 0..1 and "below" is 126 - 124 = 2 rows, 125..126. The box must lie
    // inside the area.
    return {
        {"above", QRect(area.left(), area.top(), area.width(), box.top() - area.top())},
        {"below", QRect(area.left(), box.bottom() + 1, area.width(), area.bottom() - box.bottom())},
        {"left of", QRect(area.left(), box.top(), box.left() - area.left(), box.height())},
        {"right of", QRect(box.right() + 1, box.top(), area.right() - box.right(), box.height())},
    };
}

// A picture's base file name and its size at scale 1; the tables derive the larger sets from both.
struct Glyph {
    const char* file;
    QSize size;
};

// The first ten entries must stay in digit order, because namedColours_data uses the digit as the
// index.
constexpr std::array<Glyph, 13> KeypadGlyphs{{
    {"btn0.png", {39, 56}},
    {"btn1.png", {35, 55}},
    {"btn2.png", {40, 55}},
    {"btn3.png", {37, 56}},
    {"btn4.png", {40, 55}},
    {"btn5.png", {37, 56}},
    {"btn6.png", {39, 56}},
    {"btn7.png", {37, 56}},
    {"btn8.png", {39, 56}},
    {"btn9.png", {39, 56}},
    {"btncan.png", {63, 31}},
    {"btnent.png", {64, 32}},
    {"btnbgn.png", {124, 14}},
}};

// Adds one row per scale to the table being filled. The columns file, area and colour must already
// exist, as plainAreas_data arranges; the area is given at base size.
void addPlain(const QString& name, const char* file, const QRect& area, QRgb colour)
{
    for (const int scale : Scales)
        scaledRow(name, scale) << atScale(file, scale) << scaled(area, scale) << colour;
}

// The board: maroon margins and gaps, faces, and 3-px bevels with mitred corners.
void addBoardAreas()
{
    // The gaps are what the blocks leave over: the first face covers columns 8..135, its bevels
    // reach 5..138, and the next block's bevel starts at 147 - 3 = 144, which leaves 139..143.
    // Margins cross each other, which does no harm as they share one colour.
    const std::array margins{
        pixels(0, 0, 4, 418), pixels(417, 0, 421, 418),     // left and right edges
        pixels(0, 0, 421, 4), pixels(0, 414, 421, 418),     // top and bottom edges
        pixels(139, 0, 143, 418), pixels(278, 0, 282, 418), // between the columns
        pixels(0, 138, 421, 142), pixels(0, 276, 421, 280), // between the rows
    };
    for (const QRect& margin : margins) {
        addPlain(QString("board margin at %1,%2").arg(margin.x()).arg(margin.y()), "main.png", margin, Maroon);
    }
    // Faces repeat every 139 columns and 138 rows: the face of 128 by 127, 3 pixels of bevel on
    // either side and a gap of 5. A change here must go together with the margins above.
    const std::array faceLefts{8, 147, 286};
    const std::array faceTops{8, 146, 284};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRect face(faceLefts[column], faceTops[row], 128, 127);
            // The centre block swaps the two bevel colours, so it looks sunken while the eight
            // around it look raised. Of those eight, the corners are yellow and the ones in the
            // middle of a side are white.
            const bool centre = row == 1 && column == 1;
            const bool corner = row != 1 && column != 1;
            const QRgb topLeft = centre ? Silver : Grey;
            const QRgb bottomRight = centre ? Grey : Silver;
            const int l = face.left(), t = face.top(), r = face.right(), b = face.bottom();
            const auto add = [&](const char* part, const QRect& area, QRgb colour) {
                addPlain(QString("block %1,%2 %3").arg(column).arg(row).arg(part), "main.png", area, colour);
            };
            add("face", face, centre ? Maroon : corner ? Yellow : White);
            // The bevels stop short of the top-right and bottom-left 3 x 3 squares, where the two
            // colours meet along a diagonal; the mitre rows below probe those.
            add("top bevel", pixels(l - 3, t - 3, r, t - 1), topLeft);
            add("left bevel", pixels(l - 3, t - 3, l - 1, b), topLeft);
            add("bottom bevel", pixels(l, b + 1, r + 3, b + 3), bottomRight);
            add("right bevel", pixels(r + 1, t, r + 3, b + 3), bottomRight);
            // Only the outer rim of each mitre is checked. For the first block, r = 135 and t = 8:
            // pixels 136..137 of row 5 belong to the top bevel, and rows 6..7 of column 138 to the
            // right one. The corner pixel (138, 5), where the colours change over, is left open.
            add("top-right mitre, top", pixels(r + 1, t - 3, r + 2, t - 3), topLeft);
            add("top-right mitre, right", pixels(r + 3, t - 2, r + 3, t - 1), bottomRight);
            add("bottom-left mitre, left", pixels(l - 3, b + 1, l - 3, b + 2), topLeft);
            add("bottom-left mitre, bottom", pixels(l - 2, b + 3, l - 1, b + 3), bottomRight);
        }
    }
}

// The strip: plain frames, the ring's margins, the texts' boxes, the asked block's frame.
void addStripAreas()
{
    // Areas are written relative to their frame; inFrame moves them along the strip before
    // addPlain scales them.
    const auto add = [](int frame, const QString& part, const QRect& area, QRgb colour) {
        addPlain(QString("frame %1 %2").arg(frame).arg(part), "counter.png", inFrame(frame, area), colour);
    };
    const QRect wholeFrame(0, 0, FrameSide, FrameSide);
    // These frames are checked over the full 127 pixels, including the last row and column that
    // the displays do not copy.
    for (const auto& [frame, colour] : {std::pair{0, Maroon}, std::pair{11, Yellow}, std::pair{12, White}})
        add(frame, "plain", wholeFrame, colour);
    // The ring lies within columns 3..124 and rows 2..124, the extent from which ringKeepsEighths
    // takes its centre.
    for (int frame = 1; frame <= 8; ++frame) {
        for (const auto& [side, area] : around(wholeFrame, pixels(3, 2, 124, 124)))
            add(frame, QString(side) + " ring", area, Maroon);
    }
    // Each box limits where a text may put ink; the text need not reach its edges. Boxes 9 and 15
    // are those of 10 and 16 moved one pixel right and down, in step with
    // dimTextOnePixelDownRight.
    const std::array<std::pair<int, QRect>, 7> textBoxes{{
        {9, pixels(13, 20, 113, 107)},
        {10, pixels(12, 19, 112, 106)},
        {13, pixels(6, 45, 120, 76)},
        {14, pixels(6, 44, 119, 75)},
        {15, pixels(5, 34, 122, 93)},
        {16, pixels(4, 33, 121, 92)},
        {17, pixels(7, 39, 121, 84)},
    }};
    for (const auto& [frame, box] : textBoxes) {
        for (const auto& [side, area] : around(wholeFrame, box))
            add(frame, QString(side) + " text", area, Maroon);
    }
    // The areas together cover the whole frame and overlap only in like colours. The red band is
    // 14 pixels thick on each side, as in columns 1..14 and 113..126. There is no right margin
    // because the red runs into the last column.
    for (const auto& [frame, face] : {std::pair{18, Yellow}, std::pair{19, White}}) {
        add(frame, "left margin", pixels(0, 0, 0, 126), face);
        add(frame, "top margin", pixels(0, 0, 126, 0), face);
        add(frame, "bottom margin", pixels(0, 126, 126, 126), face);
        add(frame, "red left", pixels(1, 1, 14, 125), Red);
        add(frame, "red right", pixels(113, 1, 126, 125), Red);
        add(frame, "red top", pixels(1, 1, 126, 14), Red);
        add(frame, "red bottom", pixels(1, 112, 126, 125), Red);
        add(frame, "inner face", pixels(15, 15, 112, 111), face);
    }
}

// Digit and label cells: ink stays in its box, never in a last row or column.
void addCellAreas()
{
    // The box is relative to the cell, so one box serves a whole row of cells: the surrounding
    // strips are worked out at the origin and then moved to the cell's place.
    const auto addAround = [](const QString& name, const char* file, const QRect& cell, const QRect& box, QRgb ground) {
        for (const auto& [side, area] : around(QRect(QPoint(0, 0), cell.size()), box)) {
            addPlain(QString("%1 %2 box").arg(name, side), file, area.translated(cell.topLeft()), ground);
        }
    };
    for (int digit = 0; digit <= 9; ++digit) {
        // The 1 is narrower than the other digits and gets a tighter box. Only the upper 74 rows
        // are checked here; the mask below them is left to maskRows.
        const QRect box = digit == 1 ? pixels(10, 2, 47, 71) : pixels(5, 2, 53, 71);
        addAround(QString("problem digit %1").arg(digit), "mondainum.png", QRect(60 * digit, 0, 60, 74), box, White);
        // Small digits have a pitch of 10, so digit 3 must leave column 39 as plain ground.
        addPlain(QString("small digit %1 last column").arg(digit), "snum.png", QRect(10 * digit + 9, 0, 1, 15), Maroon);
    }
    for (int label = 0; label < 2; ++label) {
        addAround(
            QString("sign label %1").arg(label), "plmi.png", QRect(74 * label, 0, 74, 37), pixels(1, 1, 72, 35), White);
    }
    for (int cell = 0; cell <= 10; ++cell) {
        // Cell 10 holds "点", which starts lower than the digits, at row 17, but ends at the same
        // row 50.
        const QRect box = cell == 10 ? pixels(2, 17, 34, 50) : pixels(2, 2, 36, 50);
        addAround(QString("answer cell %1").arg(cell), "ansnum.png", QRect(40 * cell, 0, 40, 53), box, Black);
    }
    // The picture holds two headers of 72 columns each, 0..71 and 72..143. The first two rows
    // require clear ground inside them, the others their last columns and their common last row.
    addPlain("header question number room", "nanmon.png", pixels(17, 0, 54, 17), Maroon);
    addPlain("header stage number room", "nanmon.png", pixels(86, 0, 105, 17), Maroon);
    addPlain("header calculation last column", "nanmon.png", pixels(71, 0, 71, 35), Maroon);
    addPlain("header memory last column", "nanmon.png", pixels(143, 0, 143, 35), Maroon);
    addPlain("header last row", "nanmon.png", pixels(0, 35, 143, 35), Maroon);
}

// Buttons and the about window show their pictures' bottom-left colour transparent.
void addTransparentCorners()
{
    const auto add = [](const char* file, QPoint bottomLeft, QRgb colour) {
        // The one-pixel area grows with the scale and so still takes in the true corner. For
        // btn0.png at scale 2 it is the 2 x 2 block at (0, 110), which includes the bottom row
        // 111.
        addPlain(QString("%1 bottom-left at %2").arg(file).arg(bottomLeft.x()), file, QRect(bottomLeft, QSize(1, 1)),
            colour);
    };
    for (const Glyph& glyph : KeypadGlyphs)
        add(glyph.file, QPoint(0, glyph.size.height() - 1), White);
    // Three files hold two pictures side by side, and the second one needs its own corner checked:
    // it starts at column 62 in btnbgn.png, 47 in eyes.png and 16 in door.png.
    add("btnbgn.png", QPoint(62, 13), White);
    add("eyes.png", QPoint(0, 49), Teal);
    add("eyes.png", QPoint(47, 49), Teal);
    add("caption.png", QPoint(0, 50), Silver);
    add("badge.png", QPoint(0, 99), Teal);
    add("door.png", QPoint(0, 15), Olive);
    add("door.png", QPoint(16, 15), Olive);
}

// The first and last rows of area that hold visible ink: a pixel at least a quarter of
// the way from ground to ink, so that a faint anti-aliased fringe does not count.
std::pair<int, int> inkRows(const QImage& image, const QRect& area, QRgb ground, QRgb ink)
{
    const auto distance = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    };
    // Multiplying by 4 keeps the test in whole numbers. Orange on black has a distance of 224 +
    // 128 + 64 = 416, so a pixel counts as ink from a distance of 104.
    const auto visible = [&](QRgb pixel) { return 4 * distance(pixel, ground) >= distance(ink, ground); };
    int first = -1, last = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (visible(image.pixel(x, y))) {
                // The first visible row is kept and the last one moves on with each row that has
                // ink; one visible pixel settles a row, hence the break.
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    // Rows are counted from the top of the area. Without ink both values are negative for an area
    // that starts at row 0, and digitsFillTheirRows then fails, since it wants a first row of at
    // least 0.
    return {first - area.top(), last - area.top()};
}

} // namespace

// Qt Test runs each slot once per row of the table that the slot of the same name with _data fills
// beforehand; pointsSignOnDigitsBaseline has no table and runs once. The tests share only the
// cache in sheet().
class SheetsTest : public QObject {
    Q_OBJECT

private slots:
    void sizeWithoutAlpha_data();
    void sizeWithoutAlpha();
    void plainAreas_data();
    void plainAreas();
    void namedColours_data();
    void namedColours();
    void edgesBlendIntoGround_data();
    void edgesBlendIntoGround();
    void maskRows_data();
    void maskRows();
    void dimTextOnePixelDownRight_data();
    void dimTextOnePixelDownRight();
    void ringKeepsEighths_data();
    void ringKeepsEighths();
    void digitsFillTheirRows_data();
    void digitsFillTheirRows();
    void pointsSignOnDigitsBaseline();
    void twinsKeepTheirJapaneseGround_data();
    void twinsKeepTheirJapaneseGround();
};

void SheetsTest::sizeWithoutAlpha_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    // Widths follow from the cells: ten problem digits of 60, two signs of 74, eleven answer cells
    // of 40. mondainum.png and plmi.png are twice as high as a cell because the mask lies below
    // the colours.
    const std::array<Glyph, 11> pictures{{
        {"main.png", {422, 419}},
        {"counter.png", {2540, 127}},
        {"mondainum.png", {600, 148}},
        {"plmi.png", {148, 74}},
        {"ansnum.png", {440, 53}},
        {"nanmon.png", {144, 36}},
        {"snum.png", {100, 15}},
        {"eyes.png", {94, 50}},
        {"caption.png", {320, 51}},
        {"badge.png", {100, 100}},
        {"door.png", {32, 16}},
    }};
    using Pictures = std::span<const Glyph>;
    for (const int scale : Scales) {
        // The spans let one loop walk two arrays of different lengths. With 11 and 13 pictures and
        // three scales the table has 72 rows.
        for (const Pictures group : {Pictures(pictures), Pictures(KeypadGlyphs)}) {
            for (const Glyph& picture : group)
                scaledRow(picture.file, scale) << atScale(picture.file, scale) << picture.size * scale;
        }
    }
}

// Alpha, or a transparent palette entry, would be premultiplied into the OR and AND copies.
void SheetsTest::sizeWithoutAlpha()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);
    const QImage& image = sheet(file);
    // Checked first, so that a missing file is reported as such and not as a wrong size.
    QVERIFY2(!image.isNull(), qPrintable(file + " does not load"));
    QCOMPARE(image.size(), size);
    QVERIFY(!image.hasAlphaChannel());
}

void SheetsTest::plainAreas_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRgb>("colour");
    // The helpers stream into the table of the running data function, so the columns above must be
    // declared before these calls.
    addBoardAreas();
    addStripAreas();
    addCellAreas();
    addTransparentCorners();
}

void SheetsTest::plainAreas()
{
    QFETCH(QString, file);
    QFETCH(QRect, area);
    QFETCH(QRgb, colour);
    const QImage& image = sheet(file);
    // Guards the reads below: an area that leaves the picture, or a picture that did not load,
    // fails here before pixel() is called.
    QVERIFY(image.rect().contains(area));
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // The match is exact, and QFAIL leaves the function, so a row reports its first wrong
            // pixel only.
            if (image.pixel(x, y) != colour)
                QFAIL(qPrintable(QString("(%1, %2) is %3, not %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(colourName(image.pixel(x, y)), colourName(colour))));
        }
    }
}

void SheetsTest::namedColours_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRgb>("colour");
    // The rows have the same shape as addPlain's but mean something else: here a single pixel of
    // the colour within the area is enough.
    const auto add = [](const QString& name, const char* file, const QRect& area, QRgb colour) {
        for (const int scale : Scales)
            scaledRow(name, scale) << atScale(file, scale) << scaled(area, scale) << colour;
    };
    // The search leaves out the frame's last row and column, so a colour found only in the part
    // that is not copied does not count.
    const QRect frame(0, 0, ShownFrameSide, ShownFrameSide);
    for (int ring = 1; ring <= 8; ++ring)
        add(QString("ring frame %1 white").arg(ring), "counter.png", inFrame(ring, frame), White);
    for (const int dim : {9, 13, 15})
        add(QString("frame %1 silver").arg(dim), "counter.png", inFrame(dim, frame), Silver);
    for (const int bright : {10, 14, 16, 17})
        add(QString("frame %1 yellow").arg(bright), "counter.png", inFrame(bright, frame), Yellow);
    for (int digit = 0; digit <= 9; ++digit) {
        // Cells are searched without their last column, and problem digits also without their last
        // row, for the same reason as the frames: 59 x 73 of a 60 x 74 cell.
        add(QString("problem digit %1 red").arg(digit), "mondainum.png", QRect(60 * digit, 0, 59, 73), Red);
        add(QString("small digit %1 white").arg(digit), "snum.png", QRect(10 * digit, 0, 9, 15), White);
        add(QString("keypad %1 dark blue").arg(digit), KeypadGlyphs[digit].file,
            QRect(QPoint(0, 0), KeypadGlyphs[digit].size), KeypadBlue);
    }
    for (int cell = 0; cell <= 10; ++cell) {
        add(QString("answer cell %1 orange").arg(cell), "ansnum.png", QRect(40 * cell, 0, 39, 52), Orange);
    }
    add("sign たす red", "plmi.png", QRect(0, 0, 73, 36), Red);
    add("sign ひく blue", "plmi.png", QRect(74, 0, 73, 36), Blue);
    add("calculation header yellow", "nanmon.png", QRect(0, 0, 71, 35), Yellow);
    add("memory header yellow", "nanmon.png", QRect(72, 0, 71, 35), Yellow);
    add("cancel red", "btncan.png", QRect(0, 0, 63, 31), Red);
    add("enter blue", "btnent.png", QRect(0, 0, 64, 32), Blue);
    add("start green", "btnbgn.png", QRect(0, 0, 62, 14), Green);
    add("start disabled red", "btnbgn.png", QRect(62, 0, 62, 14), Red);
    add("eyes ahead black", "eyes.png", QRect(0, 0, 47, 50), Black);
    add("eyes up black", "eyes.png", QRect(47, 0, 47, 50), Black);
    add("eyes up yellow rays", "eyes.png", QRect(47, 0, 47, 50), Yellow);
    add("caption green", "caption.png", QRect(0, 0, 320, 51), Green);
    add("badge white disc", "badge.png", QRect(0, 0, 100, 100), White);
    add("badge red ring", "badge.png", QRect(0, 0, 100, 100), Red);
    for (const QRgb doorColour : {Maroon, Black, Cyan, Yellow})
        add("door " + colourName(doorColour), "door.png", QRect(0, 0, 16, 16), doorColour);
    for (const QRgb embossColour : {Grey, White})
        add("disabled door " + colourName(embossColour), "door.png", QRect(16, 0, 16, 16), embossColour);
}

void SheetsTest::namedColours()
{
    QFETCH(QString, file);
    QFETCH(QRect, area);
    QFETCH(QRgb, colour);
    const QImage& image = sheet(file);
    QVERIFY(image.rect().contains(area));
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // The first exact match passes the row, so a stroke whose pixels are all softened
            // blends fails even if it looks right.
            if (image.pixel(x, y) == colour)
                return;
        }
    }
    QFAIL(qPrintable(colourName(colour) + " is missing"));
}

void SheetsTest::edgesBlendIntoGround_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRgb>("ground");
    QTest::addColumn<QRgb>("ink");
    const auto add = [](const char* name, const char* file, const QRect& area, QRgb ground, QRgb ink) {
        for (const int scale : Scales)
            scaledRow(name, scale) << atScale(file, scale) << scaled(area, scale) << ground << ink;
    };
    // The eight ring frames are contiguous and share their colours, so one area, columns
    // 127..1142, covers them.
    add("ring", "counter.png", QRect(127, 0, 8 * FrameSide, FrameSide), Maroon, White);
    add("game over dim", "counter.png", inFrame(9, QRect(0, 0, 127, 127)), Maroon, Silver);
    add("game over bright", "counter.png", inFrame(10, QRect(0, 0, 127, 127)), Maroon, Yellow);
    add("well done dim", "counter.png", inFrame(13, QRect(0, 0, 127, 127)), Maroon, Silver);
    add("well done bright", "counter.png", inFrame(14, QRect(0, 0, 127, 127)), Maroon, Yellow);
    add("hold dim", "counter.png", inFrame(15, QRect(0, 0, 127, 127)), Maroon, Silver);
    add("hold bright", "counter.png", inFrame(16, QRect(0, 0, 127, 127)), Maroon, Yellow);
    add("question", "counter.png", inFrame(17, QRect(0, 0, 127, 127)), Maroon, Yellow);
    // Stops at row 73, above the mask, whose black is no mix of white and red.
    add("problem digits", "mondainum.png", QRect(0, 0, 600, 74), White, Red);
    add("sign たす", "plmi.png", QRect(0, 0, 74, 37), White, Red);
    add("sign ひく", "plmi.png", QRect(74, 0, 74, 37), White, Blue);
    add("answer digits", "ansnum.png", QRect(0, 0, 440, 53), Black, Orange);
    add("headers", "nanmon.png", QRect(0, 0, 144, 36), Maroon, Yellow);
    add("small digits", "snum.png", QRect(0, 0, 100, 15), Maroon, White);
    // The two halves need separate rows because their inks differ, and a pixel is tested against
    // one ink only.
    add("start", "btnbgn.png", QRect(0, 0, 62, 14), White, Green);
    add("start disabled", "btnbgn.png", QRect(62, 0, 62, 14), White, Red);
}

// Soft edges mix only ink and ground: no fringe of another colour shows on the board.
void SheetsTest::edgesBlendIntoGround()
{
    QFETCH(QString, file);
    QFETCH(QRect, area);
    QFETCH(QRgb, ground);
    QFETCH(QRgb, ink);
    constexpr int Tolerance = 2;
    const std::array<int (*)(QRgb), 3> channels{qRed, qGreen, qBlue};
    // The channel in which ink and ground differ most measures the mix: it gives the finest steps
    // and a divisor that is not zero as long as the two colours differ. From maroon to white the
    // differences are 127, 255 and 255, and max_element takes the first of the largest, green.
    const auto widest = std::ranges::max_element(
        channels, {}, [&](auto channel) { return std::abs(channel(ink) - channel(ground)); });
    const QImage& image = sheet(file);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // The share of ink runs from 0 at the ground to 1 at the ink, also where the channel
            // falls, since both differences change sign together. For (192, 128, 128) between
            // maroon and white it is 128 / 255, about 0.502; the red expected is 128 + 0.502 *
            // 127, about 191.7, which is within the tolerance.
            const double share = double((*widest)(pixel) - (*widest)(ground)) / ((*widest)(ink) - (*widest)(ground));
            for (const auto channel : channels) {
                const double expected = channel(ground) + share * (channel(ink) - channel(ground));
                // A share outside 0..1 means a colour beyond the ink or the ground, which is
                // refused even if the channels are in proportion.
                if (share < 0 || share > 1 || std::abs(channel(pixel) - expected) > Tolerance)
                    QFAIL(qPrintable(QString("(%1, %2) is %3").arg(x).arg(y).arg(colourName(pixel))));
            }
        }
    }
}

void SheetsTest::maskRows_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("colourRows");
    for (const int scale : Scales) {
        // Gives the height of the colour row, which is also the distance down to the mask: 74 at
        // base size, 148 at scale 2.
        scaledRow("problem digits", scale) << atScale("mondainum.png", scale) << 74 * scale;
        scaledRow("sign labels", scale) << atScale("plmi.png", scale) << 37 * scale;
    }
}

// The masked copy ORs the mask, then ANDs the colour: the colour row must be pure white
// exactly where the mask is black, or the ground would show a box or holes.
void SheetsTest::maskRows()
{
    QFETCH(QString, file);
    QFETCH(int, colourRows);
    const QImage& image = sheet(file);
    // Must hold before the loop, which reads each mask pixel colourRows below its colour pixel.
    QCOMPARE(image.height(), 2 * colourRows);
    for (int y = 0; y < colourRows; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Where the mask is black the OR keeps the ground and the AND with white keeps it
            // again; where it is white the OR gives white and the AND leaves the colour. A soft
            // edge is not pure white, so it counts as ink and needs a white mask.
            const QRgb expected = image.pixel(x, y) == White ? Black : White;
            if (image.pixel(x, y + colourRows) != expected)
                QFAIL(qPrintable(QString("mask (%1, %2) is %3")
                                     .arg(x)
                                     .arg(y + colourRows)
                                     .arg(colourName(image.pixel(x, y + colourRows)))));
        }
    }
}

void SheetsTest::dimTextOnePixelDownRight_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("bright");
    QTest::addColumn<int>("dim");
    for (const int scale : Scales) {
        scaledRow("game over", scale) << scale << 10 << 9;
        scaledRow("well done", scale) << scale << 14 << 13;
        scaledRow("hold", scale) << scale << 16 << 15;
    }
}

// The two frames of a blinking text alternate in place; the dim one is the same drawing
// one pixel right of and below the bright one.
void SheetsTest::dimTextOnePixelDownRight()
{
    QFETCH(int, scale);
    QFETCH(int, bright);
    QFETCH(int, dim);
    const QImage& strip = sheet(atScale("counter.png", scale));
    const int side = FrameSide * scale;
    // Stopping at the shown 126 keeps the shifted read inside the dim frame: at scale 2 the last x
    // is 251, and 251 + 2 = 253 is that frame's last column.
    for (int y = 0; y < ShownFrameSide * scale; ++y) {
        for (int x = 0; x < ShownFrameSide * scale; ++x) {
            // Only the shapes are compared, since the two frames use different inks: a pixel that
            // is not exactly maroon counts as ink, soft edges included. One base pixel of shift is
            // scale pixels here.
            const bool brightInk = strip.pixel(bright * side + x, y) != Maroon;
            const bool dimInk = strip.pixel(dim * side + x + scale, y + scale) != Maroon;
            if (brightInk != dimInk)
                QFAIL(qPrintable(QString("bright (%1, %2) and its dim twin differ").arg(x).arg(y)));
        }
    }
}

void SheetsTest::ringKeepsEighths_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("frame");
    for (const int scale : Scales) {
        for (int frame = 1; frame <= 8; ++frame)
            scaledRow(QString("frame %1").arg(frame), scale) << scale << frame;
    }
}

// Frame k keeps the arc from 12 o'clock clockwise through 9 - k eighths; the midline of
// the ring, halfway through each eighth, is white where the arc remains and maroon where not.
void SheetsTest::ringKeepsEighths()
{
    QFETCH(int, scale);
    QFETCH(int, frame);
    // Pixel columns 3..124 span the coordinates 3.0 to 125.0, with the middle at 64.0; rows 2..124
    // span 2.0 to 125.0, with the middle at 63.5.
    constexpr QPointF RingCentre(64.0, 63.5); // of the ring's extent x 3..124, y 2..124
    constexpr double MidlineRadius = 53.5;
    const QImage& strip = sheet(atScale("counter.png", scale));
    // Frame 1 still has the full ring of 8 eighths, frame 8 only the first one.
    const int eighthsLeft = 9 - frame;
    for (int eighth = 0; eighth < 8; ++eighth) {
        // Half an eighth is added to sample well away from the cut ends. As y grows downwards,
        // (sin, -cos) starts at 12 o'clock and turns clockwise: eighth 0 is at 22.5 degrees, near
        // (84.47, 14.07).
        const double clockwise = (eighth + 0.5) * std::numbers::pi / 4;
        const QPointF point = RingCentre + MidlineRadius * QPointF(std::sin(clockwise), -std::cos(clockwise));
        // The position is scaled before it is cut to whole pixels, so the larger sets are sampled
        // at their own resolution. In frame 1 eighth 0 falls on pixel (211, 14), and at scale 2 on
        // (422, 28).
        const QRgb pixel = strip.pixel(int((frame * FrameSide + point.x()) * scale), int(point.y() * scale));
        QCOMPARE(colourName(pixel), colourName(eighth < eighthsLeft ? White : Maroon));
    }
}

void SheetsTest::digitsFillTheirRows_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QRect>("cell");
    QTest::addColumn<QRgb>("ground");
    QTest::addColumn<QRgb>("ink");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("slack"); // rows the ink may fall short at either end
    // This table uses the base-size sheets only. An answer digit with top 2, bottom 50 and slack 1
    // must start in row 2 or 3 and end in row 49 or 50; a small digit has no slack and must fill
    // rows 0..14.
    for (int digit = 0; digit <= 9; ++digit) {
        QTest::addRow("answer digit %d", digit)
            << QString("ansnum.png") << QRect(40 * digit, 0, 40, 53) << Black << Orange << 2 << 50 << 1;
        QTest::addRow("small digit %d", digit)
            << QString("snum.png") << QRect(10 * digit, 0, 10, 15) << Maroon << White << 0 << 14 << 0;
    }
    QTest::newRow("points sign") << QString("ansnum.png") << QRect(400, 0, 40, 53) << Black << Orange << 17 << 50 << 1;
}

// Digits stand as tall as their cells allow: a shorter digit looks smaller than the
// letters beside it in the header and than "点" after a score.
void SheetsTest::digitsFillTheirRows()
{
    QFETCH(QString, file);
    QFETCH(QRect, cell);
    QFETCH(QRgb, ground);
    QFETCH(QRgb, ink);
    QFETCH(int, top);
    QFETCH(int, bottom);
    QFETCH(int, slack);
    const auto [first, last] = inkRows(sheet(file), cell, ground, ink);
    QVERIFY2(first >= top && first <= top + slack && last <= bottom && last >= bottom - slack,
        qPrintable(QString("ink in rows %1..%2").arg(first).arg(last)));
}

// In a score the digits and "点" stand on one baseline.
void SheetsTest::pointsSignOnDigitsBaseline()
{
    const QImage& image = sheet("ansnum.png");
    // The slack lets single digits end a row higher, so the lowest digit sets the baseline: if
    // some end in row 49 and one in row 50, "点" must end in row 50.
    int digitsBottom = 0;
    for (int digit = 0; digit <= 9; ++digit)
        digitsBottom = std::max(digitsBottom, inkRows(image, QRect(40 * digit, 0, 40, 53), Black, Orange).second);
    QCOMPARE(inkRows(image, QRect(400, 0, 40, 53), Black, Orange).second, digitsBottom);
}

void SheetsTest::twinsKeepTheirJapaneseGround_data()
{
    QTest::addColumn<QString>("file");
    for (const int scale : Scales) {
        for (const char* picture : LetteredPictures)
            scaledRow(picture, scale) << atScale(QString(picture) + ".png", scale);
    }
}

// A twin is the same picture with other words: its size, and the colour at each corner,
// where every picture shows its ground, are the Japanese picture's.
void SheetsTest::twinsKeepTheirJapaneseGround()
{
    QFETCH(QString, file);
    // Loaded directly and not through sheet(), which would return the twin when the English set is
    // checked.
    const QImage japanese(QStringLiteral(SHEETS_DIR "/") + file);
    const QImage& shown = sheet(file);
    // Asked before the sizes are compared, so that a missing twin gets its own message.
    if (checkingEnglish())
        QVERIFY2(QFile::exists(QStringLiteral(SHEETS_DIR "/") + inLanguage(file)), "no English twin");
    QCOMPARE(shown.size(), japanese.size());
    const QRect r = japanese.rect();
    for (const QPoint corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
        QCOMPARE(colourName(shown.pixel(corner)), colourName(japanese.pixel(corner)));
}

// Supplies main() and runs the slots. The moc output is included after it because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(SheetsTest)
#include "tst_sheets.moc"
