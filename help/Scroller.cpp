#include "Scroller.h"

#include "HelpFit.h"
#include "HelpTexts.h"
#include "toolkit/Fonts.h"

#include <algorithm>

namespace {
constexpr int HeadingTop = 5;
constexpr int HeadingMargin = 8; // the scrolling band starts a line height plus this below the top
constexpr int LinePadding = 2;
} // namespace

HelpLayout drawHelpHeading(Canvas& panel, QSize panelSize, const QFont& font, TrainArea area, int viewHeight)
{
    panel.Font = font;
    setFontSize(panel.Font, fontSize(font));
    const HelpText& text = helpText(area);
    panel.FontColor = text.colour;
    panel.Brush.Style = BrushStyle::Clear;
    panel.TextOut((panelSize.width() - panel.TextWidth(text.heading)) / 2, HeadingTop, text.heading);

    HelpLayout layout;
    layout.top = panel.TextHeight(QStringLiteral("A")) + HeadingMargin;
    const QString reference = helpReferenceLine();
    const HelpFit fit = fitHelp(fontSize(panel.Font), panelSize.width(), panelSize.height(), layout.top, viewHeight,
                                [&panel, &reference](int size) {
                                    setFontSize(panel.Font, size);
                                    return std::pair(panel.TextWidth(reference), panel.TextHeight(QStringLiteral("A")));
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
    panel.Brush.Style = BrushStyle::Solid;
    panel.FillRect(band);
    panel.setCopyMode(CopyMode::SrcCopy);
    panel.CopyRect(band, text, Rect(0, scrollPos, text.Width(), scrollPos + layout.viewHeight));
}

const Canvas& HelpPicture::render(const QStringList& lines, const QFont& font, int left, int width, int scale)
{
    if (lines_ == lines && font_ == font && left_ == left && picture_.Width() == width && picture_.Scale() == scale)
        return picture_;

    lines_ = lines;
    font_ = font;
    left_ = left;
    Canvas& text = picture_;
    text.setScale(scale);
    text.Font = font;
    const int pitch = text.TextHeight(QStringLiteral("A")) + LinePadding;
    text.setSize(width, std::max<int>(1, lines.size() * pitch));
    text.Brush.Color = Qt::black;
    text.Brush.Style = BrushStyle::Solid;
    text.FillRect(Rect(0, 0, text.Width(), text.Height()));
    text.FontColor = Qt::white;
    text.Brush.Style = BrushStyle::Clear;
    for (int i = 0; i < lines.size(); ++i)
        text.TextOut(left, pitch * i, lines[i]);
    return text;
}
