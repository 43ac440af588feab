#pragma once

#include "game/GameResult.h"

#include <QPluginLoader>
#include <QString>

#include <vector>

class QWidget;
class RecordsModule;

// The game's side of its kept results: the records module, looked for only
// where the game itself was installed or built, and loaded once the game shows.
// Without it the game plays as always, and the records entry says why.
class Records {
public:
    Records() = default;
    ~Records();
    Records(const Records&) = delete;
    Records& operator=(const Records&) = delete;

    // The module's file for a game executable in `executableFolder`: in the
    // installed tree, or beside the executable in the build tree.
    static QString modulePath(const QString& executableFolder);

    // Loads the module from `path`; true once loaded.
    bool load(const QString& path);
    // Has the module open the store, in a thread of its own.
    void start();
    bool loaded() const { return module_ != nullptr; }
    // Why the module is not there.
    QString problem() const { return problem_; }

    // Keeps a finished game once `window` has shown its next frame, the one with
    // the score: the disk never comes before the display. Nothing happens without the module.
    void recordAfterFrame(QWidget& window, const GameResult& result);
    // Hands the games waiting for their frame to the module now.
    void flush();
    // The records window over `parent`, or a message saying why there is none.
    QWidget* open(QWidget* parent, TrainArea area, int level);
    // Writes the kept games as CSV to `file`: an empty string, or what went wrong.
    QString exportRecords(const QString& file);

private:
    QPluginLoader loader_;
    RecordsModule* module_ = nullptr;
    QString problem_;
    std::vector<GameResult> pending_;
};
