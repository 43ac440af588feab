// The real window speaking English (run with LANGUAGE=en, at 1x and at QT_SCALE_FACTOR=2):
// its texts come from the English translation, its pictures from the English twins, and
// every copy lands exactly where the Japanese one does.
#include "about/FVersion.h"
#include "help/HelpTexts.h"
#include "support/FormFixture.h"
#include "support/Level3Question.h"
#include "support/Pixels.h"
#include "toolkit/Language.h"

#include <QApplication>
#include <QTest>

#include <array>
#include <cstdlib>

#ifndef SHEETS_DIR
#error "SHEETS_DIR must name the directory of the committed sheets"
#endif

namespace {
constexpr QRect CentreDisplay(147, 146, 126, 126);
constexpr QRect Header(174, 191, 71, 35);
constexpr int FrameSide = 127;

int scale() { return pictureScale(); }

QRect device(const QRect& logical) { return QRect(logical.topLeft() * scale(), logical.size() * scale()); }

// A committed picture at the screen's scale: the English twin of one with words.
QImage committed(const QString& name, bool twin = true)
{
    return QImage(
        QStringLiteral(SHEETS_DIR "/%1%2%3.png")
            .arg(name, twin ? QStringLiteral("_en") : QString(), scale() > 1 ? QStringLiteral("@2x") : QString()))
        .convertToFormat(QImage::Format_RGB32);
}

// The centre display showing the top-left 126 x 126 of frame k of the English strip.
QImage centreFrame(int k) { return committed("counter").copy(device(QRect(k * FrameSide, 0, 126, 126))); }

// The header of a half of the English header sheet with the number's digits, as the
// board paints it: the half, then each digit from the small-digit sheet.
QImage header(int half, int firstDigitX, const QList<int>& digits)
{
    QImage expected = committed("nanmon").copy(device(QRect(half, 0, 71, 35)));
    const QImage small = committed("snum", false);
    for (int i = 0; i < digits.size(); ++i)
        paste(expected, QPoint(firstDigitX - Header.x() + 10 * i, 0) * scale(),
            small.copy(device(QRect(10 * digits[i], 0, 9, 15))));
    return expected;
}

// The letters a caption's "&" marks as its access key.
QChar accessKey(const QString& caption)
{
    const qsizetype at = caption.indexOf(u'&');
    return at >= 0 && at + 1 < caption.size() ? caption.at(at + 1).toLower() : QChar();
}
} // namespace

class EnglishTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void menusAndLevelPanel();
    void sheetsAreTheEnglishTwins_data();
    void sheetsAreTheEnglishTwins();
    void calculationQuestion();
    void memoryStage();
    void instructionsFitAndScroll_data();
    void instructionsFitAndScroll();
    void aboutWindow();
};

void EnglishTest::initTestCase()
{
    QVERIFY2(gameLanguage() == Language::English, "run with LANGUAGE=en");
    QVERIFY(loadTranslation());
}

