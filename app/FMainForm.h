#pragma once

#include "board/BoardPainter.h"
#include "game/Rules.h"
#include "help/Scroller.h"
#include "toolkit/Image.h"
#include "toolkit/MenuItem.h"
#include "toolkit/SpeedButton.h"
#include "toolkit/Timer.h"
#include "toolkit/Widgets.h"

#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QStringList>

#include <array>
#include <utility>

class Clock;
class RandomSource;

// The game's one window: the board, the answer panel, the keypad, the level
// panel and the menus, with the whole game state. Its handlers move state and
// time the play; they leave every decision to the rules in game/ and every
// picture to the painters in board/ and help/.
class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    TMainForm(Clock& clock, RandomSource& random, QWidget* parent = nullptr);
    ~TMainForm() override;

    int ClientHeight() const;
    void setClientHeight(int height);

    // Components, in the window's order. The client area holds every control;
    // it is declared first so that its children, destroyed in reverse order,
    // are gone before it is, and none is deleted twice.
    QWidget Client;
    QMenuBar& MainMenu;
    QMenu PointMenu, LevelMenu;
    QActionGroup PointGroup, LevelGroup;
    MenuItem MM_Point;
    MenuItem SM_P1, SM_P2;
    MenuItem MM_Level;
    MenuItem SM_L1, SM_L2, SM_L3;
    MenuItem MM_About;
    MenuItem MM_Exit;
    Bevel Bevel1;
    Image ImgMain;
    SpeedButton SBtn1, SBtn2, SBtn3, SBtn4, SBtn5, SBtn6, SBtn7, SBtn8, SBtn9, SBtn0;
    SpeedButton SBtnCan, SBtnEnt;
    Panel PnlLevel;
    Label Lbl1, LblLevel;
    SpeedButton SBtnBgn;
    Timer Timer1;
    Bevel BvlAns;
    Image ImgAns;
    Image ImgAnsNum, ImgMondaiNum, ImgPlMi, ImgCounter;
    Timer TimerMondai, TimerFlash;
    Image ImgNanmon, ImgSnum;
    Timer TimerAnki, TimerAns;

    // Game state. Handlers own it; tests read it, and set up positions with it.
    TrainArea TrainPoint{};
    int TrainLevel = 0;
    int HelpScrollPos = 0;
    int HelpLeft = 0;
    int HelpTop = 0;
    int HelpViewHeight = 0;
    bool Playing = false;
    int MondaiCount = 0;
    int CounterStep = 0;
    int CounterInterval = 0;
    bool BlinkOn = false;
    QStringList HelpLines;
    int AnsSum = 0;
    int InputNum = 0;
    int AnkiCount = 0;
    int AskBlock = 0;
    Blocks BlockNum{};
    Blocks BlockSave{};
    Blocks BlockOpen{};

    // Window, menus and input.
    void FormCreate();
    void FormKeyDown(int Key);
    void MM_ExitClick();
    void SM_PointClick(MenuItem& Sender);
    void SM_LevelClick(MenuItem& Sender);
    void MM_AboutClick();
    void SBtnNumClick(SpeedButton& Sender);
    void SBtnCanClick();
    void ShowLevel();

    // Painters.
    void DrawBlock(int n);
    void DrawMondaiNo();
    void SetMondai(bool RedrawOnly);

    // Play.
    void SBtnBgnClick();
    void TimerMondaiTimer();
    void TimerFlashTimer();
    void TimerAnkiTimer();
    void TimerAnsTimer();
    void SelectAskBlock();
    void SBtnEntClick();

    // Instructions.
    void ShowHelp();
    void Timer1Timer();

    // The ten digit buttons by digit.
    SpeedButton& digitButton(int digit);

    // Reads the hidden sheets and puts the number glyphs together now rather
    // than at the first question: for the time after the first frame, when
    // nothing waits for them.
    void readSheets();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void loadDefinition();
    // The pictures copied from but never shown, with their file names.
    std::array<std::pair<Image*, const char*>, 6> hiddenSheets();
    void layOut();
    void stopTimers();
    // Ends a game: the start button comes back and the result display starts.
    void endGame();
    // Copies a frame's top-left 126 x 126 onto the centre display.
    void showInCentre(int frame);
    // Paints painter blocks `first`..8 plain, in order.
    void drawPlainBlocks(int first);
    // Draws the non-zero entries of `numbers` on their blocks.
    void drawNumbers(const Blocks& numbers);
    // The sheets the number tiles are put together from.
    Board::TileSheets tileSheets();
    // Lets the window show what has been drawn, without running any handler.
    void ProcessMessages();

    Clock& clock_;
    RandomSource& random_;
    HelpPicture helpPicture_;
    Board::NumberTiles numberTiles_;
    bool centred_ = false;
};
