#include "SpeedButton.h"

#include "Image.h"
#include "Widgets.h"

#include <QPainter>


SpeedButton::SpeedButton(QWidget* parent) : QAbstractButton(parent) { setFocusPolicy(Qt::NoFocus); }

void SpeedButton::setGlyph(const QImage& glyph, int numGlyphs)
{
    const int width = glyph.width() / numGlyphs;
    normal_ = QPixmap::fromImage(withTransparentGround(glyph.copy(0, 0, width, glyph.height())));
    disabled_ = numGlyphs > 1 ? QPixmap::fromImage(withTransparentGround(glyph.copy(width, 0, width, glyph.height())))
                              : normal_;
    update();
}

void SpeedButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool down = isDown();
    const QRect face = rect();
    painter.fillRect(face, ButtonFace);
    drawFrame3D(painter, face, down ? ButtonShadow : ButtonHighlight, down ? ButtonHighlight : ButtonDarkShadow);
    if (!down)
        drawFrame3D(painter, face.adjusted(1, 1, -1, -1), ButtonFace, ButtonShadow);

    const QPixmap& glyph = isEnabled() ? normal_ : disabled_;
    if (glyph.isNull())
        return;
    // Centred, and one pixel down and right while pressed.
    QPoint at((width() - glyph.width()) / 2, (height() - glyph.height()) / 2);
    if (down)
        at += QPoint(1, 1);
    painter.drawPixmap(at, glyph);
}
