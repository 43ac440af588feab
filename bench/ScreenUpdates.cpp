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
    if (xcb_connection_has_error(connection_))
        return;
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection_, &xcb_damage_id);
    if (!extension || !extension->present)
        return;
    firstEvent_ = extension->first_event;
    std::free(xcb_damage_query_version_reply(
        connection_, xcb_damage_query_version(connection_, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr));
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

qint64 ScreenUpdates::waitFor(const std::function<bool(const QRect&)>& wanted, int timeoutMs,
                              const std::function<void()>& pump)
{
    if (!valid())
        return -1;
    const qint64 deadline = monotonicNs() + qint64(timeoutMs) * 1'000'000;
    while (monotonicNs() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            bool seen = false;
            if ((event->response_type & 0x7f) == firstEvent_ + XCB_DAMAGE_NOTIFY) {
                const auto* notify = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                seen = wanted(QRect(notify->area.x, notify->area.y, notify->area.width, notify->area.height));
            }
            std::free(event);
            if (seen)
                return monotonicNs();
        }
        if (pump)
            pump();
        pollfd descriptor{xcb_get_file_descriptor(connection_), POLLIN, 0};
        poll(&descriptor, 1, pump ? 0 : 5);
    }
    return -1;
}
