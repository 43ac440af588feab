/*
 * Paints many points over a chart's plot area from a cached image instead of one at a time.
 * setValues() and append() change the list; paint() compares the axes' present mapping with the
 * one the image was made for, and has draw() rebuild it when they differ. Both draw() and append()
 * lay points through cover(), which relies on the origin, scale and disc mask of the last rebuild,
 * so a rebuild must come before it.
 */
#include "GameDots.h"

#include <QChart>
#include <QPainter>
#include <QXYSeries>

#include <algorithm>
#include <cmath>
#include <vector>

GameDots::GameDots(QChart* chart, QXYSeries* axesOf, QColor colour, qreal diameter)
    : QGraphicsObject(chart), chart_(chart), axesOf_(axesOf), colour_(colour), diameter_(diameter)
{
    // Over the chart's grid, under its series.
    setZValue(3.5);
    connect(chart_, &QChart::plotAreaChanged, this, [this] {
        prepareGeometryChange();
        stale_ = true;
    });
}

void GameDots::setValues(QList<QPointF> values)
{
    values_ = std::move(values);
    stale_ = true;
    update();
}

QRectF GameDots::boundingRect() const { return chart_->plotArea(); }

void GameDots::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (values_.isEmpty())
        return;
    const QRectF area = chart_->plotArea();
    const qreal ratio = painter->device()->devicePixelRatioF();
    // The axes move with their range, not only with the plot area. Measured
    // from the first value, so that no far-away origin costs precision, over
    // one unit of each axis (a day, a point).
    const qreal first = values_.first().x();
    const QPointF origin = chart_->mapToPosition(QPointF(first, 0), axesOf_);
    const QPointF unit = chart_->mapToPosition(QPointF(first + 1, 1), axesOf_) - origin;
    if (stale_ || area != pictureArea_ || origin != pictureOrigin_ || unit != pictureScale_
        || picture_.devicePixelRatio() != ratio) {
        // Stored before draw(), because cover() places every dot by these members.
        pictureArea_ = area;
        pictureOrigin_ = origin;
        pictureScale_ = unit;
        draw(area, ratio);
        stale_ = false;
    }
    painter->drawImage(area.topLeft(), picture_);
}

void GameDots::append(QPointF value)
{
    values_.append(value);
    // The first value is the one cover() measures from, so it needs a whole drawing, which sets
    // the origin.
    if (stale_ || picture_.isNull() || values_.size() == 1) {
        stale_ = true;
        update();
        return;
    }
    // If the axes have moved since the picture was made, this dot lands by the old mapping, but
    // paint() then sees the difference and draws everything again from values_.
    cover(value, true);
    const qreal reach = diameter_ / 2 + 1;
    const QPointF at = chart_->mapToPosition(value, axesOf_);
    update(QRectF(at - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach)));
}

void GameDots::draw(const QRectF& area, qreal ratio)
{
    const int width = qCeil(area.width() * ratio), height = qCeil(area.height() * ratio);
    picture_ = QImage();
    if (width <= 0 || height <= 0)
        return;
    cover_.assign(std::size_t(width) * height, 0);
    // The extra pixel gives the disc a middle one: a diameter of 6 at ratio 1 makes a side of 7,
    // with the circle from 0.5 to 6.5 centred on pixel 3, which is the `half` of cover().
    const int side = qCeil(diameter_ * ratio) + 1;
    disc_ = QImage(side, side, QImage::Format_Alpha8);
    disc_.fill(0);
    {
        QPainter painter(&disc_);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawEllipse(QRectF(0.5, 0.5, diameter_ * ratio, diameter_ * ratio));
    }
    // The new image holds arbitrary pixels; it needs no fill because the loop below writes each
    // one. It must exist before cover() runs, which reads its size and ratio.
    picture_ = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    picture_.setDevicePixelRatio(ratio);
    for (const QPointF& value : values_)
        cover(value, false);
    const int r = colour_.red(), g = colour_.green(), b = colour_.blue();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture_.scanLine(y));
        const uchar* a = cover_.data() + std::size_t(y) * width;
        for (int x = 0; x < width; ++x)
            line[x] = qRgba(r * a[x] / 255, g * a[x] / 255, b * a[x] / 255, a[x]);
    }
}

void GameDots::cover(QPointF value, bool picture)
{
    const int width = picture_.width(), height = picture_.height();
    const qreal ratio = picture_.devicePixelRatio();
    const int side = disc_.width(), half = side / 2;
    const qreal first = values_.first().x();
    const qreal xScale = pictureScale_.x() * ratio, yScale = pictureScale_.y() * ratio;
    const qreal x0 = (pictureOrigin_.x() - pictureArea_.left()) * ratio;
    const qreal y0 = (pictureOrigin_.y() - pictureArea_.top()) * ratio;
    // Rounding to a whole pixel lets one mask serve every dot: a centre at 18.6 goes to 19, and
    // with half 3 the disc starts at 16.
    const int left = int(std::lround(x0 + (value.x() - first) * xScale)) - half;
    const int top = int(std::lround(y0 + value.y() * yScale)) - half;
    // The part of the disc inside the picture.
    const int fromX = std::max(0, -left), toX = std::min(side, width - left);
    // With top at -2 and a side of 7, rows 2 to 6 are drawn; a dot wholly outside gives an empty
    // loop.
    const int fromY = std::max(0, -top), toY = std::min(side, height - top);
    const int r = colour_.red(), g = colour_.green(), b = colour_.blue();
    for (int dy = fromY; dy < toY; ++dy) {
        const uchar* from = disc_.constScanLine(dy);
        uchar* to = cover_.data() + std::size_t(top + dy) * width + left;
        auto* line = picture ? reinterpret_cast<QRgb*>(picture_.scanLine(top + dy)) + left : nullptr;
        for (int dx = fromX; dx < toX; ++dx) {
            // The maximum, not a sum: two dots of cover 128 on one pixel leave 128. The order of
            // dots therefore does not matter, and an appended dot looks as it would in a full
            // drawing.
            to[dx] = std::max(to[dx], from[dx]);
            if (line)
                line[dx] = qRgba(r * to[dx] / 255, g * to[dx] / 255, b * to[dx] / 255, to[dx]);
        }
    }
}
