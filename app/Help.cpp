#include "app/FMainForm.h"
#include "board/Geometry.h"
#include "help/HelpTexts.h"
#include "toolkit/PreparedTexts.h"

namespace {
constexpr int PauseInterval = 2500; // the top of the text stands still this long
constexpr int ScrollInterval = 100; // then it moves one pixel per tick
} // namespace

void TMainForm::ShowHelp()
{
    DrawBlock(Board::AnswerPanel);
    HelpScrollPos = 0;
    const HelpLayout layout = drawHelpHeading(ImgAns.canvas(), ImgAns.size(), Lbl1.Font(), TrainPoint, HelpViewHeight);
    HelpLines = helpText(TrainPoint).lines;
    HelpLeft = layout.left;
    HelpTop = layout.top;
    HelpViewHeight = layout.viewHeight;
    Timer1.setEnabled(true);
}

bool TMainForm::confirmFirstFrameTexts()
{
    if (confirmPreparedTexts())
        return true;
    helpPicture_ = HelpPicture();
    ShowLevel();
    redrawPanel();
    return false;
}

// The heading and the band as the last tick left them, on a panel made anew.
void TMainForm::redrawHelp()
{
    DrawBlock(Board::AnswerPanel);
    const HelpLayout layout = drawHelpHeading(ImgAns.canvas(), ImgAns.size(), Lbl1.Font(), TrainPoint, HelpViewHeight);
    HelpLeft = layout.left;
    HelpTop = layout.top;
    HelpViewHeight = layout.viewHeight;
    // Before the first tick of a pass the band is still empty.
    if (Timer1.Interval() == 1)
        return;
    const Canvas& panel = ImgAns.canvas();
    const auto text = [&](int bottom) -> const Canvas& {
        return helpPicture_.render(HelpLines, panel.Font, HelpLeft, ImgAns.width(), panel.scale(), bottom);
    };
    // The last tick showed the text from one row above where the next will.
    const int shown = (HelpScrollPos == 0 ? text(0).height() : HelpScrollPos) - 1;
    scrollHelp(ImgAns.canvas(), ImgAns.width(), text(shown + HelpViewHeight), layout, shown);
}

void TMainForm::Timer1Timer()
{
    // Set before the position moves on, so the wait after the frame at 0 is 2500 ms and after a
    // later one 100 ms.
    Timer1.setInterval(HelpScrollPos == 0 ? PauseInterval : ScrollInterval);
    const Canvas& panel = ImgAns.canvas();
    const Canvas& text = helpPicture_.render(
        HelpLines, panel.Font, HelpLeft, ImgAns.width(), panel.scale(), HelpScrollPos + HelpViewHeight);
    scrollHelp(ImgAns.canvas(), ImgAns.width(), text, {HelpLeft, HelpTop, HelpViewHeight}, HelpScrollPos);
    if (++HelpScrollPos >= text.height())
        HelpScrollPos = 0;
}
