/*
 * Delivers timer ticks in real or virtual time. RealClock gives each Timer a single-shot QTimer
 * that the event loop fires, while ManualClock keeps a plain list that advance() works through.
 * Both number every arming, which breaks ties when they pick the earliest due tick. A tick is
 * taken off before its handler runs, so the handler may arm the same timer again.
 */
#include "Clock.h"

#include "Timer.h"

#include <QThread>
#include <QTimer>

#include <algorithm>
#include <tuple>

void Clock::fire(Timer& timer) { timer.tick(); }

RealClock::RealClock() { elapsed_.start(); }

RealClock::~RealClock() = default;

qint64 RealClock::now() const { return elapsed_.elapsed(); }

void RealClock::Sleep(int ms) { QThread::msleep(ms); }

void RealClock::arm(Timer& timer, qint64 due)
{
    Armed& armed = timers_[&timer];
    if (!armed.qtimer) {
        armed.qtimer = std::make_unique<QTimer>();
        armed.qtimer->setSingleShot(true);
        armed.qtimer->setTimerType(Qt::PreciseTimer);
        // With the QTimer as context, erasing the entry in release() also drops this connection
        // and its captured reference to the timer.
        QObject::connect(armed.qtimer.get(), &QTimer::timeout, armed.qtimer.get(), [this, &timer] {
            if (held_)
                waiting_.push_back(&timer);
            else
                fire(timer);
        });
    }
    // A re-armed timer loses its held tick, or releaseTicks() would fire it besides the new one.
    std::erase(waiting_, &timer);
    armed.due = due;
    armed.order = order_++;
    // An overdue tick gets no negative delay: due 100 at time 130 starts with 0.
    armed.qtimer->start(int(std::max<qint64>(0, due - now())));
}

void RealClock::disarm(Timer& timer)
{
    if (auto it = timers_.find(&timer); it != timers_.end())
        it->second.qtimer->stop();
    std::erase(waiting_, &timer);
}

void RealClock::release(Timer& timer)
{
    disarm(timer);
    timers_.erase(&timer);
}

void RealClock::runDue()
{
    // Taken one at a time, earliest first: a handler may arm, disarm or re-arm any timer.
    for (;;) {
        const qint64 time = now();
        Timer* next = nullptr;
        const Armed* earliest = nullptr;
        for (const auto& [timer, armed] : timers_) {
            if (armed.qtimer->isActive() && armed.due <= time
                && (!earliest || std::tie(armed.due, armed.order) < std::tie(earliest->due, earliest->order))) {
                next = timer;
                earliest = &armed;
            }
        }
        if (!next)
            return;
        // Still active, the timer would be picked again by this loop.
        timers_[next].qtimer->stop();
        fire(*next);
    }
}

void RealClock::releaseTicks()
{
    held_ = false;
    // A handler may disarm or re-arm a timer still waiting, so take them one at a time.
    while (!waiting_.empty()) {
        Timer& timer = *waiting_.front();
        waiting_.erase(waiting_.begin());
        fire(timer);
    }
}

void ManualClock::arm(Timer& timer, qint64 due)
{
    disarm(timer);
    armed_.push_back({&timer, due, order_++});
}

void ManualClock::disarm(Timer& timer)
{
    std::erase_if(armed_, [&timer](const Armed& a) { return a.timer == &timer; });
}

std::vector<ManualClock::Armed>::iterator ManualClock::earliest()
{
    return std::min_element(armed_.begin(), armed_.end(),
        [](const Armed& a, const Armed& b) { return std::tie(a.due, a.order) < std::tie(b.due, b.order); });
}

qint64 ManualClock::nextDue()
{
    auto it = earliest();
    return it == armed_.end() ? -1 : it->due;
}

void ManualClock::advance(qint64 ms)
{
    const qint64 target = now_ + ms;
    for (;;) {
        auto next = earliest();
        if (next == armed_.end() || next->due > target)
            break;
        Timer& timer = *next->timer;
        // Sleep may have moved time past the due tick: at 50, one due at 30 fires at 50.
        now_ = std::max(now_, next->due);
        armed_.erase(next);
        fire(timer);
    }
    // A handler that sleeps can overshoot the target, and time must not run back.
    now_ = std::max(now_, target);
}
