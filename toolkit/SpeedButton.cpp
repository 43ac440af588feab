/*
 * Paints a push button by hand, frame first and glyph on top, and passes Qt's clicked signal on to
 * OnClick. setGlyph prepares the pictures for both states once, and each paint picks one by
 * whether the button is enabled.
 */
#include "SpeedButton.h"

#include "Image.h"
#include "Widgets.h"

#include <QPainter>

SpeedButton::SpeedButton(QWidget* parent) : Zoomable(parent)
{
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (OnClick)
            OnClick(*this);
    });
}

void SpeedButton::setGlyph(const QImage& glyph, int numGlyphs)
{
    glyph_ = buttonGlyph(glyph, numGlyphs);
    update();
}

void SpeedButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    zoomPainter(painter);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const bool down = isDown();
    const QRect face = rect();
    painter.fillRect(face, ButtonFace);
    // Swapping the light and dark edges makes the pressed face look sunken.
    drawFrame3D(painter, face, down ? ButtonShadow : ButtonHighlight, down ? ButtonHighlight : ButtonDarkShadow);
    if (!down)
        drawFrame3D(painter, face.adjusted(1, 1, -1, -1), ButtonFace, ButtonShadow);

    const QPixmap& glyph = isEnabled() ? glyph_.normal : glyph_.disabled;
    if (glyph.isNull())
        return;
    // Centred, and one pixel down and right while pressed.
    const QSize size = glyph.deviceIndependentSize().toSize();
    // A 16 pixel glyph on a 25 pixel wide button starts at 4, or at 5 while pressed.
    QPoint at((width() - size.width()) / 2, (height() - size.height()) / 2);
    if (down)
        at += QPoint(1, 1);
    painter.drawPixmap(at, glyph);
}
