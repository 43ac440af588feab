/*
 * Turns the X server's damage events into the monotonic time at which wanted pixels were drawn.
 * The constructor subscribes to the root window; from then on clear, waitFor and drawnOver take
 * events off the same queue, so what one consumes the others no longer see. waitForPicture
 * alternates between reading pixels and emptying that queue, and sleeps in waitFor until its area
 * is drawn over. Call clear before triggering the drawing to be timed, or an older rectangle can
 * satisfy the wait.
 */
#include "ScreenUpdates.h"

#include <poll.h>
#include <time.h>

#include <cstdlib>

#include <xcb/damage.h>
#include <xcb/xcb.h>

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

ScreenUpdates::ScreenUpdates()
{
    connection_ = xcb_connect(nullptr, nullptr);
    // xcb_connect gives an object even on failure, so the destructor still has one to disconnect;
    // damage_ stays 0 and valid() is false.
    if (xcb_connection_has_error(connection_))
        return;
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection_, &xcb_damage_id);
    if (!extension || !extension->present)
        return;
    firstEvent_ = extension->first_event;
    // The Damage protocol wants versions exchanged before its other requests; the reply's content
    // is not used.
    std::free(xcb_damage_query_version_reply(connection_,
        xcb_damage_query_version(connection_, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    const xcb_damage_damage_t damage = xcb_generate_id(connection_);
    // Every rectangle as it is drawn, with no need to acknowledge each one.
    xcb_damage_create(connection_, damage, root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    xcb_flush(connection_);
    damage_ = damage;
}

ScreenUpdates::~ScreenUpdates() { xcb_disconnect(connection_); }

void ScreenUpdates::clear()
{
    if (!valid())
        return;
    // A round trip, so that what was drawn before this call has been reported.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
        std::free(event);
}

qint64 ScreenUpdates::waitFor(
    const std::function<bool(const QRect&)>& wanted, int timeoutMs, const std::function<void()>& pump)
{
    if (!valid())
        return -1;
    const qint64 deadline = monotonicNs() + qint64(timeoutMs) * 1'000'000;
    while (monotonicNs() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            bool seen = false;
            // The mask drops the top bit, which marks events sent by another client; extension
            // events are numbered from firstEvent_.
            if ((event->response_type & 0x7f) == firstEvent_ + XCB_DAMAGE_NOTIFY) {
                const auto* notify = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                const QRect drawn(notify->area.x, notify->area.y, notify->area.width, notify->area.height);
                seen = wanted(drawn);
                if (seen)
                    lastSeen_ = drawn;
            }
            std::free(event);
            // Later events stay queued for the next call. The time is when the event was read,
            // after the drawing itself.
            if (seen)
                return monotonicNs();
        }
        if (pump)
            pump();
        // Reached only once the queue is empty: events xcb has already read would not wake poll.
        // With a pump the wait is 0, so its event loop keeps turning.
        pollfd descriptor{xcb_get_file_descriptor(connection_), POLLIN, 0};
        poll(&descriptor, 1, pump ? 0 : 5);
    }
    return -1;
}

QImage ScreenUpdates::grab(const QRect& area)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    xcb_get_image_reply_t* reply = xcb_get_image_reply(connection_,
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root, qint16(area.x()), qint16(area.y()),
            quint16(area.width()), quint16(area.height()), ~0u),
        nullptr);
    QImage picture;
    // A 24-bit screen keeps 32 bits a pixel, rows unpadded beyond that.
    if (reply && reply->depth >= 24 && xcb_get_image_data_length(reply) >= int(4 * area.width() * area.height()))
        picture = QImage(xcb_get_image_data(reply), area.width(), area.height(), 4 * area.width(), QImage::Format_RGB32)
                      .copy();
    // Frees the pixels the QImage was first built on, hence the copy() above.
    std::free(reply);
    return picture;
}

bool ScreenUpdates::drawnOver(const QRect& area)
{
    bool drawn = false;
    // Runs to the end even after a hit, so waitFor will not meet these rectangles again.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        if ((event->response_type & 0x7f) == firstEvent_ + XCB_DAMAGE_NOTIFY) {
            const auto* notify = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            drawn = drawn
                || QRect(notify->area.x, notify->area.y, notify->area.width, notify->area.height).intersects(area);
        }
        std::free(event);
    }
    return drawn;
}

qint64 ScreenUpdates::waitForPicture(
    const QRect& area, const std::function<bool(const QImage&)>& shows, qint64 since, int timeoutMs)
{
    if (!valid())
        return -1;
    const qint64 deadline = monotonicNs() + qint64(timeoutMs) * 1'000'000;
    qint64 frame = since;
    for (;;) {
        const QImage picture = grab(area);
        // A frame drawn over the area between the last look and this one may be
        // what it shows: the frame's time is then taken as now, the later bound.
        if (drawnOver(area))
            frame = monotonicNs();
        if (!picture.isNull() && shows(picture))
            return frame;
        // Whole milliseconds: with 900,000 ns left this is 0 and the wait ends.
        const qint64 left = (deadline - monotonicNs()) / 1'000'000;
        if (left <= 0)
            return -1;
        // Overwrites lastSeen_ on success, so callers needing the earlier rectangle must read it
        // first.
        frame = waitFor([&area](const QRect& drawn) { return drawn.intersects(area); }, int(left));
        if (frame < 0)
            return -1;
    }
}
