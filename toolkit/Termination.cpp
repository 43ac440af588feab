#include "Termination.h"

#include <QObject>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace {
constexpr int AskedToEnd[] = {SIGTERM, SIGINT};

// A signal handler may do next to nothing: it writes a byte, and the event loop,
// watching the other end, runs the action. The write end never blocks: a full
// socket already holds a request to end, and a flood of signals after the event
// loop has stopped reading must not hang the process on its way out.
int signalPipe[2] = {-1, -1};

extern "C" void onSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[0], &byte, 1);
    errno = saved;
}

// Lives as long as the context: the signals it caught go back to their default
// actions before the rest of the program is torn down.
class Handlers : public QObject {
public:
    using QObject::QObject;
    ~Handlers() override
    {
        for (const int signal : caught)
            std::signal(signal, SIG_DFL);
    }

    std::vector<int> caught;
};

bool ignoredAtStart(int signal)
{
    struct sigaction current = {};
    return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}
} // namespace

void whenAskedToEnd(QObject& context, std::function<void()> action)
{
    if (signalPipe[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0)
            return;
    }
    auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, &context);
    QObject::connect(notifier, &QSocketNotifier::activated, &context, [action = std::move(action)] {
        // However many signals came, one request to end.
        char bytes[64];
        while (::read(signalPipe[1], bytes, sizeof bytes) > 0) { }
        action();
    });
    auto* handlers = new Handlers(&context);
    struct sigaction handler = {};
    handler.sa_handler = onSignal;
    sigemptyset(&handler.sa_mask);
    handler.sa_flags = SA_RESTART;
    // A signal ignored when the program started (nohup, a shell's background job)
    // stays ignored, as the one who started it asked.
    for (const int signal : AskedToEnd)
        if (!ignoredAtStart(signal) && ::sigaction(signal, &handler, nullptr) == 0)
            handlers->caught.push_back(signal);
}

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <string>

void keepLibrariesLoadedToTheEnd()
{
    std::vector<std::string> loaded;
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void* names) {
            if (library->dlpi_name && *library->dlpi_name)
                static_cast<std::vector<std::string>*>(names)->emplace_back(library->dlpi_name);
            return 0;
        },
        &loaded);
    // Outside the iteration, which holds the loader's lock: a library already
    // loaded, opened once more with RTLD_NODELETE, is never unmapped.
    for (const std::string& name : loaded)
        dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#else
void keepLibrariesLoadedToTheEnd() { }
#endif
