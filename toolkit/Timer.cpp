#include "Timer.h"

#include "Clock.h"

#include <algorithm>

Timer::Timer(Clock& clock) : clock_(clock) { }

Timer::~Timer() { clock_.release(*this); }

void Timer::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    restart();
}

void Timer::setInterval(int ms)
{
    if (ms == interval_)
        return;
    interval_ = ms;
    restart();
}

void Timer::restart()
{
    restarted_ = true;
    if (!enabled_) {
        clock_.disarm(*this);
        return;
    }
    due_ = clock_.now() + (interval_ <= 1 ? 0 : interval_);
    clock_.arm(*this, due_);
}

void Timer::tick()
{
    if (!enabled_ || inHandler_)
        return;
    inHandler_ = true;
    restarted_ = false;
    if (clock_.onTick)
        clock_.onTick(*this);
    if (OnTimer)
        OnTimer();
    inHandler_ = false;
    // Keep the period on its own grid unless the handler restarted it; a tick
    // that came late (after a Sleep) comes once, and the period goes on from it.
    if (enabled_ && !restarted_) {
        const int period = std::max(interval_, 1);
        due_ += period;
        if (due_ <= clock_.now())
            due_ = clock_.now() + period;
        clock_.arm(*this, due_);
    }
}
