#include "support/FormFixture.h"

#include <QSignalSpy>
#include <QTest>

#include <vector>

// What the window tells others of a game: that it started, and, once a game
// has ended by the rules and its score is on view, the result, timed on the
// game's clock.
class GameResultTest : public QObject {
    Q_OBJECT

private slots:
    void fullCalculationGame_data();
    void fullCalculationGame();
    void timeOut();
    void memoryWrongAnswer();
    void exitMidGameSendsNothing_data();
    void exitMidGameSendsNothing();
};

namespace {
// The window with its signals watched. Each result is checked as it arrives:
// the score must already be in the answer panel.
struct Watched : FormFixture {
    explicit Watched(TrainArea area = TrainArea::Calculation)
    {
        form->show();
        if (area == TrainArea::Memory)
            form->parts().SM_P2.action().trigger();
        QObject::connect(form.get(), &TMainForm::gameFinished, form.get(), [this](const GameResult& result) {
            results.push_back(result);
            phaseAtResult = form->phase();
            panelAtResult = panel().copy();
        });
    }

    // Answers the question on view `ms` after its numbers came.
    void answerAfter(int ms)
    {
        wait(ms);
        type(form->view().AnsSum);
    }

    QSignalSpy started{form.get(), &TMainForm::gameStarted};
    std::vector<GameResult> results;
    GamePhase phaseAtResult{};
    QImage panelAtResult;
};
} // namespace

void GameResultTest::fullCalculationGame_data()
{
    QTest::addColumn<bool>("closeBeforeTheScore");
    QTest::newRow("score drawn") << false;
    QTest::newRow("window closed before the score") << true;
}

// Each question answered at its own time; the result comes with the score,
// not with the last total, and a window closed in between still sends it.
void GameResultTest::fullCalculationGame()
{
    QFETCH(bool, closeBeforeTheScore);
    Watched f;
    f.start();
    QCOMPARE(f.started.count(), 1);
    std::vector<int> times;
    qint64 duration = 0;
    for (int question = 1; question <= QuestionsPerGame; ++question) {
        const int ms = 100 + 97 * question % 9000;
        times.push_back(ms);
        duration += ms + AnswerOnView;
        f.answerAfter(ms);
        if (question < QuestionsPerGame)
            f.clock.runDue();
    }
    QVERIFY(f.results.empty());
    QCOMPARE(f.form->phase(), GamePhase::Ended);

    if (closeBeforeTheScore)
        f.form->close();
    else
        f.clock.runDue();
    QCOMPARE(f.results.size(), std::size_t(1));
    const GameResult& result = f.results.front();
    QCOMPARE(result.area, TrainArea::Calculation);
    QCOMPARE(result.level, 1);
    QCOMPARE(result.score, 100);
    QCOMPARE(result.end, GameEnd::AllAnswered);
    QVERIFY(!result.timedOut);
    QCOMPARE(result.durationMs, duration);
    QCOMPARE(result.questionMs, times);
    QVERIFY(result.recalls.empty());
    QCOMPARE(f.phaseAtResult, GamePhase::Result);
    if (!closeBeforeTheScore)
        QCOMPARE(f.panelAtResult, f.panel());
    f.wait(5000);
    QCOMPARE(f.results.size(), std::size_t(1));
}

