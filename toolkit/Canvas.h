#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>

#include <functional>

// A rectangle as the game writes it: left, top, right, bottom, the right and
// bottom edges exclusive.
constexpr QRect Rect(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }

// The raster operations of rectangle copies.
enum class CopyMode {
    SrcCopy,  // destination := source
    SrcPaint, // destination := destination OR source
    SrcAnd,   // destination := destination AND source
};

// A drawing surface: an RGB32 picture with the copy, fill and text operations
// the game uses. Copies work on the pixels directly, so they are bit-exact.
//
// Every position and size is in logical pixels. A canvas of scale 2 holds two
// device pixels each way for every logical one, so that a HiDPI screen shows
// it sharp; a copy of (l, t, r, b) then moves (2l, 2t, 2r, 2b) of its pixels.
class Canvas {
public:
    Canvas() = default;
    // Takes the picture at its device pixel ratio (1 or 2) as the scale.
    explicit Canvas(QImage picture);

    // The picture in device pixels, its device pixel ratio the scale.
    const QImage& picture() const { return image_; }
    bool isNull() const { return image_.isNull(); }
    int scale() const { return scale_; }
    // Sets the scale of a canvas that has no picture yet.
    void setScale(int scale);
    int width() const { return image_.width() / scale_; }
    int height() const { return image_.height() / scale_; }
    // Resizes the picture, keeping what overlaps the old one.
    void setSize(int width, int height);
    // The colour of logical pixel (x, y): its top-left device pixel.
    QRgb pixel(int x, int y) const { return image_.pixel(x * scale_, y * scale_); }

    void setCopyMode(CopyMode mode) { copyMode_ = mode; }
    // Copies `source` of `from` onto `dest` with the current copy mode. Both
    // rectangles have the same size, both canvases the same scale; parts
    // outside either picture are clipped.
    void CopyRect(const QRect& dest, const Canvas& from, const QRect& source);

    // Puts a glyph on ground at `dest`: the ground from `groundAt` of `ground`,
    // the glyph's `mask` ORed in to whiten its shape, its `colour` ANDed over
    // that to colour the shape and keep the rest. The pixels a SrcCopy of the
    // ground, a SrcPaint of the mask and a SrcAnd of the colour leave, in one
    // pass. Mask and colour are cells of `glyphs` of the size of `dest`; only
    // what all three pictures hold is drawn.
    void maskedCopy(const QRect& dest, const Canvas& ground, QPoint groundAt, const Canvas& glyphs, const QRect& mask,
        const QRect& colour);

    struct {
        QColor Color = Qt::white;
    } Brush;
    QFont Font;
    QColor fontColor = Qt::black;

    // Fills `rect` with the brush colour.
    void fillRect(const QRect& rect);
    // Writes `text` with its top-left at (x, y) over what is there.
    void textOut(int x, int y, const QString& text);
    int textWidth(const QString& text) const;
    int textHeight(const QString& text) const;
    // Copies `source` of `from` onto `dest`, every pixel of colour `transparent`
    // replaced by the brush colour.
    void BrushCopy(const QRect& dest, const Canvas& from, const QRect& source, QColor transparent);

    // Called after every change of the picture, with the area that changed.
    std::function<void(const QRect&)> onChange;

private:
    void changed(const QRect& area);
    // The part of `dest` that a copy from `source` of `from` reaches: inside
    // both pictures.
    QRect clipped(const QRect& dest, const Canvas& from, const QRect& source) const;
    // A logical rectangle in device pixels.
    QRect device(const QRect& logical) const;

    QImage image_;
    int scale_ = 1;
    CopyMode copyMode_ = CopyMode::SrcCopy;
};
