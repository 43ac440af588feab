#include "Store.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>
#include <QUrl>
#include <QVariant>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {
// SQLite's own result codes for a file that is not a database, or a damaged one.
constexpr auto NotADatabase = "26";
constexpr auto Corrupt = "11";
// ... and for a lock another connection holds.
constexpr auto Busy = "5";
constexpr auto Locked = "6";
constexpr int BusyTimeoutMs = RecordStore::BusyTimeoutMs;

// Each step takes the schema from the version before it to its own number.
// Version 1 kept each game and its answers; version 2 adds each game's answered
// count and time and its day on the player's clock, so that the records window
// reads no answer row and works out no date; version 3 keeps the question a
// calculation game ran out of time on (games kept before have none).
const std::array<const char*, RecordStore::SchemaVersion> Migrations{
    "CREATE TABLE games ("
    " id INTEGER PRIMARY KEY,"
    " played_utc TEXT NOT NULL,"    // ISO 8601, UTC
    " utc_offset INTEGER NOT NULL," // seconds east of UTC on the player's clock
    " area TEXT NOT NULL,"          // calculation | memory
    " level INTEGER NOT NULL,"
    " score INTEGER NOT NULL,"
    " ending TEXT NOT NULL," // all-answered | time-ran-out | wrong-answer
    " duration_ms INTEGER NOT NULL);"
    "CREATE TABLE answers (" // calculation: each answered question
    " game_id INTEGER NOT NULL REFERENCES games(id),"
    " seq INTEGER NOT NULL,"
    " ms INTEGER NOT NULL,"
    " PRIMARY KEY (game_id, seq)) WITHOUT ROWID;"
    "CREATE TABLE recalls (" // memory: each block asked
    " game_id INTEGER NOT NULL REFERENCES games(id),"
    " seq INTEGER NOT NULL,"
    " stage INTEGER NOT NULL,"
    " block INTEGER NOT NULL,"
    " number INTEGER NOT NULL,"
    " typed INTEGER NOT NULL,"
    " right INTEGER NOT NULL,"
    " PRIMARY KEY (game_id, seq)) WITHOUT ROWID;",

    "ALTER TABLE games ADD COLUMN answered INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE games ADD COLUMN answered_ms INTEGER NOT NULL DEFAULT 0;"
    "UPDATE games SET answered = (SELECT count(*) FROM answers WHERE game_id = games.id),"
    " answered_ms = (SELECT coalesce(sum(ms), 0) FROM answers WHERE game_id = games.id);"
    "ALTER TABLE games ADD COLUMN local_day INTEGER NOT NULL DEFAULT 0;" // days since 1970-01-01 on the player's clock
    "UPDATE games SET local_day = CAST(julianday(date(played_utc, printf('%+d seconds', utc_offset))) - 2440587.5 AS "
    "INTEGER);"
    "CREATE INDEX games_by_drill ON games (area, level, played_utc);"
    "CREATE INDEX games_by_day ON games (local_day);",

    "CREATE TABLE timed_out (" // calculation: the question on view when the time ran out
    " game_id INTEGER PRIMARY KEY REFERENCES games(id),"
    " numbers TEXT NOT NULL," // the eight outer blocks' numbers by block index, 0 empty, negative to subtract
    " total INTEGER NOT NULL,"
    " typed INTEGER NOT NULL);", // 0 with nothing typed
};

// Prefers the database's own message; the general text is the fallback when the driver has none.
QString describe(const QSqlError& error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

// The codes are compared as text and exactly. A busy or unreadable file does not match, so open()
// reports it instead of moving the player's records aside.
bool damaging(const QSqlError& error)
{
    return error.nativeErrorCode() == QLatin1String(NotADatabase) || error.nativeErrorCode() == QLatin1String(Corrupt);
}

// Runs `sql`, one statement or several separated by semicolons.
bool run(QSqlDatabase& db, const QString& sql, QSqlError* error)
{
    // The split knows nothing of SQL quoting, so no statement given here may hold a semicolon
    // inside a string or a trigger body. Statements run in order and stop at the first failure;
    // undoing the earlier ones is left to the caller's transaction.
    for (const QString& statement : sql.split(u';', Qt::SkipEmptyParts)) {
        if (statement.trimmed().isEmpty())
            continue;
        QSqlQuery query(db);
        if (!query.exec(statement)) {
            *error = query.lastError();
            return false;
        }
    }
    return true;
}

// Another connection holds the lock a statement needs.
bool busy(const QSqlError& error)
{
    return error.nativeErrorCode() == QLatin1String(Busy) || error.nativeErrorCode() == QLatin1String(Locked);
}

// Runs `sql` again while another connection holds the lock it needs, for up to
// `timeoutMs`: where waiting could leave two connections waiting on each other
// (both have read, and both want to write, as when switching the journal mode),
// SQLite gives up at once rather than wait.
bool runPatiently(QSqlDatabase& db, const QString& sql, QSqlError* error, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    for (int pause = 1;; pause = std::min(2 * pause, 50)) {
        if (run(db, sql, error))
            return true;
        if (!busy(*error) || waited.hasExpired(timeoutMs))
            return false;
        QThread::msleep(pause);
    }
}

// First column of the first row. A null result means a failed query, no row or an SQL NULL, and
// `*error` is written in the first two cases only.
QVariant single(QSqlDatabase& db, const QString& sql, QSqlError* error)
{
    QSqlQuery query(db);
    if (!query.exec(sql) || !query.next()) {
        *error = query.lastError();
        return {};
    }
    return query.value(0);
}

// The tables of a store and their columns, as one line to compare.
QString tablesOf(QSqlDatabase& db, QSqlError* error)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT m.name, p.name, p.type, p.\"notnull\", p.pk"
                                   " FROM sqlite_master m JOIN pragma_table_info(m.name) p"
                                   " WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"
                                   " ORDER BY m.name, p.cid"))) {
        *error = query.lastError();
        return {};
    }
    QString tables = QStringLiteral("");
    while (query.next())
        tables += QStringLiteral("%1.%2 %3 %4 %5;")
                      .arg(query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                          query.value(3).toString(), query.value(4).toString());
    return tables;
}

