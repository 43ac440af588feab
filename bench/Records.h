#pragma once

#include <QString>

#include <functional>

class ScreenUpdates;
struct Setting;

// The records rows: opening the store, keeping a game and the records window,
// on stores of 20,000 and 200,000 games the benchmark makes itself; the game
// started in `where` for the window opened as a player opens it.
using Row = std::function<void(
    const QString& figure, const QString& measured, const QString& baseline, const QString& goal, bool met)>;
void recordsRows(ScreenUpdates& screen, const Setting& where, const Row& row);
