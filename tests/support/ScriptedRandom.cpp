/*
 * Records the range first, so scripted and generated draws both appear in it.
 */
#include "ScriptedRandom.h"

#include <QtGlobal>

int ScriptedRandom::Random(int n)
{
    ranges.push_back(n);
    if (script_.empty())
        return std::uniform_int_distribution<int>(0, n - 1)(fallback_);
    const int value = script_.front();
    script_.pop_front();
    // Aborts when script and draws disagree.
    if (value < 0 || value >= n)
        qFatal("scripted value %d is outside Random(%d)", value, n);
    return value;
}
