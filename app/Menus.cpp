#include "about/FVersion.h"
#include "app/FMainForm.h"
#include "board/Colours.h"

namespace {
struct Level {
    QColor colour;
    const char* name;
};
const std::array<Level, 3> Levels{{
    {QColor(Board::Maroon), QT_TRANSLATE_NOOP("TMainForm", "老化脳細胞")},
    {QColor(Board::Green), QT_TRANSLATE_NOOP("TMainForm", "少し減退脳細胞")},
    {QColor(Board::Blue), QT_TRANSLATE_NOOP("TMainForm", "活き活き脳細胞")},
}};
} // namespace

void TMainForm::ShowLevel()
{
    Lbl1.setCaption(TrainPoint == TrainArea::Calculation ? tr("左脳鍛錬レベル") : tr("海馬鍛錬レベル"));
    Lbl1.move((PnlLevel.width() - Lbl1.width()) / 2, Lbl1.y());
    if (TrainLevel >= 1 && TrainLevel <= int(Levels.size())) {
        const Level& level = Levels[TrainLevel - 1];
        PnlLevel.setColor(level.colour);
        LblLevel.setCaption(tr(level.name));
    }
    LblLevel.move((PnlLevel.width() - LblLevel.width()) / 2, LblLevel.y());
}

void TMainForm::SM_PointClick(MenuItem& Sender)
{
    const auto area = TrainArea(Sender.Tag);
    if (Playing() || area == TrainPoint)
        return;
    Timer1.setEnabled(false);
    Timer1.setInterval(1);
    Sender.setChecked(true);
    TrainPoint = area;
    ShowLevel();
    ShowHelp();
    keepChoices();
}

void TMainForm::SM_LevelClick(MenuItem& Sender)
{
    if (Playing())
        return;
    Sender.setChecked(true);
    TrainLevel = Sender.Tag;
    ShowLevel();
    keepChoices();
}

void TMainForm::keepChoicesIn(const ChoicesFile& file)
{
    // What is restored is not written back.
    choicesFile_ = nullptr;
    const Choices kept = file.read();
    if (kept.area != TrainPoint)
        SM_PointClick(kept.area == TrainArea::Memory ? SM_P2 : SM_P1);
    if (kept.level != TrainLevel)
        SM_LevelClick(*std::array{&SM_L1, &SM_L2, &SM_L3}.at(kept.level - 1));
    if (kept.size != size_)
        SM_SizeClick(sizeItem(kept.size));
    if (kept.fullScreen != fullScreen_)
        SM_FullScreenClick();
    choicesFile_ = &file;
}

void TMainForm::keepChoices()
{
    if (choicesFile_)
        choicesFile_->write({.area = TrainPoint, .level = TrainLevel, .size = size_, .fullScreen = fullScreen_});
}

void TMainForm::MM_AboutClick()
{
    if (Playing())
        return;
    // Modal without a nested event loop: the main window takes no input while
    // it is open, and its timers go on as they do under any other window.
    auto* about = new TVersForm(this, clock_);
    about->setWindowModality(Qt::ApplicationModal);
    takeKeyboardBackAfter(*about);
    about->show();
}

void TMainForm::MM_RecordsClick()
{
    if (Playing())
        return;
    // Beside the game rather than over it: it can stay open while games are played.
    if (QWidget* window = KeptRecords.open(this, TrainPoint, TrainLevel))
        takeKeyboardBackAfter(*window);
}
