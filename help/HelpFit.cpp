/*
 * Walks down the font sizes until the reference line fits the panel, then centres that line and
 * cuts the band to whole lines.
 */
#include "HelpFit.h"

HelpFit fitHelp(int startSize, int panelWidth, int panelHeight, int top, int viewHeight,
    const std::function<std::pair<int, int>(int size)>& measure)
{
    HelpFit fit{startSize, HelpMargin, viewHeight, false};
    for (int size = startSize; size >= SmallestHelpSize; --size) {
        fit.size = size;
        const auto [width, textHeight] = measure(size);
        if (width < panelWidth) {
            const int pitch = helpLinePitch(textHeight);
            fit.left = (panelWidth - width) / 2;
            // Division drops a partial line: 100 pixels at pitch 18 give 90.
            fit.viewHeight = pitch * ((panelHeight - top) / pitch);
            fit.fitted = true;
            break;
        }
    }
    return fit;
}
