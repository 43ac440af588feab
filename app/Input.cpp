#include "app/FMainForm.h"
#include "board/Geometry.h"
#include "board/Numbers.h"
#include "toolkit/Clock.h"
#include "toolkit/Keys.h"

using namespace Board;

namespace {
constexpr int CorrectHold = 500; // ms a correct total stays on view
constexpr int QuestionsPerGame = 100;
} // namespace

void TMainForm::SBtnNumClick(SpeedButton& Sender)
{
    if (!Playing)
        return;
    const int d = Sender.Tag;
    if (d == 0 && (InputNum == 0 || InputNum >= 100))
        return;
    if (InputNum >= 100) {
        DrawBlock(AnswerPanel);
        InputNum = 0;
    }

    Canvas& panel = ImgAns.canvas();
    const auto place = [this](int p) { return QRect(answerPlace(p, ImgAns.width(), ImgAns.height()), AnswerDigitSize); };
    if (InputNum >= 10) {
        panel.setCopyMode(CopyMode::SrcCopy);
        panel.CopyRect(place(0), panel, place(1));
    }
    if (InputNum > 0) {
        panel.setCopyMode(CopyMode::SrcCopy);
        panel.CopyRect(place(1), panel, place(2));
    }
    panel.setCopyMode(CopyMode::SrcCopy);
    panel.CopyRect(place(2), ImgAnsNum.canvas(), answerDigit(d));
    InputNum = InputNum * 10 + d;

    if (TrainPoint != 1)
        return;
    ProcessMessages();
    // Only a question on view is judged: until its first tick the total is
    // still the last question's.
    if (TimerMondai.Interval() != CounterInterval || InputNum != AnsSum)
        return;

    TimerMondai.setEnabled(false);
    TimerMondai.setInterval(1);
    clock_.Sleep(CorrectHold);
    DrawBlock(AnswerPanel);
    for (int n = Centre; n <= BlockCount; ++n)
        DrawBlock(n);
    ++MondaiCount;
    if (MondaiCount >= QuestionsPerGame) {
        endGame();
        return;
    }
    CounterStep = 1;
    InputNum = 0;
    TimerMondai.setEnabled(true);
}

void TMainForm::SBtnCanClick()
{
    if (!Playing)
        return;
    DrawBlock(AnswerPanel);
    InputNum = 0;
}

void TMainForm::FormKeyDown(int Key)
{
    if (!Playing)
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
