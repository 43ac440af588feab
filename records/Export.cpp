/*
 * Writes the kept games out as CSV or as a copy of the database, to a file or to standard output.
 * exportRecords and backupRecords start from a folder: they check the target, open the store
 * there, and either stream to standard output or hand over to writeCsvFile and writeBackupFile.
 * Those two work on a store already open and check the target themselves, so they can be called
 * directly. Each failure comes back as a translated message, and an empty string means success.
 */
#include "Export.h"

#include "records/Store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {
// The texts' context for the translations.
struct RecordExport {
    Q_DECLARE_TR_FUNCTIONS(RecordExport)
};

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// An inode number is unique only within its device, so both must match.
bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Why `file` must not be written: it is the store at `store` or one of its
// journal files, or would be taken for one. Files are compared, not names, so
// that no symbolic link, hard link or ".." gets past.
QString storeFileProblem(const QString& store, const QString& file)
{
    const QFileInfo target(file);
    const QFileInfo place(store);
    struct stat targetStatus {
    }, targetFolder{}, storeFolder{};
    // stat follows symbolic links, so a link to the store compares equal to the store. A target
    // that does not exist yet fails here and can only be caught by folder and name.
    const bool exists = ::stat(QFile::encodeName(file).constData(), &targetStatus) == 0;
    const bool sameFolder = ::stat(QFile::encodeName(target.absolutePath()).constData(), &targetFolder) == 0
        && ::stat(QFile::encodeName(place.absolutePath()).constData(), &storeFolder) == 0
        && sameFile(targetFolder, storeFolder);
    // SQLite keeps files with these suffixes beside a database.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const QString name = place.fileName() + QLatin1String(suffix);
        struct stat status { };
        // The name test catches a journal file that is not there at the moment but would be taken
        // for the store's once written. The second test catches an existing one reached under
        // another name or through another folder.
        if ((sameFolder && target.fileName() == name)
            || (exists
                && ::stat(QFile::encodeName(place.absoluteFilePath() + QLatin1String(suffix)).constData(), &status) == 0
                && sameFile(status, targetStatus)))
            return RecordExport::tr(
                "%1 は記録ファイル %2 そのものです。上書きすると記録が失われるため、別のファイルを選んでください。")
                .arg(file, place.absolutePath() + u'/' + name);
    }
    return {};
}
} // namespace

QString exportRecords(const QString& folder, const QString& file)
{
    RecordStore store(QStringLiteral("records-export"));
    const QString path = QDir(folder).filePath(QLatin1String(RecordStore::FileName));
    struct stat status { };
    const bool kept = ::stat(QFile::encodeName(path).constData(), &status) == 0;
    // Only a missing store may go on, to an export of the header row alone; any other failure,
    // such as a folder that may not be searched, is reported.
    if (!kept && errno != ENOENT)
        return RecordExport::tr("記録ファイル %1 を読めません（%2）。").arg(path, systemError(errno));
    // For "-" the answer is ignored, since no file of that name is written.
    if (QString problem = storeFileProblem(path, file); file != QLatin1String("-") && !problem.isEmpty())
        return problem;
    if (kept) {
        const StoreState state = store.open(folder, true);
        if (state.kind == StoreState::Kind::Unavailable)
            return state.problem;
    }
    if (file != QLatin1String("-"))
        return writeCsvFile(kept ? &store : nullptr, file);
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return RecordExport::tr("標準出力に書けません（%1）。").arg(out.errorString());
    QString error;
    const bool read = kept ? store.writeCsv(out, &error) : out.write(RecordStore::csvHeader().toUtf8()) >= 0;
    // The output is checked before `read`, because a failed write can also end writeCsv early and
    // must not be blamed on the store. Flushing brings out errors still waiting in the buffer.
    if (out.error() != QFileDevice::NoError || !out.flush())
        return RecordExport::tr("標準出力に書けません（%1）。").arg(out.errorString());
    return read ? QString() : RecordExport::tr("記録ファイル %1 を読めません（%2）。").arg(path, error);
}

QString backupRecords(const QString& folder, const QString& file)
{
    const QString path = QDir(folder).filePath(QLatin1String(RecordStore::FileName));
    const bool toOutput = file == QLatin1String("-");
    if (QString problem = storeFileProblem(path, file); !toOutput && !problem.isEmpty())
        return problem;
    RecordStore store(QStringLiteral("records-backup"));
    const StoreState state = store.open(folder, true);
    if (state.kind == StoreState::Kind::Unavailable)
        return state.problem;
    if (!toOutput)
        return writeBackupFile(store, file);
    // A database is written whole before it can be streamed: made in a folder of
    // its own, then copied to standard output.
    const QTemporaryDir made;
    const QString copy = made.filePath(QLatin1String(RecordStore::FileName));
    QString error;
    // The folder is tested first, so no backup is tried without one.
    if (!made.isValid() || !store.backup(copy, &error))
        return RecordExport::tr("%1 に書き出せません（%2）。").arg(copy, made.isValid() ? error : made.errorString());
    // Declared after `made`, so the copy is closed before the temporary folder is removed on
    // return.
    QFile in(copy), out;
    if (!in.open(QIODevice::ReadOnly) || !out.open(stdout, QIODevice::WriteOnly))
        return RecordExport::tr("標準出力に書けません（%1）。").arg(in.isOpen() ? out.errorString() : in.errorString());
    // Copied in pieces of 65536 bytes, so the whole database is never held in memory; a failed
    // write ends the loop and is reported below.
    while (!in.atEnd())
        if (out.write(in.read(1 << 16)) < 0)
            break;
    if (out.error() != QFileDevice::NoError || !out.flush())
        return RecordExport::tr("標準出力に書けません（%1）。").arg(out.errorString());
    return {};
}

QString writeBackupFile(const RecordStore& store, const QString& file)
{
    if (QString problem = storeFileProblem(store.state().path, file); !problem.isEmpty())
        return problem;
    QString error;
    return store.backup(file, &error) ? QString() : RecordExport::tr("%1 に書き出せません（%2）。").arg(file, error);
}

QString writeCsvFile(const RecordStore* store, const QString& file)
{
    if (store)
        if (QString problem = storeFileProblem(store->state().path, file); !problem.isEmpty())
            return problem;
    // QSaveFile writes to a temporary file and puts it in the target's place only on commit, so
    // every earlier return leaves an existing file untouched.
    QSaveFile out(file);
    // Reads the error text when called, so it describes the latest failure.
    auto failed = [&] { return RecordExport::tr("%1 に書き出せません（%2）。").arg(file, out.errorString()); };
    // Unbuffered, so that a failed write says why (a full disk) rather than "Unknown error".
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed();
    QString error;
    const bool read = store ? store->writeCsv(out, &error) : out.write(RecordStore::csvHeader().toUtf8()) >= 0;
    if (out.error() != QFileDevice::NoError)
        return failed();
    // Without a store, a false `read` means the header could not be written, which the test above
    // has already returned; `store` is therefore not null here.
    if (!read) {
        out.cancelWriting();
        return RecordExport::tr("記録ファイル %1 を読めません（%2）。").arg(store->state().path, error);
    }
    return out.commit() ? QString() : failed();
}