// The tables of each version of the schema, version 1 first, as the migrations
// make them in a database of their own.
const QStringList& ourTables()
{
    static const QStringList tables = [] {
        QStringList made;
        const QString name = QStringLiteral("records-schema");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(QStringLiteral(":memory:"));
            QSqlError error;
            if (db.open())
                for (const char* step : Migrations)
                    made.append(run(db, QLatin1String(step), &error) ? tablesOf(db, &error) : QString());
        }
        QSqlDatabase::removeDatabase(name);
        return made;
    }();
    return tables;
}

// Whether any process holds a lock on `file`: SQLite keeps one on a store's
// -shm while a connection has the store open. Read from /proc/locks, so that no
// descriptor of ours on the file drops the locks SQLite holds in this process.
bool lockedByAnyone(const QString& file)
{
    struct stat status { };
    if (::stat(QFile::encodeName(file).constData(), &status) != 0)
        return false;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return true;
    const QByteArray held = QStringLiteral(" %1:%2:%3 ")
                                .arg(major(status.st_dev), 2, 16, QLatin1Char('0'))
                                .arg(minor(status.st_dev), 2, 16, QLatin1Char('0'))
                                .arg(status.st_ino)
                                .toLatin1();
    return locks.readAll().contains(held);
}

// Whether `file` changed after `since` was last written.
bool writtenSince(const QString& file, const QString& since)
{
    struct stat changed {
    }, written{};
    if (::stat(QFile::encodeName(file).constData(), &changed) != 0
        || ::stat(QFile::encodeName(since).constData(), &written) != 0)
        return true;
    return std::pair(changed.st_ctim.tv_sec, changed.st_ctim.tv_nsec)
        > std::pair(written.st_mtim.tv_sec, written.st_mtim.tv_nsec);
}

// What a view of a store shows of its games: enough to tell whether one view
// still holds what another holds.
struct GamesView {
    bool read = false;
    int application = 0;
    QString tables;
    qint64 count = 0; // of the games with an id up to `upTo`
    QStringList ends; // the first and last of them, as id and time
};