void EnglishTest::menusAndLevelPanel()
{
    FormFixture game;
    TMainForm& form = *game.form;
    const QList<std::pair<const MenuItem*, const char*>> captions{
        {&form.parts().MM_Point, "&Drill"},
        {&form.parts().SM_P1, "&1. Calculation (left brain)"},
        {&form.parts().SM_P2, "&2. Memory (hippocampus)"},
        {&form.parts().MM_Level, "&Level"},
        {&form.parts().SM_L1, "&1. Easy: ageing brain cells"},
        {&form.parts().SM_L2, "&2. Medium: slightly tired brain cells"},
        {&form.parts().SM_L3, "&3. Hard: lively brain cells"},
        {&form.parts().MM_Records, "&Records"},
        {&form.parts().MM_About, "&About..."},
        {&form.parts().MM_Exit, "E&xit"},
    };
    for (const auto& [item, caption] : captions)
        QCOMPARE(item->Caption(), QString(caption));
    // Within the menu bar and within each menu, no two entries share a key.
    for (const QList<const MenuItem*>& group :
        QList<QList<const MenuItem*>>{{&form.parts().MM_Point, &form.parts().MM_Level, &form.parts().MM_Records,
                                          &form.parts().MM_About, &form.parts().MM_Exit},
            {&form.parts().SM_P1, &form.parts().SM_P2},
            {&form.parts().SM_L1, &form.parts().SM_L2, &form.parts().SM_L3}}) {
        QSet<QChar> keys;
        for (const MenuItem* item : group)
            keys.insert(accessKey(item->Caption()));
        QCOMPARE(keys.size(), group.size());
    }

    // The panel reads area and level, each centred and within the panel.
    const QList<std::tuple<const MenuItem*, const MenuItem*, const char*, const char*>> panels{
        {&form.parts().SM_P1, &form.parts().SM_L1, "Calculation level", "Easy"},
        {&form.parts().SM_P1, &form.parts().SM_L2, "Calculation level", "Medium"},
        {&form.parts().SM_P2, &form.parts().SM_L3, "Memory level", "Hard"},
    };
    for (const auto& [area, level, heading, name] : panels) {
        area->action().trigger();
        level->action().trigger();
        QCOMPARE(form.parts().Lbl1.Caption(), QString(heading));
        QCOMPARE(form.parts().LblLevel.Caption(), QString(name));
        for (const Label* label : {&form.parts().Lbl1, &form.parts().LblLevel}) {
            QVERIFY(label->x() >= 0 && label->x() + label->width() <= form.parts().PnlLevel.width());
            QVERIFY(std::abs(label->x() - (form.parts().PnlLevel.width() - label->x() - label->width())) <= 1);
        }
    }
}

void EnglishTest::sheetsAreTheEnglishTwins_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : {"counter", "plmi", "ansnum", "nanmon"})
        QTest::newRow(name) << QString(name);
}

void EnglishTest::sheetsAreTheEnglishTwins()
{
    QFETCH(QString, name);
    FormFixture game;
    const std::map<QString, const Image*> sheets{{"counter", &game.form->parts().ImgCounter},
        {"plmi", &game.form->parts().ImgPlMi}, {"ansnum", &game.form->parts().ImgAnsNum},
        {"nanmon", &game.form->parts().ImgNanmon}};
    const Canvas& canvas = sheets.at(name)->canvas();
    QCOMPARE(canvas.scale(), scale());
    COMPARE_PICTURES(canvas.picture(), committed(name));
}

// One question read off the board against the English sheets, answered, and the next
// question's header.
void EnglishTest::calculationQuestion()
{
    FormFixture game;
    startLevel3Question(game);
    QCOMPARE(game.form->view().AnsSum, Level3Total);
    COMPARE_PICTURES(game.board().copy(device(Header)), header(0, 205, {1}));

    const QImage digits = committed("mondainum", false);
    const QImage labels = committed("plmi");
    for (const ScriptedTile& t : Level3Tiles) {
        QCOMPARE(game.form->view().BlockNum[t.block], t.number);
        const int cell = t.number < 0 ? 74 : 0; // plus, or minus
        QImage label = plain(QSize(73, 36) * scale(), t.ground);
        putGlyph(label, {}, labels, device(QRect(cell, 0, 73, 36)), device(QRect(cell, 37, 73, 36)));
        COMPARE_PICTURES(game.board().copy(device(QRect(t.label, QSize(73, 36)))), label);

        const int v = std::abs(t.number);
        const QList<int> figures = v >= 10 ? QList<int>{v / 10, v % 10} : QList<int>{v};
        QImage tile = plain(t.tile.size() * scale(), t.ground);
        for (int i = 0; i < figures.size(); ++i) {
            const int d = figures[i];
            putGlyph(tile, {scale() * 60 * i, 0}, digits, device(QRect(60 * d, 0, 59, 73)),
                device(QRect(60 * d, 74, 59, 73)));
        }
        COMPARE_PICTURES(game.board().copy(device(t.tile)), tile);
    }

    game.type(Level3Total);
    QCOMPARE(game.form->view().MondaiCount, 1);
    game.clock.runDue();
    COMPARE_PICTURES(game.board().copy(device(Header)), header(0, 205, {2}));

    // Time running out ends the game with "Game Over / Too bad!" and the score in points.
    game.wait(60000);
    QVERIFY(!game.form->Playing());
    COMPARE_PICTURES(game.board().copy(device(CentreDisplay)), centreFrame(10));
    const QImage points = committed("ansnum").copy(device(QRect(400, 0, 39, 52)));
    COMPARE_PICTURES(game.panel().copy(device(QRect(102, 22, 39, 52))), points);
}

