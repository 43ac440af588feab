#pragma once

#include <QPainter>
#include <QRect>
#include <QWidget>

#include <cmath>

// A logical pixel at `zoom`: where its edge `at` falls among the screen's pixels.
inline int zoomed(int at, qreal zoom) { return int(std::lround(at * zoom)); }

// `logical` at `zoom`, in the pixels of the screen. Edges are rounded where they
// fall, so controls side by side stay side by side at any zoom.
inline QRect zoomed(const QRect& logical, qreal zoom)
{
    if (zoom == 1)
        return logical;
    const int left = zoomed(logical.left(), zoom), top = zoomed(logical.top(), zoom);
    return QRect(left, top, zoomed(logical.left() + logical.width(), zoom) - left,
        zoomed(logical.top() + logical.height(), zoom) - top);
}

// The logical pixels that reach into `area` of the screen's at `zoom`.
inline QRect unzoomed(const QRect& area, qreal zoom)
{
    if (zoom == 1)
        return area;
    const int left = int(std::floor(area.left() / zoom)), top = int(std::floor(area.top() / zoom));
    const int right = int(std::ceil((area.left() + area.width()) / zoom));
    const int bottom = int(std::ceil((area.top() + area.height()) / zoom));
    return QRect(left, top, right - left, bottom - top);
}

// What a window tells each of its controls when it changes its size.
class ZoomableControl {
public:
    virtual ~ZoomableControl() = default;
    virtual void setZoom(qreal zoom) = 0;
};

// A control of a window that can be drawn larger than its own pixels (the main
// window at 150, 200 or 300 %). The window's layout places and sizes it in
// logical pixels, the window's own; on the screen it stands `zoom` times as far
// and as large, and its painter draws in logical pixels. The geometry members
// below hide QWidget's, so that the layout reads and writes logical pixels while
// Qt, which knows the control as a QWidget, keeps the screen's. At a zoom of 1
// the two are the same.
template<class Widget>
class Zoomable : public Widget, public ZoomableControl {
public:
    explicit Zoomable(QWidget* parent) : Widget(parent), logical_(Widget::geometry()) { }

    qreal zoom() const { return zoom_; }
    void setZoom(qreal zoom) override
    {
        zoom_ = zoom;
        place();
    }

    QRect geometry() const { return logical_; }
    QRect rect() const { return QRect(QPoint(), logical_.size()); }
    QPoint pos() const { return logical_.topLeft(); }
    QSize size() const { return logical_.size(); }
    int x() const { return logical_.x(); }
    int y() const { return logical_.y(); }
    int width() const { return logical_.width(); }
    int height() const { return logical_.height(); }

    void setGeometry(const QRect& logical)
    {
        logical_ = logical;
        place();
    }
    void setGeometry(int x, int y, int width, int height) { setGeometry(QRect(x, y, width, height)); }
    void move(const QPoint& at) { setGeometry(QRect(at, logical_.size())); }
    void move(int x, int y) { move(QPoint(x, y)); }
    void resize(const QSize& size) { setGeometry(QRect(logical_.topLeft(), size)); }
    void resize(int width, int height) { resize(QSize(width, height)); }

protected:
    // A painter on the control that draws in its logical pixels.
    void zoomPainter(QPainter& painter) const
    {
        if (zoom_ != 1 && !logical_.isEmpty())
            painter.scale(qreal(Widget::width()) / logical_.width(), qreal(Widget::height()) / logical_.height());
    }
    // Asks for a repaint of logical `area`.
    void updateLogical(const QRect& area) { Widget::update(zoomed(area, zoom_)); }

private:
    void place()
    {
        // Relative to the parent's corner, which lands on a whole pixel too.
        Widget::setGeometry(zoomed(logical_, zoom_));
    }

    qreal zoom_ = 1;
    QRect logical_;
};
