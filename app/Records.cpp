#include "Records.h"

#include "records/RecordsModule.h"
#include "toolkit/FirstFrame.h"

#include <QDir>
#include <QFileInfo>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>

namespace {
constexpr auto ModuleFile = "libsaeatama-records.so";
}

Records::~Records()
{
    // The games still being written are written before the game ends.
    flush();
    if (module_)
        module_->finish();
}

QString Records::modulePath(const QString& executableFolder)
{
    const QDir folder(executableFolder);
    const QString installed = QDir::cleanPath(folder.filePath(QStringLiteral(SAEATAMA_MODULE_FROM_GAME "/") + QLatin1String(ModuleFile)));
    const QString built = folder.filePath(QLatin1String(ModuleFile));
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
        problem_ = instance ? QCoreApplication::translate("Records", "%1 は記録の部品ではありません。").arg(path) : loader_.errorString();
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
    afterFirstFrame(window, [this] { flush(); });
    // A window that is not drawn (minimised, say) still has its game kept.
    QTimer::singleShot(BlinkInterval, &window, [this] { flush(); });
}

void Records::flush()
{
    if (module_)
        for (const GameResult& result : pending_)
            module_->record(result);
    pending_.clear();
}

QWidget* Records::open(QWidget* parent, TrainArea area, int level)
{
    if (module_)
        return module_->openWindow(parent, area, level);
    auto* box = new QMessageBox(QMessageBox::Information, QCoreApplication::translate("Records", "記録"),
                                QCoreApplication::translate("Records", "記録の部品を読み込めなかったため、記録を表示できません。鍛錬はいつも通りできますが、その結果は残りません。"),
                                QMessageBox::Close, parent);
    box->setInformativeText(problem_.isEmpty() ? QCoreApplication::translate("Records", "記録の部品はまだ読み込まれていません。") : problem_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
    return box;
}

QString Records::exportRecords(const QString& file)
{
    return module_ ? module_->exportRecords(file) : problem_;
}
