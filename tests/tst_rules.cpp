/*
 * Checks the functions that decide play: the countdown's step, what a typed digit does, when a
 * game is over and what it scores, which block is asked and how a recalled number is judged. Each
 * test reads one row of its _data table and compares the result with it. Typing feeds the number
 * left by one key into the next, while judging a recall changes the two block arrays in place, so
 * the order of calls matters there. Random choices come from a script, which also records the
 * range asked for at each draw.
 */
#include "game/Recall.h"
#include "game/Rules.h"
#include "support/ScriptedRandom.h"

#include <QTest>

// The rules of play on their own: no window, no clock.
class RulesTest : public QObject {
    Q_OBJECT

private slots:
    void countdownIntervals_data();
    void countdownIntervals();
    void typing_data();
    void typing();
    void endOfGame_data();
    void endOfGame();
    void askedBlock_data();
    void askedBlock();
    void recall_data();
    void recall();
};

void RulesTest::countdownIntervals_data()
{
    QTest::addColumn<TrainArea>("area");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("interval"); // ms a step; the numbers stand for eight steps

    // The row names give the whole countdown, eight times the interval: 8 x 1250 ms is 10 s, 8 x
    // 1875 ms is 15 s.
    QTest::newRow("calculation 1: 10 s") << TrainArea::Calculation << 1 << 1250;
    QTest::newRow("calculation 2: 15 s") << TrainArea::Calculation << 2 << 1875;
    QTest::newRow("calculation 3: 16 s") << TrainArea::Calculation << 3 << 2000;
    QTest::newRow("memory 1: 6 s") << TrainArea::Memory << 1 << 750;
    QTest::newRow("memory 2: 8 s") << TrainArea::Memory << 2 << 1000;
    QTest::newRow("memory 3: 8 s") << TrainArea::Memory << 3 << 1000;
}

void RulesTest::countdownIntervals()
{
    QFETCH(TrainArea, area);
    QFETCH(int, level);
    QTEST(countdownInterval(area, level), "interval");
}

void RulesTest::typing_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");   // the number after each key, "" for nothing typed
    QTest::addColumn<QString>("effects"); // a appended, r restarted, - ignored
    QTest::addColumn<int>("total");
    // Counted from 0, so in "12" the key 2 has index 1.
    QTest::addColumn<int>("answeredAt"); // the key that answers `total`, -1 none

    QTest::newRow("12 answers 12 at the 2") << "12"
                                            << "1 12"
                                            << "aa" << 12 << 1;
    // The text of numbers begins with a space on purpose: split at spaces, it yields an empty
    // first entry, which stands for nothing typed after the ignored 0.
    QTest::newRow("a leading 0 is not taken") << "012"
                                              << " 1 12"
                                              << "-aa" << 12 << 2;
    QTest::newRow("1, 0, 5") << "105"
                             << "1 10 105"
                             << "aaa" << 105 << 2;
    QTest::newRow("no 0 after three digits") << "9990"
                                             << "9 99 999 999"
                                             << "aaa-" << 0 << -1;
    // With 123 typed, the 7 does not make 1237 but replaces the number, and the 7 alone then
    // answers the total 7 at index 3.
    QTest::newRow("a fourth digit starts over") << "1237"
                                                << "1 12 123 7"
                                                << "aaar" << 7 << 3;
    QTest::newRow("a wrong total waits") << "13"
                                         << "1 13"
                                         << "aa" << 12 << -1;
}

// Typing keys one by one: what each does, and which of them answers a total.
void RulesTest::typing()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(QString, effects);
    QFETCH(int, total);
    QFETCH(int, answeredAt);

    // split() keeps empty parts, so there is one entry for each key and the index i fits both
    // strings.
    const QStringList numbers = shown.split(' ');
    int typed = 0;
    int answered = -1;
    for (int i = 0; i < keys.size(); ++i) {
        const Typing typing = typeDigit(typed, keys[i].digitValue());
        const char effect = typing.effect == Typing::Effect::Appended ? 'a'
            : typing.effect == Typing::Effect::Restarted              ? 'r'
                                                                      : '-';
        QCOMPARE(effect, effects[i].toLatin1());
        typed = typing.typed;
        QCOMPARE(typed, numbers[i].isEmpty() ? 0 : numbers[i].toInt());
        // Only the first key that answers is kept. An ignored key leaves the number as it was, so
        // it is never taken as the answer.
        if (answered < 0 && typing.effect != Typing::Effect::Ignored && answersTotal(typed, total))
            answered = i;
    }
    QCOMPARE(answered, answeredAt);
}

void RulesTest::endOfGame_data()
{
    QTest::addColumn<TrainArea>("area");
    QTest::addColumn<int>("count"); // questions answered or stages cleared
    QTest::addColumn<bool>("complete");
    QTest::addColumn<int>("score");
    QTest::addColumn<Verdict>("verdict");

    // A question is worth 1 point and a stage 10, so 3 stages make 30; both areas are complete,
    // and praised, at 100 points.
    QTest::newRow("calculation, none") << TrainArea::Calculation << 0 << false << 0 << Verdict::GameOver;
    QTest::newRow("calculation, 99") << TrainArea::Calculation << 99 << false << 99 << Verdict::GameOver;
    QTest::newRow("calculation, 100") << TrainArea::Calculation << 100 << true << 100 << Verdict::Praise;
    QTest::newRow("memory, none") << TrainArea::Memory << 0 << false << 0 << Verdict::GameOver;
    QTest::newRow("memory, 3 stages") << TrainArea::Memory << 3 << false << 30 << Verdict::GameOver;
    QTest::newRow("memory, 9 stages") << TrainArea::Memory << 9 << false << 90 << Verdict::GameOver;
    QTest::newRow("memory, 10 stages") << TrainArea::Memory << 10 << true << 100 << Verdict::Praise;
}

