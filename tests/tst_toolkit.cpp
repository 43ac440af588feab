#include "toolkit/Canvas.h"
#include "toolkit/Clock.h"
#include "toolkit/DeferredIconStyle.h"
#include "toolkit/Display.h"
#include "toolkit/FirstFrame.h"
#include "toolkit/Fonts.h"
#include "toolkit/Image.h"
#include "toolkit/Keys.h"
#include "toolkit/Runs.h"
#include "toolkit/SpeedButton.h"
#include "toolkit/Timer.h"

#include <QApplication>
#include <QCommonStyle>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QTest>
#include <QToolButton>
#include <QtEndian>

#include <vector>

namespace {
// A w x h logical picture at `scale` of random opaque pixels.
QImage noisePicture(QRandomGenerator& random, int w, int h, int scale)
{
    QImage image(w * scale, h * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, 0xff000000 | random.bounded(0x1000000));
    return image;
}

// A picture of `rows`, one letter a pixel: each letter a colour of its own.
QImage letterPicture(const QStringList& rows)
{
    QImage image(int(rows.value(0).size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, 0xff000000 | rows[y][x].unicode() * 0x010203);
    return image;
}

// A style that counts the standard icons it makes.
class CountingStyle : public QCommonStyle {
public:
    explicit CountingStyle(int& made) : made_(made) { }
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        ++made_;
        return QCommonStyle::standardIcon(icon, option, widget);
    }

private:
    int& made_;
};
} // namespace

// Timers on the manual clock, the raster copies, key codes, the speed button and
// the check for a display.
class ToolkitTest : public QObject {
    Q_OBJECT

private slots:
    void intervalOneTicksAtOnce();
    void periodRestartsOnChange_data();
    void periodRestartsOnChange();
    void dueTicksFireInTimeOrder();
    void disabledTimerNeverTicks();
    void handlerNeverOverlapsItsOwnTick();
    void sleepMovesTimeWithoutTicking();
    void heldTicksWaitForRelease();
    void realClockRunsWhatIsDue();
    void actionRunsAfterTheFirstFrame();
    void embeddedPicturesAreTheCommittedOnes();
    void runsGiveBackThePicture_data();
    void runsGiveBackThePicture();
    void damagedRunsGiveNoPicture_data();
    void damagedRunsGiveNoPicture();
    void pictureSetForTheDeviceScale_data();
    void pictureSetForTheDeviceScale();
    void copyModesAreExact_data();
    void copyModesAreExact();
    void textAtDeviceResolution();
    void gameFacesAreTheInstalledIpaFaces();
    void maskedCopyIsThreeCopies_data();
    void maskedCopyIsThreeCopies();
    void copyClipsToBothPictures();
    void copyWithinOnePictureReadsTheOriginal();
    void keyCodes_data();
    void keyCodes();
    void speedButtonNeverTakesFocus();
    void speedButtonGlyphBottomLeftIsTransparent();
    void extensionIconMadeWhenFirstDrawn_data();
    void extensionIconMadeWhenFirstDrawn();
    void narrowMenuBarShowsTheSameExtension();
    void displayAvailable_data();
    void displayAvailable();
};

void ToolkitTest::intervalOneTicksAtOnce()
{
    // The clock is declared before the timers here and in the tests below, so it outlives them:
    // locals are destroyed in reverse order.
    ManualClock clock;
    Timer timer(clock);
    std::vector<qint64> ticks;
    timer.OnTimer = [&] { ticks.push_back(clock.now()); };
    clock.advance(40);
    timer.setEnabled(true);
    clock.runDue();
    // The interval is left at its default. Enabled at 40, the timer is due at 40 and not at 41, so
    // runDue() finds it without the clock moving on.
    QCOMPARE(ticks, std::vector<qint64>{40});
}

void ToolkitTest::periodRestartsOnChange_data()
{
    QTest::addColumn<bool>("changeInterval"); // to 500 ms, else disable and enable again
    QTest::addColumn<QList<qint64>>("ticks");
    // The change comes at 300. A new interval of 500 counts from there, 300 + 500 = 800, and then
    // every 500; enabling again keeps 1000, giving 1300 and 2300. The clock stops at 300 + 2000 =
    // 2300, so a tick due exactly at the end of an advance is expected too.
    QTest::newRow("new interval") << true << QList<qint64>{800, 1300, 1800, 2300};
    QTest::newRow("enabled again") << false << QList<qint64>{1300, 2300};
}