GamesView viewOf(const QString& connection, const QString& name, const QString& options, qint64 upTo)
{
    GamesView view;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(name);
        db.setConnectOptions(options);
        QSqlError error;
        if (db.open()) {
            const QVariant application = single(db, QStringLiteral("PRAGMA application_id"), &error);
            view.tables = tablesOf(db, &error);
            QSqlQuery query(db);
            query.setForwardOnly(true);
            if (!application.isNull() && !view.tables.isNull()
                && query.exec(QStringLiteral("SELECT count(*), min(id), max(id) FROM games WHERE id <= %1").arg(upTo))
                && query.next()) {
                view.application = application.toInt();
                view.count = query.value(0).toLongLong();
                const QString ends
                    = QStringLiteral("SELECT id || ' ' || played_utc FROM games WHERE id IN (%1, %2) ORDER BY id")
                          .arg(query.value(1).toLongLong())
                          .arg(query.value(2).toLongLong());
                view.read = query.exec(ends);
                while (view.read && query.next())
                    view.ends.append(query.value(0).toString());
                view.read = view.read && query.lastError().type() == QSqlError::NoError;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return view;
}

// Whether the -wal beside the store at `path` is its own. SQLite replays a
// -wal onto its store when it opens it; one left beside a backup copied back
// over the store, or one of another database, would turn the store into
// something else. Games are only ever added: read through its -wal, the store
// is still this game's, with the tables it had, and holds every game the file
// alone holds. A -wal that a running copy has open is its own.
bool walBelongs(const QString& path, int busyTimeoutMs)
{
    if (QFileInfo(path + QLatin1String("-wal")).size() == 0 || lockedByAnyone(path + QLatin1String("-shm")))
        return true;
    const QString connection = QStringLiteral("records-wal-%1").arg(quintptr(&path));
    const GamesView alone
        = viewOf(connection, QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QLatin1String("?immutable=1"),
            QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"), std::numeric_limits<qint64>::max());
    // A file that cannot be judged alone, or is not a store, is left to the opening.
    if (!alone.read || !ourTables().contains(alone.tables))
        return true;
    const qint64 last = alone.ends.isEmpty() ? 0 : alone.ends.last().section(u' ', 0, 0).toLongLong();
    const GamesView through = viewOf(
        connection, path, QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs), last);
    // Migrated since, it may have been marked as this game's and have more columns.
    const bool holdsItsGames = through.read
        && (through.application == alone.application || through.application == RecordStore::ApplicationId)
        && ourTables().contains(through.tables) && through.count >= alone.count && through.ends == alone.ends;
    if (!holdsItsGames || !writtenSince(path, path + QLatin1String("-wal")))
        return holdsItsGames;
    // The file changed after the -wal was last written: a checkpoint, or another
    // file copied into its place. Replayed, the store must be whole.
    QString whole;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
        QSqlError error;
        if (db.open())
            whole = single(db, QStringLiteral("PRAGMA quick_check"), &error).toString();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return whole == QLatin1String("ok");
}

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// A copy of the game killed while it made a new store leaves the file it was
// making (records.sqlite.new-<pid>) and its journals. They never hold a kept
// game: the store's own name is linked to the file only once it is whole. Those
// of a process that no longer runs are removed; nothing else makes these names.
void removeLeftovers(const QString& folder)
{
    const QString prefix = QLatin1String(RecordStore::FileName) + QStringLiteral(".new-");
    const QDir dir(folder);
    for (const QString& name : dir.entryList({prefix + u'*'}, QDir::Files | QDir::System | QDir::Hidden)) {
        static const QRegularExpression leftover(QStringLiteral("^(\\d+)(-wal|-shm|-journal)?$"));
        const QRegularExpressionMatch match = leftover.match(name.mid(prefix.size()));
        const pid_t pid = match.hasMatch() ? pid_t(match.captured(1).toInt()) : 0;
        if (pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH)
            ::unlink(QFile::encodeName(dir.filePath(name)).constData());
    }
}

// `path` + `tag` + the time now, with a number after it where that name, with
// `suffix`, is taken.
QString asideName(const QString& path, QLatin1String tag, const QString& suffix)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QString aside = path + tag + stamp;
    for (int n = 2; QFileInfo::exists(aside + suffix); ++n)
        aside = path + tag + QStringLiteral("%1-%2").arg(stamp).arg(n);
    return aside;
}

// These words are stored in the rows and used in the queries, so changing one would cut existing
// games off from their area.
const char* const Areas[] = {"calculation", "memory"};
// Indexed by the numeric value of GameEnd, in both directions: the order here must follow the
// enumerators.
const char* const Ends[] = {"all-answered", "time-ran-out", "wrong-answer"};

// Quotes a field only when a comma, quote or line feed demands it, and doubles the quotes inside:
// a,b becomes "a,b" and a"b becomes "a""b".
QString csvField(const QString& text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n'))
        return text;
    return u'"' + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

// Gives the clock time the player saw, with its offset and without milliseconds: 15:30 UTC with
// offset 32400 becomes 00:30:00+09:00 on the next day.
QString isoLocal(const QDateTime& utc, int offset) { return utc.toOffsetFromUtc(offset).toString(Qt::ISODate); }
} // namespace

QString areaName(TrainArea area) { return QLatin1String(Areas[area == TrainArea::Memory ? 1 : 0]); }
QString endName(GameEnd end) { return QLatin1String(Ends[int(end)]); }

// Uses the offset stored with the game, not the computer's present time zone, so a game keeps its
// hour after the player travels.
QDateTime StoredGame::localTime() const { return playedUtc.toOffsetFromUtc(utcOffset); }

RecordStore::RecordStore(QString connection, int busyTimeoutMs)
    : connection_(std::move(connection)), busyTimeoutMs_(busyTimeoutMs)
{
}

RecordStore::~RecordStore() { close(); }

void RecordStore::close()
{
    if (QSqlDatabase::contains(connection_)) {
        QSqlDatabase::database(connection_, false).close();
        QSqlDatabase::removeDatabase(connection_);
    }
    copy_.reset();
}

QString RecordStore::defaultFolder(QString* problem)
{
    // The XDG base directories are absolute paths: a relative XDG_DATA_HOME is
    // ignored, as if it were not set.
    const bool dataHome = QDir::isAbsolutePath(qEnvironmentVariable("XDG_DATA_HOME"));
    // Without HOME, Qt would fall back on the root folder: nothing of ours belongs there.
    if (!dataHome && qEnvironmentVariableIsEmpty("HOME")) {
        *problem = QCoreApplication::translate(
            "RecordStore", "環境変数 HOME が設定されていないため、記録の置き場所が決まりません。");
        return {};
    }
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!dataHome) {
        // The game's own part of the path, under the default in place of Qt's.
        const QString generic = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        folder = QDir::homePath() + QStringLiteral("/.local/share") + folder.mid(generic.size());
    }
    // A relative folder would depend on where the game was started from.
    if (folder.isEmpty() || QDir::isRelativePath(folder)) {
        *problem = QCoreApplication::translate("RecordStore", "記録の置き場所 「%1」 が絶対パスではありません。")
                       .arg(folder);
        return {};
    }
    return QDir::cleanPath(folder);
}

