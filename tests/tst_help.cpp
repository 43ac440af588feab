#include "help/HelpFit.h"
#include "support/FormFixture.h"
#include "toolkit/FirstFrame.h"

#include <QTest>

#include <vector>

// The instructions in the answer panel: the texts, the heading, the fitted
// band and the rhythm of the scroll.
class HelpTest : public QObject {
    Q_OBJECT

private slots:
    void fit_data();
    void fit();
    void texts_data();
    void texts();
    void heading_data();
    void heading();
    void band_data();
    void band();
    void scrollRhythm();
    void firstFrameIsWhole();
};

namespace {
using Lines = QMap<int, QString>; // line index to line
constexpr int PanelWidth = 205;
constexpr int PanelHeight = 98;
// The lines' pitch: the panel's IPA Gothic at 15 px stands 16 px high, and 2 px lie between lines.
constexpr int LinePitch = 18;

// Shows the instructions of `area`, their first tick included.
void showArea(FormFixture& f, int area)
{
    if (area == 2)
        f.form->parts().SM_P2.action().trigger();
    f.clock.runDue();
}

// The whole text as the band scrolls through it: white lines on black.
QImage renderedText(TMainForm& form)
{
    Canvas text;
    text.setSize(PanelWidth, int(form.view().HelpLines.size()) * LinePitch);
    text.Brush.Color = Qt::black;
    text.fillRect(QRect(0, 0, text.width(), text.height()));
    text.Font = form.parts().ImgAns.canvas().Font;
    text.fontColor = Qt::white;
    for (int i = 0; i < form.view().HelpLines.size(); ++i)
        text.textOut(form.view().HelpLeft, LinePitch * i, form.view().HelpLines[i]);
    return text.picture();
}

// What the band shows with the text scrolled by `pos`: black past the text's end.
QImage expectedBand(TMainForm& form, const QImage& text, int pos)
{
    QImage band(PanelWidth, form.view().HelpViewHeight, QImage::Format_RGB32);
    band.fill(Qt::black);
    for (int y = 0; y < band.height() && pos + y < text.height(); ++y)
        std::copy_n(reinterpret_cast<const QRgb*>(text.constScanLine(pos + y)), PanelWidth,
            reinterpret_cast<QRgb*>(band.scanLine(y)));
    return band;
}

QImage bandOf(const FormFixture& f)
{
    return f.panel().copy(0, f.form->view().HelpTop, PanelWidth, f.form->view().HelpViewHeight);
}
} // namespace

void HelpTest::fit_data()
{
    QTest::addColumn<int>("startSize");
    QTest::addColumn<QList<int>>("widths"); // of the reference line at startSize, startSize - 1, ...
    QTest::addColumn<int>("viewHeightBefore");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("viewHeight");
    QTest::addColumn<bool>("fitted");

    // Text height is size + 4 throughout; the band starts at 23 in a 205 x 98 panel. With
    // no fit the lines start 5 px in.
    QTest::newRow("fits at once") << 11 << QList<int>{180} << 0 << 11 << 12 << 4 * 17 << true;
    QTest::newRow("fits two sizes down") << 11 << QList<int>{230, 215, 190} << 0 << 9 << 7 << 5 * 15 << true;
    QTest::newRow("as wide as the panel is too wide") << 11 << QList<int>{205, 204} << 0 << 10 << 0 << 4 * 16 << true;
    QTest::newRow("nothing fits down to 5") << 11 << QList<int>(7, 300) << 68 << 5 << 5 << 68 << false;
    QTest::newRow("nothing fits, never fitted") << 8 << QList<int>(4, 206) << 0 << 5 << 5 << 0 << false;
    QTest::newRow("starts below 5") << 4 << QList<int>{} << 68 << 4 << 5 << 68 << false;
}

