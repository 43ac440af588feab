#pragma once

#include <QString>

#include <functional>

class ScreenUpdates;

// The records rows: keeping a game and the records window, on a store of
// 20,000 games and 2,000,000 answers the benchmark makes itself.
using Row = std::function<void(
    const QString& figure, const QString& measured, const QString& baseline, const QString& goal, bool met)>;
void recordsRows(ScreenUpdates& screen, const Row& row);