// A change 300 ms into a 1000 ms period starts a fresh period from there.
void ToolkitTest::periodRestartsOnChange()
{
    QFETCH(bool, changeInterval);
    ManualClock clock;
    Timer timer(clock);
    std::vector<qint64> ticks;
    // The handler records the clock's time, so the test sees the moment at which a tick ran and
    // not just how many there were.
    timer.OnTimer = [&] { ticks.push_back(clock.now()); };
    timer.setInterval(1000);
    timer.setEnabled(true);
    clock.advance(300);
    if (changeInterval) {
        timer.setInterval(500);
    } else {
        timer.setEnabled(false);
        timer.setEnabled(true);
    }
    timer.setInterval(timer.Interval()); // setting the same value changes nothing
    clock.advance(2000);
    QTEST(QList<qint64>(ticks.begin(), ticks.end()), "ticks");
}

// Earliest first; at the same moment, the timer armed first goes first.
void ToolkitTest::dueTicksFireInTimeOrder()
{
    ManualClock clock;
    Timer slow(clock), fast(clock);
    QString order;
    slow.OnTimer = [&] { order += 's'; };
    fast.OnTimer = [&] { order += 'f'; };
    slow.setInterval(300);
    fast.setInterval(200);
    slow.setEnabled(true);
    fast.setEnabled(true);
    clock.advance(650); // f 200, s 300, f 400, s 600 (armed at 300), f 600 (armed at 400)
    QCOMPARE(order, QStringLiteral("fsfsf"));
    // The clock goes on to the end of the requested span and does not stay at the last tick, which
    // was at 600.
    QCOMPARE(clock.now(), qint64(650));
}

void ToolkitTest::disabledTimerNeverTicks()
{
    ManualClock clock;
    Timer timer(clock);
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    timer.setInterval(10);
    // Time passes first with the timer not yet enabled, then again after it was enabled and
    // disabled at the same moment. Neither stretch may produce a tick, though both are a hundred
    // intervals long.
    clock.advance(1000);
    timer.setEnabled(true);
    timer.setEnabled(false);
    clock.advance(1000);
    QCOMPARE(ticks, 0);
    // With no timer armed, nextDue() reports -1. This shows that disabling withdrew the pending
    // tick and did not just silence the handler.
    QCOMPARE(clock.nextDue(), qint64(-1));
}

void ToolkitTest::handlerNeverOverlapsItsOwnTick()
{
    ManualClock clock;
    Timer timer(clock);
    int depth = 0, deepest = 0, ticks = 0;
    timer.OnTimer = [&] {
        // The depth goes up on entry and down on exit, so a tick that ran inside another would
        // raise `deepest` to 2.
        deepest = std::max(deepest, ++depth);
        // Only the first tick moves the clock. It runs at 100 and goes on to 450, past the moments
        // 200, 300 and 400 while the handler is still active. If every tick did this, each would
        // make more ticks due.
        if (++ticks == 1)
            clock.advance(350); // a handler that lets time pass and ticks be due
        --depth;
    };
    timer.setInterval(100);
    timer.setEnabled(true);
    clock.advance(100);
    // Just the nesting is checked; how many ticks follow the long handler is left open here.
    QCOMPARE(deepest, 1);
}

void ToolkitTest::sleepMovesTimeWithoutTicking()
{
    ManualClock clock;
    Timer timer(clock);
    std::vector<qint64> ticks;
    timer.OnTimer = [&] { ticks.push_back(clock.now()); };
    timer.setInterval(100);
    timer.setEnabled(true);
    clock.Sleep(500);
    // Sleep() took the clock from 0 to 500, past five periods, yet no handler may have run by the
    // time it returns.
    QVERIFY(ticks.empty());
    // The overdue tick comes once, then the period goes on from it.
    clock.advance(100);
    // The ticks missed during the sleep are not made up one by one. The single overdue tick sees
    // the time 500, and the next comes one period of 100 later, at 600.
    QCOMPARE(ticks, (std::vector<qint64>{500, 600}));
}

