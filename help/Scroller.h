#pragma once

#include "game/Rules.h"
#include "toolkit/Canvas.h"

#include <QFont>
#include <QSize>
#include <QStringList>

// Where the instructions stand in the answer panel.
struct HelpLayout {
    int left = 0;        // where every line starts
    int top = 0;         // where the scrolling band begins, under the heading
    int viewHeight = 0;  // the band, a whole number of line pitches
    bool fitted = false; // the band was fitted to the lines rather than kept
};

// Writes the heading of `area`'s instructions onto the panel in `font`, then
// fits the lines to the panel: the panel's font ends at the size they are
// drawn with. Without a fit the band keeps `viewHeight`.
// The panel is black where the heading goes, as a cleared panel is. Where the
// heading and its fit were prepared, they are taken from there.
HelpLayout drawHelpHeading(Canvas& panel, QSize panelSize, const QFont& font, TrainArea area, int viewHeight);
// The heading's font: `font` at its size in points.
QFont helpHeadingFont(const QFont& font);
// What the heading and its fit depend on, for the texts prepared when the game is
// built; the prepared figures are the font size, left, top, band height and
// whether the lines fitted.
QString helpHeadingKey(QSize panelSize, const QFont& font, TrainArea area);

// Shows the band of `text` from `scrollPos` on; past its end the band is black.
void scrollHelp(Canvas& panel, int panelWidth, const Canvas& text, const HelpLayout& layout, int scrollPos);

// The lines white on black, one pitch apart, as wide as the panel and at its
// scale, so that they are as sharp as the panel's own pixels. Drawing
// them takes far longer than a scroll step, so the picture is kept until the
// lines, the font or the left edge change.
// What the lines' picture depends on, for the prepared texts; their figures are
// the pitch and the lines drawn.
QString helpLinesKey(const QStringList& lines, const QFont& font, int left, int width);

class HelpPicture {
public:
    // The picture with at least its rows above `bottom` drawn.
    // The lines drawn first are taken from the prepared texts where they are there.
    const Canvas& render(const QStringList& lines, const QFont& font, int left, int width, int scale, int bottom);
    // One line to the next, and the lines on the picture so far.
    int pitch() const { return pitch_; }
    int linesDrawn() const { return drawn_; }

private:
    QStringList lines_;
    QFont font_;
    int left_ = -1;
    int pitch_ = 1;
    int drawn_ = 0; // the lines on the picture so far
    Canvas picture_;
};
