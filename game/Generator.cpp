#include "Generator.h"

#include "toolkit/Random.h"

#include <numeric>

namespace {
constexpr int Calculation = 1;
constexpr int SecondHalf = 50; // questions answered before the harder half of a game

int sum(const std::array<int, 8>& numbers) { return std::accumulate(numbers.begin(), numbers.end(), 0); }

// Turns up to k of the smallest numbers (lowest block first among equals) into
// numbers to subtract. A negation that would leave the total at 0 or below is
// withdrawn: no answer of 0 could be typed, since a leading 0 is never taken.
void subtractSmallest(std::array<int, 8>& numbers, int k)
{
    for (; k > 0; --k) {
        int best = 100;
        int chosen = -1;
        for (int i = 0; i < int(numbers.size()); ++i) {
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
        return 8;
    }
}

int valueRange(int point, int level, int count)
{
    if (level == 1)
        return 9;
    if (point == Calculation)
        return level == 3 && count >= SecondHalf ? 99 : 19;
    return count <= 2 ? 9 : count <= 6 ? 19 : 99;
}

Problem generateProblem(int point, int level, int count, RandomSource& random)
{
    Problem problem;
    auto& numbers = problem.numbers;
    const int n = problemSize(level, count);
    const int range = valueRange(point, level, count);
    for (int j = 0; j < n; ++j) {
        const int value = random.Random(range) + 1;
        if (n == int(numbers.size())) {
            numbers[j] = value;
            continue;
        }
        int block;
        do
            block = random.Random(int(numbers.size()));
        while (numbers[block] != 0);
        numbers[block] = value;
    }

    if (point == Calculation && (level == 3 || (level == 2 && count >= SecondHalf)))
        subtractSmallest(numbers, random.Random(level == 2 ? 3 : 5));

    if (point == Calculation)
        problem.total = sum(numbers);
    return problem;
}
