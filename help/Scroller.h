#pragma once

#include "game/Rules.h"
#include "toolkit/Canvas.h"

#include <QFont>
#include <QSize>
#include <QStringList>

// Where the instructions stand in the answer panel.
struct HelpLayout {
    int left = 0;       // where every line starts
    int top = 0;        // where the scrolling band begins, under the heading
    int viewHeight = 0; // the band, a whole number of line pitches
};

// Writes the heading of `area`'s instructions onto the panel in `font`, then
// fits the lines to the panel: the panel's font ends at the size they are
// drawn with. Without a fit the band keeps `viewHeight`.
HelpLayout drawHelpHeading(Canvas& panel, QSize panelSize, const QFont& font, TrainArea area, int viewHeight);

// Shows the band of `text` from `scrollPos` on; past its end the band is black.
void scrollHelp(Canvas& panel, int panelWidth, const Canvas& text, const HelpLayout& layout, int scrollPos);

// The lines white on black, one pitch apart, as wide as the panel and at its
// scale, so that they are as sharp as the panel's own pixels. Drawing
// them takes far longer than a scroll step, so the picture is kept until the
// lines, the font or the left edge change.
class HelpPicture {
public:
    // The picture with at least its rows above `bottom` drawn.
    const Canvas& render(const QStringList& lines, const QFont& font, int left, int width, int scale, int bottom);

private:
    QStringList lines_;
    QFont font_;
    int left_ = -1;
    int pitch_ = 1;
    int drawn_ = 0; // the lines on the picture so far
    Canvas picture_;
};
