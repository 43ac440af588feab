/*
 * Measures how long the records take with a large store: writing a game, opening the records
 * window and switching what it shows. recordsRows first has fill() make the store in a temporary
 * folder, and the three measurements then run on it in turn. Each hands on one row with its
 * smallest, median and largest time, which passes only if every try was timed and the median meets
 * its goal. Window times run until ScreenUpdates reports a matching change on the display.
 */
#include "bench/Records.h"

#include "bench/Goals.h"
#include "bench/ScreenUpdates.h"
#include "records/RecordsWindow.h"
#include "records/Store.h"

#include <QApplication>
#include <QChartView>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace {
// The row labels in recordsRows spell out 20,000, so a new count here needs them changed too.
constexpr int StoredGames = 20000;
constexpr int AnswersPerGame = 100; // 2,000,000 answers in all
constexpr int Writes = 41;
constexpr int Opens = 7;
constexpr int Switches = 12;

// Takes the element at size / 2 after sorting: the 21st of 41 writes, and the seventh of 12
// switches, the upper of the two middle ones. An empty list gives -1, which would meet a goal, so
// the rows check the number of values as well.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

QString minMedianMax(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? QStringLiteral("none")
                          : QStringLiteral("%1 / %2 / %3")
                                .arg(values.front(), 0, 'f', 1)
                                .arg(median(values), 0, 'f', 1)
                                .arg(values.back(), 0, 'f', 1);
}

