#pragma once

#include "game/Rules.h"

class RandomSource;

// Which block to ask next among those `pending` still holds a number for, each
// equally likely. With one left nothing is drawn; with two, Random(2) picks
// (1 the lower index); otherwise Random(8) is drawn until it names one.
// At least one block must be pending.
int chooseAskBlock(const Blocks& pending, RandomSource& random);

// The outcome of confirming a number for the asked block of a memory stage.
enum class Recall { Wrong, Right, StageCleared };

// Judges `typed` as the number of block `asked`. A right answer moves the
// number from `pending` to `answered`; a wrong one changes nothing.
Recall judgeRecall(Blocks& pending, Blocks& answered, int asked, int typed);
