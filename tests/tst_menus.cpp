/*
 * Triggers the main form's menu actions directly and compares what follows: the form's view state,
 * the check marks, the timers and the pixels drawn. A test builds its own FormFixture and moves
 * that fixture's clock by hand, so a scrolling step or a blink falls at an exact millisecond. The
 * helpers turn an area or level number into its menu entry, trigger it and reduce the outcome to
 * something comparable: a string of marks, a count of windows, or a Scroll snapshot taken before
 * and after. Such a snapshot must be taken with no clock movement before the second one, or the
 * scrolling itself would make them differ.
 */
#include "about/FVersion.h"
#include "support/FormFixture.h"
#include "support/Layout.h"

#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QTest>

using namespace Layout;

// The area and level menus, the level panel and the menus' effect on the
// instructions, the result blink and the about window.
class MenusTest : public QObject {
    Q_OBJECT

private slots:
    void levelPanel_data();
    void levelPanel();
    void sameAreaKeepsScrolling();
    void levelKeepsScrolling();
    void otherAreaRestartsInstructions();
    void choicesIgnoredWhilePlaying();
    void blinkGoesOnAfterAreaChange();
    void accessKeys();
};

namespace {
const MenuItem& areaItem(TMainForm& form, int area) { return area == 1 ? form.parts().SM_P1 : form.parts().SM_P2; }

// Takes levels 1 to 3. Level 0 would become a huge unsigned index, at which std::array::at throws
// instead of reading past the array.
const MenuItem& levelItem(TMainForm& form, int level)
{
    const std::array<const MenuItem*, 3> items{&form.parts().SM_L1, &form.parts().SM_L2, &form.parts().SM_L3};
    return *items.at(level - 1);
}

// Triggering the action needs no open menu and no window focus. accessKeys covers the way through
// the keyboard.
void choose(const MenuItem& item) { item.action().trigger(); }

// Which of the area and level entries carry the check mark, as the game sees
// it and, after a slash, as the menu shows it.
QString checks(TMainForm& form)
{
    // The order is area 1, area 2, then levels 1 to 3, so area 1 with level 2 reads "x--x-/x--x-".
    // A checkable QAction flips its own mark when triggered, so the two halves could part if a
    // choice were ignored by the game alone.
    QString marks, shown;
    for (const MenuItem* item :
        {&form.parts().SM_P1, &form.parts().SM_P2, &form.parts().SM_L1, &form.parts().SM_L2, &form.parts().SM_L3}) {
        marks += item->Checked() ? 'x' : '-';
        shown += item->action().isChecked() ? 'x' : '-';
    }
    return marks + '/' + shown;
}

QString bothWays(const QString& marks) { return marks + '/' + marks; }

int aboutWindows(const TMainForm& form) { return int(form.findChildren<TVersForm*>().size()); }

// Counted by visibility and title among the top-level windows, so a hidden window does not count.
int recordsWindows()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return int(std::count_if(windows.begin(), windows.end(),
        [](const QWidget* window) { return window->isVisible() && window->windowTitle() == QStringLiteral("記録"); }));
}

// Everything the instructions show and run on.
struct Scroll {
    // The due time is absolute. A timer restarted in the middle of a step would leave position,
    // lines and pixels alike, and show here alone.
    explicit Scroll(FormFixture& f)
        : pos(f.form->view().HelpScrollPos), lines(f.form->view().HelpLines), panel(f.panel()), due(f.clock.nextDue())
    {
    }
    bool operator==(const Scroll&) const = default;
    int pos;
    QStringList lines;
    QImage panel;
    qint64 due;
};

QImage centre(const FormFixture& f) { return f.board().copy(CentreDisplay); }
QImage frame(const FormFixture& f, int k) { return FormFixture::piece(f.form->parts().ImgCounter, displayFrame(k)); }
} // namespace

void MenusTest::levelPanel_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("colour");
    const std::array<QString, 3> names{"老化脳細胞", "少し減退脳細胞", "活き活き脳細胞"};
    const std::array<QColor, 3> colours{QColor(128, 0, 0), QColor(0, 128, 0), QColor(0, 0, 255)};
    // The heading follows the area alone, the name and colour the level alone, which gives six
    // rows.
    for (int area : {1, 2})
        for (int level : {1, 2, 3})
            QTest::addRow("area %d, level %d", area, level)
                << area << level << (area == 1 ? "左脳鍛錬レベル" : "海馬鍛錬レベル") << names[level - 1]
                << colours[level - 1];
}

