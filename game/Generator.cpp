#include "Generator.h"

#include "toolkit/Random.h"

#include <QtGlobal>

#include <algorithm>
#include <numeric>

namespace {
int sum(const Blocks& numbers) { return std::accumulate(numbers.begin(), numbers.end(), 0); }

// Turns up to k of the smallest numbers (lowest block first among equals) into
// numbers to subtract. A negation that would leave the total at 0 or below is
// withdrawn: no answer of 0 could be typed, since a leading 0 is never taken.
void subtractSmallest(Blocks& numbers, int k)
{
    for (; k > 0; --k) {
        int best = LargestNumber + 1;
        int chosen = -1;
        for (int i = 0; i < BlockCount; ++i) {
            if (numbers[i] >= 1 && numbers[i] < best) {
                best = numbers[i];
                chosen = i;
            }
        }
        if (chosen < 0)
            return;
        numbers[chosen] = -best;
        if (sum(numbers) <= 0) {
            numbers[chosen] = best;
            return;
        }
    }
}
} // namespace

int problemSize(int level, int count)
{
    switch (level) {
    case 1:
        return count < SecondHalf ? 3 : 4;
    case 2:
        return 5;
    default:
        return BlockCount;
    }
}

int valueRange(TrainArea area, int level, int count)
{
    if (level == 1)
        return 9;
    if (area == TrainArea::Calculation)
        return level == 3 && count >= SecondHalf ? LargestNumber : 19;
    return count <= 2 ? 9 : count <= 6 ? 19 : LargestNumber;
}

Problem generateProblem(TrainArea area, int level, int count, RandomSource& random)
{
    Problem problem;
    auto& numbers = problem.numbers;
    const int n = problemSize(level, count);
    const int range = valueRange(area, level, count);
    for (int j = 0; j < n; ++j) {
        const int value = random.Random(range) + 1;
        if (n == BlockCount) {
            numbers[j] = value;
            continue;
        }
        // Drawn until an empty block comes up; one must be left, or this never ends.
        Q_ASSERT(std::count(numbers.begin(), numbers.end(), 0) > 0);
        int block;
        do
            block = random.Random(BlockCount);
        while (numbers[block] != 0);
        numbers[block] = value;
    }

    const bool calculation = area == TrainArea::Calculation;
    if (calculation && (level == 3 || (level == 2 && count >= SecondHalf)))
        subtractSmallest(numbers, random.Random(level == 2 ? 3 : 5));

    if (calculation)
        problem.total = sum(numbers);
    return problem;
}
