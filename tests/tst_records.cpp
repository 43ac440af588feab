// The records store: what it keeps and reads back, its schema's migration, the
// files it must survive, and real processes killed or writing at once.
#include "records/Export.h"
#include "records/Keeper.h"
#include "records/Store.h"
#include "records/Summary.h"
#include "tests/records/Fixtures.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The store lies directly in the temporary folder here. Place puts it one folder deeper, for tests
// in which that folder itself must be missing, locked or linked.
QString storeIn(const QTemporaryDir& dir) { return dir.filePath(QLatin1String(RecordStore::FileName)); }

// Reads a file's tables with a connection of its own, as another SQLite tool would.
struct Peek {
    // The name is Qt's name for the connection. Two Peeks alive together need different ones,
    // because addDatabase replaces a connection of the same name. A failed open shows later, as an
    // invalid value or a false from exec.
    explicit Peek(const QString& path, const QString& name = QStringLiteral("peek")) : name_(name)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(path);
        db.open();
    }
    // Qt wants no handle or query left when a connection is removed. That is why the struct keeps
    // the name and no QSqlDatabase, and why the handle that closes it is a temporary. The false
    // keeps the lookup from opening the connection again.
    ~Peek()
    {
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    // Gives the first column of the first row. A failed statement and an empty result both give an
    // invalid QVariant, which toInt turns into 0 and toString into an empty string.
    QVariant value(const QString& sql) const
    {
        QSqlQuery query(QSqlDatabase::database(name_, false));
        return query.exec(sql) && query.next() ? query.value(0) : QVariant();
    }
    // Qt's SQLite driver runs one statement at a time, so the text is cut at its semicolons. A
    // semicolon inside a quoted value would be cut too, so the SQL passed here must have none. The
    // first failure stops the run, and what ran before it stays.
    bool exec(const QString& sql) const
    {
        for (const QString& statement : sql.split(u';', Qt::SkipEmptyParts)) {
            QSqlQuery query(QSqlDatabase::database(name_, false));
            if (!statement.trimmed().isEmpty() && !query.exec(statement))
                return false;
        }
        return true;
    }
    QString name_;
};

// A file that is missing or cannot be opened reads as empty, so comparing two reads of a path with
// no file there passes, as the unavailable rows of hostileFiles rely on.
QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces whatever was at the path. The QFile closes as it leaves the function, so the bytes can
// be read by the store or another process straight afterwards.
void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A temporary home for a store: the folder the game keeps it in, and its file.
struct Place {
    // The order of the members matters: folder and path are worked out from dir, so it must be
    // built first. Being destroyed last, it removes the tree after them. The folder itself is not
    // created here.
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("saeatama-dojo"));
    const QString path = QDir(folder).filePath(QLatin1String(RecordStore::FileName));
};

struct ToolRun {
    // Stays -1 when the tool did not start, did not finish in time or was ended by a signal, so it
    // cannot be mistaken for the tool's own 0 or 1.
    int status = -1;
    QString out, err;
};

// The records tool run on files under `tree` as a player runs the game: never as
// the superuser, whom no permission keeps out.
ToolRun runTool(const QStringList& args, const QString& tree)
{
    QStringList command{QStringLiteral(RECORDS_TOOL)};
    // As root, the tree is handed to an unprivileged user first and the tool is run as that user.
    // Otherwise a mode such as 0500 would keep nothing out and the permission tests would prove
    // nothing.
    if (::geteuid() == 0) {
        constexpr uid_t Nobody = 65534;
        // The iterator does not give the starting folder, so it is put in by hand. Hidden entries
        // are taken along as well.
        QStringList files{tree};
        for (QDirIterator it(
                 tree, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
             it.hasNext();)
            files.append(it.next());
        for (const QString& file : files)
            if (::chown(QFile::encodeName(file).constData(), Nobody, Nobody) != 0)
                qWarning("cannot give %s to nobody", qPrintable(file));
        // setpriv replaces itself with the tool, so the exit status read below is the tool's.
        // Clearing the groups drops the supplementary ones, which could still grant access.
        command = QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(Nobody),
                      QStringLiteral("--regid=%1").arg(Nobody), QStringLiteral("--clear-groups")}
            + command;
    }
    QProcess tool;
    // As root the program is setpriv and the tool one of its arguments. Otherwise the tool is the
    // program and mid(1) is empty.
    tool.start(command.first(), command.mid(1) + args);
    ToolRun run;
    if (tool.waitForFinished(60000) && tool.exitStatus() == QProcess::NormalExit)
        run.status = tool.exitCode();
    run.out = QString::fromLocal8Bit(tool.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(tool.readAllStandardError());
    return run;
}

// A store as the first version of the schema left it: games and their answers, no totals.
const char* const VersionOne
    = "CREATE TABLE games (id INTEGER PRIMARY KEY, played_utc TEXT NOT NULL, utc_offset INTEGER NOT NULL,"
      " area TEXT NOT NULL, level INTEGER NOT NULL, score INTEGER NOT NULL, ending TEXT NOT NULL, duration_ms INTEGER "
      "NOT NULL);"
      "CREATE TABLE answers (game_id INTEGER NOT NULL REFERENCES games(id), seq INTEGER NOT NULL, ms INTEGER NOT NULL,"
      " PRIMARY KEY (game_id, seq)) WITHOUT ROWID;"
      "CREATE TABLE recalls (game_id INTEGER NOT NULL REFERENCES games(id), seq INTEGER NOT NULL, stage INTEGER NOT "
      "NULL,"
      " block INTEGER NOT NULL, number INTEGER NOT NULL, typed INTEGER NOT NULL, right INTEGER NOT NULL,"
      " PRIMARY KEY (game_id, seq)) WITHOUT ROWID;"
      "INSERT INTO games VALUES (1, '2026-11-30T14:00:00.000Z', 32400, 'calculation', 2, 3, 'time-ran-out', 40000);"
      "INSERT INTO answers VALUES (1, 1, 1500), (1, 2, 2500), (1, 3, 2000);"
      "PRAGMA user_version=1";
} // namespace

// The store is looked at from three sides: through RecordStore or Keeper in this process, through
// Peek on the file itself, and through RECORDS_TOOL in processes of their own, where a kill, a
// lock or a permission has to be real. Tests begin with a fresh temporary folder, so none relies
// on another having run.
class TestRecords : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests in the order declared. A slot ending in _data is not
    // a test but fills the rows for the one it is named after.
    void recordAndReadBack();
    void csvHasEveryGame();
    void migratesFromEarlierVersions_data();
    void migratesFromEarlierVersions();
    void hostileFiles_data();
    void hostileFiles();
    void damageFoundByTheScan_data();
    void damageFoundByTheScan();
    void defaultFolder_data();
    void defaultFolder();
    void leftoversOfKilledCopies();
    void unwritableStore_data();
    void unwritableStore();
    void neverWritesOntoTheStore_data();
    void neverWritesOntoTheStore();
    void failedExportKeepsTheOldFile_data();
    void failedExportKeepsTheOldFile();
    void backupWhileAnotherCopyPlays();
    void journalThatIsNotTheStores_data();
    void journalThatIsNotTheStores();
    void killedRightAfterKeeping();
    void twoProcessesAtOnce();
    void eightCopiesStartTogether();
    void busyWhenOpened();
    void summaryAndStreak_data();
    void summaryAndStreak();
    void linePointsTraceTheLine_data();
    void linePointsTraceTheLine();
};