// The detour picks level % 3 + 1, so 1, 2 and 3 go through 2, 3 and 1. Without it the row for the
// starting level would pass even if choosing did nothing.
void MenusTest::levelPanel()
{
    QFETCH(int, area);
    QFETCH(int, level);
    QFETCH(QColor, colour);
    FormFixture f;
    TMainForm& form = *f.form;
    // Through another level first, so that each row changes something.
    choose(levelItem(form, level % 3 + 1));
    choose(areaItem(form, area));
    choose(levelItem(form, level));

    QCOMPARE(int(form.view().TrainPoint), area);
    QCOMPARE(form.view().TrainLevel, level);
    QString marks(5, '-');
    // Levels follow the two area marks, so level 1 sits at index 2. Area 2 with level 3 sets
    // indexes 1 and 4: "-x--x".
    marks[area - 1] = 'x';
    marks[1 + level] = 'x';
    QCOMPARE(checks(form), bothWays(marks));

    QTEST(form.parts().Lbl1.Caption(), "heading");
    QTEST(form.parts().LblLevel.Caption(), "name");
    QCOMPARE(form.parts().PnlLevel.Color(), colour);
    for (const Label* label : {&form.parts().Lbl1, &form.parts().LblLevel}) {
        // An empty label would still pass the centring below, at x = 69, so its width is checked
        // first. The division drops a half: a width of 51 gives (138 - 51) / 2 = 43.
        QVERIFY(label->width() > 0);
        QCOMPARE(label->x(), (138 - label->width()) / 2);
    }
    QCOMPARE(form.parts().Lbl1.y(), 4);
    QCOMPARE(form.parts().LblLevel.y(), 21);
    // The panel shows the level's colour around and behind its labels.
    const QImage shown = f.at(form.parts().PnlLevel).grab().toImage();
    QCOMPARE(shown.pixelColor(3, 38), colour);
    QCOMPARE(shown.pixelColor(form.parts().LblLevel.x(), form.parts().LblLevel.y()), colour);
}

void MenusTest::sameAreaKeepsScrolling()
{
    FormFixture f;
    TMainForm& form = *f.form;
    for (int area : {1, 2}) {
        choose(areaItem(form, area));
        // The pause of 2500, twenty steps of 100, and 50 more to stop halfway between two steps:
        // 4550 in all. The next step is then 50 away, and a restarted timer would put it
        // elsewhere.
        f.wait(2500 + 20 * 100 + 50);
        const Scroll before(f);
        choose(areaItem(form, area));
        QVERIFY(Scroll(f) == before);
        QCOMPARE(int(form.view().TrainPoint), area);
        f.wait(100);
        // Exactly one step fits into 100 from the halfway point.
        QCOMPARE(form.view().HelpScrollPos, before.pos + 1);
    }
}

void MenusTest::levelKeepsScrolling()
{
    FormFixture f;
    TMainForm& form = *f.form;
    f.wait(2500 + 20 * 100 + 50);
    // The clock stands still through the loop. The last 1 repeats the level already chosen, which
    // must disturb the scrolling as little as a change does.
    for (int level : {2, 3, 1, 1}) {
        const Scroll before(f);
        choose(levelItem(form, level));
        QCOMPARE(form.view().TrainLevel, level);
        QVERIFY(Scroll(f) == before);
    }
}

// The heading changes, the level stays, and the other text starts from its top.
void MenusTest::otherAreaRestartsInstructions()
{
    FormFixture f;
    TMainForm& form = *f.form;
    choose(form.parts().SM_L2);
    f.wait(2500 + 40 * 100 + 50);
    // The reference comes from a second form that has run just its first tick. That form is at
    // level 1 and this one at level 2, so the match further down also shows that the level does
    // not enter the answer panel.
    const QImage calculationTop = [&] {
        FormFixture fresh;
        fresh.clock.runDue();
        return fresh.panel();
    }();

    choose(form.parts().SM_P2);
    QCOMPARE(form.parts().Lbl1.Caption(), QStringLiteral("海馬鍛錬レベル"));
    QCOMPARE(form.parts().LblLevel.Caption(), QStringLiteral("少し減退脳細胞"));
    QCOMPARE(form.parts().PnlLevel.Color(), QColor(0, 128, 0));
    // The new text is loaded at position 0 but not yet drawn. The tick due at once draws it, moves
    // to 1 and sets the pause of 2500 before scrolling goes on.
    QCOMPARE(form.view().HelpScrollPos, 0);
    QCOMPARE(form.view().HelpLines.size(), 22);
    QCOMPARE(f.clock.nextDue(), f.clock.now()); // the first lines come at once
    f.clock.runDue();
    QCOMPARE(form.parts().Timer1.Interval(), 2500);
    QCOMPARE(form.view().HelpScrollPos, 1);
    const QImage memoryTop = f.panel();
    QVERIFY(memoryTop != calculationTop);

    f.wait(2500 + 10 * 100);
    choose(form.parts().SM_P1);
    f.clock.runDue();
    QCOMPARE(f.panel(), calculationTop);
    QCOMPARE(form.view().HelpLines.size(), 20);
}

