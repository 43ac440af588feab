#pragma once

#include "records/Store.h"

#include <QLocale>
#include <QString>
#include <QVector>

#include <functional>

// Days on the player's clock as a number line: day n is [n, n + 1), counted
// from 1970-01-01, and a game sits where its clock put it in its day. A day
// of a clock change, 23 or 25 hours long, is one day wide like any other.
inline qreal axisDay(QDate date) { return qreal(date.toJulianDay() - 2440588); }
inline qreal axisDay(qint64 wallMs) { return qreal(wallMs) / MsPerDay; }
inline QDate axisDate(qreal day) { return dayDate(qint64(std::floor(day))); }

// The room, in units of the axis, that leaves `margin` pixels beyond both ends
// of `span` units drawn over `pixels`: a marker at an end is drawn whole.
qreal edgeRoom(qreal span, qreal pixels, qreal margin);

struct DayTick {
    qreal day; // midnight of the date, on the number line above
    QString label;
};

struct DayScale {
    qreal from = 0, to = 1; // the axis's range
    QVector<DayTick> ticks;
};

// How the days from `first` to `last` are laid along an axis `width` pixels
// wide, `margin` pixels of room beyond each end: ticks on calendar days, each
// labelled with its date in `locale`'s short form, at the finest of these
// steps whose labels all stand whole within the axis, `gap` pixels apart at
// least: every day, every second or third day, the first day of each week or
// fortnight, the first of every 1, 2, 3, 4 or 6 months, the first of January of
// every 1, 2, 5, 10... years. `labelWidth` measures a label as the axis draws it.
DayScale dayScale(QDate first, QDate last, qreal width, qreal margin, qreal gap, const QLocale& locale,
    const std::function<qreal(const QString&)>& labelWidth);
