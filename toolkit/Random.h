#pragma once

#include <random>

// The game's source of chance: Random(n) is uniform over 0..n-1.
class RandomSource {
public:
    RandomSource() = default;
    RandomSource(const RandomSource&) = delete;
    RandomSource& operator=(const RandomSource&) = delete;
    virtual ~RandomSource() = default;
    virtual int Random(int n) = 0;
    // Seeds the source from the clock; called once at start-up.
    virtual void Randomize() = 0;
};

class MtRandom final : public RandomSource {
public:
    int Random(int n) override;
    void Randomize() override;

private:
    std::mt19937 engine_;
};
