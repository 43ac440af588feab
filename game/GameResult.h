#pragma once

#include "game/Rules.h"

#include <cstdint>
#include <optional>
#include <vector>

// What a finished game leaves behind: the window hands it on when a game ends
// by the rules, and whoever keeps results takes it from there. Times are game
// clock milliseconds; the wall-clock date is the keeper's to stamp.

// How a game ended.
enum class GameEnd {
    AllAnswered, // calculation: the hundredth total typed; memory: the tenth stage cleared
    TimeRanOut,  // calculation: a countdown ran out
    WrongAnswer, // memory: a block answered wrong
};

// One block asked in a memory stage.
struct RecallAnswer {
    int stage = 0;  // 1..StagesPerGame
    int block = 0;  // block index 0..7
    int number = 0; // the number that was in it
    int typed = 0;  // the number confirmed
    bool right = false;

    bool operator==(const RecallAnswer&) const = default;
};

// The calculation question on view when its countdown ran out.
struct TimedOutQuestion {
    Blocks numbers{}; // by block index; 0 empty, negative to subtract
    int total = 0;    // the total that was wanted
    int typed = 0;    // what the answer panel held; 0 with nothing typed

    bool operator==(const TimedOutQuestion&) const = default;
};

struct GameResult {
    TrainArea area = TrainArea::Calculation;
    int level = 1;
    int score = 0;
    GameEnd end = GameEnd::AllAnswered;
    std::int64_t durationMs = 0;       // from スタート to the end of the game
    std::vector<int> questionMs;       // calculation: each answered question, from its numbers shown to its total typed
    std::vector<RecallAnswer> recalls; // memory: every block asked, in order
    std::optional<TimedOutQuestion> timedOut; // calculation: the question a game ended on by time

    bool operator==(const GameResult&) const = default;
};
