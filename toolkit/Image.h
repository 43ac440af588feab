#pragma once

#include "Canvas.h"

#include <QAnyStringView>
#include <QPixmap>
#include <QWidget>

// The scale of the game's pictures: 2 where a screen has a device pixel ratio
// above 1, else 1. Fixed at the first call, so every canvas agrees with every other.
int pictureScale();

// Where the pictures embedded in the executable are found, by file name
// without its extension, in the set of pictureScale(): name or name@2x.
QString embeddedPicturePath(QAnyStringView name);
// The picture at that path, its device pixel ratio the scale of its set.
QImage embeddedPicture(QAnyStringView name);
QImage loadPicture(const QString& path);

// `picture` with every pixel of its bottom-left colour made transparent, the
// way glyphs and transparent pictures are shown.
QImage withTransparentGround(const QImage& picture);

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
class Image : public QWidget {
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
    // size, at pictureScale(), at the first use, which then keeps that size.
    Canvas& canvas();
    const Canvas& canvas() const { return const_cast<Image*>(this)->canvas(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Canvas canvas_;
    QString pictureFile_;
    bool transparent_ = false;
    QImage shown_;  // the canvas with its ground cleared, while transparent
    QRect pending_; // what has changed since the last paint

    // Asks for a repaint of what changed. Many small changes make one
    // rectangle: a region of many is far slower to paint and flush.
    void changed(const QRect& area);
};
