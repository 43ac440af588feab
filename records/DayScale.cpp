#include "DayScale.h"

#include <algorithm>
#include <cmath>

namespace {
enum class Unit { Day, Week, Month, Year };
struct Step {
    Unit unit;
    int count;
};

// The first tick date of `step` on or after `date`; a step of several days or
// weeks starts `phase` days or weeks into its cycle.
QDate firstOnOrAfter(QDate date, Step step, int phase, Qt::DayOfWeek weekStart)
{
    switch (step.unit) {
    case Unit::Day: {
        const qint64 behind = (qint64(axisDay(date)) - phase) % step.count;
        return date.addDays(behind == 0 ? 0 : step.count - behind);
    }
    case Unit::Week:
        return date.addDays((int(weekStart) - date.dayOfWeek() + 7) % 7 + 7 * phase);
    case Unit::Month: {
        QDate month(date.year(), date.month(), 1);
        if (month < date)
            month = month.addMonths(1);
        while ((month.month() - 1) % step.count != 0)
            month = month.addMonths(1);
        return month;
    }
    case Unit::Year: {
        int year = date.year() + (date.dayOfYear() == 1 ? 0 : 1);
        while (year % step.count != 0)
            ++year;
        return QDate(year, 1, 1);
    }
    }
    return date;
}

// The fewest days between two ticks of `step`.
int shortestDays(Step step)
{
    switch (step.unit) {
    case Unit::Day:
        return step.count;
    case Unit::Week:
        return 7 * step.count;
    case Unit::Month:
        return 28 * step.count;
    case Unit::Year:
        return 365 * step.count;
    }
    return step.count;
}

QDate next(QDate date, Step step)
{
    switch (step.unit) {
    case Unit::Day:
        return date.addDays(step.count);
    case Unit::Week:
        return date.addDays(7 * step.count);
    case Unit::Month:
        return date.addMonths(step.count);
    case Unit::Year:
        return date.addYears(step.count);
    }
    return date;
}
} // namespace

qreal edgeRoom(qreal span, qreal pixels, qreal margin)
{
    return pixels > 4 * margin ? margin * span / (pixels - 2 * margin) : 0;
}

DayScale dayScale(QDate first, QDate last, qreal width, qreal margin, qreal gap, const QLocale& locale,
    const std::function<qreal(const QString&)>& labelWidth)
{
    DayScale scale;
    const qreal span = axisDay(last) + 1 - axisDay(first);
    const qreal room = edgeRoom(span, width, margin);
    scale.from = axisDay(first) - room;
    scale.to = axisDay(last) + 1 + room;
    const qreal pixelsPerDay = width / (scale.to - scale.from);
    // Before the axis has its width (a chart not yet laid out) no label fits.
    if (width < labelWidth(locale.toString(last, QLocale::ShortFormat)) + 2 * margin)
        return scale;

    std::vector<Step> steps{{Unit::Day, 1}, {Unit::Day, 2}, {Unit::Day, 3}, {Unit::Week, 1}, {Unit::Week, 2},
        {Unit::Month, 1}, {Unit::Month, 2}, {Unit::Month, 3}, {Unit::Month, 4}, {Unit::Month, 6}};
    for (int years = 1; years <= 10000; years *= 10)
        for (int factor : {1, 2, 5})
            steps.push_back({Unit::Year, years * factor});

    // The ticks of `step` in its cycle's `phase`, or none if their labels would touch.
    const auto ticksOf = [&](Step step, int phase, bool* apart) {
        QVector<DayTick> ticks;
        qreal lastRight = -1e9;
        *apart = true;
        for (QDate date = firstOnOrAfter(first, step, phase, locale.firstDayOfWeek()); date.isValid() && date <= last;
             date = next(date, step)) {
            const QString label = locale.toString(date, QLocale::ShortFormat);
            const qreal x = (axisDay(date) - scale.from) * pixelsPerDay;
            const qreal half = labelWidth(label) / 2;
            // A label that would run past an end of the axis is left out, never cut.
            if (x - half < 0 || x + half > width)
                continue;
            if (x - half < lastRight + gap) {
                *apart = false;
                return QVector<DayTick>();
            }
            lastRight = x + half;
            ticks.append({axisDay(date), label});
        }
        return ticks;
    };
    QVector<DayTick> single; // the best with one label, should no step give two
    // Over years of days, the steps of days and weeks put ticks closer than the
    // gap, so their labels touch wherever several fit; they are not measured
    // label by label (a thousand dates or more are formatted and measured
    // before the first that stands clear of the axis's end).
    const qreal labelGuess = labelWidth(locale.toString(first, QLocale::ShortFormat));
    for (const Step& step : steps) {
        const qreal shortest = shortestDays(step) * pixelsPerDay;
        if (shortest < gap && width > 3 * shortest + 2 * labelGuess)
            continue;
        // Days and weeks in the cycle that gives the most labels; months and years from January.
        const int phases = step.unit == Unit::Day || step.unit == Unit::Week ? step.count : 1;
        QVector<DayTick> best;
        bool apart = true;
        for (int phase = 0; phase < phases && apart; ++phase) {
            QVector<DayTick> ticks = ticksOf(step, phase, &apart);
            if (ticks.size() > best.size())
                best = std::move(ticks);
        }
        if (!apart)
            continue;
        if (best.size() >= 2) {
            scale.ticks = best;
            return scale;
        }
        if (single.isEmpty())
            single = best;
    }
    scale.ticks = single;
    return scale;
}
