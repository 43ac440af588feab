/*
 * Draws the instructions into the answer panel. The heading comes first and yields the layout;
 * HelpPicture then paints the lines onto a picture of its own, and scrollHelp copies the visible
 * band of it to the panel.
 */
#include "Scroller.h"

#include "HelpFit.h"
#include "HelpTexts.h"
#include "toolkit/Fonts.h"

#include <algorithm>

namespace {
constexpr int HeadingTop = 5;
constexpr int HeadingMargin = 8; // the scrolling band starts a line height plus this below the top
} // namespace

HelpLayout drawHelpHeading(Canvas& panel, QSize panelSize, const QFont& font, TrainArea area, int viewHeight)
{
    panel.Font = font;
    setFontSize(panel.Font, fontSize(font));
    const HelpText& text = helpText(area);
    panel.fontColor = text.colour;
    panel.textOut((panelSize.width() - panel.textWidth(text.heading)) / 2, HeadingTop, text.heading);

    HelpLayout layout;
    // Measured at the heading's size, before the trials below change the panel's font, so the band
    // starts clear of the heading.
    layout.top = panel.textHeight(QStringLiteral("A")) + HeadingMargin;
    const QString reference = helpReferenceLine();
    const HelpFit fit = fitHelp(fontSize(panel.Font), panelSize.width(), panelSize.height(), layout.top, viewHeight,
        [&panel, &reference](int size) {
            // Each trial leaves its size in the panel's font, and the final size is set again
            // after the fit.
            setFontSize(panel.Font, size);
            return std::pair(panel.textWidth(reference), panel.textHeight(QStringLiteral("A")));
        });
    setFontSize(panel.Font, fit.size);
    layout.left = fit.left;
    layout.viewHeight = fit.viewHeight;
    return layout;
}

void scrollHelp(Canvas& panel, int panelWidth, const Canvas& text, const HelpLayout& layout, int scrollPos)
{
    const QRect band = Rect(0, layout.top, panelWidth, layout.top + layout.viewHeight);
    panel.Brush.Color = Qt::black;
    panel.fillRect(band);
    panel.setCopyMode(CopyMode::SrcCopy);
    panel.CopyRect(band, text, Rect(0, scrollPos, text.width(), scrollPos + layout.viewHeight));
}

const Canvas& HelpPicture::render(
    const QStringList& lines, const QFont& font, int left, int width, int scale, int bottom)
{
    Canvas& text = picture_;
    // Anything that changes the pixels starts the picture afresh. The scale and font are set
    // before the text is measured, as the pitch and the picture's height come from that
    // measurement.
    if (lines_ != lines || font_ != font || left_ != left || text.width() != width || text.scale() != scale) {
        lines_ = lines;
        font_ = font;
        left_ = left;
        drawn_ = 0;
        text.setScale(scale);
        text.Font = font;
        pitch_ = helpLinePitch(text.textHeight(QStringLiteral("A")));
        text.setSize(width, std::max<int>(1, lines.size() * pitch_));
        text.Brush.Color = Qt::black;
        text.fillRect(Rect(0, 0, text.width(), text.height()));
        text.fontColor = Qt::white;
    }
    // Every line the band reaches, in order, and one more, so that a glyph
    // reaching into a neighbouring line comes out exactly as if the whole text
    // had been drawn.
    const int needed = std::min<int>(lines.size(), (bottom + pitch_ - 1) / pitch_ + 1);
    // Goes on from the last line drawn, so scrolling down adds just the new ones. With a bottom of
    // 100 and a pitch of 18, six lines reach the band and a seventh is drawn as the spare.
    for (; drawn_ < needed; ++drawn_)
        text.textOut(left, pitch_ * drawn_, lines[drawn_]);
    return text;
}
