/*
 * Makes test data whose parts agree: the answer times or recalls and the duration of a game follow
 * from its score or stages, so a test can work out the expected totals. The SQL script builds an
 * older store with one game in it, and playerTime gives the moments at which games end.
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
    // One time for each point, so `score` is also the number of questions answered and must not be
    // negative.
    result.questionMs.assign(std::size_t(score), msPerQuestion);
    // The 10 seconds on top keep the duration apart from the answering time: 3 points at 2000 ms
    // make 6000 ms of answers in a game of 16000 ms.
    result.durationMs = qint64(score) * msPerQuestion + 10000;
    // Only a game that ran out of time carries an unanswered question; with other endings timedOut
    // stays as GameResult leaves it.
    if (end == GameEnd::TimeRanOut)
        result.timedOut = TimedOutQuestion{{12, 0, -5, 0, 7, 0, 0, 0}, 14, 1};
    return result;
}

inline GameResult memoryGame(int level, int stages, bool wrongAtTheEnd)
{
    GameResult result;
    result.area = TrainArea::Memory;
    result.level = level;
    result.score = stages * PointsPerStage;
    result.end = wrongAtTheEnd ? GameEnd::WrongAnswer : GameEnd::AllAnswered;
    // A wrong ending adds the stage that was failed, which earns no points: 2 stages and a wrong
    // answer give 9 recalls but the score of 2 stages.
    for (int stage = 1; stage <= stages + (wrongAtTheEnd ? 1 : 0); ++stage)
        for (int block = 0; block < 3; ++block) {
            // Just the third block of the added stage is wrong, so every recall before it is
            // right.
            const bool wrong = wrongAtTheEnd && stage == stages + 1 && block == 2;
            result.recalls.push_back({stage, block * 2, stage % 9 + 1, wrong ? 1 : stage % 9 + 1, !wrong});
        }
    // Counts one stage more than was completed with either ending, so 2 stages last 60000 ms.
    result.durationMs = 20000LL * (stages + 1);
    return result;
}

// A store as the second version of the schema left it, before the question a
// game ran out of time on was kept: one level-2 calculation game of 3 points.
inline constexpr const char* VersionTwoStore
    = "CREATE TABLE games (id INTEGER PRIMARY KEY, played_utc TEXT NOT NULL, utc_offset INTEGER NOT NULL,"
      " area TEXT NOT NULL, level INTEGER NOT NULL, score INTEGER NOT NULL, ending TEXT NOT NULL,"
      " duration_ms INTEGER NOT NULL, answered INTEGER NOT NULL DEFAULT 0, answered_ms INTEGER NOT NULL DEFAULT 0,"
      " local_day INTEGER NOT NULL DEFAULT 0);"
      "CREATE TABLE answers (game_id INTEGER NOT NULL REFERENCES games(id), seq INTEGER NOT NULL, ms INTEGER NOT NULL,"
      " PRIMARY KEY (game_id, seq)) WITHOUT ROWID;"
      "CREATE TABLE recalls (game_id INTEGER NOT NULL REFERENCES games(id), seq INTEGER NOT NULL,"
      " stage INTEGER NOT NULL, block INTEGER NOT NULL, number INTEGER NOT NULL, typed INTEGER NOT NULL,"
      " right INTEGER NOT NULL, PRIMARY KEY (game_id, seq)) WITHOUT ROWID;"
      "CREATE INDEX games_by_drill ON games (area, level, played_utc);"
      "CREATE INDEX games_by_day ON games (local_day);"
      "INSERT INTO games VALUES (1, '2026-11-30T14:00:00.000Z', 32400, 'calculation', 2, 3, 'time-ran-out', 40000,"
      " 3, 6000, 20787);"
      "INSERT INTO answers VALUES (1, 1, 1500), (1, 2, 2500), (1, 3, 2000);"
      "PRAGMA user_version=2";

// A moment on a player's clock `offsetHours` east of UTC.
inline QDateTime playerTime(const QString& iso, int offsetHours)
{
    QDateTime time = QDateTime::fromString(iso, Qt::ISODate);
    // Changes the offset but keeps the clock reading: 23:00 with an offset of 9 hours becomes
    // 14:00 UTC.
    time.setOffsetFromUtc(offsetHours * 3600);
    return time;
}
