/*
 * Asks back the numbers of a memory stage. One function draws a block that still holds a number;
 * the other checks what was typed and moves a right number to the answered blocks, so that block
 * is not drawn again.
 */
#include "Recall.h"

#include "toolkit/Random.h"

#include <QtGlobal>

#include <algorithm>

int chooseAskBlock(const Blocks& pending, RandomSource& random)
{
    int left = 0, first = -1, second = -1;
    for (int i = 0; i < BlockCount; ++i) {
        if (pending[i] == 0)
            continue;
        if (left == 0)
            first = i;
        else if (left == 1)
            second = i;
        ++left;
    }
    // With nothing pending the draw below would never end.
    Q_ASSERT(left > 0);
    if (left == 1)
        return first;
    if (left == 2)
        return random.Random(2) == 1 ? first : second;
    int block;
    do
        block = random.Random(BlockCount);
    while (pending[block] == 0);
    return block;
}

Recall judgeRecall(Blocks& pending, Blocks& answered, int asked, int typed)
{
    Q_ASSERT(asked >= 0 && asked < BlockCount);
    if (pending[asked] != typed)
        return Recall::Wrong;
    // Copy before clearing: the zero that marks the block as done would otherwise wipe out the
    // number.
    answered[asked] = pending[asked];
    pending[asked] = 0;
    const bool left = std::any_of(pending.begin(), pending.end(), [](int n) { return n != 0; });
    return left ? Recall::Right : Recall::StageCleared;
}
