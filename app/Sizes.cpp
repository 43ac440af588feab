#include "app/FMainForm.h"
#include "board/BoardPainter.h"
#include "board/Geometry.h"

#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>

using namespace Board;

namespace {
// The client area's width in logical pixels; the layout sets its height.
constexpr int ClientWidth = 632;
} // namespace

MenuItem& TMainForm::sizeItem(int percent)
{
    const std::array<MenuItem*, WindowSizes.size()> items{&SM_Size100, &SM_Size150, &SM_Size200, &SM_Size300};
    const auto found = std::find(WindowSizes.begin(), WindowSizes.end(), percent);
    return *items.at(found == WindowSizes.end() ? 0 : found - WindowSizes.begin());
}

void TMainForm::SM_SizeClick(MenuItem& Sender)
{
    if (Playing())
        return;
    Sender.setChecked(true);
    if (Sender.Tag != size_)
        setSize(Sender.Tag);
    keepChoices();
}

void TMainForm::stepSize(int steps)
{
    const auto at = std::find(WindowSizes.begin(), WindowSizes.end(), size_) - WindowSizes.begin();
    const auto next = std::clamp<std::ptrdiff_t>(at + steps, 0, std::ssize(WindowSizes) - 1);
    SM_SizeClick(sizeItem(WindowSizes[next]));
}

void TMainForm::SM_FullScreenClick()
{
    if (Playing())
        return;
    setFullScreen(!fullScreen_);
    keepChoices();
}

void TMainForm::setSize(int percent)
{
    size_ = percent;
    sizeItem(percent).setChecked(true);
    if (!fullScreen_)
        applyZoom(percent / 100.0);
}

void TMainForm::setFullScreen(bool on)
{
    fullScreen_ = on;
    SM_FullScreen.setChecked(on);
    // The window as large as the screen, its own size no longer fixed; its menu
    // bar and client area in the middle, on the face colour.
    layout()->setSizeConstraint(on ? QLayout::SetNoConstraint : QLayout::SetFixedSize);
    QPalette face = palette();
    face.setColor(QPalette::Window, on ? ButtonFace : QGuiApplication::palette().color(QPalette::Window));
    setPalette(face);
    qreal zoom = size_ / 100.0;
    if (on) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        const QSize room = screen()->geometry().size() - QSize(0, MainMenu.sizeHint().height());
        zoom = 1;
        for (int percent : WindowSizes) {
            const QSize needed = zoomed(QRect(0, 0, ClientWidth, clientHeight_), percent / 100.0).size();
            if (needed.width() <= room.width() && needed.height() <= room.height())
                zoom = percent / 100.0;
        }
        setWindowState(windowState() | Qt::WindowFullScreen);
        applyZoom(zoom);
        // Menu bar and client area together in the middle of the screen.
        const QSize client = Client.size();
        const int left = (room.width() - client.width()) / 2, top = (room.height() - client.height()) / 2;
        setContentsMargins(left, top, room.width() - client.width() - left, room.height() - client.height() - top);
    } else {
        setContentsMargins(0, 0, 0, 0);
        setWindowState(windowState() & ~Qt::WindowFullScreen);
        // Placed once the window manager has framed it again: asked for now,
        // while the window still fills the screen, the place would be lost.
        applyZoom(zoom, true);
        placeWhenFramed(*this);
    }
}

void TMainForm::applyZoom(qreal zoom, bool placed)
{
    zoom_ = zoom;
    for (QWidget* control : Client.findChildren<QWidget*>())
        if (auto* zoomable = dynamic_cast<ZoomableControl*>(control))
            zoomable->setZoom(zoom);
    setClientHeight(clientHeight_);
    redrawAt(pictureSet(zoom));
    if (isVisible() && !fullScreen_ && !placed) {
        layout()->activate();
        keepOnScreen(*this);
    }
}

int TMainForm::pictureSet(qreal zoom) const { return pictureSetFor(zoom, devicePixelRatioF()); }

void TMainForm::redrawAt(int scale)
{
    // A board picture read anew is the plain board already.
    const bool plain = scale != pictureScale_;
    if (plain)
        loadPictures(scale);
    redrawBoard(plain);
    redrawPanel();
}

void TMainForm::followScreen()
{
    // Qt redraws what it has at the new scale; only another set needs the game's redraw.
    const int scale = pictureSet(zoom_);
    if (scale != pictureScale_)
        redrawAt(scale);
}

void TMainForm::loadPictures(int scale)
{
    pictureScale_ = scale;
    ImgMain.setPicture(embeddedPicture("main", scale));
    for (auto [image, name] : hiddenSheets())
        image->setPictureFile(embeddedPicturePath(name, scale));
    for (int digit = 0; digit <= 9; ++digit)
        digitButton(digit).setGlyph(embeddedPicture(QStringLiteral("btn%1").arg(digit), scale));
    SBtnCan.setGlyph(embeddedPicture("btncan", scale));
    SBtnEnt.setGlyph(embeddedPicture("btnent", scale));
    SBtnBgn.setGlyph(embeddedPicture("btnbgn", scale), 2);
    ImgAns.resetCanvas(scale);
    numberTiles_ = NumberTiles();
}

// What the game has drawn on the board, drawn again over the plain board as the
// phase and the state leave it.
void TMainForm::redrawBoard(bool plain)
{
    if (!plain)
        drawPlainBlocks(Centre);
    switch (phase_) {
    case GamePhase::Instructions:
    case GamePhase::Upcoming:
        break;
    case GamePhase::Question:
    case GamePhase::Answered:
    case GamePhase::Memorising:
        drawNumbers(BlockNum);
        showInCentre(countdownFrame(CounterStep - 1));
        DrawMondaiNo();
        break;
    case GamePhase::Memorised:
        // The ring has run out; the hold message comes with the next tick.
        drawNumbers(BlockNum);
        showInCentre(countdownFrame(CountdownSteps));
        DrawMondaiNo();
        break;
    case GamePhase::Hold:
        showInCentre(BlinkOn ? DimHoldFrame : BrightHoldFrame);
        break;
    case GamePhase::Asking:
        drawNumbers(BlockOpen);
        showInCentre(QuestionFrame);
        if (!BlinkOn)
            drawHighlight(ImgMain.canvas(), ImgCounter.canvas(), AskBlock);
        break;
    case GamePhase::Ended:
    case GamePhase::Result:
        // A full score leaves the board plain; time run out and a wrong answer the numbers.
        if (result_.end != GameEnd::AllAnswered)
            drawNumbers(BlockNum);
        if (phase_ == GamePhase::Result)
            showInCentre(verdictFrame(verdict(Score), !BlinkOn));
        else if (result_.end == GameEnd::TimeRanOut) {
            showInCentre(countdownFrame(CountdownSteps));
            DrawMondaiNo();
        }
        break;
    }
}

// The answer panel as the game last drew it: the instructions, the score, or the digits typed.
void TMainForm::redrawPanel()
{
    if (Timer1.Enabled()) {
        redrawHelp();
        return;
    }
    DrawBlock(AnswerPanel);
    if (phase_ == GamePhase::Result) {
        drawScore(ImgAns.canvas(), ImgAns.size(), ImgAnsNum.canvas(), Score);
        return;
    }
    int typed = 0;
    for (const QChar digit : InputNum > 0 ? QString::number(InputNum) : QString()) {
        drawTypedDigit(ImgAns.canvas(), ImgAns.size(), ImgAnsNum.canvas(), typed, digit.digitValue());
        typed = typed * 10 + digit.digitValue();
    }
}
