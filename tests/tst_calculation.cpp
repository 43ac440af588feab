#include "support/FormFixture.h"
#include "support/Layout.h"
#include "support/Pixels.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <array>
#include <utility>

using namespace Layout;

namespace {
// A calculation game in the real window at `level`, on the manual clock.
struct Game : FormFixture {
    explicit Game(int level)
    {
        const std::array<const MenuItem*, 3> levels{&form->parts().SM_L1, &form->parts().SM_L2, &form->parts().SM_L3};
        levels.at(level - 1)->action().trigger();
        form->show();
        atStart = board().copy();
    }

    // Scripts the next level-1 question: (block, value) for each of its three numbers.
    void script(std::initializer_list<std::pair<int, int>> numbers)
    {
        for (auto [block, value] : numbers)
            random.script({value - 1, block});
    }

    QImage centre() const { return board().copy(CentreDisplay); }

    // The centre display during a countdown: the top-left 126 x 126 of ring
    // frame `frame` under the header of question `question`.
    QImage countdown(int frame, int question) const
    {
        QImage expected = centreFrame(frame);
        const QPoint header(174 - CentreDisplay.left(), 191 - CentreDisplay.top());
        paste(expected, header, piece(form->parts().ImgNanmon, QRect(0, 0, 71, 35)));
        int left = question < 10 ? 205 : question < 100 ? 200 : 195;
        for (QChar digit : QString::number(question)) {
            paste(expected, {left - CentreDisplay.left(), header.y()},
                piece(form->parts().ImgSnum, QRect(10 * digit.digitValue(), 0, 9, 15)));
            left += 10;
        }
        return expected;
    }

    // The centre display showing the top-left 126 x 126 of frame k alone.
    QImage centreFrame(int k) const { return piece(form->parts().ImgCounter, displayFrame(k)); }

    // The answer panel with typed digits: `shown` has one character for each
    // of the three places, a space for an empty one.
    QImage typed(const QString& shown) const
    {
        QImage expected = blackPanel();
        for (int place = 0; place < 3; ++place)
            if (shown[place] != ' ')
                paste(expected, AnswerPlaces[place], answerCell(shown[place].digitValue()));
        return expected;
    }

    // The answer panel with a score: its digits from `left`, then the sign for points.
    QImage score(const QString& digits, int left) const
    {
        QImage expected = blackPanel();
        for (QChar digit : digits) {
            paste(expected, {left, 22}, answerCell(digit.digitValue()));
            left += 40;
        }
        paste(expected, {left, 22}, answerCell(PointsSign));
        return expected;
    }

    QImage answerCell(int cell) const { return piece(form->parts().ImgAnsNum, Layout::answerCell(cell)); }

    QImage atStart; // the board before any game
};

// A digit typed with Shift held, as the X server reports it: the shifted
// symbol of the US layout, and the digit key's own scan code.
void shiftedDigit(QWidget* window, int digit)
{
    constexpr std::array<Qt::Key, 10> symbols{Qt::Key_ParenRight, Qt::Key_Exclam, Qt::Key_At, Qt::Key_NumberSign,
        Qt::Key_Dollar, Qt::Key_Percent, Qt::Key_AsciiCircum, Qt::Key_Ampersand, Qt::Key_Asterisk, Qt::Key_ParenLeft};
    const quint32 scanCode = digit == 0 ? 19 : 9 + digit;
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, symbols[digit], Qt::ShiftModifier, scanCode, 0, 0, QString(QChar(")!@#$%^&*("[digit])));
        QApplication::sendEvent(window, &event);
    }
}

// Enters one input: a digit on the main keyboard ("4"), with Shift ("s4") or
// Ctrl ("c4") held, on the numeric keypad ("k4") or the on-screen keypad
// ("b4"); the keys "space", "enter" and "a"; the on-screen cancel ("cancel").
void enter(Game& game, const QString& input)
{
    TMainForm& form = *game.form;
    if (input == "space")
        game.key(Qt::Key_Space);
    else if (input == "enter")
        game.key(Qt::Key_Return);
    else if (input == "a")
        game.key(Qt::Key_A);
    else if (input == "cancel")
        game.click(form.parts().SBtnCan);
    else if (input.size() == 1)
        game.key(Qt::Key_0 + input.toInt());
    else if (const int digit = input.back().digitValue(); input.front() == 's')
        shiftedDigit(&form, digit);
    else if (input.front() == 'c')
        game.key(Qt::Key_0 + digit, Qt::ControlModifier);
    else if (input.front() == 'k')
        game.key(Qt::Key_0 + digit, Qt::KeypadModifier);
    else if (input.front() == 'b')
        game.click(game.digitButton(digit));
    else
        qFatal("unknown input %s", qPrintable(input));
}
} // namespace

