#include "bench/Records.h"

#include "bench/Goals.h"
#include "bench/ScreenUpdates.h"
#include "bench/Setting.h"
#include "records/RecordsWindow.h"
#include "records/Store.h"

#include <QApplication>
#include <QChartView>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <time.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {
constexpr int StoredGames = 20000;
constexpr int ManyGames = 200000;
constexpr int AnswersPerGame = 100; // 2,000,000 answers in all at 20,000 games
constexpr int FiveYears = 5 * 365 * 86400;
constexpr int Writes = 41;
constexpr int Opens = 21;
constexpr int WindowOpens = 5;
constexpr int Switches = 12;
constexpr int Details = 12;
constexpr int KeptOpen = 8;
// When the player asks for the records: soon after start, the module not yet loaded.
constexpr int RecordsKeyAfterMs = 500;
constexpr int LookMs = 1000;
// The stores' games end on 2026-12-01, 00:00 UTC.
constexpr qint64 LastDay = 1796083200;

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

// `count` games spread evenly over `seconds` (five years of 20,000 are eleven a
// day) over both areas and the three levels (every fourth a memory game), scores
// spread from 20 to 100, each with a hundred answers or blocks asked; made in
// SQL, since a game at a time would take minutes.
bool fill(const QString& folder, int count, qint64 seconds)
{
    {
        RecordStore store(QStringLiteral("bench-maker"));
        if (store.open(folder).kind != StoreState::Kind::Writable)
            return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-fill"));
    db.setDatabaseName(folder + QLatin1String("/") + QLatin1String(RecordStore::FileName));
    bool made = db.open();
    {
        QSqlQuery query(db);
        const QString games = QStringLiteral(
            "INSERT INTO games (id, played_utc, utc_offset, area, level, score, ending, duration_ms, answered, "
            "answered_ms, local_day)"
            " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
            " SELECT i, strftime('%Y-%m-%dT%H:%M:%S.000Z', %4 + i * %3, 'unixepoch'), 32400,"
            " CASE WHEN i % 4 = 0 THEN 'memory' ELSE 'calculation' END, 1 + i % 3,"
            " CASE WHEN i % 4 = 0 THEN 10 * (2 + i % 9) ELSE 20 + (i * 37) % 81 END,"
            " CASE WHEN i % 4 = 0 THEN 'wrong-answer' ELSE 'time-ran-out' END, %2 * 2000,"
            " CASE WHEN i % 4 = 0 THEN 0 ELSE %2 END, CASE WHEN i % 4 = 0 THEN 0 ELSE %2 * 2000 END,"
            " (%4 + i * %3 + 32400) / 86400 FROM n")
                                  .arg(count)
                                  .arg(AnswersPerGame)
                                  .arg(seconds / count)
                                  .arg(LastDay - seconds);
        const QString answers
            = QStringLiteral("INSERT INTO answers (game_id, seq, ms)"
                             " WITH RECURSIVE q(s) AS (SELECT 1 UNION ALL SELECT s + 1 FROM q WHERE s < %1)"
                             " SELECT id, s, 1500 + (id * 7 + s * 13) % 1000 FROM games, q"
                             " WHERE area = 'calculation' ORDER BY id, s")
                  .arg(AnswersPerGame);
        const QString recalls = QStringLiteral(
            "INSERT INTO recalls (game_id, seq, stage, block, number, typed, right)"
            " WITH RECURSIVE q(s) AS (SELECT 1 UNION ALL SELECT s + 1 FROM q WHERE s < %1)"
            " SELECT id, s, 1 + (s - 1) / 10, s % 8, 1 + (id + s) % 99, 1 + (id + s) % 99, 1 FROM games, q"
            " WHERE area = 'memory' ORDER BY id, s")
                                    .arg(AnswersPerGame);
        made = made && query.exec(QStringLiteral("BEGIN")) && query.exec(games) && query.exec(answers)
            && query.exec(recalls) && query.exec(QStringLiteral("COMMIT"))
            && query.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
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

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// A store made for the rows: its data folder (as XDG_DATA_HOME) and the game's folder in it.
struct BenchStore {
    QString name;
    int games;
    qint64 seconds;
    QTemporaryDir home;
    QString folder() const { return home.filePath(QStringLiteral("saeatama-dojo")); }
};

// Runs xdotool with `arguments`; its output, or nothing if it failed.
std::optional<QString> xdotool(const QStringList& arguments)
{
    QProcess run;
    run.start(QStringLiteral("xdotool"), arguments);
    if (!run.waitForFinished(10000) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        return {};
    return QString::fromLatin1(run.readAllStandardOutput()).trimmed();
}

// The records window as a player opens it: the game started with `store` as
// its records, Alt+R pressed half a second after exec (the records module not
// yet loaded), timed from the key to the window's first frame on the display,
// the module loaded, the store opened, the window made and drawn. -1 if it
// never came.
double openedByKey(ScreenUpdates& screen, const Setting& where, const BenchStore& store)
{
    QProcessEnvironment environment = where.environment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), store.home.path());
    QProcess game;
    game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    game.setProcessEnvironment(environment);
    screen.clear();
    const qint64 launched = monotonicNs();
    game.start(QStringLiteral(SAEATAMA_GAME), {});
    double ms = -1;
    const double scale = where.scale;
    if (game.waitForStarted(10000)
        && screen.waitFor([scale](const QRect& area) { return area.width() >= 600 * scale; }, 30000) >= 0) {
        const QString window = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                           QStringLiteral("--pid"), QString::number(game.processId())})
                                   .value_or(QString())
                                   .section(u'\n', 0, 0);
        QThread::msleep(std::max<qint64>(0, RecordsKeyAfterMs - (monotonicNs() - launched) / 1'000'000));
        if (!window.isEmpty() && xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window})) {
            screen.clear();
            // From before xdotool starts: its own start-up counts against the window.
            const qint64 pressed = monotonicNs();
            QProcess key;
            key.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+r")});
            // The records window is wider than the game's.
            const qint64 shown = screen.waitFor(
                [scale](const QRect& area) { return area.width() >= 700 * scale && area.height() >= 500 * scale; },
                20000);
            key.waitForFinished(5000);
            if (shown >= 0)
                ms = double(shown - pressed) / 1e6;
        }
    }
    game.terminate();
    if (!game.waitForFinished(5000))
        game.kill();
    game.waitForFinished(5000);
    return ms;
}
// Another level, then another area, each to its charts on the display.
void switchRow(ScreenUpdates& screen, const Setting& where, const BenchStore& store, const Row& row)
{
    RecordStore reader(QStringLiteral("bench-state"));
    const StoreState state = reader.open(store.folder());
    const double scale = where.scale;
    std::vector<double> switches;
    RecordsWindow window(nullptr, state, TrainArea::Calculation, 1);
    window.show();
    screen.waitFor([](const QRect&) { return true; }, 10000, pump);
    // A player looks at the window before choosing another area or level: the
    // first switch comes a second after it opened.
    QElapsedTimer looking;
    looking.start();
    while (looking.elapsed() < LookMs)
        pump();
    for (int i = 0; i < Switches; ++i) {
        // The chart view redraws only what changed, so the frame is the first
        // one drawn over the score chart, whatever its size.
        const QRect chart(window.scoreView->mapToGlobal(QPoint(0, 0)) * scale, window.scoreView->size() * scale);
        screen.clear();
        const qint64 start = monotonicNs();
        if (i % 4 == 3)
            window.areaChoice.setCurrentIndex(window.areaChoice.currentIndex() == 0 ? 1 : 0);
        else
            window.levelChoice.setCurrentIndex((window.levelChoice.currentIndex() + 1) % 3);
        const qint64 shown = screen.waitFor([&](const QRect& area) { return area.intersects(chart); }, 10000, pump);
        if (shown >= 0)
            switches.push_back((shown - start) / 1e6);
    }
    row(QStringLiteral("records window, area or level, %1, min/med/max ms").arg(store.name), minMedianMax(switches),
        QStringLiteral("-"), QStringLiteral("median <= %1 ms").arg(goals.recordsSwitchMs),
        int(switches.size()) == Switches && median(switches) <= goals.recordsSwitchMs);
}

