#include "support/FormFixture.h"
#include "support/Layout.h"
#include "support/Pixels.h"

#include <QTest>

#include <algorithm>
#include <functional>
#include <set>
#include <utility>

using namespace Layout;

// The memory game through the real window on the manual clock: the hold
// phase, the choice and blinking of the asked block, judging, stages and the
// end of the game.
class MemoryTest : public QObject {
    Q_OBJECT

private slots:
    void holdPhase_data();
    void holdPhase();
    void selectAskBlock_data();
    void selectAskBlock();
    void askedBlockBlinks_data();
    void askedBlockBlinks();
    void rightAnswersAskOnlyBlocksLeft();
    void clearedStageLeavesBoardPlain();
    void tenStagesScoreFull();
    void wrongAnswerEndsGame_data();
    void wrongAnswerEndsGame();
    void ignoredConfirmation_data();
    void ignoredConfirmation();
    void earlyDigitsJudgedAfterAsk();
};

namespace {
constexpr int HoldTime = 21 * 500;

// The real window with the memory area chosen from the menu.
struct Memory : FormFixture {
    explicit Memory(int level = 1)
    {
        form->show();
        form->parts().SM_P2.action().trigger();
        (level == 1 ? form->parts().SM_L1 : level == 2 ? form->parts().SM_L2 : form->parts().SM_L3).action().trigger();
    }

    // Runs the countdown of the stage whose first tick is due, keeping the
    // board as it showed the stage's numbers.
    void memorise()
    {
        clock.runDue();
        shown = board();
        wait(8 * form->view().CounterInterval);
    }
    void hold() { wait(HoldTime); }
    // Puts the game at the end of the hold with `numbers` left, and runs the
    // tick that asks a block; `asked` sees the window as the ask leaves it,
    // before the asked block's first blink, which comes at once.
    void askFromHold(const Blocks& numbers, const std::function<void()>& asked)
    {
        GamePosition position;
        position.phase = GamePhase::Hold;
        position.area = TrainArea::Memory;
        position.ankiCount = HoldFrames;
        position.numbers = numbers;
        form->setPosition(position);
        bool seen = false;
        clock.onTick = [&](const Timer& timer) {
            if (&timer == &form->parts().TimerAns && !std::exchange(seen, true))
                asked();
        };
        wait(BlinkInterval);
        clock.onTick = nullptr;
        QVERIFY(seen);
    }
    void answer(int number)
    {
        type(number);
        key(Qt::Key_Return);
    }

    // Block index i as painted now, as memorised, and plain.
    QImage square(int i) const { return board().copy(Places[i].square); }
    QImage plain(int i) const { return piece(form->parts().ImgCounter, wholeFrame(Places[i].face)); }
    QImage highlight(int i) const { return piece(form->parts().ImgCounter, wholeFrame(Places[i].highlight)); }

    // What each outer block shows, by block index: '.' plain, 'n' its number
    // as memorised, '#' the highlight of the asked block, '?' anything else.
    QString blocks() const
    {
        QString marks;
        for (int i = 0; i < BlockCount; ++i) {
            const QImage now = square(i);
            marks += now == plain(i)                  ? '.'
                : now == shown.copy(Places[i].square) ? 'n'
                : now == highlight(i)                 ? '#'
                                                      : '?';
        }
        return marks;
    }

    // The frame the centre display shows, -1 for none.
    int centreFrame() const
    {
        const QImage centre = board().copy(CentreDisplay);
        for (int k = 0; k < StripFrames; ++k)
            if (centre == piece(form->parts().ImgCounter, displayFrame(k)))
                return k;
        return -1;
    }

    // Every block's number is either still to be asked or answered, never both.
    bool bookkeepingHolds() const
    {
        for (int i = 0; i < BlockCount; ++i)
            if (form->view().BlockNum[i] + form->view().BlockOpen[i] != form->view().BlockSave[i]
                || (form->view().BlockNum[i] != 0 && form->view().BlockOpen[i] != 0))
                return false;
        return true;
    }