// Five years of games, eleven a day over both areas and the three levels (every
// fourth a memory game), scores spread from 20 to 100, each with a hundred
// answers or blocks asked; made in SQL, since a game at a time would take minutes.
bool fill(const QString& folder)
{
    {
        // Opening the store in the empty folder creates the tables that the inserts below rely on;
        // the block ends this store before the second connection opens.
        RecordStore store(QStringLiteral("bench-maker"));
        if (store.open(folder).kind != StoreState::Kind::Writable)
            return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-fill"));
    db.setDatabaseName(folder + QLatin1String("/") + QLatin1String(RecordStore::FileName));
    bool made = db.open();
    {
        QSqlQuery query(db);
        // Games lie 7,890 s apart. The local day is counted with nine hours added to UTC: game 6,
        // at 13:09 UTC, is still on day 18962, while game 7, at 15:20, falls on 18963.
        const QString games = QStringLiteral(
            "INSERT INTO games (id, played_utc, utc_offset, area, level, score, ending, duration_ms, answered, "
            "answered_ms, local_day)"
            " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
            " SELECT i, strftime('%Y-%m-%dT%H:%M:%S.000Z', '2021-12-01', '+' || (i * 7890) || ' seconds'), 32400,"
            " CASE WHEN i % 4 = 0 THEN 'memory' ELSE 'calculation' END, 1 + i % 3,"
            " CASE WHEN i % 4 = 0 THEN 10 * (2 + i % 9) ELSE 20 + (i * 37) % 81 END,"
            " CASE WHEN i % 4 = 0 THEN 'wrong-answer' ELSE 'time-ran-out' END, %2 * 2000,"
            " CASE WHEN i % 4 = 0 THEN 0 ELSE %2 END, CASE WHEN i % 4 = 0 THEN 0 ELSE %2 * 2000 END,"
            " (1638316800 + i * 7890 + 32400) / 86400 FROM n")
                                  .arg(StoredGames)
                                  .arg(AnswersPerGame);
        // Times stay within 1,500 to 2,499 ms: game 1's first answer takes 1500 + (7 + 13) % 1000
        // = 1,520. The 15,000 calculation games give 1,500,000 rows.
        const QString answers
            = QStringLiteral("INSERT INTO answers (game_id, seq, ms)"
                             " WITH RECURSIVE q(s) AS (SELECT 1 UNION ALL SELECT s + 1 FROM q WHERE s < %1)"
                             " SELECT id, s, 1500 + (id * 7 + s * 13) % 1000 FROM games, q"
                             " WHERE area = 'calculation' ORDER BY id, s")
                  .arg(AnswersPerGame);
        // Ten recalls make a stage, so s = 10 is in stage 1 and s = 11 in stage 2. The asked and
        // the typed number share one expression, which keeps right = 1 true.
        const QString recalls = QStringLiteral(
            "INSERT INTO recalls (game_id, seq, stage, block, number, typed, right)"
            " WITH RECURSIVE q(s) AS (SELECT 1 UNION ALL SELECT s + 1 FROM q WHERE s < %1)"
            " SELECT id, s, 1 + (s - 1) / 10, s % 8, 1 + (id + s) % 99, 1 + (id + s) % 99, 1 FROM games, q"
            " WHERE area = 'memory' ORDER BY id, s")
                                    .arg(AnswersPerGame);
        // The chain stops at the first failure. The checkpoint comes after COMMIT and moves the
        // write-ahead log into the database file, so the timed writes do not start with that
        // backlog.
        made = made && query.exec(QStringLiteral("BEGIN")) && query.exec(games) && query.exec(answers)
            && query.exec(recalls) && query.exec(QStringLiteral("COMMIT"))
            && query.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    // removeDatabase wants no query or handle left on the connection, hence the inner block around
    // query and the empty assignment to db.
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench-fill"));
    return made;
}

GameResult fullGame()
{
    GameResult result;
    result.level = 2;
    result.score = AnswersPerGame;
    result.questionMs.assign(AnswersPerGame, 1800);
    result.durationMs = 180000;
    return result;
}

void pump() { QCoreApplication::processEvents(); }
} // namespace

void recordsRows(ScreenUpdates& screen, const Row& row)
{
    QTemporaryDir dir;
    QElapsedTimer making;
    making.start();
    if (!dir.isValid() || !fill(dir.path())) {
        row(QStringLiteral("records: a store of 20,000 games"), QStringLiteral("not made"), {}, {}, false);
        return;
    }
    std::printf("(records: the store of %d games and %d answers made in %.1f s)\n", StoredGames,
        StoredGames * AnswersPerGame, making.elapsed() / 1000.0);

    // Keeping a game as the game's records thread does, one transaction each.
    std::vector<double> writes;
    {
        RecordStore store(QStringLiteral("bench-writer"));
        const StoreState state = store.open(dir.path());
        for (int i = 0; i < Writes && state.kind == StoreState::Kind::Writable; ++i) {
            QElapsedTimer timer;
            timer.start();
            // A failed write ends the loop, and the short list then fails the row.
            if (!store.record(fullGame(), QDateTime::currentDateTime()))
                break;
            writes.push_back(timer.nsecsElapsed() / 1e6);
        }
    }
    row(QStringLiteral("keeping a game, 20,000 stored, min/med/max ms"), minMedianMax(writes), QStringLiteral("-"),
        QStringLiteral("median <= %1 ms").arg(goals.keepGameMs),
        int(writes.size()) == Writes && median(writes) <= goals.keepGameMs);

    RecordStore reader(QStringLiteral("bench-state"));
    const StoreState state = reader.open(dir.path());
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() > 0
        ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
        : 1;

    // From the menu's click to the window's first frame on the display: the
    // window made, the store read, the charts laid out and drawn.
    std::vector<double> opens;
    for (int i = 0; i < Opens; ++i) {
        screen.clear();
        const qint64 start = monotonicNs();
        auto* window = new RecordsWindow(nullptr, state, TrainArea::Calculation, 1);
        window->show();
        // The logical size is scaled to the display's pixels; an update covering nine tenths of
        // both sides counts as the whole frame.
        const QSize size = window->size() * scale * 0.9;
        const qint64 shown = screen.waitFor(
            [&](const QRect& area) { return area.width() >= size.width() && area.height() >= size.height(); }, 10000,
            pump);
        if (shown >= 0)
            opens.push_back((shown - start) / 1e6);
        delete window;
        pump();
    }
    row(QStringLiteral("records window, first frame, min/med/max ms"), minMedianMax(opens), QStringLiteral("-"),
        QStringLiteral("median <= %1 ms").arg(goals.recordsFirstFrameMs),
        int(opens.size()) == Opens && median(opens) <= goals.recordsFirstFrameMs);

    // Another level, then another area, each to its charts on the display.
    std::vector<double> switches;
    RecordsWindow window(nullptr, state, TrainArea::Calculation, 1);
    window.show();
    screen.waitFor([](const QRect&) { return true; }, 10000, pump);
    // Gives the rest of the opening's work a chance to run first, so that it is not timed as part
    // of the first switch.
    for (int i = 0; i < 20; ++i)
        pump();
    for (int i = 0; i < Switches; ++i) {
        // The chart view redraws only what changed, so the frame is the first
        // one drawn over the score chart, whatever its size.
        const QRect chart(window.scoreView->mapToGlobal(QPoint(0, 0)) * scale, window.scoreView->size() * scale);
        screen.clear();
        const qint64 start = monotonicNs();
        // Three level steps, which come round to the level they began from, then one change of
        // area: nine and three of the twelve.
        if (i % 4 == 3)
            window.areaChoice.setCurrentIndex(window.areaChoice.currentIndex() == 0 ? 1 : 0);
        else
            window.levelChoice.setCurrentIndex((window.levelChoice.currentIndex() + 1) % 3);
        const qint64 shown = screen.waitFor([&](const QRect& area) { return area.intersects(chart); }, 10000, pump);
        if (shown >= 0)
            switches.push_back((shown - start) / 1e6);
    }
    row(QStringLiteral("records window, area or level, min/med/max ms"), minMedianMax(switches), QStringLiteral("-"),
        QStringLiteral("median <= %1 ms").arg(goals.recordsSwitchMs),
        int(switches.size()) == Switches && median(switches) <= goals.recordsSwitchMs);
}