// In a window open on `store`: a game chosen in the table, from the charts to
// its course drawn in their place; then a game kept while the window is open,
// from its commit to the window's frame with it, the window told as the keeper
// tells it, by a queued call.
void chosenAndKeptRows(ScreenUpdates& screen, const Setting& where, const BenchStore& store, const Row& row)
{
    RecordStore reader(QStringLiteral("bench-state"));
    const StoreState state = reader.open(store.folder());
    RecordsWindow window(nullptr, state, TrainArea::Calculation, 1);
    window.show();
    screen.waitFor([](const QRect&) { return true; }, 10000, pump);
    for (int pass = 0; pass < 20; ++pass)
        pump();
    const QRect overview(window.overview.mapToGlobal(QPoint(0, 0)) * where.scale, window.overview.size() * where.scale);
    const QRect table(window.recent.mapToGlobal(QPoint(0, 0)) * where.scale, window.recent.size() * where.scale);

    std::vector<double> details;
    for (int i = 0; i < Details; ++i) {
        window.recent.clearSelection();
        screen.waitFor([&](const QRect& area) { return area.intersects(overview); }, 1000, pump);
        screen.clear();
        const qint64 start = monotonicNs();
        window.recent.selectRow(i % 10);
        const qint64 shown = screen.waitFor([&](const QRect& area) { return area.intersects(overview); }, 10000, pump);
        if (shown >= 0)
            details.push_back((shown - start) / 1e6);
    }
    row(QStringLiteral("records window, a game to its detail, %1, min/med/max ms").arg(store.games),
        minMedianMax(details), QStringLiteral("-"), QStringLiteral("median <= %1 ms").arg(goals.recordsDetailMs),
        int(details.size()) == Details && median(details) <= goals.recordsDetailMs);

    window.recent.clearSelection();
    std::vector<double> kept;
    RecordStore writer(QStringLiteral("bench-writer-open"));
    writer.open(store.folder());
    GameResult game = fullGame();
    game.level = 1;
    for (int i = 0; i < KeptOpen; ++i) {
        for (int pass = 0; pass < 5; ++pass)
            pump();
        screen.clear();
        if (!writer.record(game, QDateTime::currentDateTime()))
            break;
        const qint64 start = monotonicNs();
        QMetaObject::invokeMethod(&window, &RecordsWindow::refresh, Qt::QueuedConnection);
        const qint64 shown = screen.waitFor([&](const QRect& area) { return area.intersects(table); }, 10000, pump);
        if (shown >= 0)
            kept.push_back((shown - start) / 1e6);
    }
    row(QStringLiteral("records window, a game kept while open, %1, min/med/max ms").arg(store.games),
        minMedianMax(kept), QStringLiteral("-"), QStringLiteral("median <= %1 ms, one frame").arg(goals.recordsKeptMs),
        int(kept.size()) == KeptOpen && median(kept) <= goals.recordsKeptMs);
}
} // namespace

