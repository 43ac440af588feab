#pragma once

#include "game/GameResult.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <QVector>

#include <atomic>
#include <memory>

class QIODevice;
class QSqlError;
struct sqlite3;

inline constexpr qint64 MsPerDay = 86400000;
// Whole days since 1970-01-01 of a time in milliseconds, and back.
constexpr qint64 floorDays(qint64 ms) { return ms >= 0 ? ms / MsPerDay : -((-ms + MsPerDay - 1) / MsPerDay); }
inline QDate dayDate(qint64 days) { return QDate::fromJulianDay(days + 2440588); }
inline qint64 dayMs(QDate date) { return (date.toJulianDay() - 2440588) * MsPerDay; }

// One kept game as the store reads it back.
struct StoredGame {
    qint64 id = 0;       // the store's own number for it
    QDateTime playedUtc; // when it ended
    int utcOffset = 0;   // seconds east of UTC on the player's clock then
    TrainArea area = TrainArea::Calculation;
    int level = 1;
    int score = 0;
    GameEnd end = GameEnd::AllAnswered;
    qint64 durationMs = 0;
    int answered = 0;      // calculation: questions answered
    qint64 answeredMs = 0; // calculation: their time together

    // The date and time on the player's clock when the game ended.
    QDateTime localTime() const;
    // The same as milliseconds since 1970-01-01 00:00 on that clock.
    qint64 wallMs() const { return playedUtc.toMSecsSinceEpoch() + utcOffset * qint64(1000); }
    QDate localDate() const { return dayDate(floorDays(wallMs())); }
};

// The course of one kept game, as the records window shows it when the game is chosen.
struct GameCourse {
    QVector<int> questionMs;                  // calculation: each answered question, in order
    QVector<RecallAnswer> recalls;            // memory: every block asked, in order
    std::optional<TimedOutQuestion> timedOut; // calculation: the question the time ran out on, when kept
};

// Where the store is and what became of it on opening; the records window
// shows it, so that a player knows what is kept and where.
struct StoreState {
    enum class Kind {
        Writable,    // games are kept
        NewerSchema, // made by a newer version: read, never written
        ReadOnly,    // only read: asked so, or `problem` says why nothing can be written
        Unavailable, // nothing can be kept; `problem` says why
    };
    // Why a file was renamed aside on this opening.
    enum class Aside {
        None,
        Damaged,      // the store was damaged
        Foreign,      // the file in the store's place was not one of this game's stores
        StaleJournal, // the store's -wal was not its own (`keptAside` is where it went)
    };
    Kind kind = Kind::Unavailable;
    QString path; // the store file (or where it would be)
    Aside aside = Aside::None;
    QString keptAside; // where the file renamed aside now is
    QString problem;   // why nothing can be kept, or the last write failed
    bool busy = false; // another program held the store: opening it again may succeed
};

// The kept results: one SQLite file, written one transaction a game, marked as
// this game's by its application_id. A file that is damaged or not one of the
// game's stores is renamed aside, never deleted or written.
class RecordStore {
public:
    static constexpr int SchemaVersion = 3;
    // PRAGMA application_id of this game's stores: "sadj".
    static constexpr int ApplicationId = 0x7361646a;
    static constexpr auto FileName = "records.sqlite";

    // How long an opening or a write waits for another copy of the game that is writing.
    static constexpr int BusyTimeoutMs = 10000;

    // `connection` names this store's Qt SQL connection, unique per thread.
    explicit RecordStore(QString connection, int busyTimeoutMs = BusyTimeoutMs);
    ~RecordStore();
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    // The folder the game keeps its store in, or an empty string and why not.
    static QString defaultFolder(QString* problem);

    // Opens (or makes) the store in `folder`; `readOnly` never writes, not even
    // to migrate or to move a damaged file aside.
    StoreState open(const QString& folder, bool readOnly = false);
    const StoreState& state() const { return state_; }

    // Sets the open store aside as damaged (`why`) and starts a new one in its place.
    StoreState setAside(const QString& why);

    // Keeps one finished game, ended at `ended` (local time, with its offset).
    bool record(const GameResult& result, const QDateTime& ended);

    // The games of one area and level, oldest first.
    QVector<StoredGame> games(TrainArea area, int level) const;
    // The games of every area and level numbered above `id`, oldest first: those
    // kept since a reader saw `id` as the last, for games are numbered as they are kept.
    QVector<StoredGame> gamesAfter(qint64 id) const;
    // The number of the last game kept, 0 with none.
    qint64 lastGameId() const;
    // The course of the game numbered `id`; empty if the store has none of it.
    GameCourse course(qint64 id) const;
    // Every day with a game of any area and level, on the player's clock then.
    QVector<QDate> trainingDays() const;
    // Every game, oldest first, as CSV (UTF-8, header row, ISO 8601 times).
    // False if the store could not be read (`error` says why) or `out` written.
    bool writeCsv(QIODevice& out, QString* error = nullptr) const;
    // Writes a consistent copy of the whole store to `file`, one SQLite file that
    // needs no journal, replacing `file` only once the copy is complete.
    bool backup(const QString& file, QString* error) const;
    // The CSV file's first line.
    static QString csvHeader();

private:
    enum class Opened { Yes, Damaged, Foreign, Busy, Failed };
    // How a file is opened: to be written, read, read where no lock can be
    // taken, or read from a copy of it and its -wal.
    enum class Access { Write, Read, Immutable, Copy };
    Access readingAccess(const QString& folder) const;
    Opened openFile(const QString& path, Access access, QString* error);
    bool migrate(QSqlError* error);
    void close();
    QString keepAside(const QString& path, QLatin1String tag);
    // Renames a -wal that is not the store's aside, with its -shm; where it went, or an empty string.
    QString keepJournalAside(const QString& path);
    // Renames the store aside (`foreign`: not one of this game's) and says so; false if it cannot be.
    bool keepStoreAside(bool foreign, const QString& why);
    bool createStore(const QString& path, QString* error);

    QString connection_;
    int busyTimeoutMs_;
    StoreState state_;
    std::unique_ptr<QTemporaryDir> copy_; // Access::Copy: where the copy is read
};

// A scan of every page of a store file, for a thread of its own: seconds in a
// large file, so no open waits for it. It reads through a connection of its own.
class StoreCheck {
public:
    explicit StoreCheck(QString path);

    // What is wrong with the file, or an empty string when it is whole, cannot
    // be read at all (the store's open says why) or the check was stopped.
    QString run();
    // Ends a run early, from any thread.
    void stop();

private:
    QString path_;
    QString connection_;
    std::atomic<sqlite3*> handle_{nullptr};
    std::atomic<bool> stopped_{false};
};

// The text forms the CSV file and the store share.
QString areaName(TrainArea area);
QString endName(GameEnd end);
