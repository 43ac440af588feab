#include "Display.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {
bool isSet(const char* value) { return value && *value; }

// Qt takes its options with one dash or two.
bool choosesDisplay(std::string_view argument)
{
    if (argument.starts_with("--"))
        argument.remove_prefix(1);
    return argument == "-platform" || argument == "-display";
}

// Watches the X events Qt receives for the one that says a window is gone.
// In the X protocol a DestroyNotify event is code 17 (the top bit marks one
// sent by a client), and bytes 8 to 11 hold the destroyed window. A window Qt
// destroys itself no longer belongs to a widget by then, so only a window
// destroyed by another client still finds its widget. It is closed at once,
// before the events behind this one: a window manager gives the focus to the
// window below with the destruction, and while a destroyed modal box still
// counted as open Qt would hand that focus to the box, leaving the game deaf
// to the keyboard. Closing deletes nothing here (WA_DeleteOnClose defers it).
class DestroyWatch : public QObject, public QAbstractNativeEventFilter {
public:
    explicit DestroyWatch(QCoreApplication& application) : QObject(&application)
    {
        application.installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        constexpr std::uint8_t DestroyNotify = 17;
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const unsigned char*>(message);
        if ((event[0] & 0x7f) != DestroyNotify)
            return false;
        std::uint32_t destroyed;
        std::memcpy(&destroyed, event + 8, sizeof destroyed);
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->internalWinId() == destroyed) {
                window->close();
                break;
            }
        return false;
    }
};
} // namespace

bool displayAvailable(const char* platform, const char* x11, const char* wayland, std::span<char* const> arguments)
{
    if (isSet(platform) || isSet(x11) || isSet(wayland))
        return true;
    for (const char* argument : arguments.subspan(arguments.empty() ? 0 : 1))
        if (choosesDisplay(argument))
            return true;
    return false;
}

std::string displaySettings(
    const char* platform, const char* x11, const char* wayland, std::span<char* const> arguments)
{
    std::string settings;
    const auto add = [&settings](std::string_view name, std::string_view value) {
        settings.append(settings.empty() ? "" : ", ").append(name).append(value);
    };
    const auto options = arguments.subspan(arguments.empty() ? 0 : 1);
    for (std::size_t i = 0; i + 1 < options.size(); ++i)
        if (choosesDisplay(options[i]))
            add(std::string(options[i]) + " ", options[i + 1]);
    for (const auto& [name, value] :
        {std::pair{"QT_QPA_PLATFORM=", platform}, {"DISPLAY=", x11}, {"WAYLAND_DISPLAY=", wayland}})
        if (isSet(value))
            add(name, value);
    return settings;
}

std::string displaySettings(int argc, char* argv[])
{
    return displaySettings(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
        std::span<char* const>(argv, argc));
}

namespace {
std::string unusableMessage;
QtMessageHandler qtHandler = nullptr;

// Qt ends with a fatal message, and a core dump, when the platform it was given
// cannot be opened; that is the user's setting at fault, not the game.
void onOpeningMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fputs(unusableMessage.c_str(), stderr);
        std::fflush(stderr);
        ::_exit(1);
    }
    qtHandler(type, context, message);
}
} // namespace

void whileOpeningDisplay(std::string message)
{
    unusableMessage = std::move(message);
    qtHandler = qInstallMessageHandler(onOpeningMessage);
}

void displayOpened()
{
    if (qtHandler)
        qInstallMessageHandler(std::exchange(qtHandler, nullptr));
}

bool displayAvailable(int argc, char* argv[])
{
    return displayAvailable(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
        std::span<char* const>(argv, argc));
}

void closeWindowsDestroyedFromOutside()
{
    if (auto* application = QCoreApplication::instance())
        new DestroyWatch(*application);
}

namespace {
xcb_connection_t* x11Connection()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Asked of the server once.
xcb_atom_t frameExtentsAtom(xcb_connection_t* connection)
{
    static const xcb_atom_t atom = [connection] {
        static constexpr std::string_view name = "_NET_FRAME_EXTENTS";
        xcb_intern_atom_reply_t* reply
            = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, name.size(), name.data()), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return value;
    }();
    return atom;
}
} // namespace

bool isFrameExtents(std::uint32_t atom)
{
    xcb_connection_t* connection = x11Connection();
    return connection && atom != XCB_ATOM_NONE && atom == frameExtentsAtom(connection);
}

QMargins frameExtents(const QWidget& window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window.internalWinId())
        return {};
    xcb_get_property_reply_t* property = xcb_get_property_reply(connection,
        xcb_get_property(
            connection, 0, xcb_window_t(window.internalWinId()), frameExtentsAtom(connection), XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    QMargins extents;
    if (property && property->format == 32 && xcb_get_property_value_length(property) == 16) {
        std::uint32_t value[4]; // left, right, top, bottom
        std::memcpy(value, xcb_get_property_value(property), sizeof value);
        extents = QMargins(int(value[0]), int(value[2]), int(value[1]), int(value[3]));
    }
    std::free(property);
    return extents;
}
