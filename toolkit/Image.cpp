#include "Image.h"
#include "Language.h"

#include <QFile>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

int pictureScale()
{
    static const int scale = qGuiApp && qGuiApp->devicePixelRatio() > 1 ? 2 : 1;
    return scale;
}

QString embeddedPicturePath(QAnyStringView name)
{
    const QString scale = pictureScale() > 1 ? QStringLiteral("@2x") : QString();
    // A picture with words has an English twin, name_en, of the same size and cells.
    if (gameLanguage() == Language::English) {
        const QString twin = QStringLiteral(":/assets/%1_en%2.bmp").arg(name.toString(), scale);
        if (QFile::exists(twin))
            return twin;
    }
    return QStringLiteral(":/assets/%1%2.bmp").arg(name.toString(), scale);
}

QImage embeddedPicture(QAnyStringView name) { return loadPicture(embeddedPicturePath(name)); }

QImage loadPicture(const QString& path)
{
    QImage picture(path);
    // Said here rather than left to the reader's guess from the name, which an
    // environment variable can switch off.
    picture.setDevicePixelRatio(path.endsWith(u"@2x.bmp") ? 2 : 1);
    return picture;
}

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

ButtonGlyph buttonGlyph(const QImage& picture, int numGlyphs)
{
    if (picture.isNull())
        return {};
    const int width = picture.width() / numGlyphs;
    const QPixmap normal = QPixmap::fromImage(withTransparentGround(picture.copy(0, 0, width, picture.height())));
    return {normal,
        numGlyphs > 1 ? QPixmap::fromImage(withTransparentGround(picture.copy(width, 0, width, picture.height())))
                      : normal};
}

Image::Image(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Image::setPicture(const QImage& picture)
{
    canvas_ = Canvas(picture);
    canvas_.onChange = [this](const QRect& area) { changed(area); };
    resize(canvas_.width(), canvas_.height());
    shown_ = QImage();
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
        setPicture(loadPicture(pictureFile_));
        pictureFile_.clear();
    } else if (canvas_.isNull()) {
        canvas_.onChange = [this](const QRect& area) { changed(area); };
        canvas_.setScale(pictureScale());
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
    const int scale = canvas_.scale();
    // Between the scales of the picture sets (a ratio of 1.5, say) Qt scales
    // the picture smoothly. At the picture's own scale the copy is pixel for
    // pixel, and without the hint Qt blits it row by row instead of filtering.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, devicePixelRatio() != scale);
    const QRect area = event->rect();
    painter.drawImage(
        area, transparent_ ? shown_ : canvas_.picture(), QRect(area.topLeft() * scale, area.size() * scale));
}
