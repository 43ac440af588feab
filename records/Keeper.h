#pragma once

#include "records/Store.h"

#include <QMutex>
#include <QObject>
#include <QWaitCondition>

#include <memory>

class QThread;

// The store as the game keeps it: opened and written in a thread of its own,
// so that neither a check of a large file nor a write waits the game.
class Keeper : public QObject {
    Q_OBJECT

public:
    // `folder` is where the store is; an empty one with `problem` saying why there is none.
    Keeper(QString folder, QString problem, int busyTimeoutMs = RecordStore::BusyTimeoutMs);
    ~Keeper() override;

    // Runs in the keeper's thread. A store the last session left open (its
    // write-ahead log still there) is then scanned whole in a thread of its
    // own, and set aside if damaged; nothing waits for that scan.
    void open();
    // The last hop of a finished game: one transaction in the store (a failure
    // said on stderr and kept for the records window), then recorded().
    void record(const GameResult& result, const QDateTime& ended);

    // The state once the opening is done: waits for it, from any thread.
    StoreState state();
    // Waits for the scan of the store, if one runs (tests).
    void waitForCheck();

signals:
    // A game has been written, or failed to be; an open records window redraws.
    void recorded(bool kept);

private:
    void startCheck();
    // In the keeper's thread: the scan found the store damaged.
    void setAside(const QString& problem);

    QString folder_;
    QString problem_;
    RecordStore store_;
    QMutex mutex_;
    QWaitCondition opened_;
    bool isOpen_ = false;
    StoreState state_;
    std::unique_ptr<StoreCheck> check_;
    QThread* checking_ = nullptr;
};