StoreState RecordStore::open(const QString& folder, bool readOnly)
{
    close();
    state_ = {};
    state_.path = folder.isEmpty() ? QString() : QDir(folder).filePath(QLatin1String(FileName));
    auto unavailable = [this](const QString& why) {
        close();
        state_.kind = StoreState::Kind::Unavailable;
        state_.problem = why;
        return state_;
    };
    if (folder.isEmpty())
        return unavailable(QCoreApplication::translate("RecordStore", "記録の置き場所がありません。"));

    const QByteArray folderName = QFile::encodeName(folder);
    struct stat status { };
    if (!readOnly) {
        // The parents as the desktop makes them; the game's own folder for the player alone.
        if (::stat(folderName.constData(), &status) != 0) {
            if (errno != ENOENT && errno != ENOTDIR)
                return unavailable(QCoreApplication::translate("RecordStore", "フォルダ %1 を開けません（%2）。")
                                       .arg(folder, systemError(errno)));
            QDir().mkpath(QFileInfo(folder).absolutePath());
            if (::mkdir(folderName.constData(), 0700) != 0 && errno != EEXIST)
                return unavailable(QCoreApplication::translate("RecordStore", "フォルダ %1 を作れません（%2）。")
                                       .arg(folder, systemError(errno)));
        } else if (!S_ISDIR(status.st_mode)) {
            return unavailable(
                QCoreApplication::translate("RecordStore", "記録の置き場所 %1 はフォルダではなくファイルです。")
                    .arg(folder));
        }
    }
    // Where nothing can be written, the games kept so far are still read.
    QString unwritable;
    if (!readOnly && ::access(folderName.constData(), W_OK | X_OK) != 0)
        unwritable = QCoreApplication::translate("RecordStore", "フォルダ %1 に書き込めません（%2）。")
                         .arg(folder, systemError(errno));

    if (!readOnly && unwritable.isEmpty())
        removeLeftovers(folder);

    const QString& path = state_.path;
    const QByteArray pathName = QFile::encodeName(path);
    QString error;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (::stat(pathName.constData(), &status) != 0) {
            if (errno != ENOENT)
                return unavailable(QCoreApplication::translate("RecordStore", "記録ファイル %1 を読めません（%2）。")
                                       .arg(path, systemError(errno)));
            if (readOnly || !unwritable.isEmpty())
                return unavailable(
                    readOnly ? QCoreApplication::translate("RecordStore", "記録はまだありません。") : unwritable);
            if (!createStore(path, &error))
                return unavailable(error);
        }
        if (!readOnly && unwritable.isEmpty() && ::access(pathName.constData(), W_OK) != 0)
            unwritable = QCoreApplication::translate("RecordStore", "記録ファイル %1 に書き込めません（%2）。")
                             .arg(path, systemError(errno));
        const bool reading = readOnly || !unwritable.isEmpty();
        if (!reading && attempt == 0 && !walBelongs(path, busyTimeoutMs_)) {
            state_.aside = StoreState::Aside::StaleJournal;
            state_.keptAside = keepJournalAside(path);
            std::fprintf(stderr,
                "saeatama-dojo: the -wal beside the records file %s is not its own; it is kept as %s, not replayed\n",
                qPrintable(path), qPrintable(state_.keptAside));
            if (state_.keptAside.isEmpty())
                return unavailable(QCoreApplication::translate("RecordStore",
                    "記録ファイル %1 の横の -wal ファイルはこの記録のものではなく、別名で残すこともできません。")
                                       .arg(path));
        }
        Access access = reading ? readingAccess(folder) : Access::Write;
        // A reader sets nothing aside: it reads the store without a -wal that is not its own.
        if (access == Access::Read && !walBelongs(path, busyTimeoutMs_))
            access = Access::Immutable;
        const Opened opened = openFile(path, access, &error);
        if (opened == Opened::Yes) {
            if (!unwritable.isEmpty() && state_.kind == StoreState::Kind::ReadOnly)
                state_.problem = unwritable;
            return state_;
        }
        if (opened == Opened::Busy && !reading) {
            state_.busy = true;
            return unavailable(QCoreApplication::translate(
                "RecordStore", "記録ファイル %1 は別のプログラムが使っています（%2）。次の鍛錬の終わりに開き直します。")
                                   .arg(path, error));
        }
        if ((opened != Opened::Damaged && opened != Opened::Foreign) || reading)
            return unavailable(error.contains(path)
                    ? error
                    : QCoreApplication::translate("RecordStore", "記録ファイル %1 を読めません（%2）。")
                          .arg(path, error));
        // Nothing is written to a file that is damaged or not ours: it is kept as it is, under another name.
        if (!keepStoreAside(opened == Opened::Foreign, error))
            return unavailable(state_.problem);
    }
    return unavailable(error);
}

bool RecordStore::keepStoreAside(bool foreign, const QString& why)
{
    state_.aside = foreign ? StoreState::Aside::Foreign : StoreState::Aside::Damaged;
    state_.keptAside = keepAside(state_.path, QLatin1String(foreign ? ".foreign-" : ".broken-"));
    std::fprintf(stderr, "saeatama-dojo: the records file %s is %s (%s); it is kept as %s and a new one is started\n",
        qPrintable(state_.path), foreign ? "not one of this game's stores" : "damaged", qPrintable(why),
        qPrintable(state_.keptAside));
    if (state_.keptAside.isEmpty())
        state_.problem
            = QCoreApplication::translate("RecordStore", "記録ファイル %1 を使えず、別名で残すこともできません（%2）。")
                  .arg(state_.path, why);
    return !state_.keptAside.isEmpty();
}

