/*
 * Checks the problem generator by feeding it chosen draws and comparing the numbers, the total and
 * the list of ranges it asked for. Problem sizes, value ranges and draw order are pinned by a
 * table of levels and question counts, and the same table then drives a run of unscripted problems
 * tested for general rules. Separate cases cover placement on taken blocks and the choice of
 * numbers to negate. A script has to follow the generator's draw order exactly, since each
 * scripted value answers the next draw whatever it is for.
 */
#include "game/Generator.h"
#include "support/ScriptedRandom.h"

#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace {
constexpr auto Calculation = TrainArea::Calculation;
constexpr auto Memory = TrainArea::Memory;

using Numbers = Blocks;

// Blocks past the end of the list stay 0, that is, empty. The list must not be longer than the
// array, as the copy has no bound of its own.
Numbers numbersOf(const QList<int>& list)
{
    Numbers numbers{};
    std::copy(list.begin(), list.end(), numbers.begin());
    return numbers;
}

// Scripts a problem with the given numbers by block (0 = empty), in the order
// the generator draws: each value, then its block unless all eight are filled;
// then how many to subtract.
void scriptProblem(ScriptedRandom& random, const Numbers& numbers, int k)
{
    // A full board has only one possible layout, so the generator draws no blocks for it and
    // scripting them would shift every later draw.
    const bool full = std::count(numbers.begin(), numbers.end(), 0) == 0;
    for (int block = 0; block < int(numbers.size()); ++block) {
        if (numbers[block] == 0)
            continue;
        // A draw over range r yields 0 to r - 1 and the generator adds 1, so a 9 is scripted as 8.
        // The numbers given must therefore be positive, before any subtraction.
        random.script({numbers[block] - 1});
        if (!full)
            random.script({block});
    }
    // Scripted even when k is 0, so this helper suits only levels and counts that have a
    // subtraction pass; elsewhere the value would be left over.
    random.script({k});
}
} // namespace

// The problem generator on its own, fed by a scripted source of chance.
class GeneratorTest : public QObject {
    Q_OBJECT

private slots:
    void sizesAndRanges_data();
    void sizesAndRanges();
    void invariants_data();
    void invariants();
    void placementDrawsUntilABlockIsEmpty();
    void subtraction_data();
    void subtraction();
};

void GeneratorTest::sizesAndRanges_data()
{
    QTest::addColumn<TrainArea>("point");
    QTest::addColumn<int>("level");
    // Questions or stages already done, so question 51 has count 50.
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("subtractRange"); // 0: no subtraction pass

    // The rows sit on both sides of each change: counts 49 and 50 for calculation, 2 and 3 or 6
    // and 7 for memory.
    QTest::newRow("calculation 1, question 1") << Calculation << 1 << 0 << 3 << 9 << 0;
    QTest::newRow("calculation 1, question 50") << Calculation << 1 << 49 << 3 << 9 << 0;
    QTest::newRow("calculation 1, question 51") << Calculation << 1 << 50 << 4 << 9 << 0;
    QTest::newRow("calculation 1, question 100") << Calculation << 1 << 99 << 4 << 9 << 0;
    QTest::newRow("calculation 2, question 1") << Calculation << 2 << 0 << 5 << 19 << 0;
    QTest::newRow("calculation 2, question 50") << Calculation << 2 << 49 << 5 << 19 << 0;
    QTest::newRow("calculation 2, question 51") << Calculation << 2 << 50 << 5 << 19 << 3;
    QTest::newRow("calculation 3, question 1") << Calculation << 3 << 0 << 8 << 19 << 5;
    QTest::newRow("calculation 3, question 50") << Calculation << 3 << 49 << 8 << 19 << 5;
    QTest::newRow("calculation 3, question 51") << Calculation << 3 << 50 << 8 << 99 << 5;
    QTest::newRow("calculation 3, question 100") << Calculation << 3 << 99 << 8 << 99 << 5;
    QTest::newRow("memory 1, stage 1") << Memory << 1 << 0 << 3 << 9 << 0;
    QTest::newRow("memory 1, stage 10") << Memory << 1 << 9 << 3 << 9 << 0;
    QTest::newRow("memory 2, stage 3") << Memory << 2 << 2 << 5 << 9 << 0;
    QTest::newRow("memory 2, stage 4") << Memory << 2 << 3 << 5 << 19 << 0;
    QTest::newRow("memory 2, stage 7") << Memory << 2 << 6 << 5 << 19 << 0;
    QTest::newRow("memory 2, stage 8") << Memory << 2 << 7 << 5 << 99 << 0;
    QTest::newRow("memory 3, stage 1") << Memory << 3 << 0 << 8 << 9 << 0;
    QTest::newRow("memory 3, stage 4") << Memory << 3 << 3 << 8 << 19 << 0;
    QTest::newRow("memory 3, stage 10") << Memory << 3 << 9 << 8 << 99 << 0;
}

