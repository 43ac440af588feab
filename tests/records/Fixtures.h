/*
 * Builds results directly from a few numbers, without playing a game, so score, timings and
 * recalls agree with each other.
 */
#pragma once

#include "game/GameResult.h"

#include <QDateTime>
#include <QString>

// Finished games as the window hands them on, for the records tests.
inline GameResult calculationGame(int level, int score, GameEnd end = GameEnd::TimeRanOut, int msPerQuestion = 2000)
{
    GameResult result;
    result.area = TrainArea::Calculation;
    result.level = level;
    result.score = score;
    result.end = end;
    result.questionMs.assign(std::size_t(score), msPerQuestion);
    // Ten seconds beyond the questions' own time: score 5 at 2000 ms gives 20000.
    result.durationMs = qint64(score) * msPerQuestion + 10000;
    return result;
}

inline GameResult memoryGame(int level, int stages, bool wrongAtTheEnd)
{
    GameResult result;
    result.area = TrainArea::Memory;
    result.level = level;
    result.score = stages * PointsPerStage;
    result.end = wrongAtTheEnd ? GameEnd::WrongAnswer : GameEnd::AllAnswered;
    // A wrong ending adds one unscored stage: stages 2 gives 9 recalls, the last marked wrong,
    // with points for two stages.
    for (int stage = 1; stage <= stages + (wrongAtTheEnd ? 1 : 0); ++stage)
        for (int block = 0; block < 3; ++block) {
            const bool wrong = wrongAtTheEnd && stage == stages + 1 && block == 2;
            result.recalls.push_back({stage, block * 2, stage % 9 + 1, wrong ? 1 : stage % 9 + 1, !wrong});
        }
    result.durationMs = 20000LL * (stages + 1);
    return result;
}

// A moment on a player's clock `offsetHours` east of UTC.
inline QDateTime playerTime(const QString& iso, int offsetHours)
{
    QDateTime time = QDateTime::fromString(iso, Qt::ISODate);
    // Keeps the clock reading and changes the instant: 00:30 at offset 9 is 15:30 UTC the day
    // before.
    time.setOffsetFromUtc(offsetHours * 3600);
    return time;
}
