#pragma once

#include "Canvas.h"
#include "Zoomable.h"

#include <QAnyStringView>
#include <QPixmap>
#include <QWidget>

// The pictures come in sets of 1, 2 and 3 times their logical pixels. The set
// for a window drawn at `zoom` on a screen of `deviceRatio` is the smallest at or
// above their product, and beyond them the largest, which Qt then scales smoothly.
int pictureSetFor(qreal zoom, qreal deviceRatio);
// The scale of the game's pictures for a window drawn at `zoom` on this desktop:
// the set for the largest device pixel ratio of its screens, which is read once,
// so every canvas agrees with every other. The main window, redrawn at any time
// from the game's state, follows the screen it stands on instead.
int pictureScale(qreal zoom = 1);

// Where the pictures embedded in the executable are found, by file name
// without its extension, in the set of `scale`: name, name@2x or name@3x.
QString embeddedPicturePath(QAnyStringView name, int scale = pictureScale());
// The picture at that path, its device pixel ratio the scale of its set.
QImage embeddedPicture(QAnyStringView name, int scale = pictureScale());
QImage loadPicture(const QString& path);

// `part` of `picture` (all of it by default) with every pixel of the part's
// bottom-left colour made transparent, the way glyphs and transparent
// pictures are shown. Premultiplied, as Qt draws it.
QImage withTransparentGround(const QImage& picture, const QRect& part = {});

// A button's glyph picture cut into its looks: the first for the enabled
// button, the second (if the picture holds two side by side) for the disabled
// one. Sizes are in the picture's device pixels; its device pixel ratio carries over.
struct ButtonGlyph {
    QPixmap normal;
    QPixmap disabled;
};
ButtonGlyph buttonGlyph(const QImage& picture, int numGlyphs);

// A picture control. It shows its canvas and repaints whenever the canvas
// changes; hidden, it serves as a sheet to copy from.
class Image : public Zoomable<QWidget> {
    Q_OBJECT

public:
    explicit Image(QWidget* parent);

    // Loads a picture and sizes the control to it.
    void setPicture(const QImage& picture);
    // A picture for a hidden sheet, read when it is first drawn from: nothing
    // shows it, so the first frame need not wait for it.
    void setPictureFile(const QString& path);
    // Reads that picture now, if it has not been read yet.
    void readPicture() { canvas(); }
    // Shows the picture's bottom-left colour as transparent.
    void setTransparent(bool transparent);
    // The drawing surface; a control without a picture gets one of its own
    // size, at its canvas scale, at the first use, which then keeps that size.
    Canvas& canvas();
    // Drops the drawing surface of a control without a picture: the next use
    // makes a blank one at `scale`, pictureScale() until this is called.
    void resetCanvas(int scale);
    const Canvas& canvas() const { return const_cast<Image*>(this)->canvas(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Canvas canvas_;
    QString pictureFile_;
    bool transparent_ = false;
    int canvasScale_ = pictureScale();
    QImage shown_;  // the canvas with its ground cleared, while transparent
    QRect pending_; // what has changed since the last paint

    // Asks for a repaint of what changed. Many small changes make one
    // rectangle: a region of many is far slower to paint and flush.
    void changed(const QRect& area);
};
