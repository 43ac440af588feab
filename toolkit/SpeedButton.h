#pragma once

#include "Image.h"

#include "Zoomable.h"

#include <QAbstractButton>

#include <functional>

// A flat push button with a picture that never takes the keyboard focus. The
// glyph's bottom-left colour is transparent; a glyph of two equal halves
// shows its second half while the button is disabled.
class SpeedButton : public Zoomable<QAbstractButton> {
    Q_OBJECT

public:
    explicit SpeedButton(QWidget* parent);

    void setGlyph(const QImage& glyph, int numGlyphs = 1);
    int Tag = 0;
    // Called on every click, with the button clicked, as MenuItem::OnClick is.
    std::function<void(SpeedButton&)> OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ButtonGlyph glyph_;
};
