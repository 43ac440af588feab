/*
 * Shows the instructions for the current training area: ShowHelp draws the heading and stores the
 * text's lines and place, and each tick of Timer1Timer draws them one pixel further on, starting
 * over at their end.
 */
#include "app/FMainForm.h"
#include "board/Geometry.h"
#include "help/HelpTexts.h"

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
