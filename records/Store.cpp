#include "Store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// SQLite's own result codes for a file that is not a database, or a damaged one.
constexpr auto NotADatabase = "26";
constexpr auto Corrupt = "11";
// How long a write waits for another copy of the game that is writing.
constexpr int BusyTimeoutMs = 10000;

// Each step takes the schema from the version before it to its own number.
// Version 1 kept each game and its answers; version 2 adds each game's answered
// count and time and its day on the player's clock, so that the records window
// reads no answer row and works out no date.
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
};

QString describe(const QSqlError& error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

bool damaging(const QSqlError& error)
{
    return error.nativeErrorCode() == QLatin1String(NotADatabase) || error.nativeErrorCode() == QLatin1String(Corrupt);
}

// Runs `sql`, one statement or several separated by semicolons.
bool run(QSqlDatabase& db, const QString& sql, QSqlError* error)
{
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

QVariant single(QSqlDatabase& db, const QString& sql, QSqlError* error)
{
    QSqlQuery query(db);
    if (!query.exec(sql) || !query.next()) {
        *error = query.lastError();
        return {};
    }
    return query.value(0);
}

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

const char* const Areas[] = {"calculation", "memory"};
const char* const Ends[] = {"all-answered", "time-ran-out", "wrong-answer"};

QString csvField(const QString& text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n'))
        return text;
    return u'"' + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

QString isoLocal(const QDateTime& utc, int offset) { return utc.toOffsetFromUtc(offset).toString(Qt::ISODate); }
} // namespace

QString areaName(TrainArea area) { return QLatin1String(Areas[area == TrainArea::Memory ? 1 : 0]); }
QString endName(GameEnd end) { return QLatin1String(Ends[int(end)]); }

namespace {
GameEnd endFrom(const QString& name)
{
    for (int i = 0; i < 3; ++i)
        if (name == QLatin1String(Ends[i]))
            return GameEnd(i);
    return GameEnd::AllAnswered;
}
} // namespace

QDateTime StoredGame::localTime() const { return playedUtc.toOffsetFromUtc(utcOffset); }

RecordStore::RecordStore(QString connection) : connection_(std::move(connection)) { }

RecordStore::~RecordStore() { close(); }

void RecordStore::close()
{
    if (!QSqlDatabase::contains(connection_))
        return;
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
}

QString RecordStore::defaultFolder(QString* problem)
{
    // Without HOME, Qt would fall back on the root folder: nothing of ours belongs there.
    if (qEnvironmentVariableIsEmpty("XDG_DATA_HOME") && qEnvironmentVariableIsEmpty("HOME")) {
        *problem = QCoreApplication::translate(
            "RecordStore", "環境変数 HOME が設定されていないため、記録の置き場所が決まりません。");
        return {};
    }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // A relative folder would depend on where the game was started from.
    if (folder.isEmpty() || QDir::isRelativePath(folder)) {
        *problem = QCoreApplication::translate("RecordStore", "記録の置き場所 「%1」 が絶対パスではありません。")
                       .arg(folder);
        return {};
    }
    return folder;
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

    if (!readOnly) {
        // The parents as the desktop makes them; the game's own folder for the player alone.
        const QFileInfo info(folder);
        if (!info.exists()) {
            QDir().mkpath(info.absolutePath());
            if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
                return unavailable(QCoreApplication::translate("RecordStore", "フォルダ %1 を作れません（%2）。")
                                       .arg(folder, systemError(errno)));
        }
        if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
            return unavailable(QCoreApplication::translate("RecordStore", "フォルダ %1 に書き込めません（%2）。")
                                   .arg(folder, systemError(errno)));
    }

    const QString& path = state_.path;
    QString error;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!QFileInfo::exists(path)) {
            if (readOnly)
                return unavailable(QCoreApplication::translate("RecordStore", "記録はまだありません。"));
            if (!createStore(path, &error))
                return unavailable(error);
        }
        bool damaged = false;
        if (openFile(path, readOnly, &error, &damaged))
            return state_;
        if (!damaged || readOnly)
            return unavailable(error);
        if (!keepDamagedAside(error))
            return unavailable(state_.problem);
    }
    return unavailable(error);
}