// A calculation game played through the window: the countdown, the answer
// entry, the end of a game and the start of the next.
class CalculationTest : public QObject {
    Q_OBJECT

private slots:
    void countdown_data();
    void countdown();
    void digitEntry_data();
    void digitEntry();
    void inputIsIgnoredBeforeTheFirstGame();
    void correctTotalStartsTheNextQuestion();
    void digitsBeforeTheNextQuestionWaitForIt();
    void fullGameEndsInPraise_data();
    void fullGameEndsInPraise();
    void timeOutOnTheFirstQuestion();
    void startDuringTheBlinkRestartsCleanly();
};

void CalculationTest::countdown_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("interval");
    QTest::newRow("level 1") << 1 << 1250;
    QTest::newRow("level 2") << 2 << 1875;
    QTest::newRow("level 3") << 3 << 2000;
}

// Frame k of the ring comes (k - 1) intervals after the numbers, never
// earlier; the game ends 8 intervals after them.
void CalculationTest::countdown()
{
    QFETCH(int, level);
    QFETCH(int, interval);
    Game game(level);
    TMainForm& form = *game.form;
    game.start();
    const qint64 shown = game.clock.now();
    QCOMPARE(form.view().CounterInterval, interval);
    COMPARE_PICTURES(game.centre(), game.countdown(1, 1));

    for (int frame = 2; frame <= 8; ++frame) {
        game.wait(interval - 1);
        COMPARE_PICTURES(game.centre(), game.countdown(frame - 1, 1));
        game.wait(1);
        COMPARE_PICTURES(game.centre(), game.countdown(frame, 1));
    }
    game.wait(interval - 1);
    QVERIFY(form.Playing());
    QVERIFY(form.parts().TimerMondai.Enabled());

    game.wait(1);
    QCOMPARE(game.clock.now() - shown, 8 * interval);
    QVERIFY(!form.Playing());
    QVERIFY(form.parts().SBtnBgn.isEnabled());
    QVERIFY(!form.parts().TimerMondai.Enabled());
    QCOMPARE(form.parts().TimerMondai.Interval(), 1);
    QCOMPARE(form.view().CounterStep, 10);
    QVERIFY(form.parts().TimerFlash.Enabled());
}

void CalculationTest::digitEntry_data()
{
    QTest::addColumn<QString>("inputs");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("shown");
    QTest::newRow("leading 0") << "0" << 0 << "   ";
    QTest::newRow("leading 0 on the numeric keypad") << "k0" << 0 << "   ";
    QTest::newRow("one digit") << "5" << 5 << "  5";
    QTest::newRow("digits shift left") << "1 0 5" << 105 << "105";
    QTest::newRow("0 after three digits") << "1 0 5 0" << 105 << "105";
    QTest::newRow("fourth digit starts anew") << "1 0 5 7" << 7 << "  7";
    QTest::newRow("fourth digit, then more") << "9 9 9 4 0" << 40 << " 40";
    QTest::newRow("numeric keypad") << "k3 k0 k6" << 306 << "306";
    QTest::newRow("both keyboards") << "4 k5" << 45 << " 45";
    QTest::newRow("shift held") << "s4 s2" << 42 << " 42";
    QTest::newRow("shift held, 0") << "s1 s0" << 10 << " 10";
    QTest::newRow("ctrl held") << "c8" << 8 << "  8";
    QTest::newRow("on-screen keypad") << "b9 b0 b1" << 901 << "901";
    QTest::newRow("space cancels") << "1 2 space 3" << 3 << "  3";
    QTest::newRow("on-screen cancel") << "6 5 cancel" << 0 << "   ";
    QTest::newRow("enter and other keys do nothing") << "1 enter a 2" << 12 << " 12";
}

