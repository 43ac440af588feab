/*
 * Checks the main window through a fixture that builds the form on a manual clock and a scripted
 * random source, with one test on a real clock instead. Tests reach a game phase in one of two
 * ways: by pressing menus and buttons and moving the clock, or by handing the form a GamePosition.
 * They then compare its parts, its timers and the state from view(). One test holds the two ways
 * against each other, since the start key test relies on placed positions. Each test builds its
 * own form, so none depends on what another left behind.
 */
#include "about/FVersion.h"
#include "support/FormFixture.h"

#include <QMenuBar>
#include <QTest>

// The main window as it comes up: layout, start state, menus and exit.
class MainFormTest : public QObject {
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void clientArea();
    void initialState();
    void menus();
    void noControlTakesFocus();
    void typedDigitIsPaintedBeforeItIsJudged_data();
    void typedDigitIsPaintedBeforeItIsJudged();
    void aboutWindowsLeaveNothingBehind();
    void exitStopsEveryTimer_data();
    void exitStopsEveryTimer();
    void positionStandsAsPlayLeavesIt_data();
    void positionStandsAsPlayLeavesIt();
    void startKeys_data();
    void startKeys();
    void keyboardComesBackAfterAWindow();
};

// One row per control, with its rectangle in the coordinates of the Client widget.
void MainFormTest::layout_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("geometry");
    // Keys are 69 px square and stand 69 px apart (424, 493, 562), so neighbours touch without a
    // gap or an overlap; the last column ends at 562 + 69 = 631, one pixel inside the 632 px
    // client width.
    const auto key = [](int x, int y) { return QRect(x, y, 69, 69); };
    QTest::newRow("ImgMain") << "ImgMain" << QRect(0, 2, 422, 419);
    QTest::newRow("SBtn0") << "SBtn0" << key(424, 351);
    QTest::newRow("SBtnCan") << "SBtnCan" << key(493, 351);
    QTest::newRow("SBtnEnt") << "SBtnEnt" << key(562, 351);
    QTest::newRow("SBtn1") << "SBtn1" << key(424, 282);
    QTest::newRow("SBtn2") << "SBtn2" << key(493, 282);
    QTest::newRow("SBtn3") << "SBtn3" << key(562, 282);
    QTest::newRow("SBtn4") << "SBtn4" << key(424, 213);
    QTest::newRow("SBtn5") << "SBtn5" << key(493, 213);
    QTest::newRow("SBtn6") << "SBtn6" << key(562, 213);
    QTest::newRow("SBtn7") << "SBtn7" << key(424, 144);
    QTest::newRow("SBtn8") << "SBtn8" << key(493, 144);
    QTest::newRow("SBtn9") << "SBtn9" << key(562, 144);
    QTest::newRow("PnlLevel") << "PnlLevel" << QRect(424, 2, 138, 42);
    QTest::newRow("SBtnBgn") << "SBtnBgn" << QRect(562, 2, 69, 42);
    QTest::newRow("BvlAns") << "BvlAns" << QRect(424, 44, 207, 100);
    // One pixel inside BvlAns on every side: 424 + 1 = 425 and 44 + 1 = 45, 207 - 2 = 205 and 100
    // - 2 = 98. Moving either rectangle means moving the other.
    QTest::newRow("ImgAns") << "ImgAns" << QRect(425, 45, 205, 98);
    QTest::newRow("Bevel1") << "Bevel1" << QRect(0, 0, 632, 2);
}

