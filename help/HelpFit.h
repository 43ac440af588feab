#pragma once

#include <functional>

// How the instructions fit the answer panel.
struct HelpFit {
    int size = 0;       // the font size in points the lines are drawn with
    int left = 0;       // where every line starts
    int viewHeight = 0; // the scrolling band, a whole number of line pitches
    bool fitted = false;
};

inline constexpr int SmallestHelpSize = 5;
inline constexpr int HelpMargin = 5;

// One line of the instructions to the next: the text height and two pixels.
constexpr int helpLinePitch(int textHeight) { return textHeight + 2; }

// Tries `startSize`, then each smaller size down to 5, for the first at which
// the reference line is narrower than the panel (as wide is too wide).
// `measure(size)` gives the reference line's width and the text height at a
// size. Without a fit the font ends at 5 (or at `startSize`, if below 5), the
// left edge at the margin, and the band keeps `viewHeight`.
HelpFit fitHelp(int startSize, int panelWidth, int panelHeight, int top, int viewHeight,
    const std::function<std::pair<int, int>(int size)>& measure);
