#pragma once

#include <functional>

class QObject;

// Runs `action` on the GUI thread when the process is asked to end (SIGTERM, as a
// session does at log-out, or SIGINT from a terminal), for as long as `context` lives.
void whenAskedToEnd(QObject& context, std::function<void()> action);