// The question's total is 27, which none of the rows types.
void CalculationTest::digitEntry()
{
    QFETCH(QString, inputs);
    QFETCH(int, number);
    QFETCH(QString, shown);
    Game game(1);
    TMainForm& form = *game.form;
    game.script({{0, 9}, {2, 9}, {4, 9}});
    game.start();
    QCOMPARE(form.view().AnsSum, 27);

    for (const QString& input : inputs.split(' '))
        enter(game, input);
    QCOMPARE(form.view().InputNum, number);
    COMPARE_PICTURES(game.panel(), game.typed(shown));
    QVERIFY(form.Playing());
    QCOMPARE(form.view().MondaiCount, 0);
}

// No game runs: the keys, the on-screen keypad and cancel leave the
// instructions as they are.
void CalculationTest::inputIsIgnoredBeforeTheFirstGame()
{
    Game game(1);
    const QImage instructions = game.panel().copy();
    for (const char* input : {"5", "k5", "b5", "space", "cancel", "enter"})
        enter(game, input);
    QCOMPARE(game.form->view().InputNum, 0);
    COMPARE_PICTURES(game.panel(), instructions);
}

// A wrong total waits; the right one stays on view for 500 ms, clears the
// panel and the board, and the next question gets a full countdown of its own.
void CalculationTest::correctTotalStartsTheNextQuestion()
{
    Game game(1);
    TMainForm& form = *game.form;
    game.script({{0, 3}, {2, 4}, {4, 5}});
    game.start();
    QCOMPARE(form.view().AnsSum, 12);
    game.wait(5000);

    game.type(13);
    QCOMPARE(form.view().InputNum, 13);
    QVERIFY(form.parts().TimerMondai.Enabled());
    game.key(Qt::Key_Space);
    game.type(1);
    QCOMPARE(form.view().MondaiCount, 0);

    const qint64 typed = game.clock.now();
    game.type(2);
    QCOMPARE(game.clock.now() - typed, 500);
    QCOMPARE(form.view().MondaiCount, 1);
    QCOMPARE(form.view().InputNum, 0);
    QCOMPARE(form.view().CounterStep, 1);
    QVERIFY(form.Playing());
    COMPARE_PICTURES(game.panel(), blackPanel());
    COMPARE_PICTURES(game.board(), game.atStart);

    game.script({{1, 9}, {3, 9}, {5, 1}});
    game.clock.runDue();
    QCOMPARE(form.view().AnsSum, 19);
    COMPARE_PICTURES(game.centre(), game.countdown(1, 2));
    game.wait(8 * 1250 - 1);
    QVERIFY(form.Playing());
    game.wait(1);
    QVERIFY(!form.Playing());
    COMPARE_PICTURES(game.panel(), game.score("1", 62));
}

// Keys pressed during the pause after a correct total are handled before the
// next question is made; they count towards it, not against the last total.
void CalculationTest::digitsBeforeTheNextQuestionWaitForIt()
{
    Game game(1);
    TMainForm& form = *game.form;
    game.script({{0, 3}, {2, 4}, {4, 5}});
    game.start();
    game.type(12);
    QCOMPARE(form.view().MondaiCount, 1);

    game.type(12);
    QCOMPARE(form.view().MondaiCount, 1);
    game.script({{1, 9}, {3, 9}, {5, 1}});
    game.clock.runDue();
    QCOMPARE(form.view().AnsSum, 19);
    QCOMPARE(form.view().InputNum, 12);
    COMPARE_PICTURES(game.panel(), game.typed(" 12"));
    QVERIFY(form.Playing());
}

// The same levels and countdown intervals as the countdown's table.
void CalculationTest::fullGameEndsInPraise_data() { countdown_data(); }

