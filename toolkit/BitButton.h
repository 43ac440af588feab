#pragma once

#include "Image.h"

#include <QPushButton>

// A push button with a glyph left of its caption. The width they leave free is
// shared equally left of the glyph, between glyph and caption and right of the
// caption. The glyph's bottom-left colour is transparent; a glyph of two equal
// halves shows its second half while the button is disabled.
class BitButton : public QPushButton {
    Q_OBJECT

public:
    explicit BitButton(QWidget* parent);

    void setGlyph(const QImage& glyph, int numGlyphs = 1);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ButtonGlyph glyph_;
};
