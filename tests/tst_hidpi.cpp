// The real window on a screen of device pixel ratio 2 (run with QT_SCALE_FACTOR=2): the
// twofold pictures are read, the copies stay exact on their pixels, text is drawn at
// device resolution, and the screen shows the drawing surfaces pixel for pixel.
#include "about/FVersion.h"
#include "board/Geometry.h"
#include "support/FormFixture.h"
#include "support/Pixels.h"

#include <QApplication>
#include <QTest>

#include <cstdlib>

#ifndef SHEETS_DIR
#error "SHEETS_DIR must name the directory of the committed sheets"
#endif

using namespace Board;

namespace {
constexpr int Scale = 2;
constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb Yellow = qRgb(255, 255, 0);

QRect device(const QRect& logical) { return QRect(logical.topLeft() * Scale, logical.size() * Scale); }

QImage committed(const QString& name)
{
    return QImage(QStringLiteral(SHEETS_DIR "/%1@2x.png").arg(name)).convertToFormat(QImage::Format_RGB32);
}

// A masked glyph on plain ground, from the twofold sheet's colour and mask rows.
void putGlyph(QImage& tile, QPoint at, const QImage& sheet, const QRect& colour, const QRect& mask)
{
    for (int y = 0; y < colour.height(); ++y)
        for (int x = 0; x < colour.width(); ++x) {
            const QRgb ground = tile.pixel(at + QPoint(x, y));
            const QRgb m = sheet.pixel(mask.topLeft() + QPoint(x, y));
            tile.setPixel(at + QPoint(x, y), (ground | m) & sheet.pixel(colour.topLeft() + QPoint(x, y)));
        }
}

// Whether a picture has a 2 x 2 block of pixels that are not all alike: a picture merely
// enlarged from logical pixels has none.
bool finerThanLogicalPixels(const QImage& picture)
{
    for (int y = 0; y + 1 < picture.height(); y += 2)
        for (int x = 0; x + 1 < picture.width(); x += 2) {
            const QRgb p = picture.pixel(x, y);
            if (picture.pixel(x + 1, y) != p || picture.pixel(x, y + 1) != p || picture.pixel(x + 1, y + 1) != p)
                return true;
        }
    return false;
}
} // namespace

class HiDpiTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sheetsAreTheTwofoldSet_data();
    void sheetsAreTheTwofoldSet();
    void calculationQuestion();
    void instructionsAtDeviceResolution();
    void screenShowsTheBoardPixelForPixel();
    void aboutWindowPictures();
};

void HiDpiTest::initTestCase()
{
    QVERIFY2(qApp->devicePixelRatio() == Scale, "run with QT_SCALE_FACTOR=2");
    QCOMPARE(pictureScale(), Scale);
}

void HiDpiTest::sheetsAreTheTwofoldSet_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    for (const auto& [name, size] : std::initializer_list<std::pair<const char*, QSize>>{
             {"main", {422, 419}}, {"counter", {2540, 127}}, {"mondainum", {600, 148}}, {"plmi", {148, 74}},
             {"ansnum", {440, 53}}, {"nanmon", {144, 36}}, {"snum", {100, 15}}})
        QTest::newRow(name) << QString(name) << size;
}

// Logical sizes as at 1x, every pixel from the twofold file.
void HiDpiTest::sheetsAreTheTwofoldSet()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    FormFixture game;
    const std::map<QString, Image*> sheets{
        {"main", &game.form->ImgMain},     {"counter", &game.form->ImgCounter}, {"mondainum", &game.form->ImgMondaiNum},
        {"plmi", &game.form->ImgPlMi},     {"ansnum", &game.form->ImgAnsNum},   {"nanmon", &game.form->ImgNanmon},
        {"snum", &game.form->ImgSnum}};
    const Canvas& canvas = sheets.at(name)->canvas();
    QCOMPARE(canvas.Scale(), Scale);
    QCOMPARE(QSize(canvas.Width(), canvas.Height()), size);
    if (name != "main") // the board has had the instructions' first paint
        COMPARE_PICTURES(canvas.picture(), committed(name));
}