void MainFormTest::layout()
{
    QFETCH(QString, control);
    QFETCH(QRect, geometry);
    FormFixture f;
    TMainForm& form = *f.form;
    // Turns a row's name into the live widget. A control added to the data table needs an entry
    // here as well, because at() throws for a name it does not find.
    const std::map<QString, const QWidget*> controls{
        {"ImgMain", &form.parts().ImgMain},
        {"SBtn0", &form.parts().SBtn0},
        {"SBtnCan", &form.parts().SBtnCan},
        {"SBtnEnt", &form.parts().SBtnEnt},
        {"SBtn1", &form.parts().SBtn1},
        {"SBtn2", &form.parts().SBtn2},
        {"SBtn3", &form.parts().SBtn3},
        {"SBtn4", &form.parts().SBtn4},
        {"SBtn5", &form.parts().SBtn5},
        {"SBtn6", &form.parts().SBtn6},
        {"SBtn7", &form.parts().SBtn7},
        {"SBtn8", &form.parts().SBtn8},
        {"SBtn9", &form.parts().SBtn9},
        {"PnlLevel", &form.parts().PnlLevel},
        {"SBtnBgn", &form.parts().SBtnBgn},
        {"BvlAns", &form.parts().BvlAns},
        {"ImgAns", &form.parts().ImgAns},
        {"Bevel1", &form.parts().Bevel1},
    };
    const QWidget* widget = controls.at(control);
    // geometry() is relative to the parent, so the rectangles mean something only once the parent
    // is known to be Client.
    QCOMPARE(widget->parentWidget(), &form.parts().Client);
    QCOMPARE(widget->geometry(), geometry);
}

void MainFormTest::clientArea()
{
    FormFixture f;
    TMainForm& form = *f.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The height is that of the picture plus the bevel above it: 2 + 419 = 421.
    QCOMPARE(form.parts().Client.size(), QSize(632, 421));
    QCOMPARE(form.parts().Client.y(), form.menuBar()->height());
    QCOMPARE(form.windowTitle(), QStringLiteral("冴頭道場"));
    // Fixed size, and no buttons in the title bar.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    // The flags are tested together, so a single one of the four being set is enough to fail.
    QVERIFY(!(form.windowFlags()
        & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
            | Qt::WindowSystemMenuHint)));
    // The answer panel's surface takes the laid-out size, not the designed one.
    QCOMPARE(f.panel().size(), QSize(205, 98));
    QCOMPARE(f.board().size(), QSize(422, 419));
}

// State before any input: the calculation area at level 1, no game running, and counters and
// blocks at zero.
void MainFormTest::initialState()
{
    FormFixture f;
    TMainForm& form = *f.form;
    QCOMPARE(form.view().TrainPoint, TrainArea::Calculation);
    QCOMPARE(form.view().TrainLevel, 1);
    QCOMPARE(form.Playing(), false);
    QCOMPARE(form.view().MondaiCount, 0);
    QCOMPARE(form.view().CounterStep, 0);
    QCOMPARE(form.view().CounterInterval, 0);
    QCOMPARE(form.view().InputNum, 0);
    QCOMPARE(form.view().AnsSum, 0);
    QCOMPARE(form.view().AskBlock, 0);
    // The extra parentheses keep the comma in the template arguments from splitting the macro's
    // arguments.
    QCOMPARE(form.view().BlockNum, (std::array<int, 8>{}));
    QCOMPARE(form.view().BlockSave, (std::array<int, 8>{}));
    QCOMPARE(form.view().BlockOpen, (std::array<int, 8>{}));
    QVERIFY(form.parts().SBtnBgn.isEnabled());
    QVERIFY(form.parts().Timer1.Enabled());
    // Of the five timers only Timer1 runs before a game; these four stand by with a period of 1
    // ms.
    for (const Timer* timer :
        {&form.parts().TimerMondai, &form.parts().TimerFlash, &form.parts().TimerAnki, &form.parts().TimerAns}) {
        QVERIFY(!timer->Enabled());
        QCOMPARE(timer->Interval(), 1);
    }
    // The random source is seeded once while the form is built, not again by anything the fixture
    // does.
    QCOMPARE(f.random.randomized, 1);
    // Tag carries the digit a key stands for, so a swapped pair of buttons would show here even
    // with the layout intact.
    for (int digit = 0; digit <= 9; ++digit)
        QCOMPARE(f.digitButton(digit).Tag, digit);
}

