/*
 * Implements copies, fills and text on an RGB32 image whose callers count in logical pixels. The
 * copies and the fill clip in logical pixels, turn the result into device pixels with device(),
 * work on raw rows and report the logical area through changed(). Pointer steps and row lengths
 * assume 32 bits per pixel, which the constructor and setSize() ensure. Two canvases can be
 * combined only at the same scale. BrushCopy() prepares a changed piece and hands it to
 * CopyRect().
 */
#include "Canvas.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {
// Rows of the raster operations, written plainly so that the compiler
// turns them into vector instructions: twice as wide where the processor has
// AVX2, chosen once when the program is loaded.
[[gnu::target_clones("avx2", "default")]] void orRow(QRgb* __restrict d, const QRgb* __restrict s, int width)
{
    // __restrict promises that the two rows do not overlap; the callers must see to that.
    for (int x = 0; x < width; ++x)
        d[x] |= s[x];
}

// A white source pixel keeps the destination and a black one blackens it; two opaque pixels stay
// opaque.
[[gnu::target_clones("avx2", "default")]] void andRow(QRgb* __restrict d, const QRgb* __restrict s, int width)
{
    for (int x = 0; x < width; ++x)
        d[x] &= s[x];
}

// Where the mask is white, the OR gives white and the AND leaves the glyph's colour. Where the
// mask is black and the colour white, the ground comes through unchanged.
[[gnu::target_clones("avx2", "default")]] void maskedRow(QRgb* __restrict d, const QRgb* __restrict ground,
    const QRgb* __restrict mask, const QRgb* __restrict colour, int width)
{
    for (int x = 0; x < width; ++x)
        d[x] = (ground[x] | mask[x]) & colour[x];
}
} // namespace

// The ratio is rounded to a whole scale of at least 1, so 1.5 becomes 2.
Canvas::Canvas(QImage picture)
    : image_(picture.convertToFormat(QImage::Format_RGB32)), scale_(std::max(1, qRound(picture.devicePixelRatio())))
{
    // The image gets the rounded value, so that QPainter and device() agree on the size of a
    // logical pixel.
    image_.setDevicePixelRatio(scale_);
}

void Canvas::setScale(int scale)
{
    // A new scale drops the picture without a call of onChange, so setSize() has to follow before
    // drawing. The scale must be at least 1, since width() and height() divide by it.
    if (scale == scale_)
        return;
    scale_ = scale;
    image_ = QImage();
}

// Position and size are scaled separately because QRect's right() is left + width - 1. At scale 2,
// (5, 7) with 17 x 11 becomes (10, 14) with 34 x 22.
QRect Canvas::device(const QRect& logical) const { return QRect(logical.topLeft() * scale_, logical.size() * scale_); }

void Canvas::setSize(int newWidth, int newHeight)
{
    if (!image_.isNull() && width() == newWidth && height() == newHeight)
        return;
    QImage resized(newWidth * scale_, newHeight * scale_, QImage::Format_RGB32);
    resized.setDevicePixelRatio(scale_);
    // A new QImage holds undefined pixels, so the area not covered by the old picture needs a
    // colour.
    resized.fill(Qt::white);
    // Without an old picture both minima are 0 and nothing is copied. Rows are copied singly
    // because their length in bytes changes with the width.
    const int keptWidth = std::min(resized.width(), image_.width());
    for (int y = 0; y < std::min(resized.height(), image_.height()); ++y)
        std::memcpy(resized.scanLine(y), image_.constScanLine(y), keptWidth * sizeof(QRgb));
    image_ = resized;
    changed(QRect(0, 0, newWidth, newHeight));
}

void Canvas::CopyRect(const QRect& dest, const Canvas& from, const QRect& source)
{
    Q_ASSERT(dest.size() == source.size());
    const QRect shown = clipped(dest, from, source);
    // `shown` is in destination coordinates and is moved back by the distance between the
    // rectangles. For dest (2, 6) and source (6, 0), a shown part at (2, 6) reads from (6, 0).
    const QRect src = device(shown.translated(source.topLeft() - dest.topLeft()));
    const QRect dst = device(shown);
    if (dst.isEmpty())
        return;

    // A copy within one picture reads from a snapshot, so overlaps are harmless.
    const QImage snapshot = &from == this ? image_.copy(src) : QImage();
    const QImage& in = &from == this ? snapshot : from.image_;
    // The snapshot holds just the `src` part, so reading starts at its own corner.
    const QPoint origin = &from == this ? QPoint(0, 0) : src.topLeft();

    const qsizetype inStride = in.bytesPerLine() / qsizetype(sizeof(QRgb));
    const qsizetype outStride = image_.bytesPerLine() / qsizetype(sizeof(QRgb));
    const QRgb* s = reinterpret_cast<const QRgb*>(in.constBits()) + origin.y() * inStride + origin.x();
    // bits() detaches the image if its data are shared, so copies taken through picture() keep
    // their old pixels.
    QRgb* d = reinterpret_cast<QRgb*>(image_.bits()) + dst.top() * outStride + dst.left();
    const int width = dst.width();
    for (int row = 0; row < dst.height(); ++row, s += inStride, d += outStride) {
        switch (copyMode_) {
        case CopyMode::SrcCopy:
            std::memcpy(d, s, width * sizeof(QRgb));
            break;
        case CopyMode::SrcPaint:
            orRow(d, s, width);
            break;
        case CopyMode::SrcAnd:
            andRow(d, s, width);
            break;
        }
    }
    changed(shown);
}

