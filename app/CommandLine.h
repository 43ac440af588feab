#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for. Qt's own options (-platform, -display,
// -style, ...) are let through to Qt; anything else unknown is an error.
struct CommandLine {
    enum class Action { Play, Help, Version, ExportRecords, Error };
    Action action = Action::Play;
    QString file;    // ExportRecords: where to write
    QString message; // Help, Version: the text to print; Error: what was wrong
};

// `arguments` as the process got them, the program's name first.
CommandLine parseCommandLine(const QStringList& arguments);

// Does what a command line other than Play asks, with no display, and returns the exit status.
int runCommandLine(const CommandLine& command, int argc, char* argv[]);