void recordsRows(ScreenUpdates& screen, const Setting& where, const Row& row)
{
    BenchStore stores[] = {{QStringLiteral("20,000 games over 5 years"), StoredGames, FiveYears, {}},
        {QStringLiteral("200,000 games over 5 years"), ManyGames, FiveYears, {}},
        {QStringLiteral("200,000 games over 50 years"), ManyGames, 10LL * FiveYears, {}}};
    for (BenchStore& store : stores) {
        QElapsedTimer making;
        making.start();
        if (!store.home.isValid() || !QDir().mkpath(store.folder())
            || !fill(store.folder(), store.games, store.seconds)) {
            row(QStringLiteral("records: a store of %1").arg(store.name), QStringLiteral("not made"), {}, {}, false);
            return;
        }
        std::printf("(records: the store of %s made in %.1f s)\n", qPrintable(store.name), making.elapsed() / 1000.0);
    }
    const BenchStore& usual = stores[0];
    const BenchStore& dense = stores[1];

    // The keeper's open, as at every start of the game: processor time, which
    // the disk's cache does not change.
    for (const BenchStore* store : {&usual, &dense}) {
        std::vector<double> opens;
        for (int i = 0; i < Opens; ++i) {
            RecordStore keeper(QStringLiteral("bench-open"));
            const double before = threadCpuMs();
            const bool opened = keeper.open(store->folder()).kind == StoreState::Kind::Writable;
            if (opened)
                opens.push_back(threadCpuMs() - before);
        }
        row(QStringLiteral("opening the store, %1, CPU min/med/max ms").arg(store->games), minMedianMax(opens),
            QStringLiteral("-"), QStringLiteral("median <= %1 ms").arg(goals.storeOpenMs),
            int(opens.size()) == Opens && median(opens) <= goals.storeOpenMs);
    }

    // Keeping a game as the game's records thread does, one transaction each.
    std::vector<double> writes;
    {
        RecordStore store(QStringLiteral("bench-writer"));
        const StoreState state = store.open(usual.folder());
        for (int i = 0; i < Writes && state.kind == StoreState::Kind::Writable; ++i) {
            QElapsedTimer timer;
            timer.start();
            if (!store.record(fullGame(), QDateTime::currentDateTime()))
                break;
            writes.push_back(timer.nsecsElapsed() / 1e6);
        }
    }
    row(QStringLiteral("keeping a game, 20,000 stored, min/med/max ms"), minMedianMax(writes), QStringLiteral("-"),
        QStringLiteral("median <= %1 ms").arg(goals.keepGameMs),
        int(writes.size()) == Writes && median(writes) <= goals.keepGameMs);

    const bool canPress = !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
    for (const BenchStore& store : stores) {
        const double goal = store.games > StoredGames ? goals.recordsFirstFrameManyMs : goals.recordsFirstFrameMs;
        const QString figure = QStringLiteral("records window by Alt+R, %1, min/med/max ms").arg(store.name);
        const QString goalText = QStringLiteral("median <= %1 ms").arg(goal);
        if (!canPress) {
            row(figure, QStringLiteral("no xdotool"), QStringLiteral("-"), goalText, false);
            continue;
        }
        std::vector<double> opens;
        for (int i = 0; i < WindowOpens; ++i) {
            const double ms = openedByKey(screen, where, store);
            if (ms >= 0)
                opens.push_back(ms);
        }
        row(figure, minMedianMax(opens), QStringLiteral("-"), goalText,
            int(opens.size()) == WindowOpens && median(opens) <= goal);
    }

    // Another level, then another area, each to its charts on the display.
    for (const BenchStore* store : {&stores[1], &stores[2]})
        switchRow(screen, where, *store, row);
    chosenAndKeptRows(screen, where, usual, row);
}
