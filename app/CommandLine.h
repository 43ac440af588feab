#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for. Qt's own options (-platform, -display,
// -style, ...) are let through to Qt; anything else unknown is an error.
struct CommandLine {
    enum class Action { Play, Help, Version, ExportRecords, BackupRecords, Error };
    Action action = Action::Play;
    QString file;    // ExportRecords, BackupRecords: where to write
    QString message; // Help, Version: the text to print; Error: what was wrong
};

// The arguments as the process got them, the program's name first.
QStringList commandArguments(int argc, char* argv[]);

// Reads `arguments`, the program's name first; its texts are in the language of
// the translations installed, so that a caller can first learn whether a window
// is wanted at all, before any application object exists.
CommandLine parseCommandLine(const QStringList& arguments);

// Does what a command line other than Play asks, with no display, in the
// player's language (Qt's own lines too), and returns the exit status.
int runCommandLine(int argc, char* argv[]);
