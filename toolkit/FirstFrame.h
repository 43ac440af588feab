#pragma once

#include <QObject>

#include <functional>

class Clock;
class QWidget;

// Shows `window` whole: the ticks already due on `clock` (timers just enabled
// with Interval 1, such as the one that draws a window's first text) are drawn
// first, so that the first frame holds what they draw rather than a frame later.
void showWhole(QWidget& window, Clock& clock);

// Runs `action` once `window` has painted its first frame and that frame has gone
// to the display: for work the player should not wait for before seeing the window.
void afterFirstFrame(QWidget& window, std::function<void()> action);

// The watcher behind afterFirstFrame; it lives as the window's child until it has run.
class FirstFrameWatcher : public QObject {
    Q_OBJECT

public:
    FirstFrameWatcher(QWidget& window, std::function<void()> action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    std::function<void()> action_;
};