void Canvas::maskedCopy(const QRect& dest, const Canvas& ground, QPoint groundAt, const Canvas& glyphs,
    const QRect& mask, const QRect& colour)
{
    Q_ASSERT(dest.size() == mask.size() && dest.size() == colour.size());
    // Rows are read straight from the other pictures, without a snapshot, so neither may be this
    // canvas.
    Q_ASSERT(&ground != this && &glyphs != this);
    // All three clips are in destination coordinates and can be intersected directly; what one
    // source lacks is left out for all.
    const QRect shown = clipped(dest, ground, QRect(groundAt, dest.size()))
                            .intersected(clipped(dest, glyphs, mask))
                            .intersected(clipped(dest, glyphs, colour));
    if (shown.isEmpty())
        return;
    // Where each picture's rows start, for the top-left of what is shown.
    const auto rows = [this, &shown, &dest](const Canvas& from, QPoint sourceAt) {
        const QPoint at = device(shown.translated(sourceAt - dest.topLeft())).topLeft();
        return reinterpret_cast<const QRgb*>(from.image_.constScanLine(at.y())) + at.x();
    };
    const QRgb* g = rows(ground, groundAt);
    const QRgb* m = rows(glyphs, mask.topLeft());
    const QRgb* c = rows(glyphs, colour.topLeft());
    const QRect dst = device(shown);
    // scanLine() may detach this image, but the read pointers taken above belong to other canvases
    // and stay valid.
    QRgb* d = reinterpret_cast<QRgb*>(image_.scanLine(dst.top())) + dst.left();

    const qsizetype groundStride = ground.image_.bytesPerLine() / qsizetype(sizeof(QRgb));
    const qsizetype glyphStride = glyphs.image_.bytesPerLine() / qsizetype(sizeof(QRgb));
    const qsizetype outStride = image_.bytesPerLine() / qsizetype(sizeof(QRgb));
    // Mask and colour are cells of one picture and share its stride.
    for (int row = 0; row < dst.height(); ++row) {
        maskedRow(d, g, m, c, dst.width());
        d += outStride;
        g += groundStride;
        m += glyphStride;
        c += glyphStride;
    }
    changed(shown);
}

QRect Canvas::clipped(const QRect& dest, const Canvas& from, const QRect& source) const
{
    Q_ASSERT(from.scale_ == scale_);
    // The source clipped to its picture and the destination to ours, the two
    // rectangles kept aligned pixel for pixel.
    const QRect src = source.intersected(QRect(0, 0, from.width(), from.height()));
    // The result is in destination coordinates: 13 x 9 at (-3, 25) on a 40 x 30 picture leaves 10
    // x 5 at (0, 25).
    return src.translated(dest.topLeft() - source.topLeft()).intersected(QRect(0, 0, width(), height()));
}

void Canvas::fillRect(const QRect& rect)
{
    const QRect area = rect.intersected(QRect(0, 0, width(), height()));
    const QRect pixels = device(area);
    const QRgb colour = Brush.Color.rgb();
    // bottom() is the last row itself, hence <=; for an empty area it lies above top() and no row
    // is touched.
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::fill(line + pixels.left(), line + pixels.left() + pixels.width(), colour);
    }
    changed(area);
}

void Canvas::textOut(int x, int y, const QString& text)
{
    const QFontMetrics metrics(Font);
    // The painter draws in logical pixels, the glyphs at the picture's resolution.
    QPainter painter(&image_);
    painter.setFont(Font);
    painter.setPen(fontColor);
    // drawText() expects the baseline, so the ascent is added to make y the top of the text.
    painter.drawText(x, y + metrics.ascent(), text);
    // The painter lets go of the image before onChange runs, so a listener can use the picture.
    painter.end();
    // Glyphs can reach past their advance width, hence the margin of 2. This area is not clipped
    // and may extend beyond the picture.
    changed(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()).adjusted(-2, -2, 2, 2));
}

int Canvas::textWidth(const QString& text) const { return QFontMetrics(Font).horizontalAdvance(text); }

int Canvas::textHeight(const QString&) const
{
    // Like the text extent the game was designed with: the font's cell height,
    // whatever the characters.
    return QFontMetrics(Font).height();
}

void Canvas::BrushCopy(const QRect& dest, const Canvas& from, const QRect& source, QColor transparent)
{
    // The copy keeps the device pixel ratio, so the temporary canvas below gets the same scale as
    // `from`.
    QImage piece = from.image_.copy(from.device(source));
    const QRgb key = transparent.rgb();
    const QRgb fill = Brush.Color.rgb();
    for (int y = 0; y < piece.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(piece.scanLine(y));
        // Only exact matches are replaced; a shade next to the key colour stays.
        std::replace(line, line + piece.width(), key, fill);
    }
    // CopyRect() goes by the current mode, so SrcCopy is set for the call and the caller's mode
    // put back. A listener called meanwhile still finds SrcCopy set.
    const CopyMode mode = copyMode_;
    copyMode_ = CopyMode::SrcCopy;
    CopyRect(dest, Canvas(piece), QRect(QPoint(0, 0), source.size()));
    copyMode_ = mode;
}

void Canvas::changed(const QRect& area)
{
    // Calling an empty std::function would throw, and an empty area means that nothing was drawn.
    if (onChange && !area.isEmpty())
        onChange(area);
}
