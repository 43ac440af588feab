#include "app/FMainForm.h"
#include "board/Geometry.h"
#include "toolkit/Random.h"

#include <algorithm>

using namespace Board;

namespace {
constexpr int BlinkInterval = 500;
constexpr int HoldFrames = 21; // 10.5 s of the hold message, bright first and last
constexpr int StagesPerGame = 10;

bool anyLeft(const std::array<int, 8>& numbers)
{
    return std::any_of(numbers.begin(), numbers.end(), [](int n) { return n != 0; });
}
} // namespace

void TMainForm::TimerAnkiTimer()
{
    if (TimerAnki.Interval() != BlinkInterval) {
        TimerAnki.setInterval(BlinkInterval);
        for (int n = 1; n <= BlockCount; ++n)
            DrawBlock(n);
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

    int left = 0, first = -1, second = -1;
    for (int i = 0; i < BlockCount; ++i) {
        if (BlockNum[i] == 0)
            continue;
        if (left == 0)
            first = i;
        else if (left == 1)
            second = i;
        ++left;
    }
    if (left == 1) {
        AskBlock = first;
    } else if (left == 2) {
        AskBlock = random_.Random(2) == 1 ? first : second;
    } else {
        do
            AskBlock = random_.Random(BlockCount);
        while (BlockNum[AskBlock] == 0);
    }

    BlinkOn = true;
    TimerAns.setInterval(1);
    TimerAns.setEnabled(true);
}

void TMainForm::TimerAnsTimer()
{
    if (TimerAns.Interval() != BlinkInterval)
        TimerAns.setInterval(BlinkInterval);
    if (BlinkOn) {
        Canvas& board = ImgMain.canvas();
        board.setCopyMode(CopyMode::SrcCopy);
        board.CopyRect(blockSquare(AskBlock + 1), ImgCounter.canvas(),
                       wholeFrame(AskBlock % 2 == 0 ? YellowHighlightFrame : WhiteHighlightFrame));
    } else {
        DrawBlock(AskBlock + 1);
    }
    BlinkOn = !BlinkOn;
}

void TMainForm::SBtnEntClick()
{
    // Only a block that is being asked is judged; between stages AskBlock
    // still names the last block of the stage before.
    if (!Playing || TrainPoint == 1 || InputNum == 0 || AskBlock == -1 || !TimerAns.Enabled())
        return;
    TimerAns.setEnabled(false);
    for (int n = Centre; n <= BlockCount; ++n)
        DrawBlock(n);

    if (BlockNum[AskBlock] != InputNum) {
        // Wrong: every number of the stage comes back into view, and the game ends.
        BlockNum = BlockSave;
        SetMondai(true);
        endGame();
        return;
    }

    DrawBlock(AnswerPanel);
    InputNum = 0;
    BlockOpen[AskBlock] = BlockNum[AskBlock];
    const std::array<int, 8> kept = BlockNum;
    BlockNum = BlockOpen;
    SetMondai(true);
    BlockNum = kept;
    BlockNum[AskBlock] = 0;
    if (anyLeft(BlockNum)) {
        SelectAskBlock();
        return;
    }

    // Stage cleared: the board ends plain and the next stage comes with the next tick.
    for (int n = 1; n <= BlockCount; ++n)
        DrawBlock(n);
    TimerMondai.setInterval(1);
    ++MondaiCount;
    if (MondaiCount < StagesPerGame) {
        CounterStep = 1;
        TimerMondai.setEnabled(true);
    } else {
        endGame();
    }
}
