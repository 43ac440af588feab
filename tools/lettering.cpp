/*
 * Turns text into vector outlines and paints them inside pixel boxes. Text becomes a path through
 * outline or spreadOutline, may be slanted or stacked, and is then scaled and centred into an area
 * by the fitting functions before paintInk draws it. Positions and sizes come from the bounding
 * rectangle of the ink, not from font metrics. The weight given to inkArea has to be the one given
 * to paintInk, or the stroke may leave the box.
 */
#include "lettering.h"

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QPen>
#include <QTransform>

#include <algorithm>

namespace Sheets {

namespace {

// The width passed to spreadOutline is in units of this size, so changing it alters the spacing of
// spread text.
constexpr int ReferencePixelSize = 256;

// Anti-aliasing can touch a pixel a hair beyond the geometric edge; keep clear of it.
constexpr qreal EdgeClearance = 0.25;

QFont referenceFont(Face face)
{
    QFont font(familyName(face));
    font.setPixelSize(ReferencePixelSize);
    // Hinting would fit the contours to the pixel grid at the reference size, a distortion that
    // scaling then carries along.
    font.setHintingPreference(QFont::PreferNoHinting);
    // A letter missing from the IPA face must not be borrowed silently from another family.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

} // namespace

QString familyName(Face face)
{
    switch (face) {
    case Face::Gothic:
        return QStringLiteral("IPAGothic");
    case Face::PGothic:
        return QStringLiteral("IPAPGothic");
    case Face::Mincho:
        return QStringLiteral("IPAMincho");
    case Face::PMincho:
        return QStringLiteral("IPAPMincho");
    }
    return {};
}

QString missingFamily()
{
    // The font database needs a QGuiApplication, so one must exist before this is called.
    const QStringList installed = QFontDatabase::families();
    for (Face face : {Face::Gothic, Face::PGothic, Face::Mincho, Face::PMincho}) {
        if (!installed.contains(familyName(face)))
            return familyName(face);
    }
    return {};
}

QPainterPath outline(const QString& text, Face face)
{
    QPainterPath path;
    // Glyph contours may overlap; the font's contour directions assume the winding rule.
    path.setFillRule(Qt::WindingFill);
    path.addText(0, 0, referenceFont(face), text);
    return path;
}

QPainterPath spreadOutline(const QString& text, Face face, qreal width)
{
    QList<QPainterPath> letters;
    qreal inked = 0;
    for (const QChar letter : text) {
        letters.append(outline(QString(letter), face));
        inked += letters.last().boundingRect().width();
    }
    // Ink widths of 100 and 60 spread over 200 leave a gap of 40. A single letter keeps its own
    // width, and ink wider than width gives a negative gap, so letters overlap.
    const qreal gap = letters.size() > 1 ? (width - inked) / (letters.size() - 1) : 0;

    QPainterPath spread;
    spread.setFillRule(Qt::WindingFill);
    qreal left = 0;
    for (const QPainterPath& letter : letters) {
        const QRectF ink = letter.boundingRect();
        // Taking off ink.left() drops the side bearing, so the first letter's ink begins at x = 0;
        // y is untouched and the baseline stays common.
        spread.addPath(letter.translated(left - ink.left(), 0));
        left += ink.width() + gap;
    }
    return spread;
}

QPainterPath slanted(const QPainterPath& path, qreal slant)
{
    // y grows downwards, so letters lean right when x moves against y.
    return QTransform().shear(-slant, 0).map(path);
}

QList<QPainterPath> stacked(const QList<QPainterPath>& lines, qreal gap)
{
    qreal tallest = 0;
    for (const QPainterPath& line : lines)
        tallest = std::max(tallest, line.boundingRect().height());

    QList<QPainterPath> stack;
    qreal top = 0;
    for (const QPainterPath& line : lines) {
        stack.append(line.translated(0, top - line.boundingRect().top()));
        // With heights 100 and 80 and a gap of 0.5, the second line's ink starts at 150.
        top += line.boundingRect().height() + gap * tallest;
    }
    return stack;
}

namespace {

// The widest outline is kept apart from the group's width because each outline is centred on its
// own.
struct Extent {
    QRectF group; // all outlines together
    qreal widest = 0;
};

Extent extentOf(const QList<QPainterPath>& outlines)
{
    Extent extent;
    for (const QPainterPath& path : outlines) {
        extent.group |= path.boundingRect();
        extent.widest = std::max(extent.widest, path.boundingRect().width());
    }
    return extent;
}

// Scales every outline by (xScale, yScale), centres the group vertically in area and each
// outline horizontally.
QList<QPainterPath> placed(
    const QList<QPainterPath>& outlines, const QRectF& group, const QRectF& area, qreal xScale, qreal yScale)
{
    const qreal top = area.center().y() - group.height() * yScale / 2;
    QList<QPainterPath> fitted;
    for (const QPainterPath& path : outlines) {
        QTransform place;
        // The calls apply to the path in reverse: it is centred on x = 0 with the group's top at y
        // = 0, then scaled, then moved into the area. Using the group's top rather than the path's
        // own keeps the lines' vertical offsets.
        place.translate(area.center().x(), top);
        place.scale(xScale, yScale);
        place.translate(-path.boundingRect().center().x(), -group.top());
        fitted.append(place.map(path));
    }
    return fitted;
}

} // namespace

QList<QPainterPath> fitTogether(const QList<QPainterPath>& outlines, const QRectF& area, qreal widen)
{
    const Extent extent = extentOf(outlines);
    // Both extents are divisors, so the outlines need ink. For an area of 100 by 25, a widest of
    // 200, a height of 50 and widen 1.25, the scale is min(0.4, 0.5) = 0.4 and x gets 0.5, filling
    // the width exactly.
    const qreal scale = std::min(area.width() / (extent.widest * widen), area.height() / extent.group.height());
    return placed(outlines, extent.group, area, scale * widen, scale);
}

QList<QPainterPath> fillHeight(const QList<QPainterPath>& outlines, const QRectF& area)
{
    const Extent extent = extentOf(outlines);
    const qreal scale = area.height() / extent.group.height();
    const qreal xScale = std::min(scale, area.width() / extent.widest);
    return placed(outlines, extent.group, area, xScale, scale);
}

QPainterPath fitInto(const QPainterPath& outline, const QRectF& area, qreal widen)
{
    return fitTogether({outline}, area, widen).first();
}

QRectF inkArea(const QRect& box, qreal weight)
{
    // Half of the stroke falls outside the path: weight 2.5 gives a margin of 1.5 on each side.
    const qreal margin = weight / 2 + EdgeClearance;
    return QRectF(box).adjusted(margin, margin, -margin, -margin);
}

void paintInk(QPainter& painter, const QPainterPath& path, const QColor& colour, qreal weight)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Qt draws a pen of width 0 as a one-pixel line, so no weight must mean no stroke.
    if (weight > 0)
        painter.strokePath(path, QPen(colour, weight, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, colour);
    painter.restore();
}

} // namespace Sheets