void TestRecords::recordAndReadBack()
{
    QTemporaryDir dir;
    const QDateTime ended = playerTime(QStringLiteral("2026-12-01T23:30:00"), 9);
    {
        // The writing store goes out of scope before the second one opens, so the checks below
        // read from the file and not from anything the first held in memory.
        RecordStore store(QStringLiteral("a"));
        QCOMPARE(store.open(dir.path()).kind, StoreState::Kind::Writable);
        QVERIFY(store.record(calculationGame(2, 37, GameEnd::TimeRanOut, 1500), ended));
        QVERIFY(store.record(memoryGame(3, 4, true), ended.addSecs(60)));
    }
    // The store's file and folder are the player's alone.
    QCOMPARE(QFileInfo(storeIn(dir)).permissions() & 0x0077, QFileDevice::Permissions());
    RecordStore store(QStringLiteral("b"));
    QCOMPARE(store.open(dir.path()).kind, StoreState::Kind::Writable);
    const QVector<StoredGame> calculation = store.games(TrainArea::Calculation, 2);
    QCOMPARE(calculation.size(), 1);
    const StoredGame& game = calculation.first();
    QCOMPARE(game.score, 37);
    QCOMPARE(game.end, GameEnd::TimeRanOut);
    // The 37 answers took 37 * 1500 = 55500 ms. The game lasted 10000 more, spent on the question
    // that got no answer, so the duration is 65500 while the answered time leaves it out.
    QCOMPARE(game.answered, 37);
    QCOMPARE(game.answeredMs, 37 * 1500);
    QCOMPARE(game.durationMs, 37 * 1500 + 10000);
    // 23:30 at nine hours ahead is kept as 14:30 UTC along with an offset of 32400 seconds. The
    // player's date comes from the two together.
    QCOMPARE(game.playedUtc, ended.toUTC());
    QCOMPARE(game.utcOffset, 9 * 3600);
    QCOMPARE(game.localDate(), QDate(2026, 12, 1));
    // Its course: each question's time, and the question the time ran out on.
    const GameCourse course = store.course(game.id);
    // One time for each answered question. The question left open is not among the 37 but stands
    // apart in timedOut: its numbers give 12 - 5 + 7 = 14, the total, and 1 is what had been
    // typed.
    QCOMPARE(course.questionMs, QVector<int>(37, 1500));
    QVERIFY(course.recalls.isEmpty());
    QCOMPARE(course.timedOut, (TimedOutQuestion{{12, 0, -5, 0, 7, 0, 0, 0}, 14, 1}));
    const GameCourse recalled = store.course(store.games(TrainArea::Memory, 3).first().id);
    // Four stages recalled right and a fifth that ends in a mistake, three answers each, make 15.
    // The last one reads as stage 5, block 4, number 6, typed 1, wrong.
    QCOMPARE(recalled.recalls.size(), 15);
    QCOMPARE(recalled.recalls.last(), (RecallAnswer{5, 4, 6, 1, false}));
    QVERIFY(recalled.questionMs.isEmpty() && !recalled.timedOut);
    QCOMPARE(store.games(TrainArea::Memory, 3).size(), 1);
    QCOMPARE(store.games(TrainArea::Memory, 3).first().end, GameEnd::WrongAnswer);
    QVERIFY(store.games(TrainArea::Calculation, 1).isEmpty());

    // This second connection looks in while the store is still open, as write-ahead logging lets a
    // reader do.
    Peek peek(storeIn(dir));
    QCOMPARE(peek.value(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    QCOMPARE(peek.value(QStringLiteral("PRAGMA user_version")).toInt(), RecordStore::SchemaVersion);
    QCOMPARE(peek.value(QStringLiteral("SELECT count(*) FROM recalls")).toInt(), 15);
    QCOMPARE(peek.value(QStringLiteral("SELECT typed FROM recalls WHERE seq = 15")).toInt(), 1);
}

void TestRecords::csvHasEveryGame()
{
    QTemporaryDir dir;
    RecordStore store(QStringLiteral("csv"));
    store.open(dir.path());
    store.record(
        calculationGame(1, 2, GameEnd::TimeRanOut, 1250), playerTime(QStringLiteral("2026-12-02T08:00:05"), -5));
    store.record(memoryGame(2, 1, true), playerTime(QStringLiteral("2026-12-03T21:15:00"), 9));
    QBuffer out;
    // The CSV goes to any open QIODevice, so a buffer in memory will do and no file is involved.
    out.open(QIODevice::WriteOnly);
    QVERIFY(store.writeCsv(out));
    const QStringList lines = QString::fromUtf8(out.data()).split(u'\n', Qt::SkipEmptyParts);
    // Whole lines are compared, so the order of columns and the empty fields count too. Two
    // answers of 1.250 s and the 10 s of the open question give 12.500. A calculation game leaves
    // recalls empty, a memory game question_seconds and the three timed-out fields. A recall is
    // stage:block:number:typed:right, so 2:4:3:1:0 ends the game with a wrong 1 for 3.
    QCOMPARE(lines,
        (QStringList{
            QStringLiteral("ended,area,level,score,ending,duration_s,question_seconds,recalls,timed_out_numbers,"
                           "timed_out_total,timed_out_typed"),
            QStringLiteral(
                "2026-12-02T08:00:05-05:00,calculation,1,2,time-ran-out,12.500,1.250 1.250,,12 0 -5 0 7 0 0 0,14,1"),
            QStringLiteral("2026-12-03T21:15:00+09:00,memory,2,10,wrong-answer,40.000,,1:0:2:2:1 1:2:2:2:1 1:4:2:2:1 "
                           "2:0:3:3:1 2:2:3:3:1 2:4:3:1:0,,,"),
        }));
}

void TestRecords::migratesFromEarlierVersions_data()
{
    QTest::addColumn<QString>("made");
    QTest::newRow("version 1") << QString::fromLatin1(VersionOne);
    QTest::newRow("version 2") << QString::fromLatin1(VersionTwoStore);
}

// The games an earlier version kept read as they were, with what they have of
// their course; new games are kept beside them whole.
void TestRecords::migratesFromEarlierVersions()
{
    QFETCH(QString, made);
    QTemporaryDir dir;
    {
        // The old file is built with plain SQL, not by the store, which could make just its
        // present schema. The scope closes the connection before the store opens the file.
        Peek old(storeIn(dir), QStringLiteral("old"));
        QVERIFY(old.exec(made));
    }
    RecordStore store(QStringLiteral("migrate"));
    QCOMPARE(store.open(dir.path()).kind, StoreState::Kind::Writable);
    const QVector<StoredGame> games = store.games(TrainArea::Calculation, 2);
    QCOMPARE(games.size(), 1);
    // The old answers of 1500, 2500 and 2000 ms have to come out as 3 answers and 6000 ms, whether
    // the earlier version kept totals or not.
    QCOMPARE(games.first().answered, 3);
    QCOMPARE(games.first().answeredMs, 6000);
    // Played at 14:00 UTC with an offset of 32400 seconds, so 23:00 on the player's clock and
    // still 30 November.
    QCOMPARE(games.first().localDate(), QDate(2026, 11, 30));
    QCOMPARE(store.trainingDays(), QVector<QDate>{QDate(2026, 11, 30)});
    const GameCourse old = store.course(games.first().id);
    QCOMPARE(old.questionMs, (QVector<int>{1500, 2500, 2000}));
    // The old game ended by time running out, but the earlier versions have no question to go with
    // it. The migration must leave that empty rather than make one up.
    QVERIFY(!old.timedOut);
    QVERIFY(store.record(calculationGame(2, 5), QDateTime::currentDateTime()));
    QCOMPARE(store.games(TrainArea::Calculation, 2).size(), 2);
    // The new game in the same table does carry its open question, so the migrated schema has room
    // for it.
    QVERIFY(store.course(store.games(TrainArea::Calculation, 2).last().id).timedOut);
    Peek peek(storeIn(dir));
    QCOMPARE(peek.value(QStringLiteral("PRAGMA user_version")).toInt(), RecordStore::SchemaVersion);
    // Made before stores were marked, it is known by its tables, and marked now.
    QCOMPARE(peek.value(QStringLiteral("PRAGMA application_id")).toInt(), RecordStore::ApplicationId);
}

// Each file a player might find in the store's place. No earlier record is ever lost:
// a damaged file is kept aside byte for byte, a newer one is left as it was.
void TestRecords::hostileFiles_data()
{
    // A setUp beginning with "sql:" is run as SQL on a fresh file. The other words choose a branch
    // in the test.
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("keptAside"); // how the name it is kept under goes on
    QTest::addColumn<QString>("told");      // a part of what the window says

    const int writable = int(StoreState::Kind::Writable);
    const int newer = int(StoreState::Kind::NewerSchema);
    const int unavailable = int(StoreState::Kind::Unavailable);
    // An empty file counts as damaged, not as a store yet to be filled, and is moved aside like
    // the rest. The new store then starts from a file of its own.
    QTest::newRow("zero bytes") << "empty" << writable << ".broken-" << QString();
    QTest::newRow("random bytes") << "random" << writable << ".broken-" << QString();
    QTest::newRow("truncated store") << "truncated" << writable << ".broken-" << QString();
    QTest::newRow("newer user_version") << "newer" << newer << QString() << QString();
    // Other SQLite files, which the game must neither write nor take for its own.
    QTest::newRow("other tables at version 2")
        << "sql:CREATE TABLE games(x);PRAGMA user_version=2" << writable << ".foreign-" << QString();
    // Creating and dropping a table leaves a valid database with nothing in it, which is a
    // different case from a file of zero bytes.
    QTest::newRow("empty database") << "sql:CREATE TABLE t(x);DROP TABLE t" << writable << ".foreign-" << QString();
    QTest::newRow("user_version -1") << "sql:CREATE TABLE games(x);PRAGMA user_version=-1" << writable << ".foreign-"
                                     << QString();
    // A mark that is someone else's outweighs tables that look like the store's. In the row after
    // this one the store's own mark outweighs foreign tables, and the file counts as damaged.
    QTest::newRow("our tables, another application_id")
        << QStringLiteral("sql:%1;PRAGMA application_id=42").arg(QLatin1String(VersionOne)) << writable << ".foreign-"
        << QString();
    QTest::newRow("our mark, other tables")
        << QStringLiteral("sql:CREATE TABLE games(x);PRAGMA user_version=2;PRAGMA application_id=%1")
               .arg(RecordStore::ApplicationId)
        << writable << ".broken-" << QString();
    // In these rows no file is at fault but the place itself, so nothing can be kept aside and the
    // player has to be told the reason.
    QTest::newRow("folder under a file") << "under-file" << unavailable << QString() << "作れません（Not a directory）";
    QTest::newRow("folder that is a file") << "is-file" << unavailable << QString() << "フォルダではなくファイル";
    QTest::newRow("no HOME") << "no-home" << unavailable << QString() << "HOME";
}

void TestRecords::hostileFiles()
{
    QFETCH(QString, setUp);
    QFETCH(int, kind);
    QFETCH(QString, keptAside);
    QFETCH(QString, told);

    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("saeatama-dojo"));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QLatin1String(RecordStore::FileName));
    // The store closes at the end of the lambda, so the file is complete before a branch cuts it
    // or changes its version.
    auto makeStore = [&](int games) {
        RecordStore store(QStringLiteral("maker"));
        store.open(folder);
        for (int i = 0; i < games; ++i)
            store.record(calculationGame(1, 100, GameEnd::AllAnswered), QDateTime::currentDateTime());
    };
    if (setUp.startsWith(u"sql:")) {
        QVERIFY(Peek(path).exec(setUp.mid(4)));
    } else if (setUp == u"empty") {
        write(path, {});
    } else if (setUp == u"random") {
        // The fixed seed gives the same 8192 bytes, filled as 2048 numbers of four bytes, in every
        // run, so a failure can be repeated.
        QByteArray bytes(8192, 0);
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        write(path, bytes);
    } else if (setUp == u"truncated") {
        // Forty games of a hundred answers make the file large enough that half of it still has
        // its header and first pages. SQLite can tell what it is, but pages are missing.
        makeStore(40);
        QVERIFY(QFileInfo(path).size() > 8192);
        QFile file(path);
        QVERIFY(file.resize(file.size() / 2));
    } else if (setUp == u"newer") {
        makeStore(3);
        Peek(path).exec(QStringLiteral("PRAGMA user_version=%1").arg(RecordStore::SchemaVersion + 1));
    } else if (setUp == u"is-file") {
        QVERIFY(QDir(folder).removeRecursively());
        write(folder, "not a folder");
    } else if (setUp == u"is-file") {
        QVERIFY(QDir(folder).removeRecursively());
        write(folder, "not a folder");
    } else if (setUp == u"under-file") {
        // The folder asked for lies beneath a plain file, so it cannot be created.
        write(dir.filePath(QStringLiteral("file")), "not a folder");
        folder = dir.filePath(QStringLiteral("file/saeatama-dojo"));
    } else if (setUp == u"no-home") {
        // The environment belongs to the whole test process. It is put back before the checks,
        // because a failing QVERIFY leaves the function at once and later tests would run without
        // HOME.
        const QByteArray home = qgetenv("HOME"), data = qgetenv("XDG_DATA_HOME");
        qunsetenv("HOME");
        qunsetenv("XDG_DATA_HOME");
        QString problem;
        folder = RecordStore::defaultFolder(&problem);
        qputenv("HOME", home);
        if (!data.isNull())
            qputenv("XDG_DATA_HOME", data);
        QVERIFY(folder.isEmpty());
        QVERIFY2(problem.contains(told), qPrintable(problem));
        return;
    }
    // Read before the store opens, since opening may move the file away.
    const QByteArray before = read(path);
    const int gamesBefore
        = setUp == u"newer" ? Peek(path).value(QStringLiteral("SELECT count(*) FROM games")).toInt() : 0;

    RecordStore store(QStringLiteral("hostile"));
    const StoreState state = store.open(folder);
    QCOMPARE(int(state.kind), kind);
    QVERIFY2(state.problem.contains(told), qPrintable(state.problem));
    QCOMPARE(!state.keptAside.isEmpty(), !keptAside.isEmpty());
    if (!keptAside.isEmpty()) {
        // Just the start of the name is fixed. The rest is left to the store, so the test reads
        // the full path from the state.
        QVERIFY2(state.keptAside.startsWith(path + keptAside), qPrintable(state.keptAside));
        QCOMPARE(state.aside, keptAside == u".foreign-" ? StoreState::Aside::Foreign : StoreState::Aside::Damaged);
        QCOMPARE(read(state.keptAside), before);
        // A new store took its place, and keeps games.
        QVERIFY(store.record(calculationGame(1, 9), QDateTime::currentDateTime()));
        QCOMPARE(store.games(TrainArea::Calculation, 1).size(), 1);
    } else if (setUp == u"newer") {
        // A newer store can still be read but takes no new game. Its count and its version must
        // stay as they were, or the newer game would find its file changed.
        QCOMPARE(store.games(TrainArea::Calculation, 1).size(), gamesBefore);
        QVERIFY(!store.record(calculationGame(1, 9), QDateTime::currentDateTime()));
        QCOMPARE(Peek(path).value(QStringLiteral("SELECT count(*) FROM games")).toInt(), gamesBefore);
        QCOMPARE(Peek(path).value(QStringLiteral("PRAGMA user_version")).toInt(), RecordStore::SchemaVersion + 1);
    } else {
        // With no store to be had, recording reports failure, and no file has appeared at the
        // path.
        QVERIFY(!store.record(calculationGame(1, 9), QDateTime::currentDateTime()));
        QCOMPARE(read(path), before);
    }
}