    QImage shown;
};

// The marks of blocks() for a stage with `answered` on view and `asked` highlighted.
QString pattern(const std::set<int>& answered, int asked = -1)
{
    QString marks(BlockCount, '.');
    for (int i : answered)
        marks[i] = 'n';
    if (asked >= 0)
        marks[asked] = '#';
    return marks;
}

QString allNumbers(TMainForm& form)
{
    QString marks;
    for (int n : form.view().BlockSave)
        marks += n != 0 ? 'n' : '.';
    return marks;
}

// Answers every block of the next stage right, reading the numbers from the
// game state, and checks the bookkeeping after each answer.
void answerStage(Memory& f)
{
    f.memorise();
    f.hold();
    TMainForm& form = *f.form;
    for (int answers = 0; form.parts().TimerAns.Enabled(); ++answers) {
        QVERIFY(answers < BlockCount);
        const int asked = form.view().AskBlock;
        f.answer(form.view().BlockNum[asked]);
        QVERIFY(f.bookkeepingHolds());
        QCOMPARE(form.view().BlockOpen[asked], form.view().BlockSave[asked]);
        if (form.parts().TimerAns.Enabled())
            f.clock.runDue(); // the next block lights up; a cleared stage waits for the caller
    }
}

// The score in the answer panel: the cells of ImgAnsNum from x = left, 40 px apart.
void checkScore(const FormFixture& f, int left, const QList<int>& cells)
{
    for (int k = 0; k < cells.size(); ++k)
        QCOMPARE(f.panel().copy(QRect(left + 40 * k, 22, 39, 52)),
            FormFixture::piece(f.form->parts().ImgAnsNum, answerCell(cells[k])));
}
} // namespace

// The numbers vanish when the ring runs out; 21 frames follow, bright first
// and last, and the first block is asked 10.5 s after the numbers vanished.
void MemoryTest::holdPhase_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("shownFor"); // ms the numbers stay on view
    QTest::addColumn<int>("count");
    QTest::newRow("level 1") << 1 << 6000 << 3;
    QTest::newRow("level 2") << 2 << 8000 << 5;
    QTest::newRow("level 3") << 3 << 8000 << 8;
}

// The numbers stand for the whole countdown, then vanish for the hold.
void MemoryTest::holdPhase()
{
    QFETCH(int, level);
    QFETCH(int, shownFor);
    QFETCH(int, count);
    Memory f(level);
    TMainForm& form = *f.form;
    f.start();
    f.shown = f.board();
    f.wait(shownFor - 1);
    QCOMPARE(f.blocks(), allNumbers(form));
    QCOMPARE(f.blocks().count('n'), count);
    QCOMPARE(form.view().CounterStep, 9); // the next tick ends the countdown

    f.wait(1);
    QCOMPARE(f.blocks(), pattern({}));
    for (int k = 0; k < 21; ++k) {
        if (k > 0)
            f.wait(500);
        QCOMPARE(form.view().AnkiCount, k + 1);
        QCOMPARE(f.centreFrame(), k % 2 == 0 ? BrightHold : DimHold);
        QCOMPARE(f.blocks(), pattern({}));
        QCOMPARE(form.view().AskBlock, -1);
    }
    f.wait(499);
    QCOMPARE(form.view().AskBlock, -1);
    QVERIFY(!form.parts().TimerAns.Enabled());

    f.wait(1);
    QVERIFY(!form.parts().TimerAnki.Enabled());
    QVERIFY(form.view().AskBlock >= 0 && form.view().BlockNum[form.view().AskBlock] != 0);
    QCOMPARE(f.centreFrame(), Question);
    QCOMPARE(f.blocks(), pattern({}, form.view().AskBlock));
    QVERIFY(form.Playing());
}

void MemoryTest::selectAskBlock_data()
{
    QTest::addColumn<QList<int>>("left");   // blocks still holding a number
    QTest::addColumn<QList<int>>("script"); // the values Random returns
    QTest::addColumn<int>("asked");
    QTest::addColumn<QList<int>>("ranges"); // the n of every draw
    QTest::newRow("one left: no draw") << QList<int>{5} << QList<int>{} << 5 << QList<int>{};
    QTest::newRow("one left, block 0") << QList<int>{0} << QList<int>{} << 0 << QList<int>{};
    QTest::newRow("two left: 1 asks the lower") << QList<int>{2, 6} << QList<int>{1} << 2 << QList<int>{2};
    QTest::newRow("two left: 0 asks the higher") << QList<int>{2, 6} << QList<int>{0} << 6 << QList<int>{2};
    QTest::newRow("two left at the ends") << QList<int>{0, 7} << QList<int>{1} << 0 << QList<int>{2};
    QTest::newRow("three left: empty blocks drawn again")
        << QList<int>{0, 3, 7} << QList<int>{1, 5, 6, 3} << 3 << QList<int>{8, 8, 8, 8};
    QTest::newRow("eight left") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << QList<int>{4} << 4 << QList<int>{8};
}

