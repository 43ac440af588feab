#include "app/FMainForm.h"
#include "board/Geometry.h"
#include "board/Numbers.h"

using namespace Board;

void TMainForm::DrawBlock(int n)
{
    if (n == AnswerPanel) {
        Canvas& panel = ImgAns.canvas();
        panel.Brush.Color = Qt::black;
        panel.Brush.Style = BrushStyle::Solid;
        panel.FillRect(Rect(0, 0, ImgAns.width(), ImgAns.height()));
        return;
    }
    Canvas& board = ImgMain.canvas();
    board.setCopyMode(CopyMode::SrcCopy);
    board.CopyRect(blockSquare(n), ImgCounter.canvas(), wholeFrame(plainFrame(n)));
}

void TMainForm::DrawMondaiNo()
{
    const bool memory = TrainPoint != 1;
    Canvas& board = ImgMain.canvas();
    board.setCopyMode(CopyMode::SrcCopy);
    board.CopyRect(Header, ImgNanmon.canvas(), headerSource(memory));

    const NumberLayout number = headerNumber(MondaiCount + 1, memory);
    for (int i = 0; i < number.count; ++i) {
        const QPoint at(number.left + SmallDigitPitch * i, HeaderNumberTop);
        board.setCopyMode(CopyMode::SrcCopy);
        board.CopyRect(QRect(at, SmallDigitSize), ImgSnum.canvas(), smallDigit(number.digits[i]));
    }
}

void TMainForm::showInCentre(int frame)
{
    Canvas& board = ImgMain.canvas();
    board.setCopyMode(CopyMode::SrcCopy);
    board.CopyRect(CentreDisplay, ImgCounter.canvas(), displayFrame(frame));
}
