#pragma once

#include <QColor>
#include <QGraphicsObject>
#include <QImage>
#include <QList>
#include <QPointF>

#include <vector>

class QChart;
class QXYSeries;

// Every game's score as a dot on a chart. A player of many years has tens of
// thousands of them, too many for a chart series, which lays a path through all
// its points and strokes it at every change. Drawn instead as one picture in
// which each pixel takes the strongest cover of any dot on it, so that a dot
// costs the same wherever it falls and dots on one place look as one.
class GameDots : public QGraphicsObject {
    Q_OBJECT

public:
    // Over `chart`'s plot area, placed by the axes `axesOf` is attached to.
    GameDots(QChart* chart, QXYSeries* axesOf, QColor colour, qreal diameter);

    // Values in the series' terms, x along the axis, y the score.
    void setValues(QList<QPointF> values);
    // One more value, drawn onto the picture there is when the axes are as they
    // were, so that a game kept costs its own dot rather than every game's.
    void append(QPointF value);
    const QList<QPointF>& values() const { return values_; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    // The dots at `ratio` device pixels a logical one, over `area`, into picture_.
    void draw(const QRectF& area, qreal ratio);
    // Lays the dot of `value` into cover_ and, with `picture`, into picture_ too.
    void cover(QPointF value, bool picture);

    QChart* chart_;
    QXYSeries* axesOf_;
    QColor colour_;
    qreal diameter_;
    QList<QPointF> values_;
    // The last picture and what it was drawn for.
    QImage picture_;
    QRectF pictureArea_;
    // Where the first value's x and score 0 fall, and how far one unit of each reaches.
    QPointF pictureOrigin_, pictureScale_;
    bool stale_ = true;
    std::vector<uchar> cover_; // each pixel's strongest cover, 0 to 255
    QImage disc_;              // one dot's cover of each pixel it touches
};
