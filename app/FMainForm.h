#pragma once

#include "app/Choices.h"
#include "app/GamePhase.h"
#include "app/GameState.h"
#include "app/MainFormParts.h"
#include "board/BoardPainter.h"
#include "game/GameResult.h"
#include "game/Rules.h"
#include "help/Scroller.h"

#include <QMainWindow>
#include <QStringList>

#include <array>
#include <utility>

class Clock;
class RandomSource;

// A position of play, for tests and the benchmark to put the window in without
// playing to it (TMainForm::setPosition). Every field not given takes the value
// a fresh window holds.
struct GamePosition {
    GamePhase phase = GamePhase::Instructions;
    TrainArea area = TrainArea::Calculation;
    int level = 1;
    int count = 0; // questions answered or stages cleared
    int score = 0;
    int counterStep = 0; // the ring frame the next countdown tick shows
    int ankiCount = 0;   // hold frames shown
    int askBlock = 0;
    Blocks numbers{}; // by block index, 0 for none
    bool blinkOn = false;
    int helpScrollPos = 0;
};

// The game's one window: the board, the answer panel, the keypad, the level
// panel and the menus, with the whole game state. Its handlers move state and
// time the play; they leave every decision to the rules in game/ and every
// picture to the painters in board/ and help/.
//
// The names keep the game's own words, romanised Japanese among them:
//   Train   training          (TrainPoint: the area trained; TrainLevel: its level)
//   Mondai  question          (MondaiCount: questions answered, or in memory stages cleared)
//   Anki    memorising        (AnkiCount: frames of the hold shown; TimerAnki: the hold)
//   Ans     answer            (AnsSum: the total to type; ImgAns: the answer panel; TimerAns: the asked block's blink)
//   Num     number            (InputNum: the number typed; ImgAnsNum, ImgMondaiNum: the digit sheets)
//   Block   a block of the board (BlockNum: the numbers on it, in memory those still to be asked,
//           what game/Recall.h calls pending; BlockOpen: those answered, Recall.h's answered;
//           BlockSave: all of the stage; AskBlock: the block asked)
//   Counter the countdown ring (CounterStep, CounterInterval; ImgCounter: the sheet of every
//           frame of the centre block)
//   Flash   the result display (TimerFlash: the score, then the verdict blinking)
//   Help    the instructions   (HelpLines, HelpScrollPos, ...; Timer1 scrolls them)
//   Nanmon  question number   (ImgNanmon: the "question No." sheet)
//   PlMi    plus/minus        (ImgPlMi: the signs sheet)
//   Snum    small number      (ImgSnum: the small digits of the header)
//   Bgn, Can, Ent             begin (スタート), cancel, enter: the buttons SBtnBgn, SBtnCan, SBtnEnt
// Prefixes: SBtn a speed button, Img an image, Lbl a label, Pnl a panel, Bvl a
// bevel, MM_ a main-menu entry, SM_ a sub-menu entry. "Game Over" is only ever
// a verdict (Verdict::GameOver); the phase after a game's end is Ended.
class TMainForm : public QMainWindow, private MainFormParts, private GameState {
    Q_OBJECT

signals:
    // スタート was pressed: a game begins.
    void gameStarted();
    // A game ended by the rules, sent once its score is in the answer panel, or
    // as the window closes or the next game starts before that. Never sent for
    // a game left mid-way. The window keeps the game itself (KeptRecords); this
    // is for others. Listeners with slow work should connect queued, so the
    // result's frame does not wait for them.
    void gameFinished(const GameResult& result);

public:
    // With `choices`, the window is made at the size they keep; keepChoicesIn()
    // restores the rest.
    TMainForm(Clock& clock, RandomSource& random, const ChoicesFile* choices = nullptr, QWidget* parent = nullptr);
    ~TMainForm() override;

public:
    // The game state, read-only and live: what it refers to follows play (copy
    // it to keep a moment's state).
    const GameState& view() const { return *this; }

    // The window's parts by their own names, read-only, for tests and the
    // benchmark to look at; they click and type as a player does.
    const MainFormParts& parts() const { return *this; }
    // Restores the choices kept in `file`, and keeps every later one there.
    void keepChoicesIn(const ChoicesFile& file);
    // The kept results, for main() to tell where the module is and when to load it.
    Records& keptRecords() { return KeptRecords; }

