#include "app/FMainForm.h"
#include "board/BoardPainter.h"
#include "board/Geometry.h"
#include "game/Recall.h"

using namespace Board;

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
    drawPlainBlocks(Centre);
    MondaiCount = 0;
    CounterStep = 1;
    InputNum = 0;
    CounterInterval = countdownInterval(TrainPoint, TrainLevel);
    TimerMondai.setEnabled(true);
}

void TMainForm::TimerMondaiTimer()
{
    if (TimerMondai.Interval() != CounterInterval) {
        SetMondai(false);
        TimerMondai.setInterval(CounterInterval);
    }
    if (CounterStep != CountdownSteps + 1) {
        showInCentre(CounterStep);
        DrawMondaiNo();
    } else {
        TimerMondai.setEnabled(false);
        TimerMondai.setInterval(1);
        if (TrainPoint == TrainArea::Calculation) {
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

void TMainForm::TimerFlashTimer()
{
    if (TimerFlash.Interval() != BlinkInterval) {
        TimerFlash.setInterval(BlinkInterval);
        MondaiCount = score(TrainPoint, MondaiCount);
        DrawBlock(AnswerPanel);
        drawScore(ImgAns.canvas(), ImgAns.size(), ImgAnsNum.canvas(), MondaiCount);
    }
    showInCentre(verdictFrame(verdict(MondaiCount), BlinkOn));
    BlinkOn = !BlinkOn;
}

void TMainForm::TimerAnkiTimer()
{
    if (TimerAnki.Interval() != BlinkInterval) {
        TimerAnki.setInterval(BlinkInterval);
        drawPlainBlocks(1);
    }
    if (AnkiCount >= HoldFrames) {
        TimerAnki.setEnabled(false);
        SelectAskBlock();
        return;
    }
    showInCentre(BlinkOn ? BrightHoldFrame : DimHoldFrame);
    BlinkOn = !BlinkOn;
    ++AnkiCount;
}

void TMainForm::SelectAskBlock()
{
    showInCentre(QuestionFrame);
    AskBlock = chooseAskBlock(BlockNum, random_);
    BlinkOn = true;
    TimerAns.setInterval(1);
    TimerAns.setEnabled(true);
}

void TMainForm::TimerAnsTimer()
{
    if (TimerAns.Interval() != BlinkInterval)
        TimerAns.setInterval(BlinkInterval);
    if (BlinkOn)
        drawHighlight(ImgMain.canvas(), ImgCounter.canvas(), AskBlock);
    else
        DrawBlock(AskBlock + 1);
    BlinkOn = !BlinkOn;
}

void TMainForm::SBtnEntClick()
{
    // Only a block that is being asked is judged; between stages AskBlock
    // still names the last block of the stage before.
    if (!Playing || TrainPoint == TrainArea::Calculation || InputNum == 0 || AskBlock == -1 || !TimerAns.Enabled())
        return;
    TimerAns.setEnabled(false);
    drawPlainBlocks(Centre);

    const Recall outcome = judgeRecall(BlockNum, BlockOpen, AskBlock, InputNum);
    if (outcome == Recall::Wrong) {
        // Every number of the stage comes back into view, and the game ends.
        BlockNum = BlockSave;
        SetMondai(true);
        endGame();
        return;
    }

    DrawBlock(AnswerPanel);
    InputNum = 0;
    // The numbers answered so far in the stage, the one just answered included.
    drawNumbers(BlockOpen);
    if (outcome == Recall::Right) {
        SelectAskBlock();
        return;
    }

    // Stage cleared: the board ends plain and the next stage comes with the next tick.
    drawPlainBlocks(1);
    TimerMondai.setInterval(1);
    ++MondaiCount;
    if (gameComplete(TrainPoint, MondaiCount)) {
        endGame();
        return;
    }
    CounterStep = 1;
    TimerMondai.setEnabled(true);
}
