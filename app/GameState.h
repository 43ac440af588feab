#pragma once

#include "game/Rules.h"

#include <QStringList>

// What the window's handlers keep between events, by the game's own names.
// Only the handlers change it. TMainForm holds it as a private base, so that
// the handlers name its members as their own and view() hands it out whole.
struct GameState {
    TrainArea TrainPoint{};  // the area trained: set at start-up and from the area menu, never during a game
    int TrainLevel = 0;      // the level, 1..3: set at start-up and from the level menu, never during a game
    int HelpScrollPos = 0;   // pixels the instructions have scrolled: 0 by ShowHelp, +1 a scroll tick
    int HelpLeft = 0;        // x of the instruction lines in the answer panel: set by ShowHelp
    int HelpTop = 0;         // y where the scrolling lines begin, under the heading: set by ShowHelp
    int HelpViewHeight = 0;  // height of the scrolling lines, whole lines: set by ShowHelp
    int MondaiCount = 0;     // questions answered or stages cleared in this game: 0 at スタート, +1 each
    int Score = 0;           // the score of the game that ended last, 0..100: set as it ends
    int CounterStep = 0;     // ring frame 1..8 the next countdown tick draws (9: it ends the countdown, 10 after)
    int CounterInterval = 0; // ms a countdown step for this game's area and level: set at スタート
    bool BlinkOn = false;    // the next tick of a blinking display draws its bright picture; toggled each tick
    QStringList HelpLines;   // the area's instruction lines: filled by ShowHelp, emptied as the window closes
    int AnsSum = 0;          // calculation: the question's total, set as the question is made
    int InputNum = 0;        // the number typed, 0..999 (0: nothing): the keys; 0 again at each question
    int AnkiCount = 0;       // hold frames shown, 0..21: 0 as the hold begins, +1 a frame
    int AskBlock = 0;        // the block index being asked; -1 from a stage's making to its first ask
    Blocks BlockNum{};       // by block index, the numbers on the board, 0 for none; in memory the pending ones
    Blocks BlockSave{};      // memory: every number of the stage as made
    Blocks BlockOpen{};      // memory: the numbers of the stage answered so far
};
