#include "app/FMainForm.h"
#include "board/Geometry.h"
#include "help/HelpFit.h"
#include "help/HelpTexts.h"
#include "toolkit/Fonts.h"

namespace {
constexpr int HeadingTop = 5;
constexpr int HeadingMargin = 8; // the scrolling band starts a line height plus this below the top
constexpr int PauseInterval = 2500; // the top of the text stands still this long
constexpr int ScrollInterval = 100; // then it moves one pixel per tick
constexpr int LinePadding = 2;
const QString Reference = helpReferenceLine();
} // namespace

void TMainForm::ShowHelp()
{
    DrawBlock(Board::AnswerPanel);
    Canvas& panel = ImgAns.canvas();
    panel.Font = Lbl1.Font();
    setFontSize(panel.Font, fontSize(Lbl1.Font()));
    HelpScrollPos = 0;
    HelpLines.clear();

    const HelpText& text = helpText(TrainPoint);
    panel.FontColor = text.colour;
    panel.Brush.Style = BrushStyle::Clear;
    panel.TextOut((ImgAns.width() - panel.TextWidth(text.heading)) / 2, HeadingTop, text.heading);
    HelpLines = text.lines;

    HelpTop = panel.TextHeight(QStringLiteral("A")) + HeadingMargin;
    const HelpFit fit = fitHelp(fontSize(panel.Font), ImgAns.width(), ImgAns.height(), HelpTop, HelpViewHeight,
                                [&panel](int size) {
                                    setFontSize(panel.Font, size);
                                    return std::pair(panel.TextWidth(Reference), panel.TextHeight(QStringLiteral("A")));
                                });
    setFontSize(panel.Font, fit.size);
    HelpLeft = fit.left;
    HelpViewHeight = fit.viewHeight;
    Timer1.setEnabled(true);
}

void TMainForm::Timer1Timer()
{
    Timer1.setInterval(HelpScrollPos == 0 ? PauseInterval : ScrollInterval);

    const Canvas& text = renderedHelp();
    // Past the end of the text the band shows black.
    const QRect band = Rect(0, HelpTop, ImgAns.width(), HelpTop + HelpViewHeight);
    Canvas& panel = ImgAns.canvas();
    panel.Brush.Color = Qt::black;
    panel.Brush.Style = BrushStyle::Solid;
    panel.FillRect(band);
    panel.setCopyMode(CopyMode::SrcCopy);
    panel.CopyRect(band, text, Rect(0, HelpScrollPos, text.Width(), HelpScrollPos + HelpViewHeight));

    if (++HelpScrollPos >= text.Height())
        HelpScrollPos = 0;
}

// The lines white on black, one pitch apart, as wide as the panel. Drawing
// them takes far longer than a scroll step, so the picture is kept until the
// lines, the font or the left edge change.
const Canvas& TMainForm::renderedHelp()
{
    RenderedHelp& cache = renderedHelp_;
    const QFont& font = ImgAns.canvas().Font;
    if (cache.lines == HelpLines && cache.font == font && cache.left == HelpLeft
        && cache.picture.Width() == ImgAns.width())
        return cache.picture;

    cache.lines = HelpLines;
    cache.font = font;
    cache.left = HelpLeft;
    Canvas& text = cache.picture;
    text.Font = font;
    const int pitch = text.TextHeight(QStringLiteral("A")) + LinePadding;
    text.setSize(ImgAns.width(), std::max<int>(1, HelpLines.size() * pitch));
    text.Brush.Color = Qt::black;
    text.Brush.Style = BrushStyle::Solid;
    text.FillRect(Rect(0, 0, text.Width(), text.Height()));
    text.FontColor = Qt::white;
    text.Brush.Style = BrushStyle::Clear;
    for (int i = 0; i < HelpLines.size(); ++i)
        text.TextOut(HelpLeft, pitch * i, HelpLines[i]);
    return text;
}
