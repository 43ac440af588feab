#include "Canvas.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {
// One row of a raster operation; written plainly so that the compiler turns
// it into vector instructions.
template<typename Op>
void combine(QRgb* __restrict d, const QRgb* __restrict s, int width, Op op)
{
    for (int x = 0; x < width; ++x)
        d[x] = op(d[x], s[x]);
}
} // namespace

Canvas::Canvas(QImage picture) : image_(picture.convertToFormat(QImage::Format_RGB32)) {}

void Canvas::setSize(int width, int height)
{
    if (!image_.isNull() && image_.width() == width && image_.height() == height)
        return;
    QImage resized(width, height, QImage::Format_RGB32);
    resized.fill(Qt::white);
    const int keptWidth = std::min(width, image_.width());
    for (int y = 0; y < std::min(height, image_.height()); ++y)
        std::memcpy(resized.scanLine(y), image_.constScanLine(y), keptWidth * sizeof(QRgb));
    image_ = resized;
    changed(image_.rect());
}

void Canvas::CopyRect(const QRect& dest, const Canvas& from, const QRect& source)
{
    Q_ASSERT(dest.size() == source.size());
    // Clip the source to its picture and the destination to ours, keeping the
    // two rectangles aligned pixel for pixel.
    QRect src = source.intersected(from.image_.rect());
    QRect dst = src.translated(dest.topLeft() - source.topLeft()).intersected(image_.rect());
    src = dst.translated(source.topLeft() - dest.topLeft());
    if (dst.isEmpty())
        return;

    // A copy within one picture reads from a snapshot, so overlaps are harmless.
    const QImage snapshot = &from == this ? image_.copy(src) : QImage();
    const QImage& in = &from == this ? snapshot : from.image_;
    const QPoint origin = &from == this ? QPoint(0, 0) : src.topLeft();

    const qsizetype inStride = in.bytesPerLine() / qsizetype(sizeof(QRgb));
    const qsizetype outStride = image_.bytesPerLine() / qsizetype(sizeof(QRgb));
    const QRgb* s = reinterpret_cast<const QRgb*>(in.constBits()) + origin.y() * inStride + origin.x();
    QRgb* d = reinterpret_cast<QRgb*>(image_.bits()) + dst.top() * outStride + dst.left();
    const int width = dst.width();
    for (int row = 0; row < dst.height(); ++row, s += inStride, d += outStride) {
        switch (copyMode_) {
        case CopyMode::SrcCopy:
            std::memcpy(d, s, width * sizeof(QRgb));
            break;
        case CopyMode::SrcPaint:
            combine(d, s, width, [](QRgb a, QRgb b) { return a | b; });
            break;
        case CopyMode::SrcAnd:
            combine(d, s, width, [](QRgb a, QRgb b) { return a & b; });
            break;
        }
    }
    changed(dst);
}

void Canvas::FillRect(const QRect& rect)
{
    const QRect area = rect.intersected(image_.rect());
    const QRgb colour = Brush.Color.rgb();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::fill(line + area.left(), line + area.left() + area.width(), colour);
    }
    changed(area);
}

void Canvas::TextOut(int x, int y, const QString& text)
{
    const QFontMetrics metrics(Font);
    if (Brush.Style == BrushStyle::Solid)
        FillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()));
    QPainter painter(&image_);
    painter.setFont(Font);
    painter.setPen(FontColor);
    painter.drawText(x, y + metrics.ascent(), text);
    painter.end();
    changed(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()).adjusted(-2, -2, 2, 2));
}

int Canvas::TextWidth(const QString& text) const { return QFontMetrics(Font).horizontalAdvance(text); }

int Canvas::TextHeight(const QString&) const
{
    // Like the text extent the game was designed with: the font's cell height,
    // whatever the characters.
    return QFontMetrics(Font).height();
}

void Canvas::BrushCopy(const QRect& dest, const Canvas& from, const QRect& source, QColor transparent)
{
    QImage piece = from.image_.copy(source);
    const QRgb key = transparent.rgb();
    const QRgb fill = Brush.Color.rgb();
    for (int y = 0; y < piece.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(piece.scanLine(y));
        std::replace(line, line + piece.width(), key, fill);
    }
    const CopyMode mode = copyMode_;
    copyMode_ = CopyMode::SrcCopy;
    CopyRect(dest, Canvas(piece), piece.rect());
    copyMode_ = mode;
}

void Canvas::changed(const QRect& area)
{
    if (OnChange && !area.isEmpty())
        OnChange(area);
}
