#pragma once

#include "app/FMainForm.h"
#include "support/ScriptedRandom.h"
#include "toolkit/Clock.h"

#include <QImage>
#include <QRect>

#include <memory>

class TVersForm;

// The real main window on a manual clock and a scripted random source.
struct FormFixture {
    FormFixture();

    ManualClock clock;
    ScriptedRandom random;
    std::unique_ptr<TMainForm> form;

    // The drawing surfaces.
    const QImage& board() const { return form->parts().ImgMain.canvas().picture(); }
    const QImage& panel() const { return form->parts().ImgAns.canvas().picture(); }
    // A rectangle of a sheet, of the board or of the answer panel.
    static QImage piece(const Image& image, const QRect& rect) { return image.canvas().picture().copy(rect); }

    // Presses the start button and runs the first tick.
    void start();
    // The window hands its parts out read-only; this is the widget it has at
    // `part`'s place, as a player's mouse finds it, to click, grab, watch or
    // scribble on.
    template<class Part>
    Part& at(const Part& part) const
    {
        return static_cast<Part&>(widgetAt(part));
    }
    QWidget& widgetAt(const QWidget& part) const;
    // What the window shows of `part`, as the display gets it.
    QImage shown(const QWidget& part) const;
    // Clicks `control` as a player does, at its centre.
    void click(const QWidget& control);
    // The keypad's button for `digit`.
    const SpeedButton& digitButton(int digit) const;
    // Types a number on the keyboard, digit by digit.
    void type(int number);
    void key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The about window on view, or null.
    TVersForm* aboutWindow() const;
    // Lets `ms` of virtual time pass.
    void wait(qint64 ms) { clock.advance(ms); }
};
