#include "Image.h"

#include <QPaintEvent>
#include <QPainter>

Image::Image(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Image::setPicture(const QImage& picture)
{
    canvas_ = Canvas(picture);
    canvas_.OnChange = [this] { update(); };
    resize(canvas_.Width(), canvas_.Height());
    update();
}

Canvas& Image::canvas()
{
    if (canvas_.isNull()) {
        canvas_.OnChange = [this] { update(); };
        canvas_.setSize(width(), height());
    }
    return canvas_;
}

void Image::paintEvent(QPaintEvent* event)
{
    if (canvas_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(event->rect(), canvas_.picture(), event->rect());
}