void HelpTest::fit()
{
    QFETCH(int, startSize);
    QFETCH(QList<int>, widths);
    QFETCH(int, viewHeightBefore);
    std::vector<int> asked;
    const HelpFit fit = fitHelp(startSize, PanelWidth, PanelHeight, 23, viewHeightBefore, [&](int size) {
        asked.push_back(size);
        return std::pair(widths.value(startSize - size, 9999), size + 4);
    });
    QTEST(fit.size, "size");
    QTEST(fit.left, "left");
    QTEST(fit.viewHeight, "viewHeight");
    QTEST(fit.fitted, "fitted");
    // Every size from the start down, each once, until one fits.
    std::vector<int> expected;
    for (int i = 0; i < widths.size(); ++i)
        expected.push_back(startSize - i);
    QCOMPARE(asked, expected);
}

void HelpTest::texts_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("count");
    QTest::addColumn<Lines>("lines");
    QTest::newRow("calculation") << 1 << 20
                                 << Lines{{0, "現れた数字を加算あるいは"}, {3, "マウスでの入力は、数字ボ"},
                                        {14, "１００問出題されます。"}, {19, "始します。"}};
    QTest::newRow("memory") << 2 << 22
                            << Lines{{0, "現れた数字を指定時間内に"}, {12, "にＥｎｔｅｒキーを押しま"},
                                   {16, "連続して１０ステージ出題"}, {21, "始します。"}};
}

void HelpTest::texts()
{
    QFETCH(int, area);
    QFETCH(Lines, lines);
    FormFixture f;
    showArea(f, area);
    QTEST(int(f.form->view().HelpLines.size()), "count");
    for (auto [index, line] : lines.asKeyValueRange())
        QCOMPARE(f.form->view().HelpLines.at(index), line);
    for (const QString& line : std::as_const(f.form->view().HelpLines))
        QVERIFY2(line.size() <= 12, qPrintable(line));
}

void HelpTest::heading_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("calculation") << 1 << "【左脳鍛錬の説明】" << QColor(255, 255, 0);
    QTest::newRow("memory") << 2 << "【海馬鍛錬の説明】" << QColor(0, 255, 255);
}

// Centred, 5 px from the top, in the level panel's font and the area's colour.
void HelpTest::heading()
{
    QFETCH(int, area);
    QFETCH(QString, heading);
    QFETCH(QColor, colour);
    FormFixture f;
    showArea(f, area);
    TMainForm& form = *f.form;
    const QImage shown = f.panel().copy(0, 0, PanelWidth, form.view().HelpTop);

    Canvas expected;
    expected.setSize(PanelWidth, form.view().HelpTop);
    expected.Brush.Color = Qt::black;
    expected.fillRect(QRect(0, 0, PanelWidth, form.view().HelpTop));
    expected.Font = form.parts().Lbl1.Font();
    expected.fontColor = colour;
    expected.textOut((PanelWidth - expected.textWidth(heading)) / 2, 5, heading);
    QCOMPARE(shown, expected.picture());

    // Every lit pixel is a shade of the heading colour, the brightest the colour itself.
    int brightest = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QColor pixel = shown.pixelColor(x, y);
            const int v = pixel.value();
            QCOMPARE(pixel, QColor(colour.red() ? v : 0, colour.green() ? v : 0, colour.blue() ? v : 0));
            brightest = std::max(brightest, v);
        }
    QCOMPARE(brightest, 255);

    // The heading stays put while the text scrolls under it.
    f.wait(2500 + 50 * 100);
    QCOMPARE(f.panel().copy(0, 0, PanelWidth, form.view().HelpTop), shown);
}

// The band sits under the heading, starts the text centred on the reference
// line and holds whole lines; the panel below it stays black.
void HelpTest::band_data()
{
    QTest::addColumn<int>("area");
    QTest::newRow("calculation") << 1;
    QTest::newRow("memory") << 2;
}

void HelpTest::band()
{
    QFETCH(int, area);
    FormFixture f;
    showArea(f, area);
    TMainForm& form = *f.form;
    // The label's font fits at once: the band starts 8 px below a line's height, holds
    // as many whole lines as the panel has room for, and the reference line is centred.
    QCOMPARE(form.parts().ImgAns.canvas().Font.pixelSize(), 15);
    QCOMPARE(form.view().HelpTop, 16 + 8);
    QCOMPARE(form.view().HelpViewHeight, 4 * LinePitch);
    QCOMPARE(form.view().HelpLeft, 12);

    QCOMPARE(bandOf(f), expectedBand(form, renderedText(form), 0));
    const int below = form.view().HelpTop + form.view().HelpViewHeight;
    QImage black(PanelWidth, PanelHeight - below, QImage::Format_RGB32);
    black.fill(Qt::black);
    QCOMPARE(f.panel().copy(0, below, PanelWidth, PanelHeight - below), black);
    f.wait(2500 + 30 * 100);
    QCOMPARE(f.panel().copy(0, below, PanelWidth, PanelHeight - below), black);
}

