// saeatama-texts <outdir>: draws the texts of the game's first frame as the game
// draws them, in the language and at the device pixel ratio it is started in
// (LANGUAGE, QT_SCALE_FACTOR), and writes them as the game reads them.
//
// Each start a player can have is made as the game makes it: every training area
// and level kept, at 100 % and, at ratio 1, at 200 %. Its labels are painted by
// their own paint event, the instructions' heading and first lines by the help
// layer's drawing functions, on the window's own fonts, captions, colours and
// panel size.
#include "app/Choices.h"
#include "app/FMainForm.h"
#include "board/BoardPainter.h"
#include "help/HelpTexts.h"
#include "help/Scroller.h"
#include "toolkit/Clock.h"
#include "toolkit/Fonts.h"
#include "toolkit/Language.h"
#include "toolkit/PreparedTexts.h"
#include "toolkit/Random.h"
#include "toolkit/Widgets.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

namespace {
// The part of `picture` that is not black, out to whole logical pixels, and
// where it stands in them.
std::pair<QImage, QPoint> ink(const QImage& picture, int scale)
{
    QRect box;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if ((line[x] & 0xffffff) != 0)
                box |= QRect(x / scale, y / scale, 1, 1);
    }
    if (box.isEmpty())
        return {};
    return {picture.copy(QRect(box.topLeft() * scale, box.size() * scale)), box.topLeft()};
}

// A label as its paint event draws it on a window's back buffer.
QImage painted(QWidget& label)
{
    const qreal ratio = label.devicePixelRatioF();
    QImage picture(label.size() * ratio, QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::black);
    label.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture;
}

// The groups of pictures, so that a start reads two small ones: its area's
// (the instructions' heading and first lines) and its level's (the level
// panel's labels, on the level's colour).
QString areaGroup(TrainArea area)
{
    return area == TrainArea::Calculation ? QStringLiteral("calculation") : QStringLiteral("memory");
}
QString levelGroup(int level) { return QStringLiteral("level%1").arg(level); }

void prepareLabels(PreparedTextsWriter& writer, TMainForm& form, int level)
{
    for (Label* label : form.centralWidget()->findChildren<Label*>()) {
        const QString group = levelGroup(level);
        const int scale = label->deviceScale();
        // A label is given its font before its caption, and measures itself empty in it first.
        Label empty(nullptr);
        empty.setZoom(label->zoom());
        empty.setFont(label->font());
        writer.add(group, empty.preparedSizeKey(), empty.deviceScale(), {empty.width(), empty.height()});
        writer.add(group, label->preparedSizeKey(), scale, {label->width(), label->height()});
        writer.add(group, label->preparedKey(), scale, {}, painted(*label));
        writer.addFace(label->drawnFont(), scale);
    }
}

// The heading on a cleared panel of the window's, with its fit; the panel keeps
// the font the fit ends at.
HelpLayout prepareHeading(PreparedTextsWriter& writer, const TMainForm& form, TrainArea area, Canvas& panel)
{
    const Image& answers = form.parts().ImgAns;
    const QFont font = form.parts().Lbl1.Font();
    const int scale = answers.canvas().scale();
    panel.setScale(scale);
    panel.setSize(answers.width(), answers.height());
    Board::clearPanel(panel, answers.size());
    const HelpLayout layout = drawHelpHeading(panel, answers.size(), font, area, 0);
    const auto [heading, at] = ink(panel.picture(), scale);
    writer.add(areaGroup(area), helpHeadingKey(answers.size(), font, area), scale,
        {fontSize(panel.Font), layout.left, layout.top, layout.viewHeight, layout.fitted}, heading, at);
    writer.addFace(helpHeadingFont(font), scale);
    return layout;
}

// The instructions' heading, and the lines their first tick draws.
void prepareHelp(PreparedTextsWriter& writer, const TMainForm& form, TrainArea area)
{
    Canvas panel;
    const HelpLayout layout = prepareHeading(writer, form, area, panel);
    const int width = form.parts().ImgAns.width();
    HelpPicture lines;
    const QStringList& text = helpText(area).lines;
    const Canvas& drawn = lines.render(text, panel.Font, layout.left, width, panel.scale(), layout.viewHeight);
    const auto [picture, at] = ink(drawn.picture(), panel.scale());
    writer.add(areaGroup(area), helpLinesKey(text, panel.Font, layout.left, width), panel.scale(),
        {lines.pitch(), lines.linesDrawn()}, picture, at);
    writer.addFace(panel.Font, panel.scale());
}
} // namespace

int main(int argc, char* argv[])
{
    // Pictures only: no display is needed, wherever the tool runs.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: saeatama-texts <outdir>\n", stderr);
        return 2;
    }
    PreparedTextsWriter writer(
        {areaGroup(TrainArea::Calculation), areaGroup(TrainArea::Memory), levelGroup(1), levelGroup(2), levelGroup(3)});
    QTemporaryDir settings;
    if (!ipaFontsInstalled()) {
        // The game then draws every text itself, as it does on a desktop without them.
        std::fputs("saeatama-texts: the IPA fonts are not installed (fonts-ipafont-gothic, "
                   "fonts-ipafont-mincho): no text is prepared\n",
            stderr);
    } else if (!loadTranslation() || !settings.isValid()) {
        std::fputs("saeatama-texts: cannot load the English texts or make a folder for settings\n", stderr);
        return 1;
    } else {
        const ChoicesFile choices(settings.filePath(QStringLiteral("choices.conf")));
        // The sizes whose pictures are those of a ratio of 1 or 2: 100 %, and 200 % at ratio 1.
        const QList<int> sizes = qApp->devicePixelRatio() == 1 ? QList{100, 200} : QList{100};
        for (const int size : sizes)
            for (const TrainArea area : {TrainArea::Calculation, TrainArea::Memory})
                for (int level = 1; level <= 3; ++level) {
                    if (!choices.write({.area = area, .level = level, .size = size})) {
                        std::fputs("saeatama-texts: cannot write the choices to start with\n", stderr);
                        return 1;
                    }
                    ManualClock clock;
                    MtRandom random;
                    TMainForm form(clock, random, &choices);
                    form.keepChoicesIn(choices);
                    prepareLabels(writer, form, level);
                    if (level == 1)
                        prepareHelp(writer, form, area);
                }
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    bool written = writer.writeIndex(out.path());
    for (const auto& [name, picture] : writer.pictures())
        written = written && picture.save(out.filePath(name + QStringLiteral(".png")), "PNG");
    if (!written) {
        std::fprintf(stderr, "saeatama-texts: cannot write to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
