/*
 * Takes a game from the start button through its countdowns to its end, one timer handing over to
 * the next. TimerMondai shows the ring frames; after the last one a calculation game ends, while a
 * memory stage goes on to TimerAnki. endGame arms TimerFlash to blink the result.
 */
#include "app/FMainForm.h"
#include "board/Geometry.h"
#include "game/Countdown.h"

#include <array>

using namespace Board;

int countdownInterval(int point, int level)
{
    constexpr std::array<int, 3> calculation{1250, 1875, 2000};
    constexpr std::array<int, 3> memory{750, 1000, 1000};
    return (point == 1 ? calculation : memory).at(level - 1);
}

void TMainForm::SBtnBgnClick()
{
    SBtnBgn.setEnabled(false);
    TimerFlash.setEnabled(false);
    TimerFlash.setInterval(1);
    Timer1.setEnabled(false);
    Timer1.setInterval(1);
    ProcessMessages();
    Playing = true;

    DrawBlock(AnswerPanel);
    for (int n = Centre; n <= BlockCount; ++n)
        DrawBlock(n);
    MondaiCount = 0;
    CounterStep = 1;
    InputNum = 0;
    CounterInterval = countdownInterval(TrainPoint, TrainLevel);
    TimerMondai.setEnabled(true);
}

void TMainForm::TimerMondaiTimer()
{
    // A differing interval marks the first tick of a countdown: the problem is set then, and the
    // real pace follows.
    if (TimerMondai.Interval() != CounterInterval) {
        SetMondai(false);
        TimerMondai.setInterval(CounterInterval);
    }
    // Steps 1 to 8 are shown and step 9 ends it: at 1250 ms a step that is 10 seconds.
    if (CounterStep != CountdownSteps + 1) {
        showInCentre(CounterStep);
        DrawMondaiNo();
    } else {
        TimerMondai.setEnabled(false);
        TimerMondai.setInterval(1);
        if (TrainPoint == 1) {
            endGame();
        } else {
            AnkiCount = 0;
            BlinkOn = true;
            TimerAnki.setInterval(1);
            TimerAnki.setEnabled(true);
        }
    }
    ++CounterStep;
}

// Every game ends here: the start button comes back and the result blinks.
void TMainForm::endGame()
{
    SBtnBgn.setEnabled(true);
    Playing = false;
    BlinkOn = true;
    TimerFlash.setInterval(1);
    TimerFlash.setEnabled(true);
}
