#pragma once

#include <QtGlobal>

// What each figure of the benchmark must reach, against its baseline measured in
// the same run where it has one. A new row adds its goal here.
struct Goals {
    double startUpTime = 1.2;         // x the bare window's median, exec to the first whole frame
    double startUpInstructions = 1.1; // x the bare window's, exec to the first whole frame, in the same locale
    double memory = 1.2;              // x the bare window's resident memory, 2 s after exec
    double memoryScaled = 1.35;       // the same on a scaled screen, for the larger pictures
    // Processor time of a tick, drawing and hand-over included, at 1x: about one
    // repaint of the whole board (0.15 ms); at scale s, s x s times as much.
    double tickCpuUs = 200;
    double frameMs = 16.7;                // the first question; a key press to its digit on the display
    qint64 countdownSlackMs = 5;          // a countdown's length off 8 x its interval
    double idleCpuPercent = 0.5;          // of a core, while the instructions scroll or the result blinks
    double keepGameMs = 10;               // median write of a finished game, 20,000 stored
    double storeOpenMs = 20;              // median processor time of the keeper's open of the store
    double recordsFirstFrameMs = 150;     // median, Alt+R to the records window's first frame, 20,000 games
    double recordsFirstFrameManyMs = 300; // the same with 200,000 games
    double recordsSwitchMs = 50;          // median, the records window switched to another area or level, 200,000 games
    double recordsDetailMs = 50;          // median, a game chosen in the records window to its course drawn
    double recordsKeptMs = 16.7;          // median, a game kept with the window open, from the store to its frame
    double choicesStartUp = 1.01;         // x the start with nothing kept, for the choices of a first start kept
    // x the bare window on a screen scaled by 2, for a start at 200 % kept: the ratio the start on such a
    // screen had before sizes could be kept. A 200 % start draws the 2x content under a menu bar at the
    // desktop's own scale, whose text is hinted where a scaled screen's is not, so it cannot cost what
    // the start on a 2x screen costs today, only stay within what that start cost then.
    double choicesZoomedStartUp = 1.32;
    double sizeChangeMs = 100; // median, a change to 300 % between games, to its whole first frame
};

inline constexpr Goals goals;
