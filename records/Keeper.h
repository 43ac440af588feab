#pragma once

#include "records/Store.h"

#include <QMutex>
#include <QObject>
#include <QWaitCondition>

// The store as the game keeps it: opened and written in a thread of its own,
// so that neither a check of a large file nor a write waits the game.
class Keeper : public QObject {
    Q_OBJECT

public:
    // `folder` is where the store is; an empty one with `problem` saying why there is none.
    Keeper(QString folder, QString problem);

    // Runs in the keeper's thread.
    void open();
    void record(const GameResult& result, const QDateTime& ended);

    // The state once the opening is done: waits for it, from any thread.
    StoreState state();

signals:
    void recorded(bool kept);

private:
    QString folder_;
    QString problem_;
    RecordStore store_;
    QMutex mutex_;
    QWaitCondition opened_;
    bool isOpen_ = false;
    StoreState state_;
};
