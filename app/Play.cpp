#include "app/FMainForm.h"
#include "board/BoardPainter.h"
#include "board/Geometry.h"
#include "game/Recall.h"
#include "toolkit/Clock.h"

using namespace Board;

void TMainForm::SBtnBgnClick()
{
    SBtnBgn.setEnabled(false);
    TimerFlash.setEnabled(false);
    TimerFlash.setInterval(1);
    Timer1.setEnabled(false);
    Timer1.setInterval(1);
    ProcessMessages();
    // A game that ended a moment ago hands its result on before the next begins.
    handOnResult();
    phase_ = GamePhase::Upcoming;
    startedAt_ = clock_.now();
    result_ = GameResult();
    result_.area = TrainPoint;
    result_.level = TrainLevel;

    DrawBlock(AnswerPanel);
    drawPlainBlocks(Centre);
    MondaiCount = 0;
    CounterStep = 1;
    InputNum = 0;
    CounterInterval = countdownInterval(TrainPoint, TrainLevel);
    TimerMondai.setEnabled(true);
    emit gameStarted();
}

void TMainForm::TimerMondaiTimer()
{
    if (phase_ == GamePhase::Upcoming) {
        SetMondai(false);
        TimerMondai.setInterval(CounterInterval);
        phase_ = TrainPoint == TrainArea::Calculation ? GamePhase::Question : GamePhase::Memorising;
        questionShownAt_ = clock_.now();
    }
    if (CounterStep != CountdownSteps + 1) {
        showInCentre(countdownFrame(CounterStep));
        DrawMondaiNo();
    } else {
        TimerMondai.setEnabled(false);
        TimerMondai.setInterval(1);
        if (TrainPoint == TrainArea::Calculation) {
            endGame(GameEnd::TimeRanOut);
        } else {
            phase_ = GamePhase::Hold;
            AnkiCount = 0;
            BlinkOn = true;
            TimerAnki.setInterval(1);
            TimerAnki.setEnabled(true);
        }
    }
    ++CounterStep;
}

// Every game that ends by the rules ends here: the start button comes back and
// the result blinks.
void TMainForm::endGame(GameEnd end)
{
    SBtnBgn.setEnabled(true);
    phase_ = GamePhase::GameOver;
    Score = score(TrainPoint, MondaiCount);
    result_.score = Score;
    result_.end = end;
    result_.durationMs = clock_.now() - startedAt_;
    BlinkOn = true;
    TimerFlash.setInterval(1);
    TimerFlash.setEnabled(true);
}

void TMainForm::TimerFlashTimer()
{
    const bool first = phase_ == GamePhase::GameOver;
    if (first) {
        TimerFlash.setInterval(BlinkInterval);
        DrawBlock(AnswerPanel);
        drawScore(ImgAns.canvas(), ImgAns.size(), ImgAnsNum.canvas(), Score);
    }
    showInCentre(verdictFrame(verdict(Score), BlinkOn));
    BlinkOn = !BlinkOn;
    // Once the result is drawn, so that nothing of its frame waits on a listener.
    if (first)
        handOnResult();
}

void TMainForm::handOnResult()
{
    if (phase_ != GamePhase::GameOver)
        return;
    phase_ = GamePhase::Result;
    emit gameFinished(result_);
}

void TMainForm::TimerAnkiTimer()
{
    if (AnkiCount == 0) {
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
    phase_ = GamePhase::Asking;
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
        DrawBlock(paintedBlock(AskBlock));
    BlinkOn = !BlinkOn;
}

void TMainForm::SBtnEntClick()
{
    // Only a block that is being asked is judged; between stages AskBlock
    // still names the last block of the stage before.
    if (phase_ != GamePhase::Asking || InputNum == 0)
        return;
    TimerAns.setEnabled(false);
    drawPlainBlocks(Centre);

    const int asked = BlockNum[AskBlock];
    const Recall outcome = judgeRecall(BlockNum, BlockOpen, AskBlock, InputNum);
    result_.recalls.push_back({.stage = MondaiCount + 1,
        .block = AskBlock,
        .number = asked,
        .typed = InputNum,
        .right = outcome != Recall::Wrong});
    if (outcome == Recall::Wrong) {
        // Every number of the stage comes back into view, and the game ends.
        BlockNum = BlockSave;
        SetMondai(true);
        endGame(GameEnd::WrongAnswer);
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
    nextOrEnd();
}

void TMainForm::nextOrEnd()
{
    ++MondaiCount;
    if (gameComplete(TrainPoint, MondaiCount)) {
        endGame(GameEnd::AllAnswered);
        return;
    }
    phase_ = GamePhase::Upcoming;
    CounterStep = 1;
    InputNum = 0;
    TimerMondai.setEnabled(true);
}
