#pragma once

#include <algorithm>
#include <array>

// Where a game stands. The window moves from phase to phase in setPhase()
// alone, which asserts each move against PhaseMoves below, and each phase is
// entered in one place. Every handler knows a timer's first tick by the phase,
// never by the timer's Interval or a counter. Every timer play starts ticks
// first at once (Interval 1): in Upcoming, Memorised and Ended that tick ends
// the phase; the asked block's blink and the instructions' scroll begin with it.
//
// calculation:
//   Instructions --start--> Upcoming --first tick--> Question --total typed--> Answered
//   Result       --start-->    ^                       |                       |      |
//                              +-----------------------|------ 500 ms later ---+      | the 100th
//                                                      |                              v
//                                                      +------- ring runs out ----> Ended
// memory:
//   Instructions --start--> Upcoming --first tick--> Memorising --ring runs out--> Memorised
//   Result       --start-->    ^                                                       |
//                              |                                                       | first tick
//                              |                       +-right-+                       v
//                              |                       v       |
//                              +---stage cleared---- Asking ---+ <----21 frames----- Hold
//                                                      |
//                                                      | wrong, or the 10th stage cleared
//                                                      v
//                                                    Ended
// both:
//   Ended --first tick (the score drawn), start, or the window closed--> Result: the game is handed on
//   (start from Ended makes both moves: Ended --> Result --> Upcoming)
//
// "start" is a press of スタート. A change of area or level makes no move: the
// instructions come back, in Instructions and Result alike.
enum class GamePhase {
    Instructions, // no game yet: the instructions scroll in the answer panel
    Upcoming,     // the next question or stage comes with TimerMondai's next tick
    Question,     // calculation: the numbers on view, the ring running, totals judged as typed
    Answered,     // calculation: the right total stays on view for a moment, inside the key's handler
    Memorising,   // memory: the numbers on view while the ring runs
    Memorised,    // memory: the ring has run out; TimerAnki's next tick hides the numbers
    Hold,         // memory: the board plain, the hold message blinking
    Asking,       // memory: a block blinks, waiting for its number
    Ended,        // the game has ended by the rules; TimerFlash's next tick draws the score
    Result,       // the score on view, the verdict blinking until the next game
};

// Between スタート and the end of a game by the rules: input is live, the menus
// that choose a game are inert and スタート is disabled.
constexpr bool playing(GamePhase phase)
{
    return phase != GamePhase::Instructions && phase != GamePhase::Ended && phase != GamePhase::Result;
}

struct PhaseMove {
    GamePhase from, to;
};

// Every move play makes, as drawn above.
inline constexpr std::array PhaseMoves{
    PhaseMove{GamePhase::Instructions, GamePhase::Upcoming},
    PhaseMove{GamePhase::Result, GamePhase::Upcoming},
    PhaseMove{GamePhase::Upcoming, GamePhase::Question},
    PhaseMove{GamePhase::Question, GamePhase::Answered},
    PhaseMove{GamePhase::Question, GamePhase::Ended},
    PhaseMove{GamePhase::Answered, GamePhase::Upcoming},
    PhaseMove{GamePhase::Answered, GamePhase::Ended},
    PhaseMove{GamePhase::Upcoming, GamePhase::Memorising},
    PhaseMove{GamePhase::Memorising, GamePhase::Memorised},
    PhaseMove{GamePhase::Memorised, GamePhase::Hold},
    PhaseMove{GamePhase::Hold, GamePhase::Asking},
    PhaseMove{GamePhase::Asking, GamePhase::Asking},
    PhaseMove{GamePhase::Asking, GamePhase::Upcoming},
    PhaseMove{GamePhase::Asking, GamePhase::Ended},
    PhaseMove{GamePhase::Ended, GamePhase::Result},
};

constexpr bool allowedMove(GamePhase from, GamePhase to)
{
    return std::ranges::any_of(PhaseMoves, [=](PhaseMove move) { return move.from == from && move.to == to; });
}