StoreState RecordStore::setAside(const QString& why)
{
    const QString folder = QFileInfo(state_.path).absolutePath();
    close();
    if (!keepStoreAside(false, why)) {
        state_.kind = StoreState::Kind::Unavailable;
        return state_;
    }
    const StoreState aside = state_;
    open(folder);
    state_.aside = aside.aside;
    state_.keptAside = aside.keptAside;
    return state_;
}

StoreCheck::StoreCheck(QString path)
    : path_(std::move(path)), connection_(QStringLiteral("records-check-%1").arg(quintptr(this)))
{
}

QString StoreCheck::run()
{
    QString problem;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
        db.setDatabaseName(path_);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
        if (db.open()) {
            const QVariant handle = db.driver()->handle();
            if (qstrcmp(handle.typeName(), "sqlite3*") == 0)
                handle_ = *static_cast<sqlite3* const*>(handle.constData());
            QSqlError sqlError;
            // A stop that came before the handle was known ends the check here.
            const QVariant verdict = stopped_ ? QVariant(QStringLiteral("ok"))
                                              : single(db, QStringLiteral("PRAGMA quick_check"), &sqlError);
            handle_ = nullptr;
            if (verdict.isNull())
                problem = damaging(sqlError) ? describe(sqlError) : QString();
            else if (verdict.toString() != QLatin1String("ok"))
                problem = verdict.toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
    return problem;
}

void StoreCheck::stop()
{
    stopped_ = true;
    if (sqlite3* handle = handle_)
        sqlite3_interrupt(handle);
}

// SQLite reads a store in WAL mode through its -shm file beside it, which a
// folder that cannot be written cannot hold. There the store alone is read as
// it is; with games still in its -wal, a copy of both is read instead.
RecordStore::Access RecordStore::readingAccess(const QString& folder) const
{
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0)
        return Access::Read;
    return QFileInfo(state_.path + QLatin1String("-wal")).size() > 0 ? Access::Copy : Access::Immutable;
}

RecordStore::Opened RecordStore::openFile(const QString& path, Access access, QString* error)
{
    close();
    // A file that is empty is not one this game made: it makes its stores whole, then moves them in.
    if (QFileInfo(path).size() == 0 && QFileInfo(path + QLatin1String("-wal")).size() == 0) {
        *error = QStringLiteral("empty file");
        return Opened::Damaged;
    }
    QString file = path;
    if (access == Access::Copy) {
        copy_ = std::make_unique<QTemporaryDir>();
        file = copy_->filePath(QLatin1String(FileName));
        for (const char* suffix : {"", "-wal"})
            if (!QFile::copy(path + QLatin1String(suffix), file + QLatin1String(suffix))) {
                *error
                    = QCoreApplication::translate("RecordStore", "記録ファイル %1 を読めません（%2）。")
                          .arg(path + QLatin1String(suffix), QStringLiteral("cannot copy it to %1").arg(copy_->path()));
                return Opened::Failed;
            }
    }
    const bool readOnly = access != Access::Write;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs_);
    if (readOnly)
        options += QLatin1String(";QSQLITE_OPEN_READONLY");
    if (access == Access::Immutable) {
        // No lock and no -shm: nothing can change the file in a folder no one can write.
        options += QLatin1String(";QSQLITE_OPEN_URI");
        file = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QLatin1String("?immutable=1");
    }
    db.setDatabaseName(file);
    db.setConnectOptions(options);
    auto failed = [error](const QSqlError& why) {
        *error = describe(why);
        return damaging(why) ? Opened::Damaged : busy(why) ? Opened::Busy : Opened::Failed;
    };
    if (!db.open())
        return failed(db.lastError());
    QSqlError sqlError;
    // Reading the schema finds a file that is not a database, a damaged header
    // or one cut short; a scan of every page is left to StoreCheck, which the
    // open never waits for.
    if (single(db, QStringLiteral("PRAGMA schema_version"), &sqlError).isNull())
        return failed(sqlError);
    const QVariant application = single(db, QStringLiteral("PRAGMA application_id"), &sqlError);
    const QVariant versionValue = single(db, QStringLiteral("PRAGMA user_version"), &sqlError);
    if (application.isNull() || versionValue.isNull())
        return failed(sqlError);
    const int version = versionValue.toInt();
    const bool marked = application.toInt() == ApplicationId;
    if (marked && version > SchemaVersion) {
        // Written by a newer game: shown as it is, and never written to.
        if (!readOnly) {
            db = QSqlDatabase();
            close();
            return openFile(path, readingAccess(QFileInfo(path).absolutePath()), error);
        }
        state_.kind = StoreState::Kind::NewerSchema;
        return Opened::Yes;
    }
    // Stores made before they were marked are known by their tables alone.
    const bool known = (marked || application.toInt() == 0) && version >= 1 && version <= SchemaVersion;
    const QString tables = known ? tablesOf(db, &sqlError) : QString();
    if (known && tables.isNull())
        return failed(sqlError);
    if (!known || tables != ourTables()[version - 1]) {
        *error = QStringLiteral("application_id %1, user_version %2%3")
                     .arg(application.toInt())
                     .arg(version)
                     .arg(QLatin1String(known ? ", other tables" : ""));
        return marked ? Opened::Damaged : Opened::Foreign;
    }
    if (readOnly) {
        state_.kind = StoreState::Kind::ReadOnly;
        if (version < SchemaVersion) {
            *error
                = QCoreApplication::translate("RecordStore", "記録ファイル %1 はまだ新しい形式に更新されていません。")
                      .arg(path);
            return Opened::Failed;
        }
        return Opened::Yes;
    }
    // FULL: a game whose score is on the screen is on the disk.
    if (!runPatiently(db, QStringLiteral("PRAGMA journal_mode=WAL"), &sqlError, busyTimeoutMs_)
        || !run(db, QStringLiteral("PRAGMA synchronous=FULL"), &sqlError) || !migrate(&sqlError))
        return failed(sqlError);
    state_.kind = StoreState::Kind::Writable;
    return Opened::Yes;
}