void RulesTest::endOfGame()
{
    QFETCH(TrainArea, area);
    QFETCH(int, count);
    QFETCH(bool, complete);
    QFETCH(int, score);
    QFETCH(Verdict, verdict);
    QCOMPARE(gameComplete(area, count), complete);
    // The leading :: is needed because the fetched variables score and verdict hide the functions
    // of the same names.
    QCOMPARE(::score(area, count), score);
    QCOMPARE(::verdict(score), verdict);
}

void RulesTest::askedBlock_data()
{
    QTest::addColumn<Blocks>("pending");
    QTest::addColumn<QList<int>>("drawn");
    // The numbers the random source hands out, in order; ranges below lists the range each of
    // those draws must ask for.
    QTest::addColumn<int>("asked");
    QTest::addColumn<QList<int>>("ranges");

    QTest::newRow("one left: no draw") << Blocks{0, 0, 0, 0, 0, 7, 0, 0} << QList<int>{} << 5 << QList<int>{};
    // Blocks 1 and 6 still hold a number. One draw out of 2 decides: 1 takes block 1, 0 takes
    // block 6.
    QTest::newRow("two left, 1: the lower") << Blocks{0, 3, 0, 0, 0, 0, 9, 0} << QList<int>{1} << 1 << QList<int>{2};
    QTest::newRow("two left, 0: the higher") << Blocks{0, 3, 0, 0, 0, 0, 9, 0} << QList<int>{0} << 6 << QList<int>{2};
    // Blocks 0, 4 and 7 hold numbers. The draws 1, 3 and 1 hit empty blocks and are repeated, 7 is
    // taken: four draws out of 8.
    QTest::newRow("three left: drawn until one holds a number")
        << Blocks{4, 0, 0, 0, 8, 0, 0, 2} << QList<int>{1, 3, 1, 7} << 7 << QList<int>{8, 8, 8, 8};
    QTest::newRow("all eight: the first draw") << Blocks{1, 2, 3, 4, 5, 6, 7, 8} << QList<int>{6} << 6 << QList<int>{8};
}

void RulesTest::askedBlock()
{
    QFETCH(Blocks, pending);
    QFETCH(QList<int>, drawn);
    QFETCH(int, asked);
    QFETCH(QList<int>, ranges);

    ScriptedRandom random;
    for (int value : drawn)
        random.script({value});
    QCOMPARE(chooseAskBlock(pending, random), asked);
    // Must follow the call: it proves that every scripted value was used, so a choice that stops
    // drawing too early fails.
    QVERIFY(random.scriptDone());
    QCOMPARE(random.ranges, std::vector<int>(ranges.begin(), ranges.end()));
}

void RulesTest::recall_data()
{
    QTest::addColumn<Blocks>("pending");
    QTest::addColumn<Blocks>("answered");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("typed");
    QTest::addColumn<Recall>("outcome");
    QTest::addColumn<Blocks>("pendingAfter");
    QTest::addColumn<Blocks>("answeredAfter");

    // Blocks 1, 3 and 6 hold 12, 5 and 40; a 0 means that the block has nothing to ask.
    const Blocks stage{0, 12, 0, 5, 0, 0, 40, 0};
    // A right answer moves the number to the same index of the other array: the 5 of block 3
    // leaves pending and appears in answered.
    QTest::newRow("right, more to ask") << stage << Blocks{} << 3 << 5 << Recall::Right
                                        << Blocks{0, 12, 0, 0, 0, 0, 40, 0} << Blocks{0, 0, 0, 5, 0, 0, 0, 0};
    QTest::newRow("wrong changes nothing") << stage << Blocks{} << 3 << 4 << Recall::Wrong << stage << Blocks{};
    QTest::newRow("three digits are always wrong")
        << stage << Blocks{} << 6 << 400 << Recall::Wrong << stage << Blocks{};
    QTest::newRow("the last block clears the stage")
        << Blocks{0, 0, 0, 0, 0, 0, 40, 0} << Blocks{0, 12, 0, 5, 0, 0, 0, 0} << 6 << 40 << Recall::StageCleared
        << Blocks{} << stage;
    QTest::newRow("equal numbers: only the asked block")
        << Blocks{7, 0, 7, 0, 0, 0, 0, 0} << Blocks{} << 2 << 7 << Recall::Right << Blocks{7, 0, 0, 0, 0, 0, 0, 0}
        << Blocks{0, 0, 7, 0, 0, 0, 0, 0};
}

void RulesTest::recall()
{
    QFETCH(Blocks, pending);
    QFETCH(Blocks, answered);
    QFETCH(int, asked);
    QFETCH(int, typed);
    QFETCH(Recall, outcome);
    // Changes pending and answered, so the two comparisons with the "after" columns have to come
    // later.
    QCOMPARE(judgeRecall(pending, answered, asked, typed), outcome);
    QTEST(pending, "pendingAfter");
    QTEST(answered, "answeredAfter");
}

// Runs without an application object, since nothing tested here needs an event loop.
QTEST_APPLESS_MAIN(RulesTest)
#include "tst_rules.moc"
