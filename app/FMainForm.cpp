#include "FMainForm.h"

#include "board/Colours.h"
#include "toolkit/Clock.h"
#include "toolkit/Fonts.h"
#include "toolkit/Keys.h"
#include "toolkit/PreparedTexts.h"
#include "toolkit/Random.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLayout>
#include <QMenuBar>

namespace {
// The window definition: sizes of the controls before the layout places them.
constexpr int DesignClientWidth = 632;
constexpr int DesignClientHeight = 420;
constexpr QSize KeySize(69, 69);
constexpr QSize StartButtonSize(69, 42);
constexpr QSize LevelPanelSize(138, 42);
constexpr int Bevel1Height = 2;
constexpr QSize DesignAnswerPanelSize(141, 63);
constexpr int LevelHeadingTop = 4;
constexpr int LevelNameTop = 21;
constexpr int LevelFontPixels = 15;
constexpr int WindowFontPixels = 18;
constexpr int MenuFontPixels = 13;

// Layout rules that are not read off a control.
constexpr int BoardTop = 2;
constexpr int ColumnGap = 2;
constexpr int BottomMargin = 1;
constexpr int AnswerFrameWidth = 207;

} // namespace

TMainForm::TMainForm(Clock& clock, RandomSource& random, const ChoicesFile* choices, QWidget* parent)
    : QMainWindow(parent), MainFormParts(*this, clock), clock_(clock), random_(random)
{
    // The size kept from the last run is the size the window is made at, so
    // that it is drawn once, from the pictures of its own scale.
    if (choices) {
        size_ = choices->read().size;
        zoom_ = size_ / 100.0;
        pictureScale_ = pictureScale(zoom_);
    }
    loadDefinition();
    FormCreate();
}

TMainForm::~TMainForm() { stopTimers(); }

std::array<std::pair<Image*, const char*>, 6> TMainForm::hiddenSheets()
{
    return {{
        {&ImgCounter, "counter"},
        {&ImgMondaiNum, "mondainum"},
        {&ImgPlMi, "plmi"},
        {&ImgAnsNum, "ansnum"},
        {&ImgNanmon, "nanmon"},
        {&ImgSnum, "snum"},
    }};
}

void TMainForm::readSheets()
{
    for (auto [sheet, name] : hiddenSheets())
        sheet->readPicture();
    numberTiles_.prepare(tileSheets());
}

