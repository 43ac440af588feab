#pragma once

#include "game/GameResult.h"

#include <QString>
#include <QtPlugin>

class QWidget;

// What the game asks of its records module, a plugin loaded after the first
// frame: the game itself links neither Qt SQL nor Qt Charts, which would cost
// its start-up several million instructions.
class RecordsModule {
public:
    virtual ~RecordsModule() = default;

    // Opens the store in the module's own thread.
    virtual void start() = 0;
    // Keeps a finished game, stamped with the time now; the write happens in the
    // module's thread, so the caller never waits on the disk.
    virtual void record(const GameResult& result) = 0;
    // Shows the records window beside `parent`, not modal: it stays open while
    // games are played and shows each as soon as it is kept. It frees itself when closed.
    virtual QWidget* openWindow(QWidget* parent, TrainArea area, int level) = 0;
    // Writes every kept game as CSV to `file` ("-": standard output); an empty string, or what went wrong.
    virtual QString exportRecords(const QString& file) = 0;
    // Writes a consistent copy of the store to `file`, also while another copy
    // of the game plays; an empty string, or what went wrong.
    virtual QString backupRecords(const QString& file) = 0;
    // Waits for the games still being written, then closes the store.
    virtual void finish() = 0;
};

#define SaeatamaRecordsModule_iid "net.saeatama.Dojo.RecordsModule/2"
Q_DECLARE_INTERFACE(RecordsModule, SaeatamaRecordsModule_iid)