// The top of the text stands for 2.5 s, then it moves up a pixel every 100 ms
// until the band has passed the last line; then the top again, for 2.5 s.
void HelpTest::scrollRhythm()
{
    FormFixture f;
    TMainForm& form = *f.form;
    struct Tick {
        qint64 at;
        int pos;
        QImage band;
    };
    std::vector<Tick> ticks;
    // Each tick is told of before it draws: the band it drew is read at the next.
    f.clock.onTick = [&](const Timer& timer) {
        if (&timer != &form.parts().Timer1)
            return;
        if (!ticks.empty())
            ticks.back().band = bandOf(f);
        ticks.push_back({f.clock.now(), form.view().HelpScrollPos, {}});
    };
    f.wait(1000); // the first tick comes at once
    const QImage text = renderedText(form);
    const int positions = 20 * LinePitch; // the calculation text's lines
    const qint64 pass = 2500 + (positions - 1) * 100;
    f.wait(pass + 2500 - 1000);
    ticks.back().band = bandOf(f);

    QCOMPARE(int(ticks.size()), positions + 2);
    for (int i = 0; i < int(ticks.size()); ++i) {
        const int pos = i % positions;
        QCOMPARE(ticks[i].pos, pos);
        const qint64 at = i <= positions ? (i == 0 ? 0 : 2500 + (i - 1) * 100) : pass + 2500;
        QCOMPARE(ticks[i].at, at);
    }
    // Every position, as the text is drawn line by line while the band moves on.
    for (int pos = 0; pos < positions; ++pos)
        QCOMPARE(ticks[pos].band, expectedBand(form, text, pos));
    QCOMPARE(ticks[positions].band, ticks[0].band);
    // Past the last line the band is black.
    QImage black(PanelWidth, form.view().HelpViewHeight, QImage::Format_RGB32);
    black.fill(Qt::black);
    QCOMPARE(ticks[positions - 1].band.copy(0, 1, PanelWidth, form.view().HelpViewHeight - 1),
        black.copy(0, 1, PanelWidth, form.view().HelpViewHeight - 1));
}

// The window as the game shows it at start: the answer panel's first paint
// already holds the heading and, beneath it, the first lines of the text.
void HelpTest::firstFrameIsWhole()
{
    struct FirstPaint : QObject {
        const FormFixture& f;
        QImage panel;
        explicit FirstPaint(const FormFixture& fixture) : f(fixture) { }
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && panel.isNull())
                panel = f.panel().copy();
            return false;
        }
    };
    FormFixture f;
    FirstPaint first(f);
    f.at(f.form->parts().ImgAns).installEventFilter(&first);
    showWhole(*f.form, f.clock);
    QTRY_VERIFY(!first.panel.isNull());
    TMainForm& form = *f.form;
    // The heading as the heading test knows it, and not a black band.
    const QImage heading = first.panel.copy(0, 0, PanelWidth, form.view().HelpTop);
    QCOMPARE(heading, f.panel().copy(0, 0, PanelWidth, form.view().HelpTop));
    QImage black(heading.size(), heading.format());
    black.fill(Qt::black);
    QVERIFY2(heading != black, "no heading in the first paint");
    QCOMPARE(first.panel.copy(0, form.view().HelpTop, PanelWidth, form.view().HelpViewHeight),
        expectedBand(form, renderedText(form), 0));
    // They stand for 2.5 s from then on.
    f.wait(2499);
    QCOMPARE(bandOf(f), expectedBand(form, renderedText(form), 0));
}

QTEST_MAIN(HelpTest)
#include "tst_help.moc"