void MainFormTest::menus()
{
    FormFixture f;
    TMainForm& form = *f.form;
    QStringList bar;
    for (const QAction* action : form.parts().MainMenu.actions())
        bar << action->text();
    QCOMPARE(bar,
        (QStringList{"鍛錬箇所(&S)", "鍛錬レベル(&L)", "記録(&R)", "表示(&V)", "バージョン情報...(&A)", "終了(&X)"}));
    QCOMPARE(form.parts().SM_P1.Caption(), QStringLiteral("&1.左脳(計算力)"));
    QCOMPARE(form.parts().SM_P2.Caption(), QStringLiteral("&2.海馬(記憶力)"));
    QCOMPARE(form.parts().SM_L3.Caption(), QStringLiteral("&3..活き活き脳細胞"));
    QCOMPARE(form.parts().SM_P2.Tag, 2);
    QCOMPARE(form.parts().SM_L3.Tag, 3);
    // The state is read from both the menu item and its QAction, so the two cannot drift apart
    // unnoticed.
    QVERIFY(form.parts().SM_P1.Checked() && form.parts().SM_P1.action().isChecked());
    QVERIFY(form.parts().SM_L1.Checked() && form.parts().SM_L1.action().isChecked());
    QVERIFY(!form.parts().SM_P2.action().isChecked() && !form.parts().SM_L2.action().isChecked());
}

void MainFormTest::noControlTakesFocus()
{
    FormFixture f;
    // findChildren searches recursively, so widgets nested deeper inside Client are held to the
    // same rule.
    for (const QWidget* child : f.form->parts().Client.findChildren<QWidget*>())
        QCOMPARE(child->focusPolicy(), Qt::NoFocus);
}

namespace {
// Counts the paint events that reach the watched widget, without disturbing them.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        // Returning false passes the event on; true would swallow it and the widget would never
        // paint.
        return false;
    }
};
} // namespace

void MainFormTest::typedDigitIsPaintedBeforeItIsJudged_data()
{
    QTest::addColumn<int>("area");
    QTest::newRow("calculation") << 1;
    QTest::newRow("memory") << 2;
}

// In calculation the digit must be on screen before a correct total blocks
// the window; the repaint runs inside the handler, and nothing else does.
void MainFormTest::typedDigitIsPaintedBeforeItIsJudged()
{
    QFETCH(int, area);
    FormFixture f;
    TMainForm& form = *f.form;
    GamePosition position;
    position.area = TrainArea(area);
    form.setPosition(position);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    f.start();
    // Flushes the paints still pending from showing the window and starting the game. Left in the
    // queue, they could be counted as the digit's.
    QCoreApplication::processEvents();
    PaintCounter counter;
    f.at(form.parts().ImgAns).installEventFilter(&counter);
    // Kept to show that the click alone does not move the countdown on.
    const int step = form.view().CounterStep;
    f.click(form.parts().SBtn7);
    // No events are processed between the click and this check, so a merely scheduled repaint
    // counts 0, as in memory; the 1 in calculation has to come from an immediate repaint.
    QCOMPARE(counter.paints, area == 1 ? 1 : 0);
    QCOMPARE(form.view().CounterStep, step);
}

// Each about window has a timer of its own; opening and closing it many times
// must not pile up timers or windows on the real clock.
void MainFormTest::aboutWindowsLeaveNothingBehind()
{
    // Clock and random source are declared before the form, so they are destroyed after it.
    RealClock clock;
    ScriptedRandom random;
    TMainForm form(clock, random);
    // The form's own timers are the baseline. A window that left its timer behind would make the
    // second round count own + 2.
    const std::size_t own = clock.timerCount();
    for (int i = 0; i < 20; ++i) {
        form.parts().MM_About.action().trigger();
        // QPointer turns null when its object is deleted, which is what the check after closing
        // looks for.
        const QPointer<TVersForm> about = form.findChild<TVersForm*>();
        QVERIFY(about);
        QCOMPARE(clock.timerCount(), own + 1);
        about->close();
        // No event loop runs here to carry out a deferred deletion, so it is delivered by hand;
        // the null receiver means for all objects.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!about);
        QCOMPARE(form.findChildren<TVersForm*>().size(), 0);
    }
    QCOMPARE(clock.timerCount(), own);
}

void MainFormTest::exitStopsEveryTimer_data()
{
    QTest::addColumn<bool>("byMenu");
    QTest::addColumn<int>("phase"); // 0 instructions, 1 countdown, 2 result blink, 3 memory hold, 4 block asked
    // Two ways out times five phases gives ten rows.
    for (bool byMenu : {true, false})
        for (int phase : {0, 1, 2, 3, 4})
            QTest::addRow("%s, phase %d", byMenu ? "menu" : "window close", phase) << byMenu << phase;
}

