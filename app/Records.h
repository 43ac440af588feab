#pragma once

#include "game/GameResult.h"

#include <QPluginLoader>
#include <QPointer>
#include <QString>

#include <vector>

class QThread;
class QWidget;
class RecordsModule;

// The game's side of its kept results: the records module, looked for only
// where the game itself was installed or built, and loaded when the first game
// starts (in a thread, long before the game can end) or when the records window
// is asked for. Without it the game plays as always, and the records entry says why.
class Records {
public:
    Records() = default;
    ~Records();
    Records(const Records&) = delete;
    Records& operator=(const Records&) = delete;

    // The module's file for a game executable in `executableFolder`: in the
    // installed tree, or beside the executable in the build tree.
    static QString modulePath(const QString& executableFolder);

    // Where the module is to be loaded from when it is first needed.
    void setModulePath(const QString& path) { path_ = path; }
    // Loads the module in a thread of its own, so that no tick waits for the
    // disk; it opens the store once it is in.
    void loadInBackground();
    // Loads the module from `path` now; true once loaded.
    bool load(const QString& path);
    // Has the module open the store, in a thread of its own.
    void start();
    // Why the module is not there.
    QString problem() const { return problem_; }

    // Keeps a finished game once `window` has shown its next frame, the one with
    // the score: the disk never comes before the display. Nothing happens without the module.
    void recordAfterFrame(QWidget& window, const GameResult& result);
    // Hands the games waiting for their frame to the module now.
    void flush();
    // The records window beside `parent`, or a message saying why there is none;
    // one already open is brought forward as it is.
    QWidget* open(QWidget* parent, TrainArea area, int level);
    // Writes the kept games as CSV to `file`: an empty string, or what went wrong.
    QString exportRecords(const QString& file);
    // Writes a copy of the store to `file`: an empty string, or what went wrong.
    QString backupRecords(const QString& file);

private:
    // Back in the game's thread: the module's instance made and its store opened.
    void finishLoading();
    // The module now, if it can be had.
    void ensureLoaded();

    QPluginLoader loader_;
    QString path_;
    QThread* loading_ = nullptr;
    bool libraryLoaded_ = false;
    RecordsModule* module_ = nullptr;
    QPointer<QWidget> window_;
    QString problem_;
    std::vector<GameResult> pending_;
};