bool RecordStore::keepDamagedAside(const QString& why)
{
    state_.keptAside = keepAside(state_.path);
    std::fprintf(stderr,
        "saeatama-dojo: the records file %s is damaged (%s); it is kept as %s and a new one is started\n",
        qPrintable(state_.path), qPrintable(why), qPrintable(state_.keptAside));
    if (state_.keptAside.isEmpty())
        state_.problem
            = QCoreApplication::translate("RecordStore", "記録ファイル %1 が壊れていて、別名で残すこともできません。")
                  .arg(state_.path);
    return !state_.keptAside.isEmpty();
}

StoreState RecordStore::setAside(const QString& why)
{
    const QString folder = QFileInfo(state_.path).absolutePath();
    close();
    if (!keepDamagedAside(why)) {
        state_.kind = StoreState::Kind::Unavailable;
        return state_;
    }
    const QString aside = state_.keptAside;
    open(folder);
    state_.keptAside = aside;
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

bool RecordStore::openFile(const QString& path, bool readOnly, QString* error, bool* damaged)
{
    close();
    // A file that is empty is not one this game made: it makes its stores whole, then moves them in.
    if (QFileInfo(path).size() == 0 && QFileInfo(path + QLatin1String("-wal")).size() == 0) {
        *damaged = true;
        *error = QStringLiteral("empty file");
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(path);
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs);
    if (readOnly)
        options += QLatin1String(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
    if (!db.open()) {
        *error = describe(db.lastError());
        *damaged = damaging(db.lastError());
        return false;
    }
    QSqlError sqlError;
    // Reading the schema finds a file that is not a database, a damaged header
    // or one cut short; a scan of every page is left to StoreCheck, which the
    // open never waits for.
    if (single(db, QStringLiteral("PRAGMA schema_version"), &sqlError).isNull()) {
        *damaged = damaging(sqlError);
        *error = describe(sqlError);
        return false;
    }
    const QVariant versionValue = single(db, QStringLiteral("PRAGMA user_version"), &sqlError);
    if (versionValue.isNull()) {
        *damaged = damaging(sqlError);
        *error = describe(sqlError);
        return false;
    }
    const int version = versionValue.toInt();
    if (version > SchemaVersion) {
        // Written by a newer game: shown as it is, and never written to.
        if (!readOnly) {
            db = QSqlDatabase();
            close();
            return openFile(path, true, error, damaged);
        }
        state_.kind = StoreState::Kind::NewerSchema;
        return true;
    }
    if (readOnly) {
        state_.kind = StoreState::Kind::ReadOnly;
        if (version < SchemaVersion)
            *error = QCoreApplication::translate("RecordStore", "記録ファイル %1 はまだ新しい形に移されていません。")
                         .arg(path);
        return version == SchemaVersion;
    }
    // FULL: a game whose score is on the screen is on the disk.
    if (!run(db, QStringLiteral("PRAGMA journal_mode=WAL;PRAGMA synchronous=FULL"), &sqlError) || !migrate(error)) {
        if (error->isEmpty())
            *error = describe(sqlError);
        return false;
    }
    state_.kind = StoreState::Kind::Writable;
    return true;
}

bool RecordStore::migrate(QString* error)
{
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlError sqlError;
    // Another copy of the game may be migrating the same file: the version is
    // read again under the write lock.
    if (!run(db, QStringLiteral("BEGIN IMMEDIATE"), &sqlError)) {
        *error = describe(sqlError);
        return false;
    }
    const int version = single(db, QStringLiteral("PRAGMA user_version"), &sqlError).toInt();
    for (int step = version; step < SchemaVersion && step >= 0; ++step) {
        if (!run(db, QLatin1String(Migrations[step]), &sqlError)) {
            *error = describe(sqlError);
            run(db, QStringLiteral("ROLLBACK"), &sqlError);
            return false;
        }
    }
    if (version < SchemaVersion && !run(db, QStringLiteral("PRAGMA user_version=%1").arg(SchemaVersion), &sqlError)) {
        *error = describe(sqlError);
        run(db, QStringLiteral("ROLLBACK"), &sqlError);
        return false;
    }
    if (!run(db, QStringLiteral("COMMIT"), &sqlError)) {
        *error = describe(sqlError);
        run(db, QStringLiteral("ROLLBACK"), &sqlError);
        return false;
    }
    return true;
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
        made = db.open() && run(db, QStringLiteral("PRAGMA journal_mode=WAL"), &sqlError) && migrate(error);
        if (!made && error->isEmpty())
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

QString RecordStore::keepAside(const QString& path)
{
    close();
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QString aside = path + QStringLiteral(".broken-") + stamp;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".broken-%1-%2").arg(stamp).arg(n);
    // The journal files belong with the file they journal.
    if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) != 0)
        return QFileInfo::exists(path) ? QString() : aside;
    for (const char* suffix : {"-wal", "-shm"})
        ::rename(QFile::encodeName(path + QLatin1String(suffix)).constData(),
            QFile::encodeName(aside + QLatin1String(suffix)).constData());
    return aside;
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
    if (!run(db, QStringLiteral("COMMIT"), &sqlError))
        return fail(sqlError);
    state_.problem.clear();
    return true;
}