void MemoryTest::selectAskBlock()
{
    QFETCH(QList<int>, left);
    QFETCH(QList<int>, script);
    QFETCH(QList<int>, ranges);
    Memory f;
    TMainForm& form = *f.form;
    Blocks numbers{};
    for (int i : left)
        numbers[i] = 10 + i;
    for (int value : script)
        f.random.script({value});
    const auto mark = f.random.ranges.size();

    f.askFromHold(numbers, [&] {
        QTEST(form.view().AskBlock, "asked");
        QVERIFY(f.random.scriptDone());
        QCOMPARE(QList<int>(f.random.ranges.begin() + mark, f.random.ranges.end()), ranges);
        QCOMPARE(f.centreFrame(), Question);
        QVERIFY(form.view().BlinkOn);
        QVERIFY(form.parts().TimerAns.Enabled());
        QCOMPARE(form.parts().TimerAns.Interval(), 1);
    });
}

void MemoryTest::askedBlockBlinks_data()
{
    QTest::addColumn<int>("block");
    for (int i = 0; i < BlockCount; ++i)
        QTest::addRow("block %d", i) << i;
}

// The whole 127 x 127 square of the asked block blinks, highlighted at once,
// and nothing else on the board changes.
void MemoryTest::askedBlockBlinks()
{
    QFETCH(int, block);
    Memory f;
    TMainForm& form = *f.form;
    Blocks numbers{};
    numbers[block] = 7;
    QImage before;
    f.askFromHold(numbers, [&] { before = f.board(); });
    const auto rest = [&](const QImage& board) {
        QImage masked = board;
        const QRect square = Places[block].square;
        for (int y = square.top(); y <= square.bottom(); ++y)
            for (int x = square.left(); x <= square.right(); ++x)
                masked.setPixel(x, y, 0);
        return masked;
    };

    QCOMPARE(f.square(block), f.highlight(block));
    QCOMPARE(rest(f.board()), rest(before));
    QCOMPARE(form.parts().TimerAns.Interval(), 500);
    f.wait(499);
    QCOMPARE(f.square(block), f.highlight(block));
    f.wait(1);
    QCOMPARE(f.square(block), f.plain(block));
    f.wait(500);
    QCOMPARE(f.square(block), f.highlight(block));
    QCOMPARE(rest(f.board()), rest(before));
}

// Eight numbers asked in a scripted order, each draw trying every block
// answered so far before it names one left: only blocks left are ever asked.
void MemoryTest::rightAnswersAskOnlyBlocksLeft()
{
    Memory f(3);
    TMainForm& form = *f.form;
    f.start();
    f.memorise();
    QCOMPARE(allNumbers(form), QStringLiteral("nnnnnnnn"));
    f.random.script({5});
    f.hold();
    QCOMPARE(form.view().AskBlock, 5);

    std::set<int> answered;
    while (answered.size() < BlockCount - 1) {
        const int asked = form.view().AskBlock;
        answered.insert(asked);
        std::vector<int> left;
        for (int i = 0; i < BlockCount; ++i)
            if (!answered.contains(i))
                left.push_back(i);
        QList<int> ranges;
        if (left.size() >= 3) {
            for (int i : answered)
                f.random.script({i});
            f.random.script({left.front()});
            ranges = QList<int>(answered.size() + 1, 8);
        } else if (left.size() == 2) {
            f.random.script({1});
            ranges = {2};
        }
        const auto mark = f.random.ranges.size();

        f.answer(form.view().BlockSave[asked]);
        QVERIFY(f.random.scriptDone());
        QCOMPARE(QList<int>(f.random.ranges.begin() + mark, f.random.ranges.end()), ranges);
        QCOMPARE(form.view().AskBlock, left.front());
        QVERIFY(f.bookkeepingHolds());
        QCOMPARE(form.view().InputNum, 0);
        COMPARE_PICTURES(f.panel(), blackPanel());
        QCOMPARE(f.centreFrame(), Question);
        QCOMPARE(f.blocks(), pattern(answered));
        f.clock.runDue();
        QCOMPARE(f.blocks(), pattern(answered, form.view().AskBlock));
        QVERIFY(form.Playing());
    }
}

