/*
 * Loads the records module and passes finished games to it. The library is loaded in a thread,
 * then its object is fetched and started by finishLoading(). Results wait in pending_ until
 * flush() finds a module, and problem_ keeps the reason when loading fails.
 */
#include "Records.h"

#include "records/RecordsModule.h"
#include "toolkit/FirstFrame.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace {
constexpr auto ModuleFile = "libsaeatama-records.so";
}

Records::~Records()
{
    // The games still being written are written before the game ends.
    if (loading_) {
        loading_->wait();
        // Called directly, because the queued finished signal cannot be waited for here.
        finishLoading();
    }
    flush();
    if (module_)
        module_->finish();
}

void Records::loadInBackground()
{
    if (module_ || loading_ || path_.isEmpty())
        return;
    loader_.setFileName(path_);
    loader_.setLoadHints(QLibrary::PreventUnloadHint);
    // The thread only loads the library; load() fetches the instance later, outside it.
    // libraryLoaded_ needs no lock, as finishLoading() reads it only after wait().
    loading_ = QThread::create([this] { libraryLoaded_ = loader_.load(); });
    // Queued to the game's thread, where the thread object lives.
    QObject::connect(loading_, &QThread::finished, loading_, [this] { finishLoading(); });
    loading_->start();
}

void Records::finishLoading()
{
    // ensureLoaded() or the destructor may have finished the load before the queued signal
    // arrives; that later call then stops here.
    if (!loading_)
        return;
    loading_->wait();
    loading_->deleteLater();
    loading_ = nullptr;
    if (libraryLoaded_ && load(path_)) {
        // The module is started before it receives the games that queued up during loading.
        start();
        flush();
    } else {
        // A reason already set by load() is kept; if the library itself failed, load() was not
        // called and the loader's own text is used.
        if (problem_.isEmpty())
            problem_ = loader_.errorString();
        std::fprintf(stderr, "saeatama-dojo: the records module could not be loaded, so no game is kept: %s\n",
            qPrintable(problem_));
    }
}

void Records::ensureLoaded()
{
    if (module_)
        return;
    if (loading_) {
        loading_->wait();
        finishLoading();
    } else if (!path_.isEmpty()) {
        // This sets loading_, so the call below takes the waiting branch and goes no deeper. After
        // a failed load, loading_ is null again and a later call makes a new attempt.
        loadInBackground();
        ensureLoaded();
    }
}

QString Records::modulePath(const QString& executableFolder)
{
    const QDir folder(executableFolder);
    const QString installed
        = QDir::cleanPath(folder.filePath(QStringLiteral(SAEATAMA_MODULE_FROM_GAME "/") + QLatin1String(ModuleFile)));
    const QString built = folder.filePath(QLatin1String(ModuleFile));
    // The built module is chosen only if it exists and the installed one does not. With neither,
    // the installed path is returned.
    return QFileInfo::exists(installed) || !QFileInfo::exists(built) ? installed : built;
}

bool Records::load(const QString& path)
{
    if (module_)
        return true;
    loader_.setFileName(path);
    // Loaded as a whole, before any game can end; its symbols stay its own.
    loader_.setLoadHints(QLibrary::PreventUnloadHint);
    QObject* instance = loader_.instance();
    module_ = qobject_cast<RecordsModule*>(instance);
    if (!module_) {
        problem_ = instance ? QCoreApplication::translate("Records", "%1 は記録モジュールではありません。").arg(path)
                            : loader_.errorString();
        return false;
    }
    return true;
}

void Records::start()
{
    if (module_)
        module_->start();
}

void Records::recordAfterFrame(QWidget& window, const GameResult& result)
{
    pending_.push_back(result);
    // Both this and the timer below call flush(); whichever runs second finds pending_ already
    // emptied, so a game is not recorded twice.
    afterFirstFrame(window, [this] { flush(); });
    // A window that is not drawn (minimised, say) still has its game kept.
    QTimer::singleShot(BlinkInterval, &window, [this] { flush(); });
}

void Records::flush()
{
    // Games that end while the module is still on its way wait for it: the
    // loading thread flushes them once it is in (finishLoading).
    if (!module_)
        return;
    for (const GameResult& result : pending_)
        module_->record(result);
    pending_.clear();
}

QWidget* Records::open(QWidget* parent, TrainArea area, int level)
{
    // One window at a time: a second request brings the open one forward, keeping the area and
    // level it was opened with.
    if (window_) {
        window_->showNormal();
        window_->raise();
        window_->activateWindow();
        return window_;
    }
    ensureLoaded();
    if (module_)
        return window_ = module_->openWindow(parent, area, level);
    auto* box = new QMessageBox(QMessageBox::Information, QCoreApplication::translate("Records", "記録"),
        QCoreApplication::translate("Records",
            "記録モジュールを読み込めなかったため、記録を表示できません。鍛錬はいつも通りできますが、その結果は残り"
            "ません。"),
        QMessageBox::Close, parent);
    box->setInformativeText(problem_.isEmpty()
            ? QCoreApplication::translate("Records", "記録モジュールはまだ読み込まれていません。")
            : problem_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
    return window_ = box;
}

// Unlike open(), this neither starts a load nor waits for one; without a module the text in
// problem_ is returned.
QString Records::exportRecords(const QString& file) { return module_ ? module_->exportRecords(file) : problem_; }

QString Records::backupRecords(const QString& file) { return module_ ? module_->backupRecords(file) : problem_; }