// Every number takes the top of its range, so a range one too small stops the
// scripted source; the draws must come in exactly the documented order.
void GeneratorTest::sizesAndRanges()
{
    QFETCH(TrainArea, point);
    QFETCH(int, level);
    QFETCH(int, count);
    QFETCH(int, size);
    QFETCH(int, range);
    QFETCH(int, subtractRange);
    QCOMPARE(problemSize(level, count), size);
    QCOMPARE(valueRange(point, level, count), range);

    // Distinct blocks out of order, so a generator that ignored the drawn block would fail. A size
    // of 3 uses 5, 0 and 7.
    constexpr std::array<int, 5> blocks{5, 0, 7, 2, 3};
    Numbers expected{};
    std::vector<int> ranges;
    for (int j = 0; j < size; ++j) {
        expected[size == 8 ? j : blocks[j]] = range;
        ranges.push_back(range);
        if (size < 8)
            ranges.push_back(8);
    }
    if (subtractRange > 0)
        ranges.push_back(subtractRange);

    ScriptedRandom random;
    for (int j = 0; j < size; ++j) {
        random.script({range - 1});
        if (size < 8)
            random.script({blocks[j]});
    }
    // Drawing 0 negates nothing, which keeps the expected total at size times range: 5 * 19 = 95
    // for calculation 2, question 51.
    if (subtractRange > 0)
        random.script({0});

    const Problem problem = generateProblem(point, level, count, random);
    QCOMPARE(problem.numbers, expected);
    QCOMPARE(problem.total, point == Calculation ? size * range : 0);
    QCOMPARE(random.ranges, ranges);
}

// Sharing the rows means a row added to the table is tested both with scripted and with free
// draws.
void GeneratorTest::invariants_data() { sizesAndRanges_data(); }

// Many unscripted problems: the right count of numbers, all in range, signs
// only where subtraction is allowed, and a total the player can type.
void GeneratorTest::invariants()
{
    QFETCH(TrainArea, point);
    QFETCH(int, level);
    QFETCH(int, count);
    QFETCH(int, size);
    QFETCH(int, range);
    QFETCH(int, subtractRange);

    ScriptedRandom random;
    for (int i = 0; i < 500; ++i) {
        const Problem problem = generateProblem(point, level, count, random);
        const auto& numbers = problem.numbers;
        // Also fails if two numbers land on one block, since the later would replace the earlier
        // and leave one too few.
        QCOMPARE(int(std::count_if(numbers.begin(), numbers.end(), [](int n) { return n != 0; })), size);
        for (int n : numbers) {
            QVERIFY(std::abs(n) <= range);
            QVERIFY(n >= 0 || subtractRange > 0);
        }
        if (point == Calculation) {
            QCOMPARE(problem.total, std::accumulate(numbers.begin(), numbers.end(), 0));
            QVERIFY(problem.total >= 1);
        } else {
            QCOMPARE(problem.total, 0);
        }
    }
}

// A block already taken is drawn again until an empty one comes up.
void GeneratorTest::placementDrawsUntilABlockIsEmpty()
{
    ScriptedRandom random;
    random.script({4, 3});       // a 5 into block 3
    random.script({5, 3, 3, 6}); // a 6: block 3 twice, then 6
    random.script({6, 6, 1});    // a 7: block 6, then 1
    const Problem problem = generateProblem(Calculation, 1, 0, random);
    QCOMPARE(problem.numbers, (Numbers{0, 7, 0, 5, 0, 0, 6, 0}));
    QCOMPARE(problem.total, 18);
    // Only the block is redrawn after a clash, not the value: the 6 costs one draw of 9 and three
    // of 8.
    QCOMPARE(random.ranges, (std::vector<int>{9, 8, 9, 8, 8, 8, 9, 8, 8}));
}