// A memory stage: its header, the hold message blinking, the question in the centre.
void EnglishTest::memoryStage()
{
    FormFixture game;
    game.form->show();
    game.form->parts().SM_P2.action().trigger();
    game.start();
    COMPARE_PICTURES(game.board().copy(device(Header)), header(72, 193, {1}));
    game.wait(6000); // the numbers stand for the countdown at level 1
    COMPARE_PICTURES(game.board().copy(device(CentreDisplay)), centreFrame(16));
    game.wait(500);
    COMPARE_PICTURES(game.board().copy(device(CentreDisplay)), centreFrame(15));
    game.wait(20 * 500);
    QVERIFY(game.form->view().AskBlock >= 0);
    COMPARE_PICTURES(game.board().copy(device(CentreDisplay)), centreFrame(17));
}

void EnglishTest::instructionsFitAndScroll_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<int>("lines");
    QTest::newRow("calculation") << 1 << "[How to play: calculation]" << 20;
    QTest::newRow("memory") << 2 << "[How to play: memory]" << 20;
}

// The English lines fit the panel by the same rule as the Japanese ones: none is wider
// than the reference line, which fits; the text scrolls as it does in Japanese.
void EnglishTest::instructionsFitAndScroll()
{
    QFETCH(int, area);
    QFETCH(QString, heading);
    QFETCH(int, lines);
    FormFixture game;
    TMainForm& form = *game.form;
    if (area == 2)
        form.parts().SM_P2.action().trigger();
    const HelpText& text = helpText(TrainArea(area));
    QCOMPARE(text.heading, heading);
    QCOMPARE(form.view().HelpLines, text.lines);
    QCOMPARE(form.view().HelpLines.size(), lines);

    const Canvas& panel = form.parts().ImgAns.canvas();
    const int referenceWidth = panel.textWidth(helpReferenceLine());
    QVERIFY(referenceWidth < form.parts().ImgAns.width());
    QCOMPARE(form.view().HelpLeft, (form.parts().ImgAns.width() - referenceWidth) / 2);
    int widest = 0;
    for (const QString& line : form.view().HelpLines)
        widest = std::max(widest, panel.textWidth(line));
    QCOMPARE(widest, referenceWidth);
    QVERIFY(form.view().HelpViewHeight > 0);

    // The top of the text stands for 2.5 s, then moves up a pixel every 100 ms.
    game.clock.runDue();
    const QRect band(0, form.view().HelpTop, form.parts().ImgAns.width(), form.view().HelpViewHeight);
    const QImage top = game.panel().copy(device(band));
    game.wait(2499);
    COMPARE_PICTURES(game.panel().copy(device(band)), top);
    game.wait(1);
    QVERIFY(game.panel().copy(device(band)) != top);
    QCOMPARE(form.view().HelpScrollPos, 2);
}

void EnglishTest::aboutWindow()
{
    FormFixture game;
    game.form->show();
    game.form->parts().MM_About.action().trigger();
    TVersForm* about = game.aboutWindow();
    QVERIFY(about);
    QCOMPARE(about->windowTitle(), QStringLiteral("About"));
    QCOMPARE(about->BtnEnd.text(), QStringLiteral("Close"));
    QCOMPARE(about->LblMsg.Caption().count(u'\n'), 1);
    QCOMPARE(about->LblPr.Caption().count(u'\n'), 6);
    // The notice stays inside the window, the list left of the badge.
    QVERIFY(about->LblMsg.x() + about->LblMsg.width() <= about->width());
    QVERIFY(about->LblPr.x() + about->LblPr.width() <= about->Bvl1.x());
    COMPARE_PICTURES(about->ImgC.canvas().picture(), committed("badge"));
    QTest::mouseClick(&about->BtnEnd, Qt::LeftButton);
    QTRY_VERIFY(!game.aboutWindow());
}

QTEST_MAIN(EnglishTest)
#include "tst_english.moc"
