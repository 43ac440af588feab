// The texts of the first frame that the build prepares as pictures: every start a
// player can have (area, level and size kept) finds its labels and instructions
// prepared, and they come out pixel for pixel as drawn live, the instructions'
// lines past the prepared ones too. Run in each language and at device pixel
// ratios 1 and 2 (QT_SCALE_FACTOR), so a prepared text that no longer matches
// what the game draws fails here; and once on a desktop that hints the labels'
// size otherwise than the menus', where the window draws them again live.
#include "app/FMainForm.h"
#include "help/HelpTexts.h"
#include "help/Scroller.h"
#include "support/Pixels.h"
#include "support/ScriptedRandom.h"
#include "toolkit/Clock.h"
#include "toolkit/Fonts.h"
#include "toolkit/Language.h"
#include "toolkit/PreparedTexts.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(TrainArea)

namespace {
enum class Piece { LevelHeading, LevelName, Instructions };

// The game started with `choices` kept, its first tick run, as the player sees it.
struct Start {
    Start(const Choices& choices, const QString& folder)
    {
        const ChoicesFile file(folder + QStringLiteral("/choices.conf"));
        if (!file.write(choices))
            qFatal("cannot write the choices to start with");
        form = std::make_unique<TMainForm>(clock, random, &file);
        form->keepChoicesIn(file);
        clock.runDue();
    }

    const Label& label(Piece piece) const
    {
        return piece == Piece::LevelHeading ? form->parts().Lbl1 : form->parts().LblLevel;
    }
    const Canvas& panel() const { return form->parts().ImgAns.canvas(); }
    QImage painted(const Label& label) const
    {
        QImage picture(label.QWidget::size() * label.devicePixelRatioF(), QImage::Format_RGB32);
        picture.setDevicePixelRatio(label.devicePixelRatioF());
        const_cast<Label&>(label).render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        return picture;
    }

    ManualClock clock;
    ScriptedRandom random;
    std::unique_ptr<TMainForm> form;
};

// What the live window does, it does with nothing prepared.
template<class Step>
void unprepared(Step&& step)
{
    usePreparedTexts(false);
    step();
    usePreparedTexts(true);
}

// `live`, started with nothing prepared, against `prepared` in the same choices:
// the level panel's labels, the instructions' layout and the answer panel, and
// the panel again after the pause and after the band has scrolled past every
// prepared line and round to the top.
void compareWithLive(Start& prepared, Start& live)
{
    for (const Piece piece : {Piece::LevelHeading, Piece::LevelName}) {
        QCOMPARE(prepared.label(piece).geometry(), live.label(piece).geometry());
        QImage drawnLive;
        unprepared([&] { drawnLive = live.painted(live.label(piece)); });
        COMPARE_PICTURES(prepared.painted(prepared.label(piece)), drawnLive);
    }
    QCOMPARE(prepared.form->view().HelpLeft, live.form->view().HelpLeft);
    QCOMPARE(prepared.form->view().HelpTop, live.form->view().HelpTop);
    QCOMPARE(prepared.form->view().HelpViewHeight, live.form->view().HelpViewHeight);
    COMPARE_PICTURES(prepared.panel().picture(), live.panel().picture());
    for (const qint64 wait : {2500, 100 * 40, 100 * 400}) {
        prepared.clock.advance(wait);
        unprepared([&] { live.clock.advance(wait); });
        QCOMPARE(prepared.form->view().HelpScrollPos, live.form->view().HelpScrollPos);
        COMPARE_PICTURES(prepared.panel().picture(), live.panel().picture());
    }
}
} // namespace

class TestPrepared : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(loadTranslation()); }
    void init() { checkPreparedTextsAnew(); }
    void cleanup() { usePreparedTexts(true); }

    void sameAsDrawnLive_data();
    void sameAsDrawnLive();
    void drawnAgainWhereTheirSizeDrawsOtherwise();
};

