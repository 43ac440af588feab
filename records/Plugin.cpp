#include "records/Keeper.h"
#include "records/RecordsModule.h"
#include "records/RecordsWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

// The records module as the game loads it: the keeper in a thread of its own,
// the window on demand.
class RecordsPlugin : public QObject, public RecordsModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SaeatamaRecordsModule_iid)
    Q_INTERFACES(RecordsModule)

public:
    ~RecordsPlugin() override { finish(); }

    void start() override
    {
        if (keeper_)
            return;
        QString problem;
        const QString folder = RecordStore::defaultFolder(&problem);
        keeper_ = new Keeper(folder, problem);
        keeper_->moveToThread(&thread_);
        connect(&thread_, &QThread::finished, keeper_, &QObject::deleteLater);
        thread_.setObjectName(QStringLiteral("records"));
        thread_.start();
        QMetaObject::invokeMethod(keeper_, &Keeper::open, Qt::QueuedConnection);
    }

    void record(const GameResult& result) override
    {
        start();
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
        if (folder.isEmpty())
            return problem;
        RecordStore store(QStringLiteral("records-export"));
        // With nothing kept yet, the file has its header row alone.
        const bool kept = QFileInfo::exists(QDir(folder).filePath(QLatin1String(RecordStore::FileName)));
        const StoreState state = kept ? store.open(folder, true) : StoreState{};
        if (kept && state.kind == StoreState::Kind::Unavailable)
            return state.problem;
        QFile out;
        const bool opened = file == QLatin1String("-")
            ? out.open(stdout, QIODevice::WriteOnly)
            : (out.setFileName(file), out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        if (!opened)
            return QStringLiteral("%1: %2").arg(file, out.errorString());
        const bool written = kept ? store.writeCsv(out) : out.write(RecordStore::csvHeader().toUtf8()) >= 0;
        return written && out.flush() ? QString() : QStringLiteral("%1: %2").arg(file, out.errorString());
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
