/*
 * Draws a training area's instructions: a fixed heading on the panel and, below it, a band that
 * scrolls through the lines. drawHelpHeading works out where the band goes and leaves the panel's
 * font at the size for the lines. HelpPicture draws the lines onto a canvas of its own, only as
 * far down as asked, and scrollHelp copies a stretch of that into the band. Heading and lines are
 * looked up among the prepared texts first.
 */
#include "Scroller.h"

#include "HelpFit.h"
#include "HelpTexts.h"
#include "toolkit/Fonts.h"
#include "toolkit/PreparedTexts.h"

#include <algorithm>

namespace {
constexpr int HeadingTop = 5;
constexpr int HeadingMargin = 8; // the scrolling band starts a line height plus this below the top

QString sizeKey(QSize size) { return QString::number(size.width()) + u'x' + QString::number(size.height()); }

// Copies a prepared picture onto `canvas` where it goes.
void putPrepared(Canvas& canvas, const PreparedText& prepared)
{
    const Canvas picture(prepared.picture);
    canvas.setCopyMode(CopyMode::SrcCopy);
    canvas.CopyRect(QRect(prepared.at, QSize(picture.width(), picture.height())), picture,
        QRect(0, 0, picture.width(), picture.height()));
}
} // namespace

QFont helpHeadingFont(const QFont& font)
{
    QFont heading = font;
    setFontSize(heading, fontSize(font));
    return heading;
}

// viewHeight is left out of the key: it counts only when the lines did not fit, and
// drawHelpHeading then takes it from its argument.
QString helpHeadingKey(QSize panelSize, const QFont& font, TrainArea area)
{
    const HelpText& text = helpText(area);
    return QStringLiteral("help heading|") + text.heading + u'|' + text.colour.name() + u'|' + helpReferenceLine()
        + u'|' + faceKey(helpHeadingFont(font)) + u'|' + sizeKey(panelSize);
}

QString helpLinesKey(const QStringList& lines, const QFont& font, int left, int width)
{
    return QStringLiteral("help lines|") + lines.join(u'\n') + u'|' + faceKey(font) + u'|' + QString::number(left)
        + u'|' + QString::number(width);
}

HelpLayout drawHelpHeading(Canvas& panel, QSize panelSize, const QFont& font, TrainArea area, int viewHeight)
{
    panel.Font = helpHeadingFont(font);
    const HelpText& text = helpText(area);
    panel.fontColor = text.colour;
    if (const PreparedText* prepared
        = preparedText(helpHeadingKey(panelSize, font, area), panel.scale(), {panel.Font})) {
        putPrepared(panel, *prepared);
        const QList<int>& figures = prepared->figures;
        setFontSize(panel.Font, figures.at(0));
        const bool fitted = figures.at(4) != 0;
        return {figures.at(1), figures.at(2), fitted ? figures.at(3) : viewHeight, fitted};
    }
    panel.textOut((panelSize.width() - panel.textWidth(text.heading)) / 2, HeadingTop, text.heading);

    HelpLayout layout;
    // Measured while the panel still has the heading's font, since the measuring for fitHelp
    // changes it.
    layout.top = panel.textHeight(QStringLiteral("A")) + HeadingMargin;
    const QString reference = helpReferenceLine();
    const HelpFit fit = fitHelp(fontSize(panel.Font), panelSize.width(), panelSize.height(), layout.top, viewHeight,
        [&panel, &reference](int size) {
            setFontSize(panel.Font, size);
            return std::pair(panel.textWidth(reference), panel.textHeight(QStringLiteral("A")));
        });
    setFontSize(panel.Font, fit.size);
    layout.fitted = fit.fitted;
    layout.left = fit.left;
    layout.viewHeight = fit.viewHeight;
    return layout;
}

void scrollHelp(Canvas& panel, int panelWidth, const Canvas& text, const HelpLayout& layout, int scrollPos)
{
    const QRect band = Rect(0, layout.top, panelWidth, layout.top + layout.viewHeight);
    // Black goes down first, so that rows past the end of the text do not keep what was shown
    // before.
    panel.Brush.Color = Qt::black;
    panel.fillRect(band);
    panel.setCopyMode(CopyMode::SrcCopy);
    // With a top of 30, a band of 120 and scrollPos 40, rows 40 to 159 of the text land on rows 30
    // to 149.
    panel.CopyRect(band, text, Rect(0, scrollPos, text.width(), scrollPos + layout.viewHeight));
}

const Canvas& HelpPicture::render(
    const QStringList& lines, const QFont& font, int left, int width, int scale, int bottom)
{
    Canvas& text = picture_;
    if (lines_ != lines || font_ != font || left_ != left || text.width() != width || text.scale() != scale) {
        lines_ = lines;
        font_ = font;
        left_ = left;
        drawn_ = 0;
        text.setScale(scale);
        text.Font = font;
        const PreparedText* prepared = preparedText(helpLinesKey(lines, font, left, width), scale, {font});
        pitch_ = prepared ? prepared->figures.at(0) : helpLinePitch(text.textHeight(QStringLiteral("A")));
        // An empty list still gets a picture one row high.
        text.setSize(width, std::max<int>(1, lines.size() * pitch_));
        text.Brush.Color = Qt::black;
        text.fillRect(Rect(0, 0, text.width(), text.height()));
        text.fontColor = Qt::white;
        if (prepared) {
            putPrepared(text, *prepared);
            // The loop below goes on after the lines the prepared picture already holds.
            drawn_ = prepared->figures.at(1);
        }
    }
    // Every line the band reaches, in order, and one more, so that a glyph
    // reaching into a neighbouring line comes out exactly as if the whole text
    // had been drawn.
    const int needed = std::min<int>(lines.size(), (bottom + pitch_ - 1) / pitch_ + 1);
    // With a pitch of 18 and a bottom of 100, needed is 117 / 18 + 1 = 7, or the number of lines
    // if that is smaller. A bottom higher up than before draws nothing.
    for (; drawn_ < needed; ++drawn_)
        text.textOut(left, pitch_ * drawn_, lines[drawn_]);
    return text;
}