// Where the game keeps its store, from the environment the desktop gives it.
void TestRecords::defaultFolder_data()
{
    // Null and empty are different here: a null QByteArray means that the variable is unset for
    // the row.
    QTest::addColumn<QByteArray>("dataHome"); // XDG_DATA_HOME; a null one unset
    QTest::addColumn<QString>("folder");      // under HOME ("~"), or an empty one with no place

    // Taken from the running program, since a test has another application name than the game.
    const QString app = QStringLiteral("/") + QCoreApplication::applicationName();
    QTest::newRow("unset") << QByteArray() << "~/.local/share" + app;
    QTest::newRow("absolute") << QByteArray("/srv/data") << "/srv/data" + app;
    // A relative value would make the store depend on the folder the game was started from, so the
    // default under HOME is expected, as when the variable is unset.
    QTest::newRow("relative: ignored") << QByteArray("data") << "~/.local/share" + app;
    QTest::newRow("relative with ./: ignored") << QByteArray("./x/../data") << "~/.local/share" + app;
}

void TestRecords::defaultFolder()
{
    QFETCH(QByteArray, dataHome);
    QFETCH(QString, folder);
    // Saved together with whether it was set at all, so that it can be removed again rather than
    // left empty. It is put back before the comparisons, which leave the function when they fail.
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    if (dataHome.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", dataHome);
    QString problem;
    const QString found = RecordStore::defaultFolder(&problem);
    if (wasSet)
        qputenv("XDG_DATA_HOME", saved);
    else
        qunsetenv("XDG_DATA_HOME");
    // The tilde in a row stands for the home folder of whoever runs the test. A row without one is
    // compared as it stands.
    QCOMPARE(found, QString(folder).replace(u'~', QDir::homePath()));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

// What a copy of the game killed while making a new store leaves is removed at
// the next opening, once that copy no longer runs; nothing of a running one is.
void TestRecords::leftoversOfKilledCopies()
{
    Place place;
    QVERIFY(QDir().mkpath(place.folder));
    // The first process has ended and been waited for, so its number belongs to nothing that runs.
    // The number is read before that wait, since QProcess forgets it once the process is over.
    QProcess gone, running;
    gone.start(QStringLiteral("true"), {});
    QVERIFY(gone.waitForStarted());
    const qint64 dead = gone.processId();
    QVERIFY(gone.waitForFinished());
    // A living process to own the second set of files. It has to outlast the opening: were it
    // stopped sooner, its files would rightly be cleared as well.
    running.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    QVERIFY(running.waitForStarted());
    const QString prefix = place.path + QStringLiteral(".new-");
    // Matches the prefix but has no process number after it, so it is not a leftover of the game
    // and has to stay.
    QStringList removed, kept{place.path + QStringLiteral(".new-notes.txt")};
    // The new store under its temporary name and the three files SQLite may put beside it. Leaving
    // one of them out would let it pile up unnoticed.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        removed.append(prefix + QString::number(dead) + QLatin1String(suffix));
        kept.append(prefix + QString::number(running.processId()) + QLatin1String(suffix));
    }
    for (const QString& file : removed + kept)
        write(file, "left over");

    RecordStore store(QStringLiteral("tidy"));
    QCOMPARE(store.open(place.folder).kind, StoreState::Kind::Writable);
    running.kill();
    running.waitForFinished();
    for (const QString& file : removed)
        QVERIFY2(!QFileInfo::exists(file), qPrintable(file));
    for (const QString& file : kept)
        QVERIFY2(QFileInfo::exists(file), qPrintable(file));
}

// A store that cannot be written still shows and exports every game kept, and
// says why nothing new is kept; one that cannot be read says so, never "no games".
void TestRecords::unwritableStore_data()
{
    // A count of -1 marks the row in which nothing can be read. It tells "unreadable" from a store
    // with 0 games.
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("games");
    QTest::addColumn<QString>("told");

    const int readOnly = int(StoreState::Kind::ReadOnly);
    QTest::newRow("folder 0500, closed cleanly") << "folder 0500" << readOnly << 3 << "書き込めません";
    // A killed writer had no chance to fold its -wal into the store, so the games are still in the
    // journal and must be found there.
    QTest::newRow("folder 0500, games in the -wal") << "killed, folder 0500" << readOnly << 3 << "書き込めません";
    // SQLite would normally build the missing -shm anew, but it may not create files in this
    // folder.
    QTest::newRow("folder 0500, -wal without -shm")
        << "killed, no -shm, folder 0500" << readOnly << 3 << "書き込めません";
    QTest::newRow("store file 0400") << "store 0400" << readOnly << 3 << "records.sqlite に書き込めません";
    QTest::newRow("folder 0000") << "folder 0000" << int(StoreState::Kind::Unavailable) << -1 << "Permission denied";
}

void TestRecords::unwritableStore()
{
    QFETCH(QString, setUp);
    QFETCH(int, kind);
    QFETCH(int, games);
    QFETCH(QString, told);

    Place place;
    const QTemporaryDir& dir = place.dir;
    const QString &folder = place.folder, &path = place.path;
    // Written through the tool, so that the files belong to the user who opens them later. The
    // last argument "die" makes it stop without closing the store.
    const ToolRun writer = runTool({QStringLiteral("write"), folder, QStringLiteral("3"), QStringLiteral("1"),
                                       setUp.startsWith(u"killed") ? QStringLiteral("die") : QString()},
        dir.path());
    // The "kept" lines are counted instead of checking the status, as a writer that is to die does
    // not end normally.
    QVERIFY2(writer.out.count(QStringLiteral("kept")) == 3, qPrintable(writer.err));
    // The last connection to close cleanly removes the -wal, and the size of a missing file is 0.
    // The check makes sure that the row really has the journal state it is named for.
    QCOMPARE(QFileInfo(path + QStringLiteral("-wal")).size() > 0, setUp.startsWith(u"killed"));
    if (setUp.contains(u"no -shm"))
        QVERIFY(QFile::remove(path + QStringLiteral("-shm")));
    // The last four characters are the octal mode: "killed, folder 0500" gives 0500. It goes to
    // the folder unless the text speaks of the store.
    const QString mode = setUp.right(4);
    QVERIFY(
        ::chmod(QFile::encodeName(setUp.contains(u"store") ? path : folder).constData(), mode.toUInt(nullptr, 8)) == 0);

    const ToolRun opened = runTool({QStringLiteral("open"), folder}, dir.path());
    const QStringList said = opened.out.split(u'\n');
    QVERIFY2(said.size() >= 2, qPrintable(opened.err));
    // The tool prints the kind and the number of games on its first line and the reason on its
    // second. It prints 0 for the unreadable store, hence the max with -1.
    QCOMPARE(said[0], QStringLiteral("%1 %2").arg(kind).arg(std::max(games, 0)));
    QVERIFY2(said[1].contains(told), qPrintable(said[1]));

    // Written outside the locked folder, so an export that fails does so because of the store and
    // not because of its target.
    const QString csv = dir.filePath(QStringLiteral("out.csv"));
    const ToolRun exported = runTool({QStringLiteral("export"), folder, csv}, dir.path());
    QCOMPARE(exported.status, games < 0 ? 1 : 0);
    if (games < 0)
        QVERIFY2(exported.err.contains(path) && exported.err.contains(told), qPrintable(exported.err));
    else
        QCOMPARE(read(csv).count('\n'), 1 + games);
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    ::chmod(QFile::encodeName(path).constData(), 0600);
}

// The store, its journal files, and the same files by other names: neither an
// export nor a backup writes there, and each says why.
void TestRecords::neverWritesOntoTheStore_data()
{
    // The same file is reached in different ways, so comparing path texts would not be enough to
    // recognise it.
    QTest::addColumn<QString>("target"); // under the temporary folder; "<store>" is the store's own path
    QTest::addColumn<QString>("link");   // made first: "symlink:TO", "hardlink:TO", "folder-link:TO"

    QTest::newRow("the store") << "<store>" << QString();
    QTest::newRow("through ..") << "saeatama-dojo/../saeatama-dojo/records.sqlite" << QString();
    QTest::newRow("a symbolic link") << "link.sqlite"
                                     << "symlink:saeatama-dojo/records.sqlite";
    // A hard link has no path to resolve. It is the same file on disk under a second name.
    QTest::newRow("a hard link") << "hard.sqlite"
                                 << "hardlink:saeatama-dojo/records.sqlite";
    QTest::newRow("its -wal") << "saeatama-dojo/records.sqlite-wal" << QString();
    // Both at once: a journal file instead of the store, and a folder under another name.
    QTest::newRow("its -shm, by a linked folder") << "linked/records.sqlite-shm"
                                                  << "folder-link:saeatama-dojo";
}

void TestRecords::neverWritesOntoTheStore()
{
    QFETCH(QString, target);
    QFETCH(QString, link);
    Place place;
    const QTemporaryDir& dir = place.dir;
    const QString &folder = place.folder, &path = place.path;
    {
        // Closed at the end of the scope, so the store starts with no -wal or -shm beside it. One
        // found later was left by the export or the backup.
        RecordStore store(QStringLiteral("maker"));
        store.open(folder);
        for (int i = 0; i < 3; ++i)
            QVERIFY(store.record(calculationGame(1, 20 + i), QDateTime::currentDateTime()));
    }
    const QString file = target == u"<store>" ? path : dir.filePath(target);
    // The part after the first colon is what the link leads to. In the folder-link row the target
    // is linked/records.sqlite-shm, so the link is made at its parent, linked. Without a link this
    // is the temporary folder and goes unused.
    const QString to = dir.filePath(link.section(u':', 1));
    if (link.startsWith(u"symlink:") || link.startsWith(u"folder-link:"))
        QVERIFY(QFile::link(to, link.startsWith(u"symlink:") ? file : QFileInfo(file).absolutePath()));
    else if (link.startsWith(u"hardlink:"))
        QVERIFY(::link(QFile::encodeName(to).constData(), QFile::encodeName(file).constData()) == 0);
    const QByteArray before = read(path);

    // Both calls run before the first check, and each message must name the path as the player
    // gave it, not the file it leads to.
    for (const QString& problem : {exportRecords(folder, file), backupRecords(folder, file)}) {
        QVERIFY2(problem.contains(QStringLiteral("そのもの")) && problem.contains(file), qPrintable(problem));
        QCOMPARE(read(path), before);
        for (const char* journal : {"-wal", "-shm"})
            QVERIFY(!QFileInfo::exists(path + QLatin1String(journal)));
    }
    RecordStore store(QStringLiteral("after"));
    QCOMPARE(store.open(folder).kind, StoreState::Kind::Writable);
    QCOMPARE(store.games(TrainArea::Calculation, 1).size(), 3);
}

// An export that fails leaves the file that was at its path as it was, and
// names what failed and why.
void TestRecords::failedExportKeepsTheOldFile_data()
{
    // The second row limits how large a file may grow, which makes the write fail partway through
    // as a full disk would, without filling one. "File too large" is the system's own text for
    // that.
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QString>("told");

    QTest::newRow("damaged store") << "damaged"
                                   << "file is not a database";
    QTest::newRow("disk full") << "full"
                               << "File too large";
}

void TestRecords::failedExportKeepsTheOldFile()
{
    QFETCH(QString, setUp);
    QFETCH(QString, told);
    Place place;
    const QTemporaryDir& dir = place.dir;
    const QString &folder = place.folder, &path = place.path;
    const QString csv = dir.filePath(QStringLiteral("records.csv"));
    // Looks like an earlier export from its first line on, and has an exact length and content to
    // compare with afterwards.
    const QByteArray earlier = RecordStore::csvHeader().toUtf8() + QByteArray(400, 'x');
    write(csv, earlier);
    QString problem;
    if (setUp == u"damaged") {
        QDir().mkpath(folder);
        write(path, QByteArray(8192, 'z'));
        problem = exportRecords(folder, csv);
    } else {
        // Far more than the 64 KiB the file may grow to.
        QProcess writer;
        writer.start(QStringLiteral(RECORDS_TOOL),
            {QStringLiteral("write"), folder, QStringLiteral("600"), QStringLiteral("1")});
        QVERIFY(writer.waitForFinished(60000) && writer.exitCode() == 0);
        // The fourth argument is the limit in bytes, set in the tool's own process, so this one
        // can go on writing as it likes.
        const ToolRun run = runTool({QStringLiteral("export"), folder, csv, QStringLiteral("65536")}, dir.path());
        QCOMPARE(run.status, 1);
        problem = run.err;
    }
    // The message must name the file at fault: the store when that cannot be read, the CSV when
    // that cannot be written.
    QVERIFY2(problem.contains(told) && problem.contains(setUp == u"damaged" ? path : csv), qPrintable(problem));
    QCOMPARE(read(csv), earlier);
    // Nothing half-written may be left beside the old file. The store lies in a folder of its own
    // and so is not in this list.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("records.csv")});
}

// A backup taken while another process keeps games: one SQLite file, needing no
// journal, holding every game committed before it began.
void TestRecords::backupWhileAnotherCopyPlays()
{
    Place place;
    const QTemporaryDir& dir = place.dir;
    const QString& folder = place.folder;
    QProcess writer;
    // Far more games than it will get to write, so it is still busy when the backup is taken. It
    // is killed afterwards.
    writer.start(
        QStringLiteral(RECORDS_TOOL), {QStringLiteral("write"), folder, QStringLiteral("100000"), QStringLiteral("1")});
    QByteArray said;
    // Waits for twenty games reported as kept, and gives up when nothing is heard for thirty
    // seconds. Those twenty were committed before the backup began, so they are the least it must
    // hold.
    while (said.count("kept") < 20 && writer.waitForReadyRead(30000))
        said += writer.readAllStandardOutput();
    const QString backup = dir.filePath(QStringLiteral("backup/records.sqlite"));
    QDir().mkpath(QFileInfo(backup).absolutePath());
    // A backup already there has to be replaced as a whole, with no trace of its text.
    write(backup, "an older backup");
    const QString problem = backupRecords(folder, backup);
    said += writer.readAllStandardOutput();
    writer.kill();
    writer.waitForFinished();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY(said.count("kept") >= 20);
    // The list would also show a -wal, a -shm or a temporary file left behind.
    QCOMPARE(
        QDir(QFileInfo(backup).absolutePath()).entryList(QDir::Files), QStringList{QStringLiteral("records.sqlite")});
    // The masked bits are those of the group and of others. The older file was made with the
    // default mode, so the backup must not take that over.
    QCOMPARE(QFileInfo(backup).permissions() & 0x0077, QFileDevice::Permissions());
    {
        Peek peek(backup);
        // WAL mode is stored in the database file itself. A backup still in it would need journal
        // files beside it as soon as it is opened.
        QCOMPARE(peek.value(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
        QCOMPARE(peek.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QCOMPARE(peek.value(QStringLiteral("PRAGMA application_id")).toInt(), RecordStore::ApplicationId);
        QCOMPARE(peek.value(QStringLiteral("PRAGMA user_version")).toInt(), RecordStore::SchemaVersion);
        QVERIFY(peek.value(QStringLiteral("SELECT count(*) FROM games")).toInt() >= 20);
    }
    // Restored as the README says, it is the store again.
    const QString restored = dir.filePath(QStringLiteral("restored"));
    QDir().mkpath(restored);
    QVERIFY(QFile::copy(backup, QDir(restored).filePath(QLatin1String(RecordStore::FileName))));
    RecordStore store(QStringLiteral("restored"));
    QCOMPARE(store.open(restored).kind, StoreState::Kind::Writable);
    QVERIFY(store.games(TrainArea::Calculation, 1).size() >= 20);
}

// A store damaged where opening it reads nothing (a table's page): the open
// never scans it, so the game's first frame and first game never wait; a store
// the last session left open is scanned beside the game and set aside if damaged.
void TestRecords::damageFoundByTheScan_data()
{
    QTest::addColumn<bool>("leftOpen");
    QTest::newRow("closed by the last session: not scanned") << false;
    QTest::newRow("left open by the last session: scanned, set aside") << true;
}

void TestRecords::damageFoundByTheScan()
{
    QFETCH(bool, leftOpen);
    QTemporaryDir dir;
    const QString path = storeIn(dir);
    {
        // Closed cleanly, so the answers are in the store file and not in a journal that could
        // cover the damaged page.
        RecordStore store(QStringLiteral("maker"));
        store.open(dir.path());
        for (int i = 0; i < 40; ++i)
            QVERIFY(store.record(calculationGame(1, 100, GameEnd::AllAnswered), QDateTime::currentDateTime()));
    }
    const int pageSize = Peek(path).value(QStringLiteral("PRAGMA page_size")).toInt();
    const int answersRoot
        = Peek(path).value(QStringLiteral("SELECT rootpage FROM sqlite_schema WHERE name = 'answers'")).toInt();
    // Page 1 holds the file's header and the list of tables. Damage there would be met by the
    // opening itself, so the page must be another one.
    QVERIFY(pageSize > 0 && answersRoot > 1);
    {
        // Not a page type SQLite knows.
        QFile file(path);
        // ReadWrite keeps the contents, where WriteOnly alone would cut the file to nothing.
        QVERIFY(file.open(QIODevice::ReadWrite));
        // SQLite counts pages from 1: with pages of 4096 bytes, page 5 starts at 16384. The first
        // byte of a table's page gives its type.
        QVERIFY(file.seek(qint64(answersRoot - 1) * pageSize));
        QVERIFY(file.write("\xee", 1) == 1);
    }
    // A -wal beside the store is the sign that it was not closed. These 32 bytes are as long as
    // its header and hold no changes, so nothing is replayed onto the damaged page.
    if (leftOpen)
        write(path + QStringLiteral("-wal"), QByteArray(32, '\0'));
    const QByteArray damaged = read(path);

    Keeper keeper(dir.path(), QString());
    keeper.open();
    QCOMPARE(keeper.state().kind, StoreState::Kind::Writable);
    // The damage must still be unknown at this point, or the opening would have read more than it
    // should.
    QVERIFY(keeper.state().keptAside.isEmpty());
    keeper.waitForCheck();
    QCoreApplication::processEvents(); // the scan's verdict, queued to the keeper
    const StoreState state = keeper.state();
    QCOMPARE(state.kind, StoreState::Kind::Writable);
    QCOMPARE(!state.keptAside.isEmpty(), leftOpen);
    if (leftOpen) {
        // Set aside with its damage as it was, so that whatever can be saved from it is still
        // there.
        QCOMPARE(read(state.keptAside), damaged);
        RecordStore store(QStringLiteral("after"));
        store.open(dir.path());
        // The keeper has gone over to the new store: the game it records now is seen through
        // another store opened at the same place, and the earlier forty are not.
        keeper.record(calculationGame(2, 9), QDateTime::currentDateTime());
        QCOMPARE(store.games(TrainArea::Calculation, 2).size(), 1);
        QCOMPARE(store.games(TrainArea::Calculation, 1).size(), 0);
    }
}

// A -wal left beside the store replays onto it as SQLite opens it: its own
// (after a kill) does, one that is not (beside a backup copied back over the
// store, or brought from another store) is kept aside and never replayed.
void TestRecords::journalThatIsNotTheStores_data()
{
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<int>("games"); // in the store once opened
    QTest::addColumn<bool>("stale");

    // 60 games closed cleanly and 3 more in the journal make 63. With the backup copied back, the
    // 3 belong to a file that is gone, so 60 remain. In the last row the store has 3 of its own,
    // and the 9 of the other must not get in.
    QTest::newRow("its own, after a kill") << "killed" << 63 << false;
    QTest::newRow("a backup copied back over a killed store") << "restored" << 60 << true;
    QTest::newRow("another store's -wal and -shm") << "other" << 3 << true;
}

void TestRecords::journalThatIsNotTheStores()
{
    QFETCH(QString, setUp);
    QFETCH(int, games);
    QFETCH(bool, stale);
    Place place, other;
    // Has the tool keep games and tells whether it reported each one. The exit code is no help,
    // since a writer told to die does not end normally.
    auto keep = [](const QString& folder, int count, bool die) {
        QProcess writer;
        writer.start(QStringLiteral(RECORDS_TOOL),
            {QStringLiteral("write"), folder, QString::number(count), QStringLiteral("1"),
                die ? QStringLiteral("die") : QString()});
        return writer.waitForFinished(60000)
            && QString::fromLatin1(writer.readAllStandardOutput()).count(u'\n') == count;
    };
    const QString backup = place.dir.filePath(QStringLiteral("backup.sqlite"));
    if (setUp == u"other") {
        // Closed cleanly, this store has no journal of its own, so the copied files take free
        // names.
        QVERIFY(keep(place.folder, 3, false));
        QVERIFY(keep(other.folder, 9, true));
        for (const char* journal : {"-wal", "-shm"})
            QVERIFY(QFile::copy(other.path + QLatin1String(journal), place.path + QLatin1String(journal)));
    } else {
        // Enough games that the backup's pages lie otherwise than the store's.
        QVERIFY(keep(place.folder, 60, false));
        // Taken between the two runs, so it has the 60 games but not the 3 that follow.
        QVERIFY(backupRecords(place.folder, backup).isEmpty());
        QVERIFY(keep(place.folder, 3, true));
        if (setUp == u"restored") {
            // Only the store file is replaced. The -wal of the killed writer stays beside it, as
            // it would for a player who copies back just the one file.
            QVERIFY(QFile::remove(place.path) && QFile::copy(backup, place.path));
        }
    }
    // Without a journal that holds something, every row would pass for nothing.
    QVERIFY(QFileInfo(place.path + QStringLiteral("-wal")).size() > 0);
    const QByteArray journal = read(place.path + QStringLiteral("-wal"));
    // Read before the game opens it to write: the same games, and nothing moved.
    const QString csv = place.dir.filePath(QStringLiteral("records.csv"));
    // An export reads the store without taking it over. It has to reach the same verdict on the
    // journal as the opening, yet leave the bytes of the -wal alone.
    QVERIFY(exportRecords(place.folder, csv).isEmpty());
    QCOMPARE(read(csv).count('\n'), 1 + games);
    QCOMPARE(read(place.path + QStringLiteral("-wal")), journal);

    RecordStore store(QStringLiteral("after"));
    const StoreState state = store.open(place.folder);
    QCOMPARE(state.kind, StoreState::Kind::Writable);
    QCOMPARE(store.games(TrainArea::Calculation, 1).size(), games);
    QCOMPARE(state.aside == StoreState::Aside::StaleJournal, stale);
    if (stale) {
        QVERIFY2(state.keptAside.endsWith(QStringLiteral("-wal")), qPrintable(state.keptAside));
        // The journal may be the sole copy of somebody's games, so it is kept whole.
        QCOMPARE(read(state.keptAside), journal);
    }
    // One more game and a full check of the file, since pages from a foreign journal could leave a
    // store that opens well but is damaged inside.
    QVERIFY(store.record(calculationGame(1, 9), QDateTime::currentDateTime()));
    Peek peek(place.path, QStringLiteral("check"));
    QCOMPARE(peek.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    QCOMPARE(peek.value(QStringLiteral("SELECT count(*) FROM games")).toInt(), games + 1);
}

void TestRecords::killedRightAfterKeeping()
{
    QTemporaryDir dir;
    QProcess writer;
    writer.start(QStringLiteral(RECORDS_TOOL),
        {QStringLiteral("write"), dir.path(), QStringLiteral("1000"), QStringLiteral("1")});
    QVERIFY(writer.waitForStarted());
    // Killed the moment it says its first game is kept, in the middle of keeping more.
    QVERIFY(writer.waitForReadyRead(30000));
    ::kill(pid_t(writer.processId()), SIGKILL);
    QVERIFY(writer.waitForFinished());
    // Takes in the lines printed between the first one and the kill as well.
    const int said = QString::fromLatin1(writer.readAllStandardOutput()).count(QStringLiteral("kept"));
    QVERIFY(said >= 1);
    RecordStore store(QStringLiteral("after-kill"));
    QCOMPARE(store.open(dir.path()).kind, StoreState::Kind::Writable);
    QVERIFY(store.state().keptAside.isEmpty());
    // There may be more games than lines, because the kill can fall between a commit and its
    // report. Fewer would mean that a game was called kept before it was.
    QVERIFY(store.games(TrainArea::Calculation, 1).size() >= said);
}

void TestRecords::twoProcessesAtOnce()
{
    QTemporaryDir dir;
    QProcess first, second;
    // Each process writes at a level of its own, so a game lost can be put down to one of them.
    for (auto [writer, level] : {std::pair{&first, 1}, std::pair{&second, 2}})
        writer->start(QStringLiteral(RECORDS_TOOL),
            {QStringLiteral("write"), dir.path(), QStringLiteral("500"), QString::number(level)});
    // Both run on while the first is waited for. Having to take turns for the write lock is what
    // makes the wait so long.
    for (QProcess* writer : {&first, &second}) {
        QVERIFY(writer->waitForFinished(300000));
        QVERIFY2(writer->exitCode() == 0, writer->readAllStandardError().constData());
    }
    RecordStore store(QStringLiteral("after-two"));
    QCOMPARE(store.open(dir.path()).kind, StoreState::Kind::Writable);
    QCOMPARE(store.games(TrainArea::Calculation, 1).size(), 500);
    QCOMPARE(store.games(TrainArea::Calculation, 2).size(), 500);
    Peek peek(storeIn(dir));
    QCOMPARE(peek.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

// Copies of the game starting at once on a store not yet in WAL mode (as an
// older SQLite tool may leave it): each waits its turn to switch and migrate it,
// and every one keeps its games.
void TestRecords::eightCopiesStartTogether()
{
    Place place;
    {
        RecordStore store(QStringLiteral("maker"));
        store.open(place.folder);
        QVERIFY(store.record(calculationGame(1, 5), QDateTime::currentDateTime()));
    }
    // SQLite changes out of WAL mode only when no other connection is open, so the store that made
    // the file has to be gone by now.
    QVERIFY(Peek(place.path).exec(QStringLiteral("PRAGMA journal_mode=DELETE")));
    std::array<QProcess, 8> copies;
    // All are started before any is waited for, or they would come one after another and never
    // meet.
    for (QProcess& copy : copies)
        copy.start(QStringLiteral(RECORDS_TOOL),
            {QStringLiteral("write"), place.folder, QStringLiteral("5"), QStringLiteral("1")});
    for (QProcess& copy : copies) {
        QVERIFY(copy.waitForFinished(60000));
        QVERIFY2(copy.exitCode() == 0, copy.readAllStandardError().constData());
    }
    RecordStore store(QStringLiteral("after"));
    QCOMPARE(store.open(place.folder).kind, StoreState::Kind::Writable);
    // The first game and five from each of the eight copies: 41.
    QCOMPARE(store.games(TrainArea::Calculation, 1).size(), 1 + 8 * 5);
}

// Another program holding the store's write lock as the game opens it: the
// opening gives up after its wait, and is tried again when a game is to be kept.
void TestRecords::busyWhenOpened()
{
    Place place;
    {
        RecordStore store(QStringLiteral("maker"));
        store.open(place.folder);
    }
    // Held by a pointer, so that the connection can be dropped in the middle of the test.
    auto holder = std::make_unique<Peek>(place.path, QStringLiteral("holder"));
    // BEGIN IMMEDIATE takes the write lock at once, though nothing is written. A plain BEGIN would
    // wait for the first statement to take one.
    QVERIFY(holder->exec(QStringLiteral("BEGIN IMMEDIATE")));
    Keeper keeper(place.folder, QString(), 50);
    keeper.open();
    QCOMPARE(keeper.state().kind, StoreState::Kind::Unavailable);
    QVERIFY2(keeper.state().problem.contains(QStringLiteral("locked")), qPrintable(keeper.state().problem));
    QVERIFY(holder->exec(QStringLiteral("ROLLBACK")));
    holder.reset();
    QSignalSpy recorded(&keeper, &Keeper::recorded);
    keeper.record(calculationGame(1, 7), QDateTime::currentDateTime());
    // The signal has come by the time record returns, with no event loop run in between. Its
    // argument says that the game was kept.
    QCOMPARE(recorded.size(), 1);
    QCOMPARE(recorded.first().first().toBool(), true);
    QCOMPARE(keeper.state().kind, StoreState::Kind::Writable);
    QCOMPARE(Peek(place.path).value(QStringLiteral("SELECT count(*) FROM games")).toInt(), 1);
}

// Days on the player's clock, the best and its date, and the streak, over a
// month's end and a journey across time zones.
void TestRecords::summaryAndStreak_data()
{
    QTest::addColumn<QStringList>("games"); // "ISO time,offset hours,score"
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("best");
    QTest::addColumn<QDate>("bestDate");
    QTest::addColumn<int>("streak");

    // The 35 is reached on 30 November and again on 1 December. The earlier date is the one that
    // counts. Four days in a row, today among them, make a streak of 4.
    QTest::newRow("over a month's end") << QStringList{"2026-11-29T10:00:00,9,20", "2026-11-30T10:00:00,9,35",
        "2026-12-01T10:00:00,9,35", "2026-12-02T22:00:00,9,30"}
                                        << QDate(2026, 12, 2) << 4 << 35 << QDate(2026, 11, 30) << 4;
    // A day without a game does not break the streak while it is still today: it is counted back
    // from yesterday and stays 2.
    QTest::newRow("today not yet trained") << QStringList{"2026-11-30T10:00:00,9,20", "2026-12-01T10:00:00,9,25"}
                                           << QDate(2026, 12, 2) << 2 << 25 << QDate(2026, 12, 1) << 2;
    // 29 November is missing, so the count from the 30th back ends after one day.
    QTest::newRow("a day missed") << QStringList{"2026-11-28T10:00:00,9,20", "2026-11-30T10:00:00,9,25"}
                                  << QDate(2026, 12, 1) << 2 << 25 << QDate(2026, 11, 30) << 1;
    // Neither today nor yesterday has a game, so the streak is 0 although a day of training is on
    // record.
    QTest::newRow("broken two days ago") << QStringList{"2026-11-28T10:00:00,9,20"} << QDate(2026, 11, 30) << 1 << 20
                                         << QDate(2026, 11, 28) << 0;
    // Tokyo to New York: 23:00 on the 5th in Tokyo, then 08:00 on the 5th in New York,
    // which is later in UTC yet the same day on the player's clock.
    QTest::newRow("flying west") << QStringList{"2026-12-04T23:00:00,9,40", "2026-12-05T23:00:00,9,41",
        "2026-12-05T08:00:00,-5,42", "2026-12-06T08:00:00,-5,39"}
                                 << QDate(2026, 12, 6) << 3 << 42 << QDate(2026, 12, 5) << 3;
}

// Games are put into the store and read back before they are summed up, so the offset kept with
// each one is tested as well. In the row flying west four games fall on three days of the player's
// clock, two of them on the 5th.
void TestRecords::summaryAndStreak()
{
    QFETCH(QStringList, games);
    QFETCH(QDate, today);
    QFETCH(int, days);
    QFETCH(int, best);
    QFETCH(QDate, bestDate);
    QFETCH(int, streak);

    QTemporaryDir dir;
    RecordStore store(QStringLiteral("summary"));
    store.open(dir.path());
    for (const QString& game : games) {
        const QStringList parts = game.split(u',');
        QVERIFY(store.record(calculationGame(1, parts[2].toInt()), playerTime(parts[0], parts[1].toInt())));
    }
    const RecordSummary summary = summarize(store.games(TrainArea::Calculation, 1));
    QCOMPARE(summary.games, games.size());
    QCOMPARE(summary.days.size(), days);
    QCOMPARE(summary.bestScore, best);
    QCOMPARE(summary.bestDate, bestDate);
    // trainingDays asks for no area or level. Here it agrees with the summary because all games
    // are of one kind.
    QCOMPARE(store.trainingDays().size(), days);
    // Today is passed in, so the result does not depend on the day the test is run.
    QCOMPARE(currentStreak(store.trainingDays(), today), streak);
    // Strictly rising: a day with two games appears once.
    for (int i = 1; i < summary.days.size(); ++i)
        QVERIFY(summary.days[i - 1].date < summary.days[i].date);
}

// A line of many points kept as each column's first, lowest, highest and last.
void TestRecords::linePointsTraceTheLine_data()
{
    // The rows lie on both sides of the limit: up to as many points as columns nothing is dropped,
    // beyond that the line is thinned. The last row is as small as a thinned line gets here, with
    // first and last point sharing a single column.
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("columns");
    QTest::newRow("fewer points than columns: all of them") << 40 << 64;
    QTest::newRow("as many points as columns") << 64 << 64;
    QTest::newRow("fifty years of days over a chart") << 18250 << 1024;
    QTest::newRow("a column apart") << 3 << 1;
}

void TestRecords::linePointsTraceTheLine()
{
    QFETCH(int, count);
    QFETCH(int, columns);
    QList<QPointF> points;
    QRandomGenerator random(11);
    // Two neighbours are at least 501 apart, as 1000 minus the largest random part of 499, so x
    // rises from point to point. The fixed seed keeps a failure repeatable.
    for (int i = 0; i < count; ++i)
        points.append(QPointF(1000.0 * i + random.bounded(500), random.bounded(100)));
    const QList<QPointF> kept = linePoints(points, columns);
    if (count <= columns) {
        QCOMPARE(kept, points);
        return;
    }
    // Four points for each column at most: its first, lowest, highest and last. 18250 points over
    // 1024 columns may leave no more than 4096.
    QVERIFY(kept.size() <= 4 * columns);
    QCOMPARE(kept.first(), points.first());
    QCOMPARE(kept.last(), points.last());
    QVERIFY(std::is_sorted(kept.begin(), kept.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); }));
    // Every column keeps its first and last point and reaches as low and as high.
    const qreal left = points.first().x(), width = points.last().x() - left;
    // The last point lies at the full width, which would give one column too many: 1024 of 0 to
    // 1023. The min puts it into the last column. The width is not zero, as more than one point
    // gets this far.
    const auto column = [&](QPointF p) { return std::min(columns - 1, int((p.x() - left) / width * columns)); };
    std::map<int, QList<QPointF>> all, shown;
    for (QPointF p : points)
        all[column(p)].append(p);
    for (QPointF p : kept)
        shown[column(p)].append(p);
    // A column that had points may not come out empty, or the line would show a gap or a false
    // straight stretch.
    QCOMPARE(shown.size(), all.size());
    const auto low = [](const QList<QPointF>& ps) {
        return std::min_element(ps.begin(), ps.end(), [](QPointF a, QPointF b) { return a.y() < b.y(); })->y();
    };
    const auto high = [](const QList<QPointF>& ps) {
        return std::max_element(ps.begin(), ps.end(), [](QPointF a, QPointF b) { return a.y() < b.y(); })->y();
    };
    // Columns are compared by height and not by which point was kept, since two points may be
    // equally low or high and either will do.
    for (const auto& [at, ps] : all) {
        const QList<QPointF>& mine = shown[at];
        QCOMPARE(mine.first(), ps.first());
        QCOMPARE(mine.last(), ps.last());
        QCOMPARE(low(mine), low(ps));
        QCOMPARE(high(mine), high(ps));
    }
}

// The guiless variant makes a QCoreApplication, so the test runs without a display. The keeper's
// queued verdict still needs such an application object.
QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
