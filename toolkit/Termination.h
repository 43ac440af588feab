#pragma once

#include <functional>

class QObject;

// Runs `action` on the GUI thread when the process is asked to end (SIGTERM, as a
// session does at log-out, or SIGINT from a terminal), for as long as `context` lives;
// when it goes, the signals are theirs by default again. A signal that was ignored
// when the program started (nohup, a shell's background job) is left ignored.
void whenAskedToEnd(QObject& context, std::function<void()> action);
