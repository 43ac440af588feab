#include "BitButton.h"

#include "Image.h"

#include <QStyleOptionButton>
#include <QStylePainter>

BitButton::BitButton(QWidget* parent) : QPushButton(parent) { }

void BitButton::setGlyph(const QImage& glyph, int numGlyphs)
{
    glyph_ = buttonGlyph(glyph, numGlyphs);
    update();
}

void BitButton::paintEvent(QPaintEvent*)
{
    // The style draws the face, frame and focus; the glyph and caption are placed
    // here, because the style's own label keeps a fixed gap between them.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);
    // A glyph of the other picture set is scaled smoothly; at its own scale it is copied as is.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    const QPixmap& glyph = isEnabled() ? glyph_.normal : glyph_.disabled;
    const QSize glyphSize = glyph.isNull() ? QSize() : glyph.deviceIndependentSize().toSize();
    const int captionWidth = fontMetrics().horizontalAdvance(text());
    const int parts = int(!glyph.isNull()) + int(!text().isEmpty());
    const int gap = (width() - glyphSize.width() - captionWidth) / (parts + 1);

    // Vertically centred in the style's contents, shifted as the style shifts a pressed label.
    QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    contents.moveLeft(0);
    if (isDown() || isChecked())
        contents.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
            style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    int left = contents.x() + gap;
    if (!glyph.isNull()) {
        painter.drawPixmap(left, contents.y() + (contents.height() - glyphSize.height()) / 2, glyph);
        left += glyphSize.width() + gap;
    }
    if (!text().isEmpty())
        painter.drawItemText(QRect(left, contents.y(), captionWidth, contents.height()),
            Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), text(), QPalette::ButtonText);
}