QVector<StoredGame> RecordStore::games(TrainArea area, int level) const
{
    QVector<StoredGame> games;
    if (!QSqlDatabase::contains(connection_))
        return games;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    // The time as milliseconds since the epoch, which read far faster than the text.
    query.prepare(QStringLiteral("SELECT CAST(round((julianday(played_utc) - 2440587.5) * 86400000.0) AS INTEGER),"
                                 " utc_offset, score, ending, duration_ms, answered, answered_ms, id"
                                 " FROM games WHERE area = ? AND level = ? ORDER BY played_utc, id"));
    query.addBindValue(areaName(area));
    query.addBindValue(level);
    if (!query.exec())
        return games;
    while (query.next()) {
        StoredGame game;
        game.playedUtc = QDateTime::fromMSecsSinceEpoch(query.value(0).toLongLong(), Qt::UTC);
        game.utcOffset = query.value(1).toInt();
        game.area = area;
        game.level = level;
        game.score = query.value(2).toInt();
        game.end = endFrom(query.value(3).toString());
        game.durationMs = query.value(4).toLongLong();
        game.answered = query.value(5).toInt();
        game.answeredMs = query.value(6).toLongLong();
        game.id = query.value(7).toLongLong();
        games.append(game);
    }
    return games;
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
    return course;
}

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

QString RecordStore::csvHeader()
{
    return QStringLiteral("ended,area,level,score,ending,duration_s,question_seconds,recalls\n");
}

bool RecordStore::writeCsv(QIODevice& out) const
{
    if (!QSqlDatabase::contains(connection_))
        return false;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Each game's answers as one field: seconds per question, or stage:block:number:typed:right per block asked.
    if (!query.exec(QStringLiteral(
            "SELECT played_utc, utc_offset, area, level, score, ending, duration_ms,"
            " (SELECT group_concat(printf('%.3f', ms / 1000.0), ' ') FROM (SELECT ms FROM answers WHERE game_id = g.id "
            "ORDER BY seq)),"
            " (SELECT group_concat(stage || ':' || block || ':' || number || ':' || typed || ':' || right, ' ')"
            "  FROM (SELECT * FROM recalls WHERE game_id = g.id ORDER BY seq))"
            " FROM games g ORDER BY played_utc, id")))
        return false;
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
        };
        if (!write(fields.join(u',')))
            return false;
    }
    return query.lastError().type() == QSqlError::NoError;
}