// A question answered, the next one's ring run out; the result also reaches a
// listener on a queued connection. The next game starts a result of its own.
void GameResultTest::timeOut()
{
    Watched f;
    f.form->parts().SM_L2.action().trigger();
    std::vector<GameResult> queued;
    QObject::connect(
        f.form.get(), &TMainForm::gameFinished, f.form.get(),
        [&queued](const GameResult& result) { queued.push_back(result); }, Qt::QueuedConnection);
    f.start();
    f.answerAfter(3001);
    f.clock.runDue();
    f.type(1);
    f.wait(8 * 1875 - 1);
    QVERIFY(f.results.empty());
    f.wait(1);

    QCOMPARE(f.results.size(), std::size_t(1));
    const GameResult& result = f.results.front();
    QCOMPARE(result.level, 2);
    QCOMPARE(result.score, 1);
    QCOMPARE(result.end, GameEnd::TimeRanOut);
    QCOMPARE(result.durationMs, 3001 + AnswerOnView + 8 * 1875);
    QCOMPARE(result.questionMs, std::vector<int>{3001});
    // The question the ring ran out on, as it stood: its numbers, total and the digit typed.
    QVERIFY(result.timedOut);
    QCOMPARE(result.timedOut->numbers, f.form->view().BlockNum);
    QCOMPARE(result.timedOut->total, f.form->view().AnsSum);
    QVERIFY(result.timedOut->total != 1);
    QCOMPARE(result.timedOut->typed, 1);
    QCOMPARE(f.panelAtResult, f.panel());
    QVERIFY(queued.empty());
    QCoreApplication::processEvents();
    QCOMPARE(queued, f.results);

    f.start();
    QCOMPARE(f.started.count(), 2);
    QVERIFY(f.form->result().questionMs.empty());
    QCOMPARE(f.form->result().durationMs, 0);
    QVERIFY(!f.form->result().timedOut);
}

// A stage cleared, then a wrong number in the second: every block asked is
// in the result, the wrong one last.
void GameResultTest::memoryWrongAnswer()
{
    Watched f(TrainArea::Memory);
    constexpr int Stage = 8 * 750 + HoldFrames * BlinkInterval; // numbers shown, then the hold
    f.start();
    std::vector<RecallAnswer> asked;
    f.wait(Stage);
    while (f.form->phase() == GamePhase::Asking) {
        const int block = f.form->view().AskBlock;
        const int number = f.form->view().BlockNum[block];
        asked.push_back({1, block, number, number, true});
        f.type(number);
        f.key(Qt::Key_Return);
        f.clock.runDue();
    }
    QCOMPARE(asked.size(), std::size_t(3));
    QCOMPARE(f.form->view().MondaiCount, 1);

    f.wait(Stage + 700);
    const int block = f.form->view().AskBlock;
    const int number = f.form->view().BlockNum[block];
    const int wrong = number % 9 + 1;
    asked.push_back({2, block, number, wrong, false});
    f.type(wrong);
    f.key(Qt::Key_Return);
    QVERIFY(f.results.empty());
    f.clock.runDue();

    QCOMPARE(f.results.size(), std::size_t(1));
    const GameResult& result = f.results.front();
    QCOMPARE(result.area, TrainArea::Memory);
    QCOMPARE(result.score, 10);
    QCOMPARE(result.end, GameEnd::WrongAnswer);
    QVERIFY(!result.timedOut);
    QCOMPARE(result.durationMs, 2 * Stage + 700);
    QVERIFY(result.questionMs.empty());
    QCOMPARE(result.recalls, asked);
    QCOMPARE(f.panelAtResult, f.panel());
}

void GameResultTest::exitMidGameSendsNothing_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("after"); // ms into the game
    QTest::newRow("calculation, first question") << int(TrainArea::Calculation) << 2000;
    QTest::newRow("memory, during the hold") << int(TrainArea::Memory) << 9000;
    QTest::newRow("memory, block asked") << int(TrainArea::Memory) << 17000;
}

// 終了 leaves the game unfinished: no result, now or later.
void GameResultTest::exitMidGameSendsNothing()
{
    QFETCH(int, area);
    QFETCH(int, after);
    Watched f{TrainArea(area)};
    f.start();
    f.wait(after);
    QVERIFY(f.form->Playing());
    f.form->parts().MM_Exit.action().trigger();
    f.wait(20000);
    QCOMPARE(f.started.count(), 1);
    QVERIFY(f.results.empty());
}

QTEST_MAIN(GameResultTest)
#include "tst_gameresult.moc"
