/*
 * Paints the board for the game's other methods and sets each new problem. Callers name a block by
 * number, and DrawBlock sends AnswerPanel to its own image and other numbers to the main one.
 * SetMondai(false) fills the shared problem fields before it draws them.
 */
#include "app/FMainForm.h"
#include "board/BoardPainter.h"
#include "board/Geometry.h"
#include "game/Generator.h"

using namespace Board;

void TMainForm::DrawBlock(int n)
{
    if (n == AnswerPanel)
        clearPanel(ImgAns.canvas(), ImgAns.size());
    else
        drawPlainBlock(ImgMain.canvas(), ImgCounter.canvas(), n);
}

void TMainForm::DrawMondaiNo()
{
    drawHeader(
        ImgMain.canvas(), ImgNanmon.canvas(), ImgSnum.canvas(), MondaiCount + 1, TrainPoint == TrainArea::Memory);
}

void TMainForm::SetMondai(bool RedrawOnly)
{
    if (!RedrawOnly) {
        const Problem problem = generateProblem(TrainPoint, TrainLevel, MondaiCount, random_);
        BlockNum = problem.numbers;
        AnsSum = problem.total;
        if (TrainPoint == TrainArea::Memory) {
            // Kept before any answer is judged: a wrong answer copies it back to BlockNum and
            // calls SetMondai(true), which draws without generating.
            BlockSave = BlockNum;
            BlockOpen.fill(0);
            AskBlock = -1;
        }
    }
    drawNumbers(BlockNum);
}

TileSheets TMainForm::tileSheets() { return {ImgCounter.canvas(), ImgPlMi.canvas(), ImgMondaiNum.canvas()}; }

void TMainForm::drawNumbers(const Blocks& numbers)
{
    numberTiles_.draw(ImgMain.canvas(), tileSheets(), numbers, TrainPoint == TrainArea::Calculation);
}

void TMainForm::showInCentre(int frame) { drawCentre(ImgMain.canvas(), ImgCounter.canvas(), frame); }

void TMainForm::drawPlainBlocks(int first)
{
    for (int n = first; n <= BlockCount; ++n)
        DrawBlock(n);
}