void TMainForm::loadDefinition()
{
    // Menus keep the desktop's menu size; only the window's own text is large.
    for (QWidget* menu : std::initializer_list<QWidget*>{&MainMenu, &PointMenu, &LevelMenu, &ViewMenu})
        menu->setFont(makeFont(GothicFace, MenuFontPixels));
    // The menu bar opens this size of the face anyway; the labels' own waits for the first frame.
    checkPreparedTextsFirstAt(MenuFontPixels);
    setWindowTitle(QStringLiteral("冴頭道場"));
    // A fixed frame with a title and no buttons: the menu's exit is the way out.
    setNoBorderIcons(*this);
    setFocusPolicy(Qt::StrongFocus);
    setCentralWidget(&Client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setClientHeight(DesignClientHeight);

    SM_P1.setChecked(true);
    SM_L1.setChecked(true);
    for (MenuItem* item : {&SM_P1, &SM_P2})
        item->OnClick = [this](MenuItem& sender) { SM_PointClick(sender); };
    for (MenuItem* item : {&SM_L1, &SM_L2, &SM_L3})
        item->OnClick = [this](MenuItem& sender) { SM_LevelClick(sender); };
    MM_Records.OnClick = [this](MenuItem&) { MM_RecordsClick(); };
    sizeItem(size_).setChecked(true);
    for (MenuItem* item : {&SM_Size100, &SM_Size150, &SM_Size200, &SM_Size300})
        item->OnClick = [this](MenuItem& sender) { SM_SizeClick(sender); };
    ViewMenu.insertSeparator(&SM_FullScreen.action());
    SM_FullScreen.action().setCheckable(true);
    SM_FullScreen.action().setShortcut(QKeySequence(Qt::Key_F11));
    SM_FullScreen.OnClick = [this](MenuItem&) { SM_FullScreenClick(); };
    MM_About.OnClick = [this](MenuItem&) { MM_AboutClick(); };
    MM_Exit.OnClick = [this](MenuItem&) { MM_ExitClick(); };

    if (zoom_ != 1)
        for (QWidget* control : Client.findChildren<QWidget*>())
            if (auto* zoomable = dynamic_cast<ZoomableControl*>(control))
                zoomable->setZoom(zoom_);
    Bevel1.setGeometry(0, 0, DesignClientWidth, Bevel1Height);

    loadPictures(pictureScale_);
    for (auto [image, name] : hiddenSheets())
        image->hide();

    for (int digit = 0; digit <= 9; ++digit) {
        SpeedButton& button = digitButton(digit);
        button.Tag = digit;
        button.resize(KeySize);
        button.OnClick = [this](SpeedButton& sender) { SBtnNumClick(sender); };
    }
    SBtnCan.resize(KeySize);
    SBtnCan.OnClick = [this](SpeedButton&) { SBtnCanClick(); };
    SBtnEnt.resize(KeySize);
    SBtnEnt.OnClick = [this](SpeedButton&) { SBtnEntClick(); };
    SBtnBgn.resize(StartButtonSize);
    SBtnBgn.OnClick = [this](SpeedButton&) { SBtnBgnClick(); };

    PnlLevel.resize(LevelPanelSize);
    PnlLevel.setColor(QColor(Board::Maroon));
    for (Label* label : {&Lbl1, &LblLevel}) {
        label->setFont(makeFont(GothicFace, LevelFontPixels));
        label->fontColor = Qt::white;
    }
    Lbl1.move(0, LevelHeadingTop);
    LblLevel.move(0, LevelNameTop);
    // The window's own font, which no control of the main window draws with; set
    // after the menus and the labels have theirs (a label measures itself in
    // every font it is given), so that it is never loaded for nothing.
    setFont(makeFont(MinchoFace, WindowFontPixels));

    ImgAns.resize(DesignAnswerPanelSize);
    BvlAns.resize(DesignAnswerPanelSize + QSize(2, 2));

    Timer1.OnTimer = [this] { Timer1Timer(); };
    TimerMondai.OnTimer = [this] { TimerMondaiTimer(); };
    TimerFlash.OnTimer = [this] { TimerFlashTimer(); };
    TimerAnki.OnTimer = [this] { TimerAnkiTimer(); };
    TimerAns.OnTimer = [this] { TimerAnsTimer(); };
}

int TMainForm::ClientHeight() const { return clientHeight_; }

void TMainForm::setClientHeight(int height)
{
    clientHeight_ = height;
    Client.setFixedSize(zoomed(QRect(0, 0, DesignClientWidth, height), zoom_).size());
}

SpeedButton& TMainForm::digitButton(int digit)
{
    const std::array<SpeedButton*, 10> buttons{
        &SBtn0, &SBtn1, &SBtn2, &SBtn3, &SBtn4, &SBtn5, &SBtn6, &SBtn7, &SBtn8, &SBtn9};
    return *buttons.at(digit);
}

void TMainForm::FormCreate()
{
    layOut();

    TrainPoint = TrainArea::Calculation;
    TrainLevel = 1;
    ShowLevel();
    HelpLines.clear();
    ShowHelp();
    random_.Randomize();
}

void TMainForm::setPosition(const GamePosition& position)
{
    // Put there, not played to: no move of play is made, so none is checked.
    phase_ = position.phase;
    TrainPoint = position.area;
    TrainLevel = position.level;
    MondaiCount = position.count;
    Score = position.score;
    CounterStep = position.counterStep;
    CounterInterval = countdownInterval(position.area, position.level);
    AnkiCount = position.ankiCount;
    AskBlock = position.askBlock;
    BlockNum = position.numbers;
    BlinkOn = position.blinkOn;
    HelpScrollPos = position.helpScrollPos;

    // The timers as play leaves them: the one the phase waits on runs, at once
    // where the phase ends with a first tick. The others stop at Interval 1,
    // which TimerMondai and Timer1 need for their next start to tick at once
    // (play sets it for the rest as it starts them).
    for (Timer* timer : timers()) {
        timer->setEnabled(false);
        timer->setInterval(1);
    }
    const auto run = [](Timer& timer, int interval) {
        timer.setInterval(interval);
        timer.setEnabled(true);
    };
    switch (phase_) {
    case GamePhase::Instructions:
        run(Timer1, 1);
        break;
    case GamePhase::Upcoming:
        run(TimerMondai, 1);
        break;
    case GamePhase::Question:
    case GamePhase::Memorising:
        run(TimerMondai, CounterInterval);
        break;
    case GamePhase::Answered: // held inside the key's handler, no timer running
        break;
    case GamePhase::Memorised:
        run(TimerAnki, 1);
        break;
    case GamePhase::Hold:
        run(TimerAnki, BlinkInterval);
        break;
    case GamePhase::Asking:
        run(TimerAns, BlinkInterval);
        break;
    case GamePhase::Ended:
        run(TimerFlash, 1);
        break;
    case GamePhase::Result:
        run(TimerFlash, BlinkInterval);
        break;
    }
    SBtnBgn.setEnabled(!Playing());
}

// The right-hand column is built from the bottom up, each step from the sizes
// and places of the steps before it.
void TMainForm::layOut()
{
    ImgMain.move(0, BoardTop);
    setClientHeight(ImgMain.y() + ImgMain.height());

    SBtn0.move(ImgMain.width() + ColumnGap, ClientHeight() - SBtn0.height() - BottomMargin);
    SBtnCan.move(SBtn0.x() + SBtn0.width(), SBtn0.y());
    SBtnEnt.move(SBtnCan.x() + SBtnCan.width(), SBtn0.y());

    const std::array<std::array<SpeedButton*, 3>, 3> rows{{
        {&SBtn1, &SBtn2, &SBtn3},
        {&SBtn4, &SBtn5, &SBtn6},
        {&SBtn7, &SBtn8, &SBtn9},
    }};
    const SpeedButton* below = &SBtn0;
    for (const auto& row : rows) {
        const int top = below->y() - row[0]->height();
        row[0]->move(SBtn0.x(), top);
        row[1]->move(SBtnCan.x(), top);
        row[2]->move(SBtnEnt.x(), top);
        below = row[0];
    }

    PnlLevel.move(SBtn0.x(), BoardTop);
    SBtnBgn.move(SBtnEnt.x(), BoardTop);

    BvlAns.setGeometry(
        SBtn0.x(), SBtnBgn.y() + SBtnBgn.height(), AnswerFrameWidth, SBtn7.y() - SBtnBgn.y() - SBtnBgn.height());
    ImgAns.setGeometry(BvlAns.x() + 1, BvlAns.y() + 1, BvlAns.width() - 2, BvlAns.height() - 2);
}

std::array<Timer*, 5> TMainForm::timers() { return {&Timer1, &TimerMondai, &TimerFlash, &TimerAnki, &TimerAns}; }

void TMainForm::stopTimers()
{
    for (Timer* timer : timers())
        timer->setEnabled(false);
}

// Closing stops the timers and releases the lines (closeEvent).
void TMainForm::MM_ExitClick() { close(); }

// However the window is closed, it ends as the exit command ends it: every
// timer stops before the instruction lines go, so no tick can touch them.
void TMainForm::closeEvent(QCloseEvent* event)
{
    stopTimers();
    // A game that has just ended by the rules still counts; one left mid-way does not.
    handOnResult();
    HelpLines.clear();
    event->accept();
}

void TMainForm::showEvent(QShowEvent* event)
{
    // A window that starts full screen is placed when it leaves it: a move now
    // would have the window manager take it out of full screen.
    if (!centred_ && !fullScreen_) {
        centred_ = true;
        placeOnScreen(*this);
    }
    // Made on a screen of another scale than the desktop's largest.
    followScreen();
    QMainWindow::showEvent(event);
}

bool TMainForm::event(QEvent* event)
{
    const bool handled = QMainWindow::event(event);
    // Moved to a screen of another scale: Qt 6.4 tells the window only that its screen changed.
    if (event->type() == QEvent::ScreenChangeInternal)
        followScreen();
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    if (event->type() == QEvent::DevicePixelRatioChange)
        followScreen();
#endif
    return handled;
}

void TMainForm::keyPressEvent(QKeyEvent* event)
{
    // The keyboard's way to スタート, wherever the button can be clicked.
    if (isStartKey(*event)) {
        SBtnBgn.click();
        return;
    }
    // Between games, the keys that zoom documents elsewhere step through the sizes;
    // in a game Ctrl and a digit is the digit.
    if (!Playing()) {
        switch (zoomKey(*event)) {
        case ZoomKey::In:
            stepSize(1);
            return;
        case ZoomKey::Out:
            stepSize(-1);
            return;
        case ZoomKey::Actual:
            SM_SizeClick(SM_Size100);
            return;
        case ZoomKey::None:
            break;
        }
    }
    FormKeyDown(virtualKey(*event));
}

void TMainForm::takeKeyboardBackAfter(QWidget& window)
{
    // Without a window manager nobody gives the keyboard back to the window
    // below a closed one; with one, asking again does no harm.
    connect(
        &window, &QObject::destroyed, this, [this] { activateWindow(); }, Qt::QueuedConnection);
}

// Paints what is waiting to be painted, and handles nothing else.
void TMainForm::ProcessMessages() { QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest); }
