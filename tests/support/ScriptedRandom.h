#pragma once

#include "toolkit/Random.h"

#include <deque>
#include <initializer_list>
#include <random>
#include <vector>

// A random source that first plays back a script of values, then goes on
// with a fixed-seed generator. It records every draw's range.
class ScriptedRandom final : public RandomSource {
public:
    void script(std::initializer_list<int> values) { script_.insert(script_.end(), values); }
    bool scriptDone() const { return script_.empty(); }

    int Random(int n) override;
    void Randomize() override { ++randomized; }

    std::vector<int> ranges; // n of every draw, in order
    int randomized = 0;

private:
    std::deque<int> script_;
    std::mt19937 fallback_{20261215};
};