// Plays to the wanted phase step by step, leaves, and expects nothing to be left ticking.
void MainFormTest::exitStopsEveryTimer()
{
    QFETCH(bool, byMenu);
    QFETCH(int, phase);
    FormFixture f;
    TMainForm& form = *f.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The area has to be chosen before the start, as phases 3 and 4 exist only in the memory game.
    if (phase >= 3)
        form.parts().SM_P2.action().trigger();
    if (phase >= 1)
        f.start();
    // Eight steps of 1250 ms, 10 s in all, let the countdown run out unanswered, which ends the
    // calculation game.
    if (phase == 2)
        f.wait(8 * 1250);
    // Eight steps of 750 ms, 6 s, use up the time the numbers are on view at level 1, and the hold
    // begins.
    if (phase >= 3)
        f.wait(8 * 750);
    // The hold lasts 21 frames of 500 ms, so a block is asked 6 + 10.5 = 16.5 s after the start.
    if (phase == 4)
        f.wait(21 * 500);
    // Proves that the intended phase was reached before leaving; phases 0 and 1 expect all three
    // timers off.
    QCOMPARE(form.parts().TimerFlash.Enabled(), phase == 2);
    QCOMPARE(form.parts().TimerAnki.Enabled(), phase == 3);
    QCOMPARE(form.parts().TimerAns.Enabled(), phase == 4);

    if (byMenu)
        form.parts().MM_Exit.action().trigger();
    else
        form.close();
    QVERIFY(!form.isVisible());
    for (const Timer* timer : {&form.parts().Timer1, &form.parts().TimerMondai, &form.parts().TimerFlash,
             &form.parts().TimerAnki, &form.parts().TimerAns})
        QVERIFY(!timer->Enabled());
    QVERIFY(form.view().HelpLines.isEmpty());
    // The manual clock answers -1 when nothing is due, which also covers timers not listed above.
    QCOMPARE(f.clock.nextDue(), qint64(-1));
}

namespace {
// Which timers run, each running one's period, and whether スタート can be pressed.
QString timing(TMainForm& form)
{
    const auto& parts = form.parts();
    QStringList running;
    // A stopped timer shows as a dash. With only TimerMondai running at 750 ms and the button
    // disabled, the text would be "- 750 - - - playing".
    for (const Timer* timer : {&parts.Timer1, &parts.TimerMondai, &parts.TimerFlash, &parts.TimerAnki, &parts.TimerAns})
        running << (timer->Enabled() ? QString::number(timer->Interval()) : QStringLiteral("-"));
    return running.join(' ') + (parts.SBtnBgn.isEnabled() ? " start" : " playing");
}
} // namespace

void MainFormTest::positionStandsAsPlayLeavesIt_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("phase");
    QTest::newRow("calculation, upcoming") << 1 << int(GamePhase::Upcoming);
    QTest::newRow("calculation, question") << 1 << int(GamePhase::Question);
    QTest::newRow("calculation, result") << 1 << int(GamePhase::Result);
    QTest::newRow("memory, memorising") << 2 << int(GamePhase::Memorising);
    QTest::newRow("memory, hold") << 2 << int(GamePhase::Hold);
    QTest::newRow("memory, asking") << 2 << int(GamePhase::Asking);
}

// The benchmark and the tests put the window in a position instead of playing
// to it; the timers and the start button must then stand as play leaves them.
void MainFormTest::positionStandsAsPlayLeavesIt()
{
    QFETCH(int, area);
    QFETCH(int, phase);
    FormFixture played;
    TMainForm& form = *played.form;
    if (area == 2)
        form.parts().SM_P2.action().trigger();
    played.click(form.parts().SBtnBgn);
    // Steps 1 ms at a time to stop as soon as the phase appears, before later ticks change the
    // state. The limit of one minute of clock time keeps an unreachable phase from looping
    // forever; the comparison below then fails.
    for (int ms = 0; form.phase() != GamePhase(phase) && ms < 60000; ++ms)
        played.wait(1);
    QCOMPARE(int(form.phase()), phase);

    // A copy of the played state, from which the position for the second form is filled field by
    // field.
    const GameState now = form.view();
    GamePosition position;
    position.phase = form.phase();
    position.area = now.TrainPoint;
    position.level = now.TrainLevel;
    position.count = now.MondaiCount;
    position.score = now.Score;
    position.counterStep = now.CounterStep;
    position.ankiCount = now.AnkiCount;
    position.askBlock = now.AskBlock;
    position.numbers = now.BlockNum;
    position.blinkOn = now.BlinkOn;
    FormFixture placed;
    placed.form->setPosition(position);
    // Compares which timers run and their periods, not how much of a period has already passed.
    QCOMPARE(timing(*placed.form), timing(form));
}

