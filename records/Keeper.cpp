/*
 * Owns the record store on behalf of the game: opens it, writes finished games and publishes a
 * copy of its state under the mutex.
 */
#include "Keeper.h"

#include <cstdio>

Keeper::Keeper(QString folder, QString problem)
    : folder_(std::move(folder)), problem_(std::move(problem)), store_(QStringLiteral("records-keeper"))
{
}

void Keeper::open()
{
    // Opened outside the lock; other threads read state_, not the store.
    StoreState state = store_.open(folder_);
    if (folder_.isEmpty())
        state.problem = problem_;
    QMutexLocker lock(&mutex_);
    state_ = state;
    isOpen_ = true;
    opened_.wakeAll();
}

void Keeper::record(const GameResult& result, const QDateTime& ended)
{
    const bool kept = store_.record(result, ended);
    if (!kept && store_.state().kind == StoreState::Kind::Writable)
        std::fprintf(stderr, "saeatama-dojo: a finished game could not be kept in %s: %s\n",
            qPrintable(store_.state().path), qPrintable(store_.state().problem));
    {
        QMutexLocker lock(&mutex_);
        state_.problem = store_.state().kind == StoreState::Kind::Writable ? store_.state().problem : state_.problem;
    }
    emit recorded(kept);
}

StoreState Keeper::state()
{
    QMutexLocker lock(&mutex_);
    // A loop, because a wait can wake without cause; isOpen_ also covers an opening that finished
    // earlier.
    while (!isOpen_)
        opened_.wait(&mutex_);
    return state_;
}
