#pragma once

#include "app/FMainForm.h"
#include "toolkit/Clock.h"
#include "toolkit/Random.h"

#include <QImage>
#include <QRect>

#include <deque>
#include <memory>
#include <random>
#include <vector>

// A random source that first plays back a script of values, then goes on
// with a fixed-seed generator. It records every draw's range.
class ScriptedRandom final : public RandomSource {
public:
    void script(std::initializer_list<int> values) { script_.insert(script_.end(), values); }
    bool scriptDone() const { return script_.empty(); }

    int Random(int n) override;
    void Randomize() override { ++randomized; }

    std::vector<int> ranges; // n of every draw, in order
    int randomized = 0;

private:
    std::deque<int> script_;
    std::mt19937 fallback_{20261215};
};

// The real main window on a manual clock and a scripted random source.
struct FormFixture {
    FormFixture();

    ManualClock clock;
    ScriptedRandom random;
    std::unique_ptr<TMainForm> form;

    // The drawing surfaces.
    const QImage& board() const { return form->ImgMain.canvas().picture(); }
    const QImage& panel() const { return form->ImgAns.canvas().picture(); }
    // A rectangle of a sheet, of the board or of the answer panel.
    static QImage piece(const Image& image, const QRect& rect) { return image.canvas().picture().copy(rect); }

    // Presses the start button and runs the first tick.
    void start();
    // Types a number on the keyboard, digit by digit.
    void type(int number);
    void key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Lets `ms` of virtual time pass.
    void wait(qint64 ms) { clock.advance(ms); }
};