// Ticks due while the real clock is held come on release, in the order they fell
// due; a timer stopped meanwhile does not tick.
void ToolkitTest::heldTicksWaitForRelease()
{
    RealClock clock;
    Timer first(clock), stopped(clock), second(clock);
    QString order;
    // The handler disables its own timer because an enabled timer goes on ticking; with an
    // interval of 1, further digits could otherwise follow in `order`.
    first.OnTimer = [&] {
        order += '1';
        first.setEnabled(false);
    };
    stopped.OnTimer = [&] { order += 's'; };
    second.OnTimer = [&] {
        order += '2';
        second.setEnabled(false);
    };
    // The hold is set before the timers are enabled, so nothing can tick between arming and
    // holding.
    clock.holdTicks();
    for (Timer* timer : {&first, &stopped, &second})
        timer->setEnabled(true); // Interval 1: due at once
    // These passes give the event loop the chance to deliver ticks. The empty string checked below
    // means something only because of them.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    // This timer was already due when it was stopped. Its tick must be dropped, not kept for the
    // release, so no 's' may appear between the two digits.
    stopped.setEnabled(false);
    QCOMPARE(order, QString());
    clock.releaseTicks();
    // No events are processed between the release and this comparison, so the held ticks have to
    // run inside releaseTicks() itself.
    QCOMPARE(order, QStringLiteral("12"));
}

// What is due ticks at once, without an event loop, in the order it was armed;
// a timer due later waits for its time, and nothing ticks twice.
void ToolkitTest::realClockRunsWhatIsDue()
{
    RealClock clock;
    Timer later(clock), first(clock), second(clock);
    QString order;
    later.OnTimer = [&] { order += 'l'; };
    first.OnTimer = [&] {
        order += '1';
        first.setEnabled(false);
    };
    second.OnTimer = [&] {
        order += '2';
        second.setEnabled(false);
    };
    // The long timer is armed before the other two, so going by arming order alone would put 'l'
    // first. At 10000 ms it is not due while the test runs.
    later.setInterval(10000);
    later.setEnabled(true);
    first.setEnabled(true); // Interval 1: due at once
    second.setEnabled(true);
    clock.runDue();
    QCOMPARE(order, QStringLiteral("12"));
    // Any event left over from arming the timers would be delivered here and add a second digit,
    // which the repeated comparison would show.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(order, QStringLiteral("12"));
}

// Even when an opaque child covers the whole window and the window itself gets
// no paint event.
void ToolkitTest::actionRunsAfterTheFirstFrame()
{
    // WA_OpaquePaintEvent tells Qt that the widget paints all of its area itself, so Qt need not
    // paint the parent beneath it. The paint counter shows how many frames the child has drawn
    // when the action runs.
    struct Opaque : QWidget {
        explicit Opaque(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
        int paints = 0;
        void paintEvent(QPaintEvent*) override { ++paints; }
    };
    QWidget window;
    window.resize(40, 30);
    Opaque cover(&window);
    cover.setGeometry(window.rect());
    // The start value -1 tells an action that has not run from one that ran before the first
    // paint, which would store 0.
    int paintsBefore = -1;
    afterFirstFrame(window, [&] { paintsBefore = cover.paints; });
    // The window is still hidden, so processing events must not set the action off.
    QCoreApplication::processEvents();
    QCOMPARE(paintsBefore, -1);
    window.show();
    // QTRY_COMPARE keeps the event loop running until the value matches or a timeout ends the
    // wait. The action copies the counter, so 1 means that it ran after the first paint and before
    // a second.
    QTRY_COMPARE(paintsBefore, 1);
}

// The executable carries every committed picture of every set, pixel for pixel,
// in whatever form it embeds them.
void ToolkitTest::embeddedPicturesAreTheCommittedOnes()
{
    const QDir committed(QStringLiteral(SHEETS_DIR)), embedded(QStringLiteral(":/assets"));
    const QStringList files = embedded.entryList(QDir::Files);
    QStringList names;
    for (const QString& file : files)
        names.append(QFileInfo(file).completeBaseName() + QStringLiteral(".png"));
    QCOMPARE(names, committed.entryList({QStringLiteral("*.png")}, QDir::Files));
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QImage picture = loadPicture(embedded.filePath(files[i]));
        QCOMPARE(picture.convertToFormat(QImage::Format_RGB32),
            QImage(committed.filePath(names[i])).convertToFormat(QImage::Format_RGB32));
        const qreal scale = names[i].endsWith(u"@3x.png") ? 3 : names[i].endsWith(u"@2x.png") ? 2 : 1;
        QCOMPARE(picture.devicePixelRatio(), scale);
    }
}

