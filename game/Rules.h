#pragma once

#include <array>

// The game's rules in numbers, and the small decisions made from them. Nothing
// here draws or keeps time, so the rules are tested without a window.

// What a game trains; the values are the menu entries' tags.
enum class TrainArea { Calculation = 1, Memory = 2 };

// One entry per outer block, by block index: 0 top-left, then clockwise.
inline constexpr int BlockCount = 8;
using Blocks = std::array<int, BlockCount>;

inline constexpr int LevelCount = 3;
inline constexpr int QuestionsPerGame = 100; // calculation: one point a question
inline constexpr int StagesPerGame = 10;     // memory: ten points a stage
inline constexpr int PointsPerStage = 10;
inline constexpr int FullScore = 100;
inline constexpr int SecondHalf = 50; // questions answered before the harder half of a game
inline constexpr int LargestNumber = 99;

inline constexpr int CountdownSteps = 8;  // ring frames; the tick after the eighth ends the countdown
inline constexpr int BlinkInterval = 500; // ms per picture of every blinking display
inline constexpr int AnswerOnView = 500;  // ms a correct total stays on view
inline constexpr int HoldFrames = 21;     // 10.5 s of the hold message, bright first and last
inline constexpr int TypedDigits = 3;     // the answer panel's places

// Milliseconds per countdown step; a question or stage lasts eight steps.
constexpr int countdownInterval(TrainArea area, int level)
{
    constexpr std::array<int, LevelCount> calculation{1250, 1875, 2000};
    constexpr std::array<int, LevelCount> memory{750, 1000, 1000};
    return (area == TrainArea::Calculation ? calculation : memory).at(level - 1);
}

// What a digit does to the number typed so far.
struct Typing {
    enum class Effect { Ignored, Appended, Restarted };
    Effect effect;
    int typed; // the number afterwards

    bool operator==(const Typing&) const = default;
};

// A leading 0 is not taken, nor a 0 after three digits; any other digit after
// three starts a new number.
constexpr Typing typeDigit(int typed, int digit)
{
    int full = 1; // the smallest number of TypedDigits digits
    for (int place = 1; place < TypedDigits; ++place)
        full *= 10;
    if (digit == 0 && (typed == 0 || typed >= full))
        return {Typing::Effect::Ignored, typed};
    if (typed >= full)
        return {Typing::Effect::Restarted, digit};
    return {Typing::Effect::Appended, typed * 10 + digit};
}

// A calculation question is answered by typing its total, with no confirmation.
constexpr bool answersTotal(int typed, int total) { return typed == total; }

// After `count` questions answered or stages cleared the game is won.
constexpr bool gameComplete(TrainArea area, int count)
{
    return count >= (area == TrainArea::Calculation ? QuestionsPerGame : StagesPerGame);
}

// One point a question, ten a stage.
constexpr int score(TrainArea area, int count) { return area == TrainArea::Memory ? count * PointsPerStage : count; }

enum class Verdict { GameOver, Praise };
constexpr Verdict verdict(int score) { return score == FullScore ? Verdict::Praise : Verdict::GameOver; }
