#include "app/FMainForm.h"
#include "board/BoardPainter.h"
#include "board/Geometry.h"
#include "game/Recall.h"
#include "toolkit/Clock.h"

#include <QtGlobal>

using namespace Board;

void TMainForm::setPhase(GamePhase next)
{
    Q_ASSERT_X(allowedMove(phase_, next), "TMainForm::setPhase", "a move of play not in PhaseMoves");
    phase_ = next;
}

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
    startedAt_ = clock_.now();
    result_ = GameResult();
    result_.area = TrainPoint;
    result_.level = TrainLevel;

    DrawBlock(AnswerPanel);
    drawPlainBlocks(Centre);
    MondaiCount = 0;
    CounterInterval = countdownInterval(TrainPoint, TrainLevel);
    comeNext();
    emit gameStarted();
}

void TMainForm::comeNext()
{
    setPhase(GamePhase::Upcoming);
    CounterStep = 1;
    InputNum = 0;
    TimerMondai.setEnabled(true);
}

void TMainForm::TimerMondaiTimer()
{
    if (phase_ == GamePhase::Upcoming) {
        SetMondai(false);
        TimerMondai.setInterval(CounterInterval);
        setPhase(TrainPoint == TrainArea::Calculation ? GamePhase::Question : GamePhase::Memorising);
        questionShownAt_ = clock_.now();
    }
    if (CounterStep != CountdownSteps + 1) {
        showInCentre(countdownFrame(CounterStep));
        DrawMondaiNo();
    } else {
        TimerMondai.setEnabled(false);
        TimerMondai.setInterval(1);
        if (TrainPoint == TrainArea::Calculation) {
            result_.timedOut = TimedOutQuestion{BlockNum, AnsSum, InputNum};
            endGame(GameEnd::TimeRanOut);
        } else {
            setPhase(GamePhase::Memorised);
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
    setPhase(GamePhase::Ended);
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
    const bool first = phase_ == GamePhase::Ended;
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
    if (phase_ != GamePhase::Ended)
        return;
    setPhase(GamePhase::Result);
    // The way of a finished game into the store: Records (app/Records.cpp) holds
    // it until this frame, with its score, is on the display, then hands it to
    // the records module (records/Plugin.cpp), whose keeper writes it in a
    // thread of its own (records/Keeper.cpp) through RecordStore::record.
    KeptRecords.recordAfterFrame(*this, result_);
    emit gameFinished(result_);
}

void TMainForm::TimerAnkiTimer()
{
    if (phase_ == GamePhase::Memorised) {
        setPhase(GamePhase::Hold);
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
    setPhase(GamePhase::Asking);
    BlinkOn = true;
    TimerAns.setInterval(1);
    TimerAns.setEnabled(true);
}

void TMainForm::TimerAnsTimer()
{
    // The first tick comes at once, the rest at the blink's pace; setting the
    // Interval it already has changes nothing.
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
    comeNext();
}