// The last right answer leaves the board plain; the next stage's numbers come
// with the next tick of the countdown.
void MemoryTest::clearedStageLeavesBoardPlain()
{
    Memory f;
    TMainForm& form = *f.form;
    f.start();
    f.memorise();
    f.hold();
    for (int left = 3; left > 1; --left) {
        f.answer(form.view().BlockNum[form.view().AskBlock]);
        f.clock.runDue();
    }
    const auto first = form.view().BlockSave;
    f.answer(form.view().BlockNum[form.view().AskBlock]);
    QCOMPARE(form.view().BlockOpen, first);
    QCOMPARE(f.blocks(), pattern({}));
    QCOMPARE(f.centreFrame(), PlainCentre);
    COMPARE_PICTURES(f.panel(), blackPanel());
    QCOMPARE(form.view().MondaiCount, 1);
    QCOMPARE(form.view().CounterStep, 1);
    QVERIFY(!form.parts().TimerAns.Enabled());
    QVERIFY(form.parts().TimerMondai.Enabled());
    QCOMPARE(form.parts().TimerMondai.Interval(), 1);
    QVERIFY(form.Playing());

    f.clock.runDue();
    QCOMPARE(form.view().AskBlock, -1);
    QCOMPARE(form.view().BlockSave, form.view().BlockNum);
    QCOMPARE(form.view().BlockOpen, (std::array<int, 8>{}));
    for (int i = 0; i < BlockCount; ++i)
        QCOMPARE(f.square(i) != f.plain(i), form.view().BlockNum[i] != 0);
    QCOMPARE(std::count_if(form.view().BlockNum.begin(), form.view().BlockNum.end(), [](int n) { return n != 0; }), 3);
}

void MemoryTest::tenStagesScoreFull()
{
    Memory f(2);
    TMainForm& form = *f.form;
    f.start();
    for (int stage = 1; stage <= 10; ++stage) {
        QCOMPARE(form.view().MondaiCount, stage - 1);
        answerStage(f);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(f.blocks(), pattern({}));
    }
    QVERIFY(!form.Playing());
    QVERIFY(form.parts().SBtnBgn.isEnabled());
    QVERIFY(!form.parts().TimerMondai.Enabled());
    QCOMPARE(form.view().MondaiCount, 10);

    f.clock.runDue();
    QCOMPARE(form.view().MondaiCount, 10);
    QCOMPARE(form.view().Score, 100);
    checkScore(f, 22, {1, 0, 0, PointsSign});
    QCOMPARE(f.centreFrame(), BrightPraise);
    QCOMPARE(f.blocks(), pattern({}));
    f.wait(500);
    QCOMPARE(f.centreFrame(), DimPraise);
}

void MemoryTest::wrongAnswerEndsGame_data()
{
    QTest::addColumn<int>("cleared");      // stages cleared before
    QTest::addColumn<int>("rightFirst");   // blocks answered right in the last stage
    QTest::addColumn<bool>("threeDigits"); // the wrong answer: 100 + the number, else another number
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("left");
    QTest::addColumn<QList<int>>("cells");
    QTest::newRow("first block of the first stage") << 0 << 0 << false << 0 << 62 << QList<int>{0, PointsSign};
    QTest::newRow("fourth stage") << 3 << 1 << false << 30 << 42 << QList<int>{3, 0, PointsSign};
    QTest::newRow("three digits") << 0 << 1 << true << 0 << 62 << QList<int>{0, PointsSign};
}

// All numbers of the stage come back into view, answered ones too; the typed
// number stays until the score replaces it.
void MemoryTest::wrongAnswerEndsGame()
{
    QFETCH(int, cleared);
    QFETCH(int, rightFirst);
    QFETCH(bool, threeDigits);
    Memory f;
    TMainForm& form = *f.form;
    f.start();
    for (int stage = 0; stage < cleared; ++stage) {
        answerStage(f);
        if (QTest::currentTestFailed())
            return;
    }
    f.memorise();
    f.hold();
    for (int k = 0; k < rightFirst; ++k) {
        f.answer(form.view().BlockNum[form.view().AskBlock]);
        f.clock.runDue();
    }
    const int number = form.view().BlockNum[form.view().AskBlock];
    const int wrong = threeDigits ? 100 + number : number % 9 + 1;
    f.type(wrong);
    const QImage typed = f.panel();
    f.key(Qt::Key_Return);

    QVERIFY(!form.Playing());
    QVERIFY(form.parts().SBtnBgn.isEnabled());
    QVERIFY(!form.parts().TimerAns.Enabled());
    QVERIFY(form.parts().TimerFlash.Enabled());
    QCOMPARE(form.view().BlockNum, form.view().BlockSave);
    QCOMPARE(f.blocks(), allNumbers(form));
    QCOMPARE(form.view().InputNum, wrong);
    QCOMPARE(f.panel(), typed);
    QCOMPARE(form.view().MondaiCount, cleared);

    f.clock.runDue();
    QCOMPARE(form.view().MondaiCount, cleared);
    QTEST(form.view().Score, "score");
    QFETCH(int, left);
    QFETCH(QList<int>, cells);
    checkScore(f, left, cells);
    QCOMPARE(f.centreFrame(), BrightVerdict);
    f.wait(500);
    QCOMPARE(f.centreFrame(), DimVerdict);
    QCOMPARE(f.blocks(), allNumbers(form));
}

