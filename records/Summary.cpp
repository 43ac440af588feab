/*
 * Reduces a list of games to one entry a day, counts the days played in a row, and thins a line's
 * points to what a given width can show. The functions share no state, but lean on the order of
 * their input: summarize expects games oldest first and linePoints ascending x, while
 * currentStreak sorts its own copy.
 */
#include "Summary.h"

#include <algorithm>

RecordSummary summarize(const QVector<StoredGame>& games)
{
    RecordSummary summary;
    summary.games = int(games.size());
    for (int i = 0; i < games.size(); ++i) {
        const StoredGame& game = games[i];
        const QDate date = game.localDate();
        // Games come in UTC order, so nearly always on the last day or a new one
        // after it; a change of time zone can put a later game on an earlier local date.
        auto day = summary.days.end();
        if (summary.days.isEmpty() || summary.days.last().date < date) {
            day = summary.days.insert(day, DaySummary{.date = date, .bestScore = game.score, .bestIndex = i});
        } else {
            // The last day is not before `date` here, so the search always finds an entry;
            // inserting in front of it keeps the days sorted and distinct.
            day = std::lower_bound(summary.days.begin(), summary.days.end(), date,
                [](const DaySummary& s, QDate d) { return s.date < d; });
            if (day->date != date)
                day = summary.days.insert(day, DaySummary{.date = date, .bestScore = game.score, .bestIndex = i});
            else if (game.score > day->bestScore) {
                // Only a higher score gets here: with 5, 8, 8 on one day, bestIndex stays on the
                // first 8.
                day->bestScore = game.score;
                day->bestIndex = i;
            }
        }
        day->answered += game.answered;
        day->answeredMs += game.answeredMs;
        // A tie goes to the earlier local date, which a later game can have. bestScore starts at
        // -1, so a first game of 0 points counts.
        if (game.score > summary.bestScore || (game.score == summary.bestScore && date < summary.bestDate)) {
            summary.bestScore = game.score;
            summary.bestDate = date;
        }
    }
    return summary;
}

int currentStreak(QVector<QDate> days, QDate today)
{
    std::sort(days.begin(), days.end(), std::greater<>());
    QDate expected = today;
    int streak = 0;
    for (const QDate& day : days) {
        if (day > today)
            continue; // a clock set back since
        // With today the 10th and games on the 9th, 8th and 6th, the count starts at the 9th and
        // stops at 2, as the 7th is missing.
        if (streak == 0 && day == today.addDays(-1) && expected == today)
            expected = day;
        if (day != expected)
            break;
        ++streak;
        expected = day.addDays(-1);
    }
    return streak;
}

QList<QPointF> linePoints(const QList<QPointF>& points, int columns)
{
    if (points.size() <= columns || columns < 1)
        return points;
    const qreal left = points.first().x(), width = points.last().x() - left;
    if (!(width > 0))
        return points;
    // The last point works out at `columns` itself, one too many: for x from 0 to 10 over 5
    // columns, x = 10 gives 5 and is held to 4.
    const auto column = [&](const QPointF& p) { return std::min(columns - 1, int((p.x() - left) / width * columns)); };
    QList<QPointF> kept;
    kept.reserve(4 * columns);
    for (qsizetype first = 0; first < points.size();) {
        const int at = column(points[first]);
        qsizetype last = first, low = first, high = first;
        while (last + 1 < points.size() && column(points[last + 1]) == at) {
            ++last;
            if (points[last].y() < points[low].y())
                low = last;
            if (points[last].y() > points[high].y())
                high = last;
        }
        // In x order, each once.
        qsizetype picked[] = {first, std::min(low, high), std::max(low, high), last};
        // The four indexes never descend, so equal ones are neighbours and one comparison drops
        // repeats; a lone point is kept once.
        for (int i = 0; i < 4; ++i)
            if (i == 0 || picked[i] != picked[i - 1])
                kept.append(points[picked[i]]);
        first = last + 1;
    }
    return kept;
}
