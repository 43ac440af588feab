#pragma once

#include "FaceColour.h"
#include "Zoomable.h"

#include <QColor>
#include <QFont>
#include <QWidget>

class QPainter;

// The classic three-dimensional control colours.
inline const QColor ButtonFace(FaceColour);
inline const QColor ButtonHighlight(255, 255, 255);
inline const QColor ButtonShadow(160, 160, 160);
inline const QColor ButtonDarkShadow(105, 105, 105);

// A one-pixel frame: `topLeft` along the top and left, `bottomRight` along the
// bottom and right edges of `rect`.
void drawFrame3D(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight);

// A title bar without system menu and without minimise, maximise and close
// buttons: the window manager is asked to offer moving and nothing else. The
// window keeps its type (main window or dialog).
void setNoBorderIcons(QWidget& window);

// Places a window as it is first shown: its frame centred on its screen, or where
// it is larger than the screen's available area, its top-left corner inside it.
// Call it from the window's first show event.
void placeOnScreen(QWidget& window);
// Places a window shown already by the same rule, its frame as it stands now:
// after a change of its size.
void keepOnScreen(QWidget& window);
// Places a window by the same rule once the window manager frames it again (as
// it does a window leaving full screen).
void placeWhenFramed(QWidget& window);

// A panel filled with its colour inside a lowered one-pixel bevel.
class Panel : public Zoomable<QWidget> {
    Q_OBJECT

public:
    explicit Panel(QWidget* parent);

    QColor Color() const { return color_; }
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_ = ButtonFace;
};

// A line of text (or several, split at line feeds) that sizes itself to its
// caption. Unless transparent it fills its box with its parent panel's colour.
class Label : public Zoomable<QWidget> {
    Q_OBJECT

public:
    explicit Label(QWidget* parent);

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    // The label sizes itself to its caption in the widget's own font.
    QFont Font() const { return font(); }
    QColor fontColor = Qt::black;
    bool Transparent = false;
    bool underline = false;

    // What the label's size and its pixels depend on, for the texts prepared
    // when the game is built: its caption and font; its colours.
    QString preparedSizeKey() const;
    QString preparedKey() const;
    // The font the caption is drawn in: the widget's own, underlined or not.
    QFont drawnFont() const;
    // The device pixels to each of its logical ones; 0 where not a whole number.
    int deviceScale() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void autoSize();
    QColor ground() const;

    QString caption_;
};

// A lowered frame: a box around its rectangle, or a line across its top.
class Bevel : public Zoomable<QWidget> {
    Q_OBJECT

public:
    enum class Shape { Box, TopLine };
    Bevel(QWidget* parent, Shape shape);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Shape shape_;
};
