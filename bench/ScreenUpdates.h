#pragma once

#include <QImage>
#include <QRect>

#include <functional>

struct xcb_connection_t;

// What reaches the X display: a connection of its own that is told of every
// rectangle drawn anywhere on the screen (the Damage extension on the root
// window), so a figure can stop at pixels on the display rather than at a
// paint event inside the process.
class ScreenUpdates {
public:
    ScreenUpdates();
    ~ScreenUpdates();
    ScreenUpdates(const ScreenUpdates&) = delete;
    ScreenUpdates& operator=(const ScreenUpdates&) = delete;

    // False without an X display or without the Damage extension.
    bool valid() const { return damage_ != 0; }

    // Forgets every update reported so far.
    void clear();

    // Waits until a drawn rectangle satisfies `wanted`, calling `pump` between
    // looks (to run an event loop in this process); gives the monotonic time
    // in nanoseconds it was seen at, or -1 after `timeoutMs`.
    qint64 waitFor(
        const std::function<bool(const QRect&)>& wanted, int timeoutMs, const std::function<void()>& pump = {});
    // The rectangle the last waitFor was satisfied by.
    QRect lastSeen() const { return lastSeen_; }

    // Waits until `area` of the screen shows a picture that `shows` accepts,
    // looking now and at every rectangle drawn over it from now on. Gives the
    // time of the frame that showed it: `since` if the first look does, else the
    // time the rectangle was seen that came before the look that does; -1 after
    // `timeoutMs`.
    qint64 waitForPicture(
        const QRect& area, const std::function<bool(const QImage&)>& shows, qint64 since, int timeoutMs);

private:
    xcb_connection_t* connection_ = nullptr;
    unsigned damage_ = 0;
    unsigned char firstEvent_ = 0;
    QRect lastSeen_;

    // The screen's pixels in `area`; a round trip, so every rectangle drawn
    // into what it gives has been reported before it returns.
    QImage grab(const QRect& area);
    // Whether any rectangle reported and not yet looked at meets `area`; forgets them.
    bool drawnOver(const QRect& area);
};

qint64 monotonicNs();
