#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QTimer;
class Timer;

// The time base of every Timer and of Sleep. The game runs on RealClock; tests
// run on ManualClock, where time moves only when the test says so.
class Clock {
public:
    Clock() = default;
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;
    virtual ~Clock() = default;

    // Milliseconds since the clock began.
    virtual qint64 now() const = 0;
    // Blocks the caller; no timer ticks meanwhile.
    virtual void Sleep(int ms) = 0;
    // Fires now, in the order they fell due, the ticks already due (those of
    // timers just enabled with Interval 1), without waiting for an event loop.
    virtual void runDue() = 0;

    // Told of each tick of this clock's timers as it comes, just before the
    // timer's handler runs: tests and the benchmark watch the game's rhythm
    // here without touching its timers.
    std::function<void(const Timer&)> onTick;

protected:
    friend class Timer;
    // Timer's next tick is due at `due` (clock time); replaces any earlier arming.
    virtual void arm(Timer& timer, qint64 due) = 0;
    virtual void disarm(Timer& timer) = 0;
    // The timer is going away; the clock lets go of all it keeps for it.
    virtual void release(Timer& timer) { disarm(timer); }
    static void fire(Timer& timer);
};

// Precise Qt timers against one monotonic time base, so periods do not drift.
class RealClock final : public Clock {
public:
    RealClock();
    ~RealClock() override;

    qint64 now() const override;
    void Sleep(int ms) override;
    void runDue() override;

    // How many timers the clock keeps Qt timers for.
    std::size_t timerCount() const { return timers_.size(); }

    // While held, ticks that fall due wait; release fires them in the order they
    // fell due. The desktop paints a new window before it delivers timer ticks.
    void holdTicks() { held_ = true; }
    void releaseTicks();

protected:
    void arm(Timer& timer, qint64 due) override;
    void disarm(Timer& timer) override;
    void release(Timer& timer) override;

private:
    QElapsedTimer elapsed_;
    struct Armed {
        std::unique_ptr<QTimer> qtimer;
        qint64 due = 0;
        quint64 order = 0; // of arming: ties are fired in it
    };
    std::unordered_map<Timer*, Armed> timers_;
    quint64 order_ = 0;
    bool held_ = false;
    std::vector<Timer*> waiting_; // due while held
};

// Virtual time for tests: advance() fires the due ticks in time order, and
// Sleep only moves time, so a whole game runs in milliseconds.
class ManualClock : public Clock {
public:
    qint64 now() const override { return now_; }
    void Sleep(int ms) override { now_ += ms; }

    // Moves time forward by `ms`, firing every tick that falls due on the way
    // (ticks armed by handlers included), earliest first, ties in arming order.
    void advance(qint64 ms);
    void runDue() override { advance(0); }
    // When the next tick is due, or -1 when no timer is armed.
    qint64 nextDue();

protected:
    void arm(Timer& timer, qint64 due) override;
    void disarm(Timer& timer) override;

private:
    struct Armed {
        Timer* timer;
        qint64 due;
        quint64 order;
    };
    std::vector<Armed>::iterator earliest();

    qint64 now_ = 0;
    quint64 order_ = 0;
    std::vector<Armed> armed_;
};
