#pragma once

#include "game/GameResult.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>

#include <atomic>

class QIODevice;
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
        ReadOnly,    // opened only to be read
        Unavailable, // nothing can be kept; `problem` says why
    };
    Kind kind = Kind::Unavailable;
    QString path;      // the store file (or where it would be)
    QString keptAside; // a damaged store renamed aside on this opening, if any
    QString problem;   // why nothing can be kept, or the last write failed
};

// The kept results: one SQLite file, written one transaction a game. A store
// that is not a database or is damaged is renamed aside, never deleted.
class RecordStore {
public:
    static constexpr int SchemaVersion = 2;
    static constexpr auto FileName = "records.sqlite";

    // `connection` names this store's Qt SQL connection, unique per thread.
    explicit RecordStore(QString connection);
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
    // The course of the game numbered `id`; empty if the store has none of it.
    GameCourse course(qint64 id) const;
    // Every day with a game of any area and level, on the player's clock then.
    QVector<QDate> trainingDays() const;
    // Every game, oldest first, as CSV (UTF-8, header row, ISO 8601 times).
    bool writeCsv(QIODevice& out) const;
    // The CSV file's first line.
    static QString csvHeader();

private:
    bool openFile(const QString& path, bool readOnly, QString* error, bool* damaged);
    bool migrate(QString* error);
    void close();
    QString keepAside(const QString& path);
    bool keepDamagedAside(const QString& why);
    bool createStore(const QString& path, QString* error);

    QString connection_;
    StoreState state_;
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
