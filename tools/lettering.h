#pragma once

#include <QList>
#include <QPainterPath>
#include <QRect>
#include <QString>

class QColor;
class QPainter;

namespace Sheets {

// The IPA families the pictures are lettered in (Debian fonts-ipafont-gothic and -mincho).
enum class Face { Gothic, PGothic, Mincho, PMincho };

QString familyName(Face face);

// The first family that is not installed, or an empty string when all are.
QString missingFamily();

// The outline of text at a large reference size, baseline on y = 0. Outlines are
// scaled into their boxes afterwards, so every letter lands exactly where it belongs.
QPainterPath outline(const QString& text, Face face);

// The outline of text with its letters spaced evenly so that their ink spans width.
QPainterPath spreadOutline(const QString& text, Face face, qreal width);

// The outline slanted to the right like italics, by slant px across per px up.
QPainterPath slanted(const QPainterPath& path, qreal slant);

// Stacks outlines as lines of text: each line's ink begins gap × (the tallest line's
// height) below the ink of the line above.
QList<QPainterPath> stacked(const QList<QPainterPath>& lines, qreal gap);

// Scales outlines by one common factor (and x by widen on top) so that all of them fit
// area, keeps their vertical positions relative to each other, centres the group
// vertically in area and each outline horizontally.
QList<QPainterPath> fitTogether(const QList<QPainterPath>& outlines, const QRectF& area, qreal widen = 1.0);
QPainterPath fitInto(const QPainterPath& outline, const QRectF& area, qreal widen = 1.0);

// Like fitTogether, but the group always fills area's height; x is condensed where the
// widest outline would otherwise overflow area's width.
QList<QPainterPath> fillHeight(const QList<QPainterPath>& outlines, const QRectF& area);

// The area into which an outline may be fitted so that, painted with the given bold
// weight, its anti-aliased edge stays inside the pixel box.
QRectF inkArea(const QRect& box, qreal weight);

// Fills the outline anti-aliased, made bolder by weight px (a stroke of that width).
void paintInk(QPainter& painter, const QPainterPath& path, const QColor& colour, qreal weight);

} // namespace Sheets
