/*
 * Blinks the verdict of a finished game in the centre and writes its score on the answer panel.
 */
#include "app/FMainForm.h"
#include "board/Geometry.h"
#include "board/Numbers.h"

using namespace Board;

void TMainForm::TimerFlashTimer()
{
    // Another interval marks the first tick, since endGame sets 1 ms, so the score is converted
    // and drawn once.
    if (TimerFlash.Interval() != 500) {
        TimerFlash.setInterval(500);
        if (TrainPoint == 2)
            MondaiCount *= 10;
        DrawBlock(AnswerPanel);

        Canvas& panel = ImgAns.canvas();
        const NumberLayout score = scoreNumber(MondaiCount, ImgAns.width());
        QPoint at(score.left, scoreTop(ImgAns.height()));
        for (int i = 0; i <= score.count; ++i) {
            const int cell = i < score.count ? score.digits[i] : PointsSign;
            panel.setCopyMode(CopyMode::SrcCopy);
            panel.CopyRect(QRect(at, AnswerDigitSize), ImgAnsNum.canvas(), answerDigit(cell));
            at.rx() += AnswerDigitPitch;
        }
    }

    // By now both areas count in points: ten cleared stages have become 100.
    const bool fullScore = MondaiCount == 100;
    const int frame = fullScore ? (BlinkOn ? BrightPraiseFrame : DimPraiseFrame)
                                : (BlinkOn ? BrightVerdictFrame : DimVerdictFrame);
    showInCentre(frame);
    BlinkOn = !BlinkOn;
}