// Each total typed late in its countdown: a hundred questions never time out,
// and the game ends with 100 points and the praise blinking, bright first.
void CalculationTest::fullGameEndsInPraise()
{
    QFETCH(int, level);
    QFETCH(int, interval);
    Game game(level);
    TMainForm& form = *game.form;
    game.start();
    for (int question = 1; question <= 100; ++question) {
        QCOMPARE(form.view().MondaiCount, question - 1);
        if (question == 1 || question == 10 || question == 100)
            COMPARE_PICTURES(game.centre(), game.countdown(1, question));
        game.wait(7 * interval);
        QVERIFY2(form.Playing(), qPrintable(QStringLiteral("time out on question %1").arg(question)));
        game.type(form.view().AnsSum);
        game.clock.runDue();
    }

    QVERIFY(!form.Playing());
    QVERIFY(form.parts().SBtnBgn.isEnabled());
    QVERIFY(!form.parts().TimerMondai.Enabled());
    QCOMPARE(form.view().MondaiCount, 100);
    COMPARE_PICTURES(game.panel(), game.score("100", 22));
    QImage board = game.atStart;
    paste(board, CentreDisplay.topLeft(), game.centreFrame(BrightPraise));
    COMPARE_PICTURES(game.board(), board);
    game.wait(500);
    COMPARE_PICTURES(game.centre(), game.centreFrame(DimPraise));
    game.wait(500);
    COMPARE_PICTURES(game.centre(), game.centreFrame(BrightPraise));
}

// The result takes over the answer panel and the centre; the numbers of the
// question stay on the board, and input is no longer taken.
void CalculationTest::timeOutOnTheFirstQuestion()
{
    Game game(1);
    TMainForm& form = *game.form;
    game.script({{0, 3}, {2, 4}, {4, 5}});
    game.start();
    game.type(1);
    game.wait(10000 - 1);
    QVERIFY(form.Playing());
    COMPARE_PICTURES(game.panel(), game.typed("  1"));
    QImage board = game.board().copy();

    game.wait(1);
    QVERIFY(!form.Playing());
    COMPARE_PICTURES(game.panel(), game.score("0", 62));
    paste(board, CentreDisplay.topLeft(), game.centreFrame(BrightVerdict));
    COMPARE_PICTURES(game.board(), board);
    game.wait(499);
    COMPARE_PICTURES(game.centre(), game.centreFrame(BrightVerdict));
    game.wait(1);
    COMPARE_PICTURES(game.centre(), game.centreFrame(DimVerdict));
    game.wait(500);
    COMPARE_PICTURES(game.centre(), game.centreFrame(BrightVerdict));

    for (const char* input : {"5", "b5", "space"})
        enter(game, input);
    COMPARE_PICTURES(game.panel(), game.score("0", 62));
}

// The blink stops at once, the panel and every block are cleared, the count
// starts again from question 1, and the next game end draws its own score.
void CalculationTest::startDuringTheBlinkRestartsCleanly()
{
    Game game(1);
    TMainForm& form = *game.form;
    game.script({{0, 3}, {2, 4}, {4, 5}});
    game.start();
    game.wait(10000 + 1700);
    QVERIFY(form.parts().TimerFlash.Enabled());

    game.script({{1, 2}, {3, 2}, {5, 2}});
    game.start();
    QVERIFY(form.Playing());
    QVERIFY(!form.parts().SBtnBgn.isEnabled());
    QVERIFY(!form.parts().TimerFlash.Enabled());
    QCOMPARE(form.parts().TimerFlash.Interval(), 1);
    QCOMPARE(form.view().MondaiCount, 0);
    COMPARE_PICTURES(game.panel(), blackPanel());
    for (const QRect& block : {QRect(8, 8, 127, 127), QRect(286, 8, 127, 127), QRect(286, 284, 127, 127)})
        COMPARE_PICTURES(game.board().copy(block), game.atStart.copy(block));
    COMPARE_PICTURES(game.centre(), game.countdown(1, 1));
    game.wait(1000);
    COMPARE_PICTURES(game.centre(), game.countdown(1, 1));

    game.type(6);
    game.clock.runDue();
    game.click(form.parts().SBtnBgn); // disabled while the game runs
    QCOMPARE(form.view().MondaiCount, 1);
    game.wait(8 * 1250);
    QVERIFY(!form.Playing());
    COMPARE_PICTURES(game.panel(), game.score("1", 62));
    COMPARE_PICTURES(game.centre(), game.centreFrame(BrightVerdict));
}

QTEST_MAIN(CalculationTest)
#include "tst_calculation.moc"
