/*
 * Turns number buttons, cancel and the keyboard into the number being typed, with keys calling the
 * same handlers as the buttons. In the calculation game each accepted digit is also judged against
 * the total, and a right one carries the game through Answered to nextOrEnd().
 */
#include "app/FMainForm.h"
#include "board/BoardPainter.h"
#include "board/Geometry.h"
#include "toolkit/Clock.h"
#include "toolkit/Keys.h"

using namespace Board;

void TMainForm::SBtnNumClick(SpeedButton& Sender)
{
    if (!Playing())
        return;
    const Typing typing = typeDigit(InputNum, Sender.Tag);
    if (typing.effect == Typing::Effect::Ignored)
        return;
    if (typing.effect == Typing::Effect::Restarted) {
        DrawBlock(AnswerPanel);
        InputNum = 0;
    }
    drawTypedDigit(ImgAns.canvas(), ImgAns.size(), ImgAnsNum.canvas(), InputNum, Sender.Tag);
    InputNum = typing.typed;

    if (TrainPoint != TrainArea::Calculation)
        return;
    // Events handled here may move the phase, so the phase is tested after this call.
    ProcessMessages();
    // Only a question on view is judged: until its first tick the total is
    // still the last question's.
    if (phase_ != GamePhase::Question || !answersTotal(InputNum, AnsSum))
        return;

    setPhase(GamePhase::Answered);
    // Taken before the pause, so the time the answer stays on view is not counted.
    result_.questionMs.push_back(int(clock_.now() - questionShownAt_));
    TimerMondai.setEnabled(false);
    // comeNext() only enables the timer; with Interval 1 the next question follows at once.
    TimerMondai.setInterval(1);
    clock_.Sleep(AnswerOnView);
    DrawBlock(AnswerPanel);
    drawPlainBlocks(Centre);
    nextOrEnd();
}

void TMainForm::SBtnCanClick()
{
    if (!Playing())
        return;
    DrawBlock(AnswerPanel);
    InputNum = 0;
}

void TMainForm::FormKeyDown(int Key)
{
    if (!Playing())
        return;
    if (Key == VK::Return)
        SBtnEntClick();
    else if (Key == VK::Space)
        SBtnCanClick();
    else if (Key >= VK::Digit0 && Key <= VK::Digit0 + 9)
        SBtnNumClick(digitButton(Key - VK::Digit0));
    else if (Key >= VK::Numpad0 && Key <= VK::Numpad0 + 9)
        SBtnNumClick(digitButton(Key - VK::Numpad0));
}