    GamePhase phase() const { return phase_; }
    // The size chosen from the View menu, in per cent, and whether the window
    // fills the screen; the zoom it is drawn at (in full screen, the largest
    // size that fits).
    int chosenSize() const { return size_; }
    bool fullScreen() const { return fullScreen_; }
    qreal zoom() const { return zoom_; }
    // Draws the window at `percent` of its own size: every control, the board
    // and the answer panel redrawn from the game's state. Nothing else changes.
    void setSize(int percent);
    void setFullScreen(bool on);
    // A game runs: from スタート to its end by the rules.
    bool Playing() const { return playing(phase_); }
    // The game being played or last finished, as far as it has gone.
    const GameResult& result() const { return result_; }
    // Puts the window in `position` as play would leave it there: the members the
    // position names (and CounterInterval, from its area and level), the timers
    // and the start button. The rest of the state (the instructions' layout and
    // lines, AnsSum, InputNum, BlockSave, BlockOpen, the last result), the menus,
    // the level panel and the pictures keep what they hold; nothing is drawn.
    // For tests and the benchmark; the game itself never calls it.
    void setPosition(const GamePosition& position);

    // The block painter, for tests to draw with as play does.
    void DrawBlock(int n);
    void DrawMondaiNo();
    void SetMondai(bool RedrawOnly);

    // Reads the hidden sheets and puts the number glyphs together now rather
    // than at the first question: for the time after the first frame, when
    // nothing waits for them.
    void readSheets();
    // After the first frame: its texts taken from the build checked at the sizes
    // they are drawn at. Where this desktop draws one of them otherwise, the level
    // panel and the answer panel are drawn again live, and this returns false.
    bool confirmFirstFrameTexts();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The handlers, one per event of a component, named after both. They are
    // wired in loadDefinition, one way for each kind of source: the toolkit's
    // components (menu entries, speed buttons, timers) call them through their
    // OnClick and OnTimer events, as the game's design has it; Qt's own events
    // come as the window's overrides below (keys, close, show); and the window
    // tells others through its Qt signals (gameStarted, gameFinished).
    // Tests and the benchmark reach them only as a player and the clock do.

    // Window, menus and input.
    void FormCreate();
    void FormKeyDown(int Key);
    void MM_ExitClick();
    void SM_PointClick(MenuItem& Sender);
    void SM_LevelClick(MenuItem& Sender);
    void MM_AboutClick();
    void MM_RecordsClick();
    void SM_SizeClick(MenuItem& Sender);
    void SM_FullScreenClick();
    void SBtnNumClick(SpeedButton& Sender);
    void SBtnCanClick();
    void ShowLevel();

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

    // Moves play to `next`, one of the moves PhaseMoves allows (asserted).
    void setPhase(GamePhase next);
    int ClientHeight() const;
    void setClientHeight(int height);
    void loadDefinition();
    // The pictures copied from but never shown, with their file names.
    std::array<std::pair<Image*, const char*>, 6> hiddenSheets();
    void layOut();
    // The window's five timers, for what is done to all of them alike.
    std::array<Timer*, 5> timers();
    void stopTimers();
    // Ends a game by the rules: the start button comes back and the result
    // display starts.
    void endGame(GameEnd end);
    // A question answered or a stage cleared: the game ends with the last one,
    // or the next comes with TimerMondai's next tick.
    void nextOrEnd();
    // The one way into Upcoming: the countdown starts over, nothing typed, and
    // TimerMondai (stopped at Interval 1) ticks at once with the next question or stage.
    void comeNext();
    // Sends the finished game's result on, once.
    void handOnResult();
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
    // The View menu's entry of a size.
    MenuItem& sizeItem(int percent);
    // The next size up or down from the one chosen, or the same at either end.
    void stepSize(int steps);
    // Draws the window at `zoom`: the controls placed, the picture set of that
    // zoom read, and the board and the answer panel redrawn from the state; the
    // window placed on the screen again unless it stands `placed` already.
    void applyZoom(qreal zoom, bool placed = false);
    // The picture set for the window at `zoom` on the screen it stands on.
    int pictureSet(qreal zoom) const;
    // The board and the answer panel drawn again from the state, from the set of `scale`.
    void redrawAt(int scale);
    // Takes the picture set of the screen's scale, once the window stands on another.
    void followScreen();
    void loadPictures(int scale);
    // The board `plain` already, or not.
    void redrawBoard(bool plain);
    void redrawPanel();
    void redrawHelp();
    // Writes the player's choices to their file, if they are kept.
    void keepChoices();
    // The main window has the keyboard again once `window`, opened over it, is gone.
    void takeKeyboardBackAfter(QWidget& window);

    Clock& clock_;
    RandomSource& random_;
    HelpPicture helpPicture_;
    Board::NumberTiles numberTiles_;
    bool centred_ = false;
    int clientHeight_ = 0; // in logical pixels
    int size_ = 100;
    bool fullScreen_ = false;
    qreal zoom_ = 1;
    int pictureScale_ = pictureScale();
    const ChoicesFile* choicesFile_ = nullptr;
    GamePhase phase_ = GamePhase::Instructions;
    GameResult result_;
    qint64 startedAt_ = 0;       // clock time of スタート
    qint64 questionShownAt_ = 0; // clock time the question's numbers came
};
