#pragma once

#include "game/Rules.h"

class RandomSource;

// The numbers of one calculation question or memory stage.
struct Problem {
    Blocks numbers{}; // by block index; 0 empty, negative to subtract
    int total = 0;    // their sum in calculation, 0 in memory
};

// How many numbers a question or stage of `level` has after `count` answered.
int problemSize(int level, int count);
// The largest value a number of `area`, `level` may take after `count` answered.
int valueRange(TrainArea area, int level, int count);

// Makes a problem for `area`, `level` (1..3) with `count` questions answered or
// stages cleared. Draws from `random` in a fixed order: each number's value,
// then its block; then how many to subtract.
Problem generateProblem(TrainArea area, int level, int count, RandomSource& random);