void ToolkitTest::runsGiveBackThePicture_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<qsizetype>("size"); // of the runs, bytes; 0 where it does not matter
    // A run goes on from one row into the next: the whole is one packet.
    QTest::newRow("one colour") << letterPicture({"aaaaaaa", "aaaaaaa", "aaaaaaa"}) << qsizetype(8 + 8);
    QTest::newRow("one pixel") << letterPicture({"a"}) << qsizetype(8 + 8);
    // Runs shorter than three are given pixel by pixel, with the pixels around them.
    QTest::newRow("runs of two and three") << letterPicture({"aabbbcc", "abcaaaa"}) << qsizetype(8 + 12 + 8 + 24 + 8);
    QTest::newRow("a run into the next row, single pixels last")
        << letterPicture({"aaaaab", "bbbbac"}) << qsizetype(8 + 8 + 8 + 12);
    QRandomGenerator random(30);
    QTest::newRow("noise") << noisePicture(random, 37, 11, 1) << qsizetype(0);
    QTest::newRow("the board") << QImage(QStringLiteral(SHEETS_DIR "/main.png")) << qsizetype(0);
}

void ToolkitTest::runsGiveBackThePicture()
{
    QFETCH(QImage, picture);
    QFETCH(qsizetype, size);
    const QByteArray runs = encodeRuns(picture);
    if (size)
        QCOMPARE(runs.size(), size);
    const QImage read = decodeRuns(runs);
    QCOMPARE(read.format(), QImage::Format_RGB32);
    QCOMPARE(read, picture.convertToFormat(QImage::Format_RGB32));
}

void ToolkitTest::damagedRunsGiveNoPicture_data()
{
    // A 3 x 2 picture: a run of four, then two pixels given one by one.
    const QByteArray whole = encodeRuns(letterPicture({"aaa", "abc"}));
    QCOMPARE(decodeRuns(whole).isNull(), false);
    auto word = [](quint32 value) {
        const quint32 little = qToLittleEndian(value);
        return QByteArray(reinterpret_cast<const char*>(&little), 4);
    };
    QTest::addColumn<QByteArray>("runs");
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("the size alone") << whole.left(8);
    QTest::newRow("a byte short") << whole.chopped(1);
    QTest::newRow("a pixel short") << whole.chopped(4);
    QTest::newRow("a word after the last pixel") << whole + word(1);
    QTest::newRow("no width") << word(0) + word(2) + word(0x80000004) + word(0);
    QTest::newRow("larger than can be counted") << word(0x10000) + word(0x10000) + word(0x80000001) + word(0);
    QTest::newRow("a run past the last pixel") << word(3) + word(2) + word(0x80000007) + word(0);
    QTest::newRow("pixels past the last") << word(1) + word(1) + word(2) + word(0) + word(0);
    QTest::newRow("an empty packet") << word(1) + word(1) + word(0) + word(1) + word(0);
}

void ToolkitTest::damagedRunsGiveNoPicture()
{
    QFETCH(QByteArray, runs);
    QVERIFY(decodeRuns(runs).isNull());
}

void ToolkitTest::pictureSetForTheDeviceScale_data()
{
    QTest::addColumn<qreal>("zoom");
    QTest::addColumn<qreal>("deviceRatio");
    QTest::addColumn<int>("set");
    QTest::newRow("100 % at 1x") << 1.0 << 1.0 << 1;
    QTest::newRow("100 % at 1.25x: the next set up") << 1.0 << 1.25 << 2;
    QTest::newRow("150 % at 1x") << 1.5 << 1.0 << 2;
    QTest::newRow("100 % at 2x") << 1.0 << 2.0 << 2;
    QTest::newRow("100 % at a hair above 2x") << 1.0 << 2.0000001 << 2;
    QTest::newRow("150 % at 2x") << 1.5 << 2.0 << 3;
    QTest::newRow("300 % at 1x") << 3.0 << 1.0 << 3;
    QTest::newRow("200 % at 2x: beyond, the largest") << 2.0 << 2.0 << 3;
    QTest::newRow("100 % at 0.5x: the smallest") << 1.0 << 0.5 << 1;
}

void ToolkitTest::pictureSetForTheDeviceScale()
{
    QFETCH(qreal, zoom);
    QFETCH(qreal, deviceRatio);
    QFETCH(int, set);
    QCOMPARE(pictureSetFor(zoom, deviceRatio), set);
}

void ToolkitTest::copyModesAreExact_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("scale");
    for (int scale : {1, 2}) {
        // The mode travels as an int, a type QTest can store in a column as it is, and is cast
        // back in the test.
        QTest::addRow("SRCCOPY at %dx", scale) << int(CopyMode::SrcCopy) << scale;
        QTest::addRow("SRCPAINT at %dx", scale) << int(CopyMode::SrcPaint) << scale;
        QTest::addRow("SRCAND at %dx", scale) << int(CopyMode::SrcAnd) << scale;
    }
}

