#include "records/Export.h"
#include "records/Keeper.h"
#include "records/RecordsModule.h"
#include "records/RecordsWindow.h"

#include <QThread>

// The records module as the game loads it: the keeper in a thread of its own,
// the window on demand.
class RecordsPlugin : public QObject, public RecordsModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SaeatamaRecordsModule_iid)
    Q_INTERFACES(RecordsModule)

public:
    // The thread must have ended before its QThread member is destroyed, as Qt aborts on a running
    // one.
    ~RecordsPlugin() override { finish(); }

    void start() override
    {
        if (keeper_)
            return;
        QString problem;
        const QString folder = RecordStore::defaultFolder(&problem);
        keeper_ = new Keeper(folder, problem);
        keeper_->moveToThread(&thread_);
        // The keeper belongs to the worker thread, so it is deleted there as the thread finishes,
        // not by this class.
        connect(&thread_, &QThread::finished, keeper_, &QObject::deleteLater);
        thread_.setObjectName(QStringLiteral("records"));
        thread_.start();
        // Posted first, so the store is open before a record posted later reaches the keeper.
        QMetaObject::invokeMethod(keeper_, &Keeper::open, Qt::QueuedConnection);
    }

    // Stamps the game with the wall clock here, as it ends, and queues it to the
    // keeper's thread, so that the game's thread never waits on the disk.
    void record(const GameResult& result) override
    {
        start();
        // Taken before posting, so a slow opening or write does not shift the time a game ended.
        const QDateTime ended = QDateTime::currentDateTime();
        QMetaObject::invokeMethod(
            keeper_, [keeper = keeper_, result, ended] { keeper->record(result, ended); }, Qt::QueuedConnection);
    }

    QWidget* openWindow(QWidget* parent, TrainArea area, int level) override
    {
        start();
        auto* window = new RecordsWindow(parent, keeper_->state(), area, level);
        window->setAttribute(Qt::WA_DeleteOnClose);
        // Queued from the keeper's thread, once the game is in the store.
        connect(keeper_, &Keeper::recorded, window, &RecordsWindow::refresh);
        window->show();
        return window;
    }

    QString exportRecords(const QString& file) override
    {
        QString problem;
        const QString folder = RecordStore::defaultFolder(&problem);
        return folder.isEmpty() ? problem : ::exportRecords(folder, file);
    }

    QString backupRecords(const QString& file) override
    {
        QString problem;
        const QString folder = RecordStore::defaultFolder(&problem);
        return folder.isEmpty() ? problem : ::backupRecords(folder, file);
    }

    void finish() override
    {
        // The keeper's thread ends after the games handed to it before: a quit
        // from here could come first, and those games would never be written.
        if (keeper_)
            QMetaObject::invokeMethod(
                keeper_, [this] { thread_.quit(); }, Qt::QueuedConnection);
        else
            thread_.quit();
        thread_.wait();
        keeper_ = nullptr;
    }

private:
    QThread thread_;
    Keeper* keeper_ = nullptr;
};

#include "Plugin.moc"