void GeneratorTest::subtraction_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("drawn");
    QTest::addColumn<int>("k");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<int>("total");

    // Five numbers adding up to 36, with equal 4s in blocks 1 and 6 to show which is negated
    // first. Negating n lowers the total by 2n, so one 4 gives 28 and both give 20.
    const QList<int> five{0, 4, 0, 9, 12, 0, 4, 7};
    QTest::newRow("level 2, k 0") << 2 << 50 << five << 0 << five << 36;
    QTest::newRow("level 2, k 1: the first 4") << 2 << 50 << five << 1 << QList<int>{0, -4, 0, 9, 12, 0, 4, 7} << 28;
    QTest::newRow("level 2, k 2: both 4s") << 2 << 50 << five << 2 << QList<int>{0, -4, 0, 9, 12, 0, -4, 7} << 20;
    // 1, 2, 3 and 4 are negated wherever they stand: 36 - 2 * 10 = 16.
    QTest::newRow("level 3, the four smallest")
        << 3 << 0 << QList<int>{8, 3, 5, 1, 7, 2, 6, 4} << 4 << QList<int>{8, -3, 5, -1, 7, -2, 6, -4} << 16;
    QTest::newRow("level 3, equal values by lowest block")
        << 3 << 0 << QList<int>{2, 1, 2, 1, 2, 1, 2, 1} << 3 << QList<int>{2, -1, 2, -1, 2, -1, 2, 1} << 6;
    // The lowest total allowed: 9 - 2 * 4 = 1, so all four negations stand.
    QTest::newRow("level 3, down to 1") << 3 << 0 << QList<int>{1, 1, 1, 1, 1, 1, 1, 2} << 4
                                        << QList<int>{-1, -1, -1, -1, 1, 1, 1, 2} << 1;
    // Four of eight equal values would leave 0, which cannot be typed: the
    // fourth negation is withdrawn.
    QTest::newRow("level 3, eight equal, k 4")
        << 3 << 0 << QList<int>(8, 5) << 4 << QList<int>{-5, -5, -5, 5, 5, 5, 5, 5} << 10;
    // QList<int>(8, 1) is eight ones; with braces it would be the two numbers 8 and 1. The total
    // goes 8, 6, 4, 2, and a fourth negation would reach 0.
    QTest::newRow("level 3, eight ones, k 4")
        << 3 << 0 << QList<int>(8, 1) << 4 << QList<int>{-1, -1, -1, 1, 1, 1, 1, 1} << 2;
    QTest::newRow("level 3 second half, eight 99s, k 4")
        << 3 << 50 << QList<int>(8, 99) << 4 << QList<int>{-99, -99, -99, 99, 99, 99, 99, 99} << 198;
    QTest::newRow("level 3 second half, eight 99s, k 0")
        << 3 << 50 << QList<int>(8, 99) << 0 << QList<int>(8, 99) << 792;
}

void GeneratorTest::subtraction()
{
    QFETCH(int, level);
    QFETCH(int, count);
    QFETCH(QList<int>, drawn);
    QFETCH(int, k);
    QFETCH(QList<int>, numbers);
    QFETCH(int, total);

    ScriptedRandom random;
    scriptProblem(random, numbersOf(drawn), k);
    const Problem problem = generateProblem(Calculation, level, count, random);
    QCOMPARE(problem.numbers, numbersOf(numbers));
    QCOMPARE(problem.total, total);
    // Nothing drawn beyond the script: values, blocks at level 2, then k.
    QVERIFY(random.scriptDone());
    // Level 2 draws five values, five blocks and k; level 3 draws eight values and k.
    QCOMPARE(int(random.ranges.size()), level == 2 ? 11 : 9);
    // k is drawn last, from 0 to 2 at level 2 and from 0 to 4 at level 3.
    QCOMPARE(random.ranges.back(), level == 2 ? 3 : 5);
}

// No application object is created, as these tests need neither a window nor an event loop.
QTEST_APPLESS_MAIN(GeneratorTest)
#include "tst_generator.moc"