// At scale s a copy of logical (l, t, r, b) moves exactly (sl, st, sr, sb) of the pixels.
void ToolkitTest::copyModesAreExact()
{
    QFETCH(int, mode);
    QFETCH(int, scale);
    // The fixed seed gives the same pixels in each run, so a failure can be repeated.
    auto random = QRandomGenerator(7);
    const auto noise = [&](int w, int h) { return noisePicture(random, w, h, scale); };
    const QImage before = noise(40, 30);
    const QImage sheet = noise(50, 20);
    Canvas target(before), source(sheet);
    QCOMPARE(target.scale(), scale);
    QCOMPARE(QSize(target.width(), target.height()), QSize(40, 30));
    // Both rectangles lie inside their pictures, the source reaching x 46 of 50 and y 13 of 20, so
    // no clipping blurs the result; that has tests of its own.
    const QRect dest(5, 7, 17, 11), from(30, 3, 17, 11);
    target.setCopyMode(CopyMode(mode));
    target.CopyRect(dest, source, from);

    // At scale 2 the destination is (10, 14) with 34 x 22 pixels, and the offset is (25, -4) * 2 =
    // (50, -8). Pixel (10, 14) therefore reads the sheet at (60, 6), which is logical (30, 3).
    const QRect destPixels(dest.topLeft() * scale, dest.size() * scale);
    const QPoint offset = (from.topLeft() - dest.topLeft()) * scale;
    // The loop covers the whole picture, not just the destination, so a write outside the
    // rectangle is found as well: there the old pixel is expected.
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            const QRgb old = before.pixel(x, y);
            QRgb expected = old;
            if (destPixels.contains(x, y)) {
                const QRgb in = sheet.pixel(QPoint(x, y) + offset);
                expected = CopyMode(mode) == CopyMode::SrcCopy ? in
                    : CopyMode(mode) == CopyMode::SrcPaint     ? (old | in)
                                                               : (old & in);
            }
            if (target.picture().pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));
        }
    }
}

// Text on a canvas of scale 2 is drawn at its resolution, not enlarged from logical pixels,
// and measures as at scale 1.
void ToolkitTest::textAtDeviceResolution()
{
    Canvas canvas;
    // The scale comes before the size, because setScale() drops the picture when the scale
    // changes.
    canvas.setScale(2);
    canvas.setSize(60, 20);
    QCOMPARE(canvas.picture().size(), QSize(120, 40));
    canvas.Font = QFont(QStringLiteral("IPAGothic"));
    canvas.Font.setPixelSize(15);
    Canvas single;
    single.Font = canvas.Font;
    // Widths are logical, so the layout of a text does not depend on the scale of the canvas it is
    // written on.
    QCOMPARE(canvas.textWidth(QStringLiteral("計算")), single.textWidth(QStringLiteral("計算")));
    canvas.Brush.Color = Qt::black;
    // setSize() leaves the picture white, on which white text could not be seen.
    canvas.fillRect(QRect(0, 0, 60, 20));
    canvas.fontColor = Qt::white;
    canvas.textOut(2, 2, QStringLiteral("計算 1"));
    const QImage& text = canvas.picture();
    bool finer = false;
    // Each step looks at the 2 x 2 device pixels of one logical pixel. Enlarged text would give
    // all four the same colour everywhere, so one block with a difference is enough.
    for (int y = 0; y < text.height(); y += 2)
        for (int x = 0; x < text.width(); x += 2) {
            const QRgb p = text.pixel(x, y);
            finer = finer || text.pixel(x + 1, y) != p || text.pixel(x, y + 1) != p || text.pixel(x + 1, y + 1) != p;
        }
    QVERIFY(finer);
}

// The game's two faces are the IPA faces by the name the font database lists
// them under, which is their Japanese one on a Japanese desktop (the suite runs
// this under FC_LANG=ja too), and no substitution is asked of fontconfig.
void ToolkitTest::gameFacesAreTheInstalledIpaFaces()
{
    const QStringList families = QFontDatabase::families();
    if (qgetenv("FC_LANG") == "ja")
        QVERIFY2(families.contains(QStringLiteral("IPAゴシック")) && !families.contains(QStringLiteral("IPAGothic")),
            "fontconfig did not list the IPA faces by their Japanese names");
    QVERIFY(ipaFontsInstalled());
    for (const char* face : {GothicFace, MinchoFace}) {
        const QFont font = makeFont(face, 15);
        QVERIFY2(families.contains(font.family()), qPrintable(font.family()));
        QCOMPARE(QFontInfo(font).family(), font.family());
        QVERIFY(QFont::substitutes(QString::fromUtf8(face)).isEmpty());
    }
}

