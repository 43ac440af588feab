#include "Image.h"
#include "Language.h"
#include "Runs.h"

#include <QFile>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QResource>

#include <algorithm>
#include <cmath>

namespace {
constexpr int LargestPictureSet = 3;

// A row of `from` onto `to`, every pixel of colour `key` made transparent.
[[gnu::target_clones("avx2", "default")]] void clearGround(
    const QRgb* __restrict from, QRgb* __restrict to, int width, QRgb key)
{
    for (int x = 0; x < width; ++x)
        to[x] = from[x] == key ? 0 : from[x];
}
} // namespace

int pictureSetFor(qreal zoom, qreal deviceRatio)
{
    // A hair above a whole scale still takes that set: 1.5 x 2 is 3, to the last bit or not.
    return std::clamp(int(std::ceil(zoom * deviceRatio - 1e-6)), 1, LargestPictureSet);
}

int pictureScale(qreal zoom)
{
    static const qreal screens = qGuiApp ? qGuiApp->devicePixelRatio() : 1;
    return pictureSetFor(zoom, screens);
}

QString embeddedPicturePath(QAnyStringView name, int pictureSet)
{
    const QString scale = pictureSet > 1 ? QStringLiteral("@%1x").arg(pictureSet) : QString();
    // A picture with words has an English twin, name_en, of the same size and cells.
    if (gameLanguage() == Language::English) {
        const QString twin = QStringLiteral(":/assets/%1_en%2.runs").arg(name.toString(), scale);
        if (QFile::exists(twin))
            return twin;
    }
    return QStringLiteral(":/assets/%1%2.runs").arg(name.toString(), scale);
}

QImage embeddedPicture(QAnyStringView name, int scale) { return loadPicture(embeddedPicturePath(name, scale)); }

QImage loadPicture(const QString& path)
{
    // Read in place where the resource is stored whole; a compressed one is
    // expanded first.
    QImage picture = decodeRuns(QResource(path).uncompressedData());
    // Said here rather than left to the reader's guess from the name, which an
    // environment variable can switch off.
    int scale = 1;
    for (int set = 2; set <= LargestPictureSet; ++set)
        if (path.endsWith(QStringLiteral("@%1x.runs").arg(set)))
            scale = set;
    picture.setDevicePixelRatio(scale);
    return picture;
}

QImage withTransparentGround(const QImage& picture, const QRect& part)
{
    const QRect area = part.isNull() ? picture.rect() : part & picture.rect();
    // An opaque RGB32 pixel is already premultiplied: the one pass that clears
    // the ground gives the form Qt draws from without converting.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    QImage shown(area.size(), QImage::Format_ARGB32_Premultiplied);
    shown.setDevicePixelRatio(picture.devicePixelRatio());
    const QRgb key = rgb.pixel(area.left(), area.bottom());
    for (int y = 0; y < area.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(rgb.constScanLine(area.top() + y)) + area.left();
        clearGround(from, reinterpret_cast<QRgb*>(shown.scanLine(y)), area.width(), key);
    }
    return shown;
}

ButtonGlyph buttonGlyph(const QImage& picture, int numGlyphs)
{
    if (picture.isNull())
        return {};
    const int width = picture.width() / numGlyphs;
    auto look = [&](int index) {
        return QPixmap::fromImage(withTransparentGround(picture, QRect(index * width, 0, width, picture.height())));
    };
    const QPixmap normal = look(0);
    return {normal, numGlyphs > 1 ? look(1) : normal};
}

Image::Image(QWidget* parent) : Zoomable(parent)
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
        canvas_.setScale(canvasScale_);
        canvas_.setSize(width(), height());
    }
    return canvas_;
}

void Image::resetCanvas(int scale)
{
    canvasScale_ = scale;
    canvas_ = Canvas();
    pictureFile_.clear();
}

void Image::changed(const QRect& area)
{
    shown_ = QImage();
    pending_ |= area;
    updateLogical(pending_);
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
    zoomPainter(painter);
    const int scale = canvas_.scale();
    // Between the scales of the picture sets (a ratio of 1.5, say) Qt scales
    // the picture smoothly. At the picture's own scale the copy is pixel for
    // pixel, and without the hint Qt blits it row by row instead of filtering.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, devicePixelRatio() * zoom() != scale);
    const QRect area = unzoomed(event->rect(), zoom()) & rect();
    painter.drawImage(
        area, transparent_ ? shown_ : canvas_.picture(), QRect(area.topLeft() * scale, area.size() * scale));
}