void MenusTest::choicesIgnoredWhilePlaying()
{
    FormFixture f;
    TMainForm& form = *f.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    f.start();
    QVERIFY(form.Playing());
    const QString marks = checks(form);
    QCOMPARE(marks, bothWays("x-x--"));
    const QString heading = form.parts().Lbl1.Caption(), name = form.parts().LblLevel.Caption();
    const QImage panel = f.panel();
    // Each entry is triggered during play, and the checks below look for a trace in the state, the
    // marks, the panel, the instructions' timer and the windows.
    for (const MenuItem* item : {&form.parts().SM_P2, &form.parts().SM_L3, &form.parts().SM_L2, &form.parts().MM_About,
             &form.parts().MM_Records})
        choose(*item);
    QCOMPARE(form.view().TrainPoint, TrainArea::Calculation);
    QCOMPARE(form.view().TrainLevel, 1);
    QCOMPARE(checks(form), marks);
    QCOMPARE(form.parts().Lbl1.Caption(), heading);
    QCOMPARE(form.parts().LblLevel.Caption(), name);
    QCOMPARE(f.panel(), panel);
    QVERIFY(!form.parts().Timer1.Enabled());
    QCOMPARE(aboutWindows(form), 0);
    QCOMPARE(recordsWindows(), 0);
    QVERIFY(form.Playing());

    f.wait(8 * 1250); // time runs out: the game is over
    QVERIFY(!form.Playing());
    // The same entries work again once the game has ended, which shows that it was the play that
    // held them back.
    choose(form.parts().SM_P2);
    choose(form.parts().SM_L3);
    QCOMPARE(form.view().TrainPoint, TrainArea::Memory);
    QCOMPARE(form.view().TrainLevel, 3);
    QCOMPARE(checks(form), bothWays("-x--x"));
    QVERIFY(form.parts().Timer1.Enabled());
    choose(form.parts().MM_About);
    QCOMPARE(aboutWindows(form), 1);
    QVERIFY(f.aboutWindow());
    f.aboutWindow()->close();
    // Without its module (the tests never load it) the records entry says why there is nothing to show.
    choose(form.parts().MM_Records);
    QCOMPARE(recordsWindows(), 1);
    // A second time brings the same one forward.
    choose(form.parts().MM_Records);
    QCOMPARE(recordsWindows(), 1);
}

// A new area brings its instructions into the answer panel; the verdict in
// the centre goes on blinking over them.
void MenusTest::blinkGoesOnAfterAreaChange()
{
    FormFixture f;
    TMainForm& form = *f.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    f.start();
    f.wait(8 * 1250 + 500); // time up, then the verdict bright and grey
    QVERIFY(!form.Playing() && form.parts().TimerFlash.Enabled());
    // The extra 500 ends on the dim frame, so the loop below must begin with a bright one.
    QCOMPARE(centre(f), frame(f, DimVerdict));

    choose(form.parts().SM_P2);
    f.clock.runDue();
    QCOMPARE(form.view().MondaiCount, 0);
    QCOMPARE(form.view().HelpLines.size(), 22);
    // Just the strip above HelpTop is compared, since the lines below it scroll: the loop's 3000
    // outlasts the pause of 2500.
    const QImage heading = f.panel().copy(0, 0, 205, form.view().HelpTop);
    for (int k = 0; k < 6; ++k) {
        f.wait(500);
        QCOMPARE(centre(f), frame(f, k % 2 == 0 ? BrightVerdict : DimVerdict));
    }
    QVERIFY(form.parts().TimerFlash.Enabled() && form.parts().Timer1.Enabled());
    QCOMPARE(form.view().MondaiCount, 0);
    QCOMPARE(f.panel().copy(0, 0, 205, form.view().HelpTop), heading); // the instructions, not a score
}

void MenusTest::accessKeys()
{
    FormFixture f;
    TMainForm& form = *f.form;
    // QKeySequence::mnemonic reads the letter after the ampersand in a caption and gives an empty
    // sequence when there is none, so a lost ampersand fails too.
    QCOMPARE(QKeySequence::mnemonic(form.parts().MM_Point.Caption()), QKeySequence(Qt::ALT | Qt::Key_S));
    QCOMPARE(QKeySequence::mnemonic(form.parts().MM_Level.Caption()), QKeySequence(Qt::ALT | Qt::Key_L));
    QCOMPARE(QKeySequence::mnemonic(form.parts().MM_Records.Caption()), QKeySequence(Qt::ALT | Qt::Key_R));
    QCOMPARE(QKeySequence::mnemonic(form.parts().MM_About.Caption()), QKeySequence(Qt::ALT | Qt::Key_A));
    QCOMPARE(QKeySequence::mnemonic(form.parts().MM_Exit.Caption()), QKeySequence(Qt::ALT | Qt::Key_X));
    for (int level = 1; level <= 3; ++level)
        QCOMPARE(QKeySequence::mnemonic(levelItem(form, level).Caption()),
            QKeySequence(Qt::ALT | Qt::Key(Qt::Key_0 + level)));

    // Alt+S opens the area menu, and its entry's digit chooses it.
    form.show();
    // Shortcuts reach the active window, so being exposed is not enough here.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(form.parts().PointMenu.isVisible());
    // An open popup takes the keyboard, so the digit goes to it and not to the form, and without
    // Alt.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_2);
    QTRY_COMPARE(form.view().TrainPoint, TrainArea::Memory);
}

QTEST_MAIN(MenusTest)
#include "tst_menus.moc"
