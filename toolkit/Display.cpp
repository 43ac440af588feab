#include "Display.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {
bool isSet(const char* value) { return value && *value; }

// Qt takes its options with one dash or two.
bool choosesDisplay(std::string_view argument)
{
    if (argument.starts_with("--"))
        argument.remove_prefix(1);
    return argument == "-platform" || argument == "-display";
}

// Watches the X events Qt receives for the one that says the window is gone.
// In the X protocol a DestroyNotify event is code 17 (the top bit marks one
// sent by a client), and bytes 8 to 11 hold the destroyed window.
class DestroyWatch : public QObject, public QAbstractNativeEventFilter {
public:
    DestroyWatch(QWidget& window, std::function<void()> handler)
        : QObject(&window), window_(std::uint32_t(window.winId())), handler_(std::move(handler))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        constexpr std::uint8_t DestroyNotify = 17;
        if (!handler_ || eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const unsigned char*>(message);
        std::uint32_t destroyed;
        std::memcpy(&destroyed, event + 8, sizeof destroyed);
        if ((event[0] & 0x7f) == DestroyNotify && destroyed == window_)
            // Not from inside Qt's own event handling: the handler may close the window.
            QMetaObject::invokeMethod(this, std::exchange(handler_, nullptr), Qt::QueuedConnection);
        return false;
    }

private:
    std::uint32_t window_;
    std::function<void()> handler_;
};
} // namespace

bool displayAvailable(const char* platform, const char* x11, const char* wayland,
                      std::span<char* const> arguments)
{
    if (isSet(platform) || isSet(x11) || isSet(wayland))
        return true;
    for (const char* argument : arguments.subspan(arguments.empty() ? 0 : 1))
        if (choosesDisplay(argument))
            return true;
    return false;
}

bool displayAvailable(int argc, char* argv[])
{
    return displayAvailable(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                            std::span<char* const>(argv, argc));
}

void whenDestroyedFromOutside(QWidget& window, std::function<void()> handler)
{
    new DestroyWatch(window, std::move(handler));
}
