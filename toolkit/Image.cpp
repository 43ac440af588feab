#include "Image.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

QString embeddedPicturePath(QAnyStringView name) { return QStringLiteral(":/assets/%1.png").arg(name.toString()); }

QImage embeddedPicture(QAnyStringView name) { return QImage(embeddedPicturePath(name)); }

QImage withTransparentGround(const QImage& picture)
{
    QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = argb.pixel(0, argb.height() - 1);
    for (int y = 0; y < argb.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(argb.scanLine(y));
        std::replace(line, line + argb.width(), key, QRgb(0));
    }
    return argb;
}

Image::Image(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Image::setPicture(const QImage& picture)
{
    canvas_ = Canvas(picture);
    canvas_.OnChange = [this](const QRect& area) { changed(area); };
    resize(canvas_.Width(), canvas_.Height());
    update();
}

void Image::setPictureFile(const QString& path)
{
    pictureFile_ = path;
    canvas_ = Canvas();
}

Canvas& Image::canvas()
{
    if (canvas_.isNull() && !pictureFile_.isEmpty()) {
        setPicture(QImage(pictureFile_));
        pictureFile_.clear();
    } else if (canvas_.isNull()) {
        canvas_.OnChange = [this](const QRect& area) { changed(area); };
        canvas_.setSize(width(), height());
    }
    return canvas_;
}

void Image::changed(const QRect& area)
{
    shown_ = QImage();
    pending_ |= area;
    update(pending_);
}

void Image::setTransparent(bool transparent)
{
    transparent_ = transparent;
    setAttribute(Qt::WA_OpaquePaintEvent, !transparent);
    shown_ = QImage();
    update();
}

void Image::paintEvent(QPaintEvent* event)
{
    if (canvas_.isNull())
        return;
    pending_ = QRect();
    if (transparent_ && shown_.isNull())
        shown_ = withTransparentGround(canvas_.picture());
    QPainter painter(this);
    painter.drawImage(event->rect(), transparent_ ? shown_ : canvas_.picture(), event->rect());
}