void ToolkitTest::maskedCopyIsThreeCopies_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<QRect>("dest");
    for (int scale : {1, 2}) {
        QTest::addRow("inside at %dx", scale) << scale << QRect(5, 7, 13, 9);
        // This cell sticks out at the left and at the bottom of the 40 x 30 board: x from -3 to 9
        // and y from 25 to 33, of which 10 x 5 pixels from (0, 25) remain.
        QTest::addRow("past the edges at %dx", scale) << scale << QRect(-3, 25, 13, 9);
    }
}

// The one-pass glyph copy leaves exactly the pixels of a SRCCOPY of the ground, a
// SRCPAINT of the mask and a SRCAND of the colour, clipped alike.
void ToolkitTest::maskedCopyIsThreeCopies()
{
    QFETCH(int, scale);
    QFETCH(QRect, dest);
    auto random = QRandomGenerator(11);
    const auto noise = [&](int w, int h) { return noisePicture(random, w, h, scale); };
    const QImage board = noise(40, 30);
    const Canvas ground(noise(30, 30)), sheet(noise(50, 20));
    // The ground, mask and colour cells lie fully inside their pictures, so in both rows it is the
    // board's edge alone that clips.
    const QPoint groundAt(9, 4);
    const QRect colour(2, 1, 13, 9), mask(31, 10, 13, 9);

    // The reference result. The order matters: the mask has to whiten the shape before the colour
    // is ANDed over it.
    Canvas threeCopies(board);
    threeCopies.CopyRect(dest, ground, QRect(groundAt, dest.size()));
    threeCopies.setCopyMode(CopyMode::SrcPaint);
    threeCopies.CopyRect(dest, sheet, mask);
    threeCopies.setCopyMode(CopyMode::SrcAnd);
    threeCopies.CopyRect(dest, sheet, colour);

    Canvas onePass(board);
    QRect changed;
    onePass.onChange = [&changed](const QRect& area) { changed = area; };
    onePass.maskedCopy(dest, ground, groundAt, sheet, mask, colour);
    QCOMPARE(onePass.picture(), threeCopies.picture());
    // The area is reported in logical pixels and already clipped: for the row past the edges it is
    // (0, 25) with 10 x 5, at either scale.
    QCOMPARE(changed, dest.intersected(QRect(0, 0, 40, 30)));
}

void ToolkitTest::copyClipsToBothPictures()
{
    QImage white(10, 10, QImage::Format_RGB32);
    white.fill(Qt::white);
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    Canvas target(white), source(red);
    // Reaching past the source's right edge and the target's bottom edge.
    target.CopyRect(QRect(2, 6, 6, 6), source, QRect(6, 0, 6, 6));
    // The source has only columns 6 to 9 of the 6 to 11 asked for, so four columns arrive at x 2
    // to 5. The target has only rows 6 to 9. Every other pixel must still be white.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            QCOMPARE(QColor(target.pixel(x, y)), QColor(x >= 2 && x < 6 && y >= 6 ? Qt::red : Qt::white));
}

void ToolkitTest::copyWithinOnePictureReadsTheOriginal()
{
    QImage strip(8, 1, QImage::Format_RGB32);
    // Each pixel holds its own x as a grey level, so a value read back tells where it came from.
    for (int x = 0; x < 8; ++x)
        strip.setPixel(x, 0, qRgb(x, x, x));
    Canvas canvas(strip);
    // The strip moves right by 2 over itself. Copying pixel by pixel from the left would read
    // pixels already overwritten and leave 0 1 0 1 0 1 0 7; the right result is 0 1 0 1 2 3 4 7.
    canvas.CopyRect(QRect(2, 0, 5, 1), canvas, QRect(0, 0, 5, 1));
    for (int x = 0; x < 8; ++x)
        QCOMPARE(qRed(canvas.pixel(x, 0)), x < 2 ? x : x <= 6 ? x - 2 : 7);
}

void ToolkitTest::keyCodes_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("code");
    // A digit gives its ASCII value, 48 + 7 = 55, and Shift or Ctrl does not alter it.
    QTest::newRow("7") << int(Qt::Key_7) << int(Qt::NoModifier) << 55;
    QTest::newRow("shift 7") << int(Qt::Key_7) << int(Qt::ShiftModifier) << 55;
    QTest::newRow("ctrl 0") << int(Qt::Key_0) << int(Qt::ControlModifier) << 48;
    // The keypad flag alone sets this apart from the digit in the main row: 96 + 3 = 99 and not
    // 51.
    QTest::newRow("keypad 3") << int(Qt::Key_3) << int(Qt::KeypadModifier) << 99;
    QTest::newRow("return") << int(Qt::Key_Return) << int(Qt::NoModifier) << 13;
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 13;
    QTest::newRow("space") << int(Qt::Key_Space) << int(Qt::NoModifier) << 32;
    // A key without a code of its own gives 0.
    QTest::newRow("letter") << int(Qt::Key_A) << int(Qt::NoModifier) << 0;
}