void TestPrepared::sameAsDrawnLive_data()
{
    QTest::addColumn<TrainArea>("area");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("piece");
    // At a device pixel ratio of 2 only 100 % has prepared pictures, at 1 also 200 %.
    const QList<int> sizes = qApp->devicePixelRatio() == 1 ? QList{100, 200} : QList{100};
    for (const int size : sizes)
        for (const TrainArea area : {TrainArea::Calculation, TrainArea::Memory}) {
            const char* name = area == TrainArea::Calculation ? "calculation" : "memory";
            QTest::addRow("%s at %d %%: instructions", name, size) << area << 1 << size << int(Piece::Instructions);
            for (int level = 1; level <= 3; ++level) {
                QTest::addRow("%s level %d at %d %%: level heading", name, level, size)
                    << area << level << size << int(Piece::LevelHeading);
                QTest::addRow("%s level %d at %d %%: level name", name, level, size)
                    << area << level << size << int(Piece::LevelName);
            }
        }
}

void TestPrepared::sameAsDrawnLive()
{
    QFETCH(TrainArea, area);
    QFETCH(int, level);
    QFETCH(int, size);
    QFETCH(int, piece);
    if (!ipaFontsInstalled())
        QSKIP("the IPA fonts are not installed: the build prepared no text");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const Choices choices{.area = area, .level = level, .size = size};

    Start prepared(choices, folder.path());
    // Where the game was built, the sizes drawn draw as the size checked first.
    QVERIFY(prepared.form->confirmFirstFrameTexts());
    std::unique_ptr<Start> started;
    unprepared([&] { started = std::make_unique<Start>(choices, folder.path()); });
    Start& live = *started;

    if (piece == int(Piece::Instructions)) {
        const Canvas& panel = prepared.panel();
        const QFont font = prepared.form->parts().Lbl1.Font();
        const QSize panelSize = prepared.form->parts().ImgAns.size();
        QVERIFY2(preparedText(helpHeadingKey(panelSize, font, area), panel.scale(), {helpHeadingFont(font)}),
            "the heading was not prepared");
        QVERIFY2(preparedText(
                     helpLinesKey(helpText(area).lines, panel.Font, prepared.form->view().HelpLeft, panelSize.width()),
                     panel.scale(), {panel.Font}),
            "the first lines were not prepared");
    } else {
        const Label& label = prepared.label(Piece(piece));
        QVERIFY2(preparedText(label.preparedSizeKey(), label.deviceScale(), {label.drawnFont()}),
            "the label's size was not prepared");
        QVERIFY2(preparedText(label.preparedKey(), label.deviceScale(), {label.drawnFont()}),
            "the label's pixels were not prepared");
    }
    compareWithLive(prepared, live);
}

// Run under tests/support/fonts-hinted-from-14px.conf, at a device pixel ratio of
// 1 (at 2 Qt hints nothing): the menus' size draws as where the game was built, so
// the first frame takes the prepared texts, and the labels' size otherwise.
void TestPrepared::drawnAgainWhereTheirSizeDrawsOtherwise()
{
    if (!qEnvironmentVariableIsSet("FONTCONFIG_FILE"))
        QSKIP("run on a desktop that hints the labels' size otherwise (ctest tst_prepared_hinted_by_size)");
    if (!ipaFontsInstalled())
        QSKIP("the IPA fonts are not installed: the build prepared no text");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const Choices choices{.area = TrainArea::Calculation, .level = 1, .size = 100};
    Start prepared(choices, folder.path());
    const Label& label = prepared.label(Piece::LevelHeading);
    QVERIFY2(preparedText(label.preparedKey(), label.deviceScale(), {label.drawnFont()}),
        "the first frame did not take the prepared texts");

    QVERIFY(!prepared.form->confirmFirstFrameTexts());
    QVERIFY2(
        !preparedText(label.preparedKey(), label.deviceScale(), {label.drawnFont()}), "a prepared text is still taken");
    std::unique_ptr<Start> started;
    unprepared([&] { started = std::make_unique<Start>(choices, folder.path()); });
    compareWithLive(prepared, *started);
}

QTEST_MAIN(TestPrepared)
#include "tst_prepared.moc"