// One question read off the board against the twofold sheets, answered, and the next
// question's header: every copy lands on (2l, 2t, 2r, 2b) of the device pixels.
void HiDpiTest::calculationQuestion()
{
    FormFixture game;
    game.form->show();
    game.start();
    const QImage digits = committed("mondainum");
    const QImage labels = committed("plmi");
    int drawn = 0;
    for (int i = 0; i < BlockCount; ++i) {
        const int n = game.form->BlockNum[i];
        if (n == 0)
            continue;
        ++drawn;
        const QRgb ground = i % 2 == 0 ? Yellow : White;
        QImage label = plain(device(QRect(QPoint(), LabelSize)).size(), ground);
        putGlyph(label, {}, labels, device(Board::label(n < 0)), device(labelMask(n < 0)));
        COMPARE_PICTURES(game.board().copy(device(QRect(NumPosX[i] + 26, NumPosY[i], 73, 36))), label);

        const int v = std::abs(n);
        const int width = v >= 10 ? 2 * TileDigitPitch : TileDigitPitch;
        QImage tile = plain(device(QRect(0, 0, width - 1, TileDigitSize.height())).size(), ground);
        const int first = v >= 10 ? v / 10 : v;
        putGlyph(tile, {}, digits, device(tileDigit(first)), device(tileDigitMask(first)));
        if (v >= 10)
            putGlyph(tile, {Scale * TileDigitPitch, 0}, digits, device(tileDigit(v % 10)), device(tileDigitMask(v % 10)));
        const QPoint at(NumPosX[i] + (BlockSize - width) / 2, NumPosY[i] + 37);
        COMPARE_PICTURES(game.board().copy(device(QRect(at, QSize(width - 1, TileDigitSize.height())))), tile);
    }
    QCOMPARE(drawn, 3);

    game.type(game.form->AnsSum);
    QCOMPARE(game.form->MondaiCount, 1);
    game.clock.runDue();
    const QImage snum = committed("snum");
    COMPARE_PICTURES(game.board().copy(device(QRect(QPoint(205, HeaderNumberTop), SmallDigitSize))),
                     snum.copy(device(smallDigit(2))));
    COMPARE_PICTURES(game.board().copy(device(QRect(Header.topLeft(), QSize(17, 17)))),
                     committed("nanmon").copy(device(QRect(0, 0, 17, 17))));
}

void HiDpiTest::instructionsAtDeviceResolution()
{
    FormFixture game;
    const QImage& panel = game.panel();
    QCOMPARE(panel.size(), QSize(205, 98) * Scale);
    QVERIFY(finerThanLogicalPixels(panel.copy(0, 0, panel.width(), 2 * 20)));
    // The scrolled lines too.
    game.wait(2500);
    QVERIFY(finerThanLogicalPixels(panel.copy(0, 2 * 30, panel.width(), panel.height() - 2 * 30)));
}

void HiDpiTest::screenShowsTheBoardPixelForPixel()
{
    FormFixture game;
    game.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(game.form.get()));
    const QImage shown = game.form->ImgMain.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.devicePixelRatio(), qreal(Scale));
    COMPARE_PICTURES(shown, game.board());
}

void HiDpiTest::aboutWindowPictures()
{
    FormFixture game;
    TVersForm about(game.form.get(), game.clock);
    QCOMPARE(about.Img1.canvas().Scale(), Scale);
    COMPARE_PICTURES(about.Img1.canvas().picture(), committed("eyes"));
    QCOMPARE(about.ImgCap.size(), QSize(320, 51));
    game.clock.runDue();
    // The eyes drawn on the window face: frame 0 with its teal ground replaced.
    QCOMPARE(about.Eyes.canvas().Scale(), Scale);
    QCOMPARE(about.Eyes.canvas().picture().size(), QSize(47, 50) * Scale);
    QVERIFY(finerThanLogicalPixels(about.Eyes.canvas().picture()));
}

QTEST_MAIN(HiDpiTest)
#include "tst_hidpi.moc"