bool RecordStore::migrate(QSqlError* error)
{
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    auto fail = [&] {
        QSqlError ignored;
        run(db, QStringLiteral("ROLLBACK"), &ignored);
        return false;
    };
    // Another copy of the game may be migrating the same file: the version is
    // read again under the write lock.
    if (!runPatiently(db, QStringLiteral("BEGIN IMMEDIATE"), error, busyTimeoutMs_))
        return false;
    const int version = single(db, QStringLiteral("PRAGMA user_version"), error).toInt();
    const bool marked = single(db, QStringLiteral("PRAGMA application_id"), error).toInt() == ApplicationId;
    for (int step = version; step < SchemaVersion && step >= 0; ++step)
        if (!run(db, QLatin1String(Migrations[step]), error))
            return fail();
    // Marked as this game's; stores made before there was a mark get it now.
    if ((version < SchemaVersion || !marked)
        && !run(db,
            QStringLiteral("PRAGMA application_id=%1;PRAGMA user_version=%2")
                .arg(ApplicationId)
                .arg(std::max(version, SchemaVersion)),
            error))
        return fail();
    return run(db, QStringLiteral("COMMIT"), error) || fail();
}

// A new store is made whole under a name of its own and then linked into
// place, so that the store's name never holds a half-made file, and a second
// copy of the game making one at the same moment keeps the first.
bool RecordStore::createStore(const QString& path, QString* error)
{
    const QString temporary = path + QStringLiteral(".new-%1").arg(::getpid());
    const QByteArray temporaryName = QFile::encodeName(temporary);
    ::unlink(temporaryName.constData());
    const int fd = ::open(temporaryName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        *error = QCoreApplication::translate("RecordStore", "記録ファイル %1 を作れません（%2）。")
                     .arg(path, systemError(errno));
        return false;
    }
    ::close(fd);
    bool made = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
        db.setDatabaseName(temporary);
        QSqlError sqlError;
        made = db.open() && run(db, QStringLiteral("PRAGMA journal_mode=WAL"), &sqlError) && migrate(&sqlError);
        if (!made)
            *error = describe(sqlError.isValid() ? sqlError : db.lastError());
        db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
    if (made && ::link(temporaryName.constData(), QFile::encodeName(path).constData()) != 0 && errno != EEXIST) {
        *error = QCoreApplication::translate("RecordStore", "記録ファイル %1 を作れません（%2）。")
                     .arg(path, systemError(errno));
        made = false;
    }
    for (const char* suffix : {"", "-wal", "-shm"})
        ::unlink((temporaryName + suffix).constData());
    return made;
}

QString RecordStore::keepAside(const QString& path, QLatin1String tag)
{
    close();
    const QString aside = asideName(path, tag, QString());
    // The journal files belong with the file they journal.
    if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) != 0)
        return QFileInfo::exists(path) ? QString() : aside;
    for (const char* suffix : {"-wal", "-shm"})
        ::rename(QFile::encodeName(path + QLatin1String(suffix)).constData(),
            QFile::encodeName(aside + QLatin1String(suffix)).constData());
    return aside;
}

QString RecordStore::keepJournalAside(const QString& path)
{
    const QString aside = asideName(path, QLatin1String(".stale-"), QStringLiteral("-wal"));
    if (::rename(QFile::encodeName(path + QLatin1String("-wal")).constData(),
            QFile::encodeName(aside + QLatin1String("-wal")).constData())
        != 0)
        return {};
    // The index of that -wal goes with it; SQLite makes a new one.
    ::rename(QFile::encodeName(path + QLatin1String("-shm")).constData(),
        QFile::encodeName(aside + QLatin1String("-shm")).constData());
    return aside + QLatin1String("-wal");
}

