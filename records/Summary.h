#pragma once

#include "records/Store.h"

#include <QDate>
#include <QList>
#include <QPointF>
#include <QVector>

// What the records window shows of one area and level, worked out from its games.
struct DaySummary {
    QDate date; // on the player's clock
    int bestScore = 0;
    int bestIndex = 0; // the game that scored it, first of the day to do so
    int answered = 0;  // calculation: questions answered that day
    qint64 answeredMs = 0;

    // Mean seconds per correct answer, or a negative number on a day without one.
    double secondsPerAnswer() const { return answered > 0 ? answeredMs / 1000.0 / answered : -1; }
};

struct RecordSummary {
    int games = 0;
    int bestScore = -1;       // -1 with no game
    QDate bestDate;           // the first day it was reached
    QVector<DaySummary> days; // oldest first
};

// `games` oldest first, as the store reads them.
RecordSummary summarize(const QVector<StoredGame>& games);

// Consecutive days with a game, counted back from `today`, or from the day
// before while today has none yet. `days` are distinct, in any order.
int currentStreak(QVector<QDate> days, QDate today);

// The points of a line as it is drawn over `columns` columns: where several
// points share a column, only its first, lowest, highest and last, which trace
// the same line at that width, so that years of days draw as fast as months.
// `points` in x order; with no more points than columns, all of them.
QList<QPointF> linePoints(const QList<QPointF>& points, int columns);
