#pragma once

#include "game/Rules.h"

#include <QString>

#include <array>

// The sizes the window is offered in, in per cent of its own pixels.
inline constexpr std::array<int, 4> WindowSizes{100, 150, 200, 300};

// What the player chose last, kept from one run to the next.
struct Choices {
    TrainArea area = TrainArea::Calculation;
    int level = 1;
    int size = 100; // one of WindowSizes
    bool fullScreen = false;

    bool operator==(const Choices&) const = default;
};

// The file the choices are kept in: Qt's INI format, written whole at every
// change. Whatever it holds that the game could not have written is ignored,
// and a file that is not such a file at all (a pipe, a huge or foreign one) is
// not read: the game then starts as with nothing kept.
class ChoicesFile {
public:
    // A file at `path`; an empty path keeps nothing.
    explicit ChoicesFile(QString path) : path_(std::move(path)) { }
    // saeatama-dojo.conf in the desktop's folder for the game's settings.
    static QString standardPath();

    QString path() const { return path_; }
    // What the file holds, each choice it does not hold as it is before any is made.
    Choices read() const;
    // Replaces the file by one holding `choices`; false where it cannot be
    // written (a read-only file or folder, a folder in the file's place).
    bool write(const Choices& choices) const;

private:
    QString path_;
};
