/*
 * Folds a game list into one summary in a single pass, grouping games by the player's local date
 * and keeping the days sorted as it goes. Separately, counts a streak by walking dates from newest
 * to oldest.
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
        // Games come in UTC order; a change of time zone can put a later game on an earlier local date.
        auto day = std::find_if(
            summary.days.rbegin(), summary.days.rend(), [&](const DaySummary& d) { return d.date == date; });
        if (day == summary.days.rend()) {
            DaySummary fresh;
            fresh.date = date;
            fresh.bestScore = game.score;
            fresh.bestIndex = i;
            auto place = std::upper_bound(summary.days.begin(), summary.days.end(), date,
                [](QDate d, const DaySummary& s) { return d < s.date; });
            // A reverse iterator refers to the element before its base, so the base is one past
            // the inserted day.
            day = std::make_reverse_iterator(summary.days.insert(place, fresh) + 1);
        } else if (game.score > day->bestScore) {
            day->bestScore = game.score;
            day->bestIndex = i;
        }
        day->answered += game.answered;
        day->answeredMs += game.answeredMs;
        // On equal scores the earlier local date wins, since a later game can carry one.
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
        // Only the first counted day may shift the start: with today the 10th and days 9, 8 and 6,
        // the streak is 2.
        if (streak == 0 && day == today.addDays(-1) && expected == today)
            expected = day;
        if (day != expected)
            break;
        ++streak;
        expected = day.addDays(-1);
    }
    return streak;
}
