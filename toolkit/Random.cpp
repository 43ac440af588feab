#include "Random.h"

#include <QtGlobal>

#include <chrono>

int MtRandom::Random(int n)
{
    Q_ASSERT(n > 0); // an empty range has no value to give
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

void MtRandom::Randomize()
{
    engine_.seed(std::mt19937::result_type(std::chrono::system_clock::now().time_since_epoch().count()));
}