void ToolkitTest::keyCodes()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, code);
    // The event carries no text, so the code has to come from the key and the modifiers.
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(virtualKey(event), code);
}

void ToolkitTest::speedButtonNeverTakesFocus()
{
    QWidget window;
    SpeedButton button(&window);
    button.resize(69, 69);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    int clicks = 0;
    button.OnClick = [&](SpeedButton& sender) { clicks += &sender == &button ? 1 : 100; };
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicks, 1);
    QVERIFY(!button.hasFocus());
    QCOMPARE(button.focusPolicy(), Qt::NoFocus);
}

void ToolkitTest::speedButtonGlyphBottomLeftIsTransparent()
{
    // A 4 x 2 glyph of two halves: ground green with one blue pixel; the
    // disabled half red. Bottom-left is green, so green must not show.
    QImage glyph(4, 2, QImage::Format_RGB32);
    glyph.fill(Qt::green);
    glyph.setPixel(1, 0, qRgb(0, 0, 255));
    // Column 2 is the first column of the second half, so this pixel lands at (0, 0) of the glyph
    // when the button is disabled.
    glyph.setPixel(2, 0, qRgb(255, 0, 0));
    QWidget window;
    SpeedButton button(&window);
    button.resize(20, 20);
    button.setGlyph(glyph, 2);

    // Grabs the button anew at each call, so the shot follows the current enabled state. A 2 x 2
    // half centred in 20 x 20 starts at (20 - 2) / 2 = 9.
    auto centre = [&] {
        const QImage shot = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
        return shot.copy(9, 9, 2, 2); // the glyph, centred in the button
    };
    const QImage normal = centre();
    QCOMPARE(QColor(normal.pixel(1, 0)), QColor(0, 0, 255));
    // The three remaining pixels of the half were green. What shows through depends on the style,
    // so the test only requires that it is not green.
    for (QPoint ground : {QPoint(0, 0), QPoint(0, 1), QPoint(1, 1)})
        QVERIFY(normal.pixel(ground) != qRgb(0, 255, 0));
    button.setEnabled(false);
    QCOMPARE(QColor(centre().pixel(0, 0)), QColor(255, 0, 0));
}

void ToolkitTest::extensionIconMadeWhenFirstDrawn_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QIcon::Mode>("mode");
    QTest::newRow("1x") << 1.0 << QIcon::Normal;
    QTest::newRow("1.5x") << 1.5 << QIcon::Normal;
    QTest::newRow("2x") << 2.0 << QIcon::Normal;
    QTest::newRow("2x, disabled") << 2.0 << QIcon::Disabled;
}

// Made by the style beneath at the first drawing, once, and drawn as that style's own.
void ToolkitTest::extensionIconMadeWhenFirstDrawn()
{
    QFETCH(qreal, scale);
    QFETCH(QIcon::Mode, mode);
    int made = 0, madeDirectly = 0;
    const DeferredIconStyle style(new CountingStyle(made));
    const CountingStyle direct(madeDirectly);
    for (auto icon : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        made = 0;
        const QIcon deferred = style.standardIcon(icon, nullptr, nullptr);
        const QIcon copy = deferred;
        QCOMPARE(made, 0);
        const QPixmap drawn = copy.pixmap(QSize(16, 16), scale, mode);
        QCOMPARE(made, 1);
        const QPixmap expected = direct.standardIcon(icon, nullptr, nullptr).pixmap(QSize(16, 16), scale, mode);
        QVERIFY(!expected.isNull());
        QCOMPARE(drawn.devicePixelRatio(), expected.devicePixelRatio());
        QCOMPARE(drawn.toImage(), expected.toImage());
        QCOMPARE(
            deferred.actualSize(QSize(12, 12)), direct.standardIcon(icon, nullptr, nullptr).actualSize(QSize(12, 12)));
        QCOMPARE(made, 1);
    }
    // Every other icon comes at once.
    made = 0;
    QVERIFY(!style.standardIcon(QStyle::SP_ArrowUp, nullptr, nullptr).isNull());
    QCOMPARE(made, 1);
}