void MemoryTest::ignoredConfirmation_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<bool>("byKey"); // Enter, else the confirm button
    for (const char* when : {"memorise", "hold", "nothing typed", "calculation", "no game"})
        for (bool byKey : {true, false})
            QTest::addRow("%s, %s", when, byKey ? "Enter" : "button") << QString(when) << byKey;
}

// A confirmation that does not qualify changes nothing: not the state, not a
// timer, not a pixel; typed digits stay.
void MemoryTest::ignoredConfirmation()
{
    QFETCH(QString, when);
    QFETCH(bool, byKey);
    Memory f;
    TMainForm& form = *f.form;
    if (when == "calculation")
        form.parts().SM_P1.action().trigger();
    f.start();
    if (when == "memorise") {
        f.wait(1000);
        f.type(7);
    } else if (when == "hold") {
        f.memorise();
        f.wait(3000);
        f.type(7);
    } else if (when == "nothing typed") {
        f.memorise();
        f.hold();
    } else if (when == "calculation") {
        f.type(1); // never a total: there are at least three numbers
    } else if (when == "no game") {
        f.memorise();
        f.hold();
        f.answer(form.view().BlockNum[form.view().AskBlock] % 9 + 1);
        f.clock.runDue();
        QVERIFY(!form.Playing() && form.view().InputNum != 0);
    }

    struct State {
        explicit State(const Memory& f)
            : playing(f.form->Playing()), input(f.form->view().InputNum), asked(f.form->view().AskBlock),
              count(f.form->view().MondaiCount), blink(f.form->view().BlinkOn), num(f.form->view().BlockNum),
              open(f.form->view().BlockOpen), board(f.board()), panel(f.panel())
        {
            for (const Timer* t : {&f.form->parts().TimerMondai, &f.form->parts().TimerAnki, &f.form->parts().TimerAns,
                     &f.form->parts().TimerFlash})
                timers.emplace_back(t->Enabled(), t->Interval());
        }
        bool operator==(const State&) const = default;
        bool playing;
        int input, asked, count;
        bool blink;
        std::array<int, 8> num, open;
        QImage board, panel;
        std::vector<std::pair<bool, int>> timers;
    };
    const State before(f);
    if (byKey)
        f.key(Qt::Key_Return);
    else
        f.click(form.parts().SBtnEnt);
    QVERIFY(State(f) == before);
}

// Digits typed while the numbers show and during the hold are judged by the
// first confirmation after the block is asked.
void MemoryTest::earlyDigitsJudgedAfterAsk()
{
    Memory f;
    TMainForm& form = *f.form;
    f.start();
    const int block = int(std::find_if(form.view().BlockSave.begin(), form.view().BlockSave.end(), [](int n) {
        return n != 0;
    }) - form.view().BlockSave.begin());
    const int number = form.view().BlockSave[block];
    f.random.script({block});
    f.wait(1000);
    f.type(number);
    f.key(Qt::Key_Return);
    f.memorise();
    f.key(Qt::Key_Return);
    QCOMPARE(form.view().InputNum, number);
    QCOMPARE(form.view().AskBlock, -1);

    f.hold();
    QCOMPARE(form.view().AskBlock, block);
    QCOMPARE(form.view().InputNum, number);
    f.key(Qt::Key_Return);
    QCOMPARE(form.view().BlockOpen[block], number);
    QCOMPARE(form.view().InputNum, 0);
    QVERIFY(form.Playing());
    QVERIFY(form.view().AskBlock != block);
}

QTEST_MAIN(MemoryTest)
#include "tst_memory.moc"