bool RecordStore::record(const GameResult& result, const QDateTime& ended)
{
    if (state_.kind != StoreState::Kind::Writable)
        return false;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlError sqlError;
    auto fail = [&](const QSqlError& why) {
        state_.problem = describe(why);
        QSqlError ignored;
        run(db, QStringLiteral("ROLLBACK"), &ignored);
        return false;
    };
    if (!run(db, QStringLiteral("BEGIN IMMEDIATE"), &sqlError))
        return fail(sqlError);

    qint64 answeredMs = 0;
    for (int ms : result.questionMs)
        answeredMs += ms;
    QSqlQuery game(db);
    game.prepare(QStringLiteral("INSERT INTO games (played_utc, utc_offset, area, level, score, ending, duration_ms, "
                                "answered, answered_ms, local_day)"
                                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    game.addBindValue(ended.toUTC().toString(Qt::ISODateWithMs));
    game.addBindValue(ended.offsetFromUtc());
    game.addBindValue(areaName(result.area));
    game.addBindValue(result.level);
    game.addBindValue(result.score);
    game.addBindValue(endName(result.end));
    game.addBindValue(qlonglong(result.durationMs));
    game.addBindValue(int(result.questionMs.size()));
    game.addBindValue(qlonglong(answeredMs));
    game.addBindValue(qlonglong(floorDays(ended.toMSecsSinceEpoch() + ended.offsetFromUtc() * qint64(1000))));
    if (!game.exec())
        return fail(game.lastError());
    const qlonglong id = game.lastInsertId().toLongLong();

    QSqlQuery answer(db);
    answer.prepare(QStringLiteral("INSERT INTO answers (game_id, seq, ms) VALUES (?, ?, ?)"));
    for (std::size_t i = 0; i < result.questionMs.size(); ++i) {
        answer.bindValue(0, id);
        answer.bindValue(1, int(i + 1));
        answer.bindValue(2, result.questionMs[i]);
        if (!answer.exec())
            return fail(answer.lastError());
    }
    QSqlQuery recall(db);
    recall.prepare(QStringLiteral(
        "INSERT INTO recalls (game_id, seq, stage, block, number, typed, right) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (std::size_t i = 0; i < result.recalls.size(); ++i) {
        const RecallAnswer& r = result.recalls[i];
        int column = 0;
        for (const QVariant& value : {QVariant(id), QVariant(int(i + 1)), QVariant(r.stage), QVariant(r.block),
                 QVariant(r.number), QVariant(r.typed), QVariant(int(r.right))})
            recall.bindValue(column++, value);
        if (!recall.exec())
            return fail(recall.lastError());
    }
    if (const auto& question = result.timedOut) {
        QStringList numbers;
        for (int number : question->numbers)
            numbers.append(QString::number(number));
        QSqlQuery timedOut(db);
        timedOut.prepare(QStringLiteral("INSERT INTO timed_out (game_id, numbers, total, typed) VALUES (?, ?, ?, ?)"));
        for (const QVariant& value :
            {QVariant(id), QVariant(numbers.join(u' ')), QVariant(question->total), QVariant(question->typed)})
            timedOut.addBindValue(value);
        if (!timedOut.exec())
            return fail(timedOut.lastError());
    }
    if (!run(db, QStringLiteral("COMMIT"), &sqlError))
        return fail(sqlError);
    state_.problem.clear();
    return true;
}

namespace {
// Numbers only, read as the 64-bit integers SQLite hands over: a text or a
// conversion costs more than the rest of a row. The time as milliseconds
// since the epoch, the way it ended as its index in Ends.
QVector<StoredGame> readGames(const QString& connection, const QString& where, const QVariantList& values)
{
    QVector<StoredGame> games;
    if (!QSqlDatabase::contains(connection))
        return games;
    QSqlQuery query(QSqlDatabase::database(connection, false));
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT CAST(round((julianday(played_utc) - 2440587.5) * 86400000.0) AS INTEGER),"
                                 " utc_offset, score, CASE ending WHEN '%1' THEN 1 WHEN '%2' THEN 2 ELSE 0 END,"
                                 " duration_ms, answered, answered_ms, id, area = '%3', level"
                                 " FROM games WHERE %4 ORDER BY played_utc, id")
                      .arg(QLatin1String(Ends[1]), QLatin1String(Ends[2]), QLatin1String(Areas[1]), where));
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        return games;
    const auto number = [&query](int column) { return query.value(column).toLongLong(); };
    while (query.next()) {
        StoredGame& game = games.emplace_back();
        game.playedUtc = QDateTime::fromMSecsSinceEpoch(number(0), Qt::UTC);
        game.utcOffset = int(number(1));
        game.score = int(number(2));
        game.end = GameEnd(number(3));
        game.durationMs = number(4);
        game.answered = int(number(5));
        game.answeredMs = number(6);
        game.id = number(7);
        game.area = number(8) ? TrainArea::Memory : TrainArea::Calculation;
        game.level = int(number(9));
    }
    return games;
}
} // namespace

QVector<StoredGame> RecordStore::games(TrainArea area, int level) const
{
    return readGames(connection_, QStringLiteral("area = ? AND level = ?"), {areaName(area), level});
}

QVector<StoredGame> RecordStore::gamesAfter(qint64 id) const
{
    return readGames(connection_, QStringLiteral("id > ?"), {id});
}

qint64 RecordStore::lastGameId() const
{
    if (!QSqlDatabase::contains(connection_))
        return 0;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    return query.exec(QStringLiteral("SELECT coalesce(max(id), 0) FROM games")) && query.next()
        ? query.value(0).toLongLong()
        : 0;
}

GameCourse RecordStore::course(qint64 id) const
{
    GameCourse course;
    if (!QSqlDatabase::contains(connection_))
        return course;
    const QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery answers(db);
    answers.setForwardOnly(true);
    answers.prepare(QStringLiteral("SELECT ms FROM answers WHERE game_id = ? ORDER BY seq"));
    answers.addBindValue(id);
    if (answers.exec())
        while (answers.next())
            course.questionMs.append(answers.value(0).toInt());
    QSqlQuery recalls(db);
    recalls.setForwardOnly(true);
    recalls.prepare(
        QStringLiteral("SELECT stage, block, number, typed, right FROM recalls WHERE game_id = ? ORDER BY seq"));
    recalls.addBindValue(id);
    if (recalls.exec())
        while (recalls.next())
            course.recalls.append({recalls.value(0).toInt(), recalls.value(1).toInt(), recalls.value(2).toInt(),
                recalls.value(3).toInt(), recalls.value(4).toBool()});
    QSqlQuery timedOut(db);
    timedOut.prepare(QStringLiteral("SELECT numbers, total, typed FROM timed_out WHERE game_id = ?"));
    timedOut.addBindValue(id);
    if (timedOut.exec() && timedOut.next()) {
        TimedOutQuestion question{{}, timedOut.value(1).toInt(), timedOut.value(2).toInt()};
        const QStringList numbers = timedOut.value(0).toString().split(u' ');
        for (int block = 0; block < int(question.numbers.size()) && block < numbers.size(); ++block)
            question.numbers[std::size_t(block)] = numbers[block].toInt();
        course.timedOut = question;
    }
    return course;
}

// Covers every area and level, each day once. The query sets no order, so callers must not count
// on one.
QVector<QDate> RecordStore::trainingDays() const
{
    QVector<QDate> days;
    if (!QSqlDatabase::contains(connection_))
        return days;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT DISTINCT local_day FROM games")))
        return days;
    while (query.next())
        days.append(dayDate(query.value(0).toLongLong()));
    return days;
}

bool RecordStore::backup(const QString& file, QString* error) const
{
    if (!QSqlDatabase::contains(connection_)) {
        *error = state_.problem;
        return false;
    }
    // VACUUM INTO writes a new or empty file only: one made beside `file`, for
    // the player alone, and renamed over it once it is whole on the disk.
    QTemporaryFile copy(file + QStringLiteral(".XXXXXX"));
    if (!copy.open()) {
        *error = copy.errorString();
        return false;
    }
    copy.close();
    QSqlQuery vacuum(QSqlDatabase::database(connection_, false));
    vacuum.prepare(QStringLiteral("VACUUM INTO ?"));
    vacuum.addBindValue(copy.fileName());
    if (!vacuum.exec()) {
        *error = describe(vacuum.lastError());
        return false;
    }
    const QByteArray name = QFile::encodeName(file);
    const int fd = ::open(QFile::encodeName(copy.fileName()).constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    const int syncError = errno;
    if (fd >= 0)
        ::close(fd);
    if (!synced || ::rename(QFile::encodeName(copy.fileName()).constData(), name.constData()) != 0) {
        *error = systemError(synced ? errno : syncError);
        return false;
    }
    copy.setAutoRemove(false);
    // The new name is on the disk too.
    const int folder
        = ::open(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

QString RecordStore::csvHeader()
{
    return QStringLiteral("ended,area,level,score,ending,duration_s,question_seconds,recalls,"
                          "timed_out_numbers,timed_out_total,timed_out_typed\n");
}

bool RecordStore::writeCsv(QIODevice& out, QString* error) const
{
    QString ignored;
    if (!error)
        error = &ignored;
    if (!QSqlDatabase::contains(connection_)) {
        *error = state_.problem;
        return false;
    }
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Each game's answers as one field: seconds per question, or stage:block:number:typed:right per block asked.
    if (!query.exec(QStringLiteral(
            "SELECT played_utc, utc_offset, area, level, score, ending, duration_ms,"
            " (SELECT group_concat(printf('%.3f', ms / 1000.0), ' ') FROM (SELECT ms FROM answers WHERE game_id = g.id "
            "ORDER BY seq)),"
            " (SELECT group_concat(stage || ':' || block || ':' || number || ':' || typed || ':' || right, ' ')"
            "  FROM (SELECT * FROM recalls WHERE game_id = g.id ORDER BY seq)),"
            " t.numbers, t.total, t.typed"
            " FROM games g LEFT JOIN timed_out t ON t.game_id = g.id ORDER BY played_utc, id"))) {
        *error = describe(query.lastError());
        return false;
    }
    auto write = [&out](const QString& line) { return out.write((line + u'\n').toUtf8()) >= 0; };
    if (out.write(csvHeader().toUtf8()) < 0)
        return false;
    while (query.next()) {
        const QDateTime utc = QDateTime::fromString(query.value(0).toString(), Qt::ISODateWithMs);
        const QStringList fields{
            isoLocal(utc, query.value(1).toInt()),
            query.value(2).toString(),
            query.value(3).toString(),
            query.value(4).toString(),
            query.value(5).toString(),
            QString::number(query.value(6).toLongLong() / 1000.0, 'f', 3),
            csvField(query.value(7).toString()),
            csvField(query.value(8).toString()),
            query.value(9).toString(),
            query.value(10).toString(),
            query.value(11).toString(),
        };
        if (!write(fields.join(u',')))
            return false;
    }
    *error = describe(query.lastError());
    return query.lastError().type() == QSqlError::NoError;
}
