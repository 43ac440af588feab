#pragma once

#include <QtGlobal>

#include <functional>

class Clock;

// A window timer: ticks on the GUI thread every Interval ms while Enabled.
// Enabling it, or changing its Interval, restarts the period; an Interval of 1
// makes the next tick come at once, as a game starts a timer whose first tick
// begins a phase. Setting the Interval it has changes nothing. A tick never
// starts while the same timer's handler runs.
class Timer {
public:
    explicit Timer(Clock& clock);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    int Interval() const { return interval_; }
    void setInterval(int ms);

    std::function<void()> OnTimer;

private:
    friend class Clock;
    void restart();
    void tick();

    Clock& clock_;
    bool enabled_ = false;
    int interval_ = 1;
    qint64 due_ = 0;
    bool inHandler_ = false;
    bool restarted_ = false;
};