// A menu bar too narrow for its menus, under the game's style and under the
// desktop's: the same pixels, the extension button's icon among them.
void ToolkitTest::narrowMenuBarShowsTheSameExtension()
{
    const auto menuBar = [] {
        QMainWindow window;
        for (int i = 0; i < 8; ++i)
            window.menuBar()->addMenu(QStringLiteral("Menu %1").arg(i));
        window.resize(160, 80);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return QImage();
        const auto* extension = window.menuBar()->findChild<QToolButton*>();
        if (!extension || !extension->isVisible())
            return QImage();
        return window.menuBar()->grab().toImage();
    };
    const QString desktopStyle = QApplication::style()->name();
    const QImage plain = menuBar();
    QApplication::setStyle(new DeferredIconStyle);
    const QImage deferred = menuBar();
    QApplication::setStyle(desktopStyle);
    QVERIFY(!plain.isNull());
    QCOMPARE(deferred, plain);
}

void ToolkitTest::displayAvailable_data()
{
    QTest::addColumn<QByteArray>("platform"); // a null QByteArray is an unset variable
    QTest::addColumn<QByteArray>("x11");
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QByteArrayList>("commandLine");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("settings"); // what a message names as tried
    // A default-constructed QByteArray is null, while QByteArray("") is empty but not null; the
    // first two rows rely on this difference.
    const QByteArray unset;
    const QByteArrayList game{"saeatama-dojo"};
    QTest::newRow("nothing") << unset << unset << unset << game << false << QString();
    // A variable that is set but empty counts like an unset one and is not named among the
    // settings.
    QTest::newRow("all empty") << QByteArray("") << QByteArray("") << QByteArray("") << game << false << QString();
    QTest::newRow("X") << unset << QByteArray(":0") << unset << game << true << QString("DISPLAY=:0");
    QTest::newRow("Wayland") << unset << unset << QByteArray("wayland-0") << game << true
                             << QString("WAYLAND_DISPLAY=wayland-0");
    QTest::newRow("platform chosen") << QByteArray("offscreen") << unset << unset << game << true
                                     << QString("QT_QPA_PLATFORM=offscreen");
    // The option and its value are two arguments, named together as one setting.
    QTest::newRow("-platform") << unset << unset << unset << (game + QByteArrayList{"-platform", "offscreen"}) << true
                               << QString("-platform offscreen");
    // Two dashes are accepted as well, and the setting is reported as it was written.
    QTest::newRow("--display") << unset << unset << unset << (game + QByteArrayList{"--display", ":1"}) << true
                               << QString("--display :1");
    QTest::newRow("other options") << unset << unset << unset << (game + QByteArrayList{"-style", "fusion"}) << false
                                   << QString();
    // The order of the message is fixed by this row: the command line first, then the three
    // variables, separated by commas.
    QTest::newRow("all of them") << QByteArray("xcb") << QByteArray(":2") << QByteArray("w")
                                 << (game + QByteArrayList{"-display", ":1"}) << true
                                 << QString("-display :1, QT_QPA_PLATFORM=xcb, DISPLAY=:2, WAYLAND_DISPLAY=w");
    // The program's own name is no option, whatever it is called.
    QTest::newRow("named -display") << unset << unset << unset << QByteArrayList{"-display"} << false << QString();
}

void ToolkitTest::displayAvailable()
{
    QFETCH(QByteArray, platform);
    QFETCH(QByteArray, x11);
    QFETCH(QByteArray, wayland);
    QFETCH(QByteArrayList, commandLine);
    QFETCH(bool, available);
    QFETCH(QString, settings);
    // The pointers refer to the bytes held by `commandLine`, which must stay alive and unchanged
    // while argv is in use.
    std::vector<char*> argv;
    for (QByteArray& argument : commandLine)
        argv.push_back(argument.data());
    // Gives what getenv() would: null for an unset variable, else its text. The test for null is
    // needed because constData() of a null QByteArray still points to an empty string.
    const auto value = [](const QByteArray& variable) { return variable.isNull() ? nullptr : variable.constData(); };
    // The leading :: picks the free function, which the test slot of the same name would otherwise
    // hide.
    QCOMPARE(::displayAvailable(value(platform), value(x11), value(wayland), argv), available);
    QCOMPARE(QString::fromStdString(displaySettings(value(platform), value(x11), value(wayland), argv)), settings);
}

// Supplies main() with the application object that widgets and fonts need. The .moc file is
// included after it because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(ToolkitTest)
#include "tst_toolkit.moc"
