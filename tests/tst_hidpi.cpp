// The real window on a screen of device pixel ratio 2 (run with QT_SCALE_FACTOR=2): the
// twofold pictures are read, the copies stay exact on their pixels, text is drawn at
// device resolution, and the screen shows the drawing surfaces pixel for pixel.
#include "about/FVersion.h"
#include "support/FormFixture.h"
#include "support/Level3Question.h"
#include "support/Pixels.h"

#include <QApplication>
#include <QTest>

#include <array>
#include <cstdlib>

#ifndef SHEETS_DIR
#error "SHEETS_DIR must name the directory of the committed sheets"
#endif

namespace {
constexpr int Scale = 2;

QRect device(const QRect& logical) { return QRect(logical.topLeft() * Scale, logical.size() * Scale); }

QImage committed(const QString& name)
{
    return QImage(QStringLiteral(SHEETS_DIR "/%1@2x.png").arg(name)).convertToFormat(QImage::Format_RGB32);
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
    void sizesMultiplyTheScreensScale_data();
    void sizesMultiplyTheScreensScale();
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
    for (const auto& [name, size] : std::initializer_list<std::pair<const char*, QSize>>{{"main", {422, 419}},
             {"counter", {2540, 127}}, {"mondainum", {600, 148}}, {"plmi", {148, 74}}, {"ansnum", {440, 53}},
             {"nanmon", {144, 36}}, {"snum", {100, 15}}})
        QTest::newRow(name) << QString(name) << size;
}

// Logical sizes as at 1x, every pixel from the twofold file.
void HiDpiTest::sheetsAreTheTwofoldSet()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    FormFixture game;
    const std::map<QString, const Image*> sheets{{"main", &game.form->parts().ImgMain},
        {"counter", &game.form->parts().ImgCounter}, {"mondainum", &game.form->parts().ImgMondaiNum},
        {"plmi", &game.form->parts().ImgPlMi}, {"ansnum", &game.form->parts().ImgAnsNum},
        {"nanmon", &game.form->parts().ImgNanmon}, {"snum", &game.form->parts().ImgSnum}};
    const Canvas& canvas = sheets.at(name)->canvas();
    QCOMPARE(canvas.scale(), Scale);
    QCOMPARE(QSize(canvas.width(), canvas.height()), size);
    if (name != "main") // the board has had the instructions' first paint
        COMPARE_PICTURES(canvas.picture(), committed(name));
}

// One question read off the board against the twofold sheets, answered, and the next
// question's header: every copy lands on (2l, 2t, 2r, 2b) of the device pixels.
void HiDpiTest::calculationQuestion()
{
    FormFixture game;
    startLevel3Question(game);
    QCOMPARE(game.form->view().AnsSum, Level3Total);

    const QImage digits = committed("mondainum");
    const QImage labels = committed("plmi");
    for (const ScriptedTile& t : Level3Tiles) {
        QCOMPARE(game.form->view().BlockNum[t.block], t.number);
        const int cell = t.number < 0 ? 74 : 0; // たす, or ひく
        QImage label = plain(QSize(73, 36) * Scale, t.ground);
        putGlyph(label, {}, labels, device(QRect(cell, 0, 73, 36)), device(QRect(cell, 37, 73, 36)));
        COMPARE_PICTURES(game.board().copy(device(QRect(t.label, QSize(73, 36)))), label);

        const int v = std::abs(t.number);
        const QList<int> figures = v >= 10 ? QList<int>{v / 10, v % 10} : QList<int>{v};
        QImage tile = plain(t.tile.size() * Scale, t.ground); // the column between two digits stays ground
        for (int i = 0; i < figures.size(); ++i) {
            const int d = figures[i];
            putGlyph(
                tile, {Scale * 60 * i, 0}, digits, device(QRect(60 * d, 0, 59, 73)), device(QRect(60 * d, 74, 59, 73)));
        }
        COMPARE_PICTURES(game.board().copy(device(t.tile)), tile);
    }

    game.type(Level3Total);
    QCOMPARE(game.form->view().MondaiCount, 1);
    game.clock.runDue();
    COMPARE_PICTURES(
        game.board().copy(device(QRect(205, 191, 9, 15))), committed("snum").copy(device(QRect(20, 0, 9, 15)))); // a 2
    COMPARE_PICTURES(
        game.board().copy(device(QRect(174, 191, 17, 17))), committed("nanmon").copy(device(QRect(0, 0, 17, 17))));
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
    const QImage shown = game.at(game.form->parts().ImgMain).grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.devicePixelRatio(), qreal(Scale));
    COMPARE_PICTURES(shown, game.board());
}

void HiDpiTest::aboutWindowPictures()
{
    FormFixture game;
    TVersForm about(game.form.get(), game.clock);
    QCOMPARE(about.Img1.canvas().scale(), Scale);
    COMPARE_PICTURES(about.Img1.canvas().picture(), committed("eyes"));
    QCOMPARE(about.ImgCap.size(), QSize(320, 51));
    game.clock.runDue();
    // The eyes drawn on the window face: frame 0 with its teal ground replaced.
    QCOMPARE(about.Eyes.canvas().scale(), Scale);
    QCOMPARE(about.Eyes.canvas().picture().size(), QSize(47, 50) * Scale);
    QVERIFY(finerThanLogicalPixels(about.Eyes.canvas().picture()));
}

void HiDpiTest::sizesMultiplyTheScreensScale_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("pictureSet");
    QTest::newRow("100 %: 2x") << 100 << 2;
    QTest::newRow("150 %: 3x") << 150 << 3;
    QTest::newRow("200 %: 4x, from the largest set") << 200 << 3;
}

// The screen's scale times the size chosen: the set at or above it, the largest beyond.
void HiDpiTest::sizesMultiplyTheScreensScale()
{
    QFETCH(int, size);
    QFETCH(int, pictureSet);
    FormFixture game;
    game.form->setSize(size);
    QCOMPARE(game.form->parts().ImgMain.canvas().scale(), pictureSet);
    QCOMPARE(game.panel().size(), QSize(205, 98) * pictureSet);
    QCOMPARE(game.form->parts().Client.size(), QSize(632, 421) * size / 100);
}

QTEST_MAIN(HiDpiTest)
#include "tst_hidpi.moc"
