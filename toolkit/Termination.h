#pragma once

#include <functional>

class QObject;

// Runs `action` on the GUI thread when the process is asked to end (SIGTERM, as a
// session does at log-out, or SIGINT from a terminal), for as long as `context` lives;
// when it goes, the signals are theirs by default again. A signal that was ignored
// when the program started (nohup, a shell's background job) is left ignored.
void whenAskedToEnd(QObject& context, std::function<void()> action);

// In a build with AddressSanitizer, keeps every shared library loaded so far in
// memory through the process's end (elsewhere it does nothing). A library that
// is unloaded on the way out (the graphics driver, by Qt's display code) takes
// its globals with it, and the leak check would then report what they still
// hold as lost.
void keepLibrariesLoadedToTheEnd();