void MainFormTest::startKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("phase");
    QTest::addColumn<bool>("starts");
    const int instructions = int(GamePhase::Instructions), result = int(GamePhase::Result);
    const int question = int(GamePhase::Question), asking = int(GamePhase::Asking);
    QTest::newRow("Ctrl+N, instructions") << int(Qt::Key_N) << int(Qt::ControlModifier) << instructions << true;
    QTest::newRow("F2, instructions") << int(Qt::Key_F2) << 0 << instructions << true;
    QTest::newRow("Ctrl+N, result") << int(Qt::Key_N) << int(Qt::ControlModifier) << result << true;
    QTest::newRow("F2, result") << int(Qt::Key_F2) << 0 << result << true;
    QTest::newRow("Ctrl+N, question") << int(Qt::Key_N) << int(Qt::ControlModifier) << question << false;
    QTest::newRow("F2, asking") << int(Qt::Key_F2) << 0 << asking << false;
    QTest::newRow("Return, instructions") << int(Qt::Key_Return) << 0 << instructions << false;
    QTest::newRow("keypad Enter, result") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << result << false;
    QTest::newRow("Space, instructions") << int(Qt::Key_Space) << 0 << instructions << false;
    QTest::newRow("N, instructions") << int(Qt::Key_N) << 0 << instructions << false;
    // Modifiers must match exactly: an added Shift turns either shortcut into a key that does not
    // start.
    QTest::newRow("Shift+F2, instructions") << int(Qt::Key_F2) << int(Qt::ShiftModifier) << instructions << false;
    QTest::newRow("Ctrl+Shift+N, result")
        << int(Qt::Key_N) << int(Qt::ControlModifier | Qt::ShiftModifier) << result << false;
}

// Ctrl+N and F2 press スタート wherever it can be pressed, and nowhere else.
void MainFormTest::startKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, phase);
    QFETCH(bool, starts);
    FormFixture f;
    TMainForm& form = *f.form;
    GamePosition position;
    position.phase = GamePhase(phase);
    // A block can be asked only in the memory area; the other phases in the table are placed in
    // calculation.
    position.area = phase == int(GamePhase::Asking) ? TrainArea::Memory : TrainArea::Calculation;
    position.askBlock = 0;
    // Block 0 holds 5 and the others 0, so the asked block set above has a number to ask for.
    position.numbers = {5};
    form.setPosition(position);
    int started = 0;
    // Counting rather than setting a flag also catches one key press that starts the game twice.
    connect(&form, &TMainForm::gameStarted, [&started] { ++started; });
    f.key(key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(started, starts ? 1 : 0);
    if (starts) {
        // The new game stands in Upcoming as soon as the key is handled, before the clock moves.
        QCOMPARE(form.phase(), GamePhase::Upcoming);
        QVERIFY(!form.parts().SBtnBgn.isEnabled());
    } else {
        QCOMPARE(int(form.phase()), phase);
    }
}

// The about window closes, and the keyboard is the main window's again.
void MainFormTest::keyboardComesBackAfterAWindow()
{
    FormFixture f;
    TMainForm& form = *f.form;
    form.show();
    // Waits for activation, not just exposure, since the test is about which window has the
    // keyboard.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.parts().MM_About.action().trigger();
    TVersForm* about = f.aboutWindow();
    QVERIFY(about);
    QVERIFY(QTest::qWaitForWindowActive(about));
    // Something else takes the keyboard meanwhile, as a desktop without a window
    // manager leaves it nowhere once a window goes.
    QWidget other;
    other.show();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    about->close();
    // Activation arrives through the event loop some time after close(), so the comparison is
    // retried until it holds or times out.
    QTRY_COMPARE(QApplication::activeWindow(), &form);
}

// Supplies main() with a QApplication, which widgets need, and runs the private slots as tests,
// once per row where a matching _data slot exists.
QTEST_MAIN(MainFormTest)
#include "tst_mainform.moc"
