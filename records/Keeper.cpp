/*
 * Owns the connection that writes games and the background scan of the store. open() publishes the
 * store's state under a mutex and wakes whoever is blocked in state(); record() and setAside()
 * update that copy later. store_ itself has no lock, so the work on it belongs in the keeper's
 * thread, and a bad scan result is queued back there.
 */
#include "Keeper.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <cstdio>

Keeper::Keeper(QString folder, QString problem, int busyTimeoutMs)
    : folder_(std::move(folder)), problem_(std::move(problem)), store_(QStringLiteral("records-keeper"), busyTimeoutMs)
{
}

Keeper::~Keeper()
{
    // The scan's thread uses check_ and this object, so it must have ended before either goes.
    if (checking_) {
        check_->stop();
        checking_->wait();
        delete checking_;
    }
}

void Keeper::open()
{
    // SQLite removes the log when the last connection closes: one still there
    // was left by a session that ended without closing (or by a copy that plays).
    const bool leftOpen = !folder_.isEmpty()
        && QFileInfo(QDir(folder_).filePath(QLatin1String(RecordStore::FileName)) + QLatin1String("-wal")).size() > 0;
    // The log is measured before this call, since opening the store can create one.
    StoreState state = store_.open(folder_);
    if (folder_.isEmpty())
        state.problem = problem_;
    {
        QMutexLocker lock(&mutex_);
        state_ = state;
        isOpen_ = true;
        opened_.wakeAll();
    }
    if (leftOpen && state.kind == StoreState::Kind::Writable)
        startCheck();
}

void Keeper::startCheck()
{
    // The path is taken here so that the scan's thread need not touch store_.
    check_ = std::make_unique<StoreCheck>(store_.state().path);
    checking_ = QThread::create([this] {
        const QString problem = check_->run();
        if (!problem.isEmpty())
            QMetaObject::invokeMethod(
                this, [this, problem] { setAside(problem); }, Qt::QueuedConnection);
    });
    checking_->setObjectName(QStringLiteral("records-check"));
    checking_->start(QThread::LowestPriority);
}

void Keeper::waitForCheck()
{
    if (checking_)
        checking_->wait();
}

void Keeper::setAside(const QString& problem)
{
    // Done before locking, so that callers of state() do not wait for the store's work.
    const StoreState state = store_.setAside(problem);
    QMutexLocker lock(&mutex_);
    state_ = state;
}

void Keeper::record(const GameResult& result, const QDateTime& ended)
{
    // Another program held the store when it was opened: it is opened again.
    if (store_.state().busy)
        open();
    const bool kept = store_.record(result, ended);
    if (!kept && store_.state().kind == StoreState::Kind::Writable)
        std::fprintf(stderr, "saeatama-dojo: a finished game could not be kept in %s: %s\n",
            qPrintable(store_.state().path), qPrintable(store_.state().problem));
    {
        QMutexLocker lock(&mutex_);
        // For a store that is not writable, the reason published earlier stays.
        state_.problem = store_.state().kind == StoreState::Kind::Writable ? store_.state().problem : state_.problem;
    }
    emit recorded(kept);
}

StoreState Keeper::state()
{
    QMutexLocker lock(&mutex_);
    // A loop, because a wait can end without a wake-up. isOpen_ is never reset, so later calls do
    // not wait for another opening.
    while (!isOpen_)
        opened_.wait(&mutex_);
    return state_;
}
