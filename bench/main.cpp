// Measures the game against baselines taken in the same run, on the X display
// it is started on, and prints a table; exits 1 if any figure misses its goal.
// A figure that cannot be measured here (no valgrind, no /proc, no locale) reads SKIP.
//   saeatama-bench                 everything (about ten minutes; start it under xvfb-run):
//                                  start-up in three locales at 1x and 2x, then the
//                                  in-process rows at 1x and 2x, then the records rows
//   saeatama-bench --start-up      the start-up rows alone
//   saeatama-bench --in-process    the in-process rows alone, at this process's QT_SCALE_FACTOR
//   saeatama-bench --records       the records rows alone
//   saeatama-bench --ticks N       the tick loops alone, for callgrind
//   saeatama-bench --tick-times N  the median processor time of each tick, over N rounds, alone

#include "app/FMainForm.h"
#include "bench/Goals.h"
#include "bench/Records.h"
#include "bench/ScreenUpdates.h"
#include "bench/Setting.h"
#include "toolkit/Clock.h"
#include "toolkit/Random.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <fcntl.h>
#include <locale.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <tuple>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define HAVE_CALLGRIND 1
#else
#define CALLGRIND_TOGGLE_COLLECT                                                                                       \
    do {                                                                                                               \
    } while (false)
#define CALLGRIND_DUMP_STATS_AT(name)                                                                                  \
    do {                                                                                                               \
        (void)(name);                                                                                                  \
    } while (false)
#endif

namespace {

// The rounds of each tick kind run before any is measured: the first ones
// read sheets, lay out glyphs and fill caches, once in a game's life.
constexpr int WarmUpRounds = 20;

// The game's random source with a fixed seed. The window seeds its source as it
// is made (Randomize), from the clock in the game; here from the same number
// every time, so that every run of the benchmark draws the same questions.
class FixedSeedRandom final : public RandomSource {
public:
    int Random(int n) override { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }
    void Randomize() override { engine_.seed(Seed); }

private:
    static constexpr std::mt19937::result_type Seed = 20261216;
    std::mt19937 engine_{Seed};
};

// Runs the event loop until `window` is on the display, so that what is
// measured next does not include its first paint.
void waitExposed(QWidget& window)
{
    QElapsedTimer wait;
    wait.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed())) {
        if (wait.elapsed() > 10000)
            qFatal("saeatama-bench: a window was never exposed");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    QCoreApplication::processEvents();
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

template<typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The device pixels per logical pixel the windows are drawn at.
double scaleFactor()
{
    bool ok = false;
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok && scale > 0 ? scale : 1.0;
}

// Lets the page cache forget `path`'s pages. How a file was last written or read
// decides how the kernel caches it, and so how many of its pages a start maps
// around each one it touches: a freshly linked executable maps hundreds of pages
// more than the same file read back from disk.
void forgetCachedPages(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

qint64 residentKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const auto match
        = QRegularExpression(QStringLiteral(R"(VmRSS:\s+(\d+))")).match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// Whether the C library has `locale`: without it a child would fall back on C silently.
bool localeInstalled(const QString& locale)
{
    const locale_t handle = newlocale(LC_ALL_MASK, locale.toLatin1().constData(), locale_t(nullptr));
    if (handle)
        freelocale(handle);
    return handle != locale_t(nullptr);
}

// Whether a drawn rectangle is a whole window of the game's size: its first frame.
bool wholeWindow(const QRect& area, double scale)
{
    return area.width() >= 600 * scale && area.height() >= 400 * scale;
}

struct StartUp {
    double ms = -1;  // exec to the first whole frame on the display
    double mib = -1; // resident two seconds after exec; -1 without /proc
};

// Whether a picture of the instructions' band holds text: white on black.
bool showsLines(const QImage& band)
{
    for (int y = 0; y < band.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(band.constScanLine(y));
        for (int x = 0; x < band.width(); ++x)
            if (qRed(row[x]) == 255 && qGreen(row[x]) == 255 && qBlue(row[x]) == 255)
                return true;
    }
    return false;
}

// One start of `program` as a child process, until its first whole frame is on
// the display and two seconds after exec; then it is ended. With `lines` (the
// instructions' band, in the window's logical pixels) the frame counted is the
// first that shows lines there, however many came before it.
StartUp startOnce(
    const QString& program, const Setting& where, ScreenUpdates& screen, const std::optional<QRect>& lines = {})
{
    screen.clear();
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.setProcessEnvironment(where.environment());
    const qint64 launched = monotonicNs();
    child.start(program, {});
    StartUp result;
    if (!child.waitForStarted(10000))
        return result;
    qint64 shown = screen.waitFor([&](const QRect& area) { return wholeWindow(area, where.scale); }, 30000);
    if (shown >= 0 && lines) {
        const QRect band(screen.lastSeen().topLeft() + lines->topLeft() * where.scale, lines->size() * where.scale);
        shown = screen.waitForPicture(band, showsLines, shown, 30000);
    }
    if (shown >= 0) {
        result.ms = double(shown - launched) / 1e6;
        // What the window holds once it has settled, two seconds after exec:
        // the work put off until after the first frame counts too.
        QThread::msleep(std::max<qint64>(0, 2000 - (monotonicNs() - launched) / 1'000'000));
        result.mib = double(residentKb(child.processId())) / 1024;
    }
    child.terminate();
    if (!child.waitForFinished(5000))
        child.kill();
    child.waitForFinished(5000);
    return result;
}

bool valgrindFound() { return !QStandardPaths::findExecutable(QStringLiteral("valgrind")).isEmpty(); }

// Instructions from exec to the first frame sent to the display, counted by
// callgrind, which writes a part of the count at every flush of a backing store
// to the display. With `untilLines` they are counted to the first flush after
// the instructions' band was drawn (a part of its own ends there): the first
// frame that shows the lines. -1 if the count did not come.
double startUpInstructions(const QString& program, const Setting& where, bool untilLines)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return -1;
    QStringList arguments{QStringLiteral("--tool=callgrind"), QStringLiteral("--dump-after=*BackingStore::flush*"),
        QStringLiteral("--callgrind-out-file=%1/out").arg(dir.path())};
    if (untilLines)
        arguments << QStringLiteral("--dump-after=*scrollHelp*");
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.setProcessEnvironment(where.environment());
    run.start(QStandardPaths::findExecutable(QStringLiteral("valgrind")), arguments << program);
    const QRegularExpression trigger(QStringLiteral(R"(^desc: Trigger: (.*)$)"), QRegularExpression::MultilineOption);
    const QRegularExpression totals(QStringLiteral(R"(^totals: (\d+))"), QRegularExpression::MultilineOption);
    double instructions = -1, counted = 0;
    int parts = 0; // read so far, in order
    bool linesDrawn = !untilLines;
    QElapsedTimer wait;
    wait.start();
    while (instructions < 0 && wait.elapsed() < 300000 && run.state() != QProcess::NotRunning) {
        run.waitForFinished(200);
        for (;;) {
            QFile dump(dir.filePath(QStringLiteral("out.%1").arg(parts + 1)));
            if (!dump.open(QIODevice::ReadOnly))
                break;
            const QString text = QString::fromLatin1(dump.readAll());
            const auto total = totals.match(text); // the part's last line: it is whole
            if (!total.hasMatch())
                break;
            ++parts;
            counted += total.captured(1).toDouble();
            const QString cause = trigger.match(text).captured(1);
            if (cause.contains(QStringLiteral("scrollHelp"))) {
                linesDrawn = true;
            } else if (linesDrawn) {
                instructions = counted;
                break;
            }
        }
    }
    run.kill();
    run.waitForFinished(5000);
    return instructions;
}

// The manual clock, telling of each hold (Sleep): a handler that shows a frame,
// holds and shows another is measured frame by frame.
class FrameClock final : public ManualClock {
public:
    std::function<void()> onHold;

    void Sleep(int ms) override
    {
        if (onHold)
            onHold();
        ManualClock::Sleep(ms);
    }
};

// A key pressed on `window`, as the display server delivers it.
void pressKey(QWidget& window, int qtKey)
{
    const QString text = qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9 ? QString(QChar(qtKey)) : QString();
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&window, &press);
}

// The widget `window` has at `part`'s place, as the mouse finds it: the window
// hands its parts out read-only.
QWidget& widgetAt(QMainWindow& window, const QWidget& part)
{
    QWidget& client = *window.centralWidget();
    QWidget* hit = client.childAt(part.mapTo(&client, part.rect().center()));
    if (hit != &part)
        qFatal("saeatama-bench: the window has something else at the place of the part asked for");
    return *hit;
}

void clickOn(QMainWindow& window, const QWidget& control)
{
    static_cast<QAbstractButton&>(widgetAt(window, control)).click();
}

// A form on the manual clock with a fixed-seed source, for the in-process figures.
struct Bench {
    FrameClock clock;
    FixedSeedRandom random;
    TMainForm form{clock, random};
    int lastDigit = 0; // the digit that completes the prepared total

    Bench()
    {
        form.show();
        waitExposed(form);
        // As the game does after its first frame: the ticks measured here are
        // the steady ones (the first question has a row of its own).
        form.readSheets();
        QCoreApplication::processEvents();
    }
    // Runs the pending repaints, as the event loop would after a handler.
    static void paint() { QCoreApplication::processEvents(); }

    // The game is driven as a player and the clock drive it: the next tick
    // that falls due, a key, a click on what the window shows at a control's place.
    void nextTick() { clock.advance(clock.nextDue() - clock.now()); }
    void key(int qtKey) { pressKey(form, qtKey); }
    void click(const QWidget& control) { clickOn(form, control); }
};

struct TickKind {
    const char* name;
    std::function<void(Bench&)> prepare; // untimed: puts the game where the tick happens
    std::function<void(Bench&)> tick;    // timed, drawing included
    // For a handler that holds between frames, each frame's name, in order.
    std::vector<const char*> frames = {};
};

// The figures one kind of tick gives: its own, or one for each of its frames.
std::vector<std::string> frameNames(const TickKind& kind)
{
    if (kind.frames.empty())
        return {kind.name};
    return {kind.frames.begin(), kind.frames.end()};
}

// Starts a game as the start button does between games, its first question
// on view.
void startGame(Bench& b, int area, int level)
{
    b.form.setPosition({.area = TrainArea(area), .level = level});
    b.click(b.form.parts().SBtnBgn);
    b.clock.runDue();
}

const std::string BaselineName = "baseline: repaint of the whole board";

std::vector<TickKind> tickKinds()
{
    return {
        {"instruction scroll (Timer1)", [](Bench& b) { b.form.setPosition({.helpScrollPos = 40}); },
            [](Bench& b) { b.nextTick(); }},
        {"new question, level 3 (TimerMondai)",
            [](Bench& b) {
                startGame(b, 1, 3);
                b.form.setPosition({.phase = GamePhase::Upcoming, .level = 3, .counterStep = 1});
            },
            [](Bench& b) { b.nextTick(); }},
        {"countdown step (TimerMondai)",
            [](Bench& b) {
                startGame(b, 1, 3);
                b.form.setPosition({.phase = GamePhase::Question, .level = 3, .counterStep = 5});
            },
            [](Bench& b) { b.nextTick(); }},
        {"score and verdict (TimerFlash)",
            [](Bench& b) { b.form.setPosition({.phase = GamePhase::Ended, .score = 42}); },
            [](Bench& b) { b.nextTick(); }},
        {"verdict blink (TimerFlash)",
            [](Bench& b) {
                // Bright and dim in turn.
                b.form.setPosition({.phase = GamePhase::Result, .score = 42, .blinkOn = !b.form.view().BlinkOn});
            },
            [](Bench& b) { b.nextTick(); }},
        {"hold message (TimerAnki)",
            [](Bench& b) { b.form.setPosition({.phase = GamePhase::Hold, .area = TrainArea::Memory, .ankiCount = 3}); },
            [](Bench& b) { b.nextTick(); }},
        {"asked block blink (TimerAns)",
            [](Bench& b) {
                b.form.setPosition({.phase = GamePhase::Asking, .area = TrainArea::Memory, .askBlock = 2});
            },
            [](Bench& b) { b.nextTick(); }},
        // The key shows the digit, holds it half a second and clears the board:
        // two frames, half a second apart.
        {"correct total, level 3 (digit key)",
            [](Bench& b) {
                startGame(b, 1, 3);
                b.key(Qt::Key_Space);
                const QString total = QString::number(b.form.view().AnsSum);
                for (int i = 0; i + 1 < total.size(); ++i)
                    b.key(Qt::Key_0 + total[i].digitValue());
                b.lastDigit = total.back().digitValue();
            },
            [](Bench& b) { b.key(Qt::Key_0 + b.lastDigit); },
            {"correct total: its last digit (digit key)", "correct total: board cleared (digit key)"}},
        {BaselineName.c_str(), [](Bench&) {}, [](Bench& b) { widgetAt(b.form, b.form.parts().ImgMain).repaint(); }},
    };
}

qint64 threadNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Median processor time of each frame of each kind of tick, in microseconds:
// the handler, the repaint and the hand-over to the display, not the display
// server's own copy, which on X the process would otherwise wait for.
// On a shared host the same repaint can cost twice as much one minute as the
// next, so every kind has a game of its own and the kinds take turns, a short
// stretch of rounds each, all through the run. The stretches keep the caches
// as a game's own ticks leave them, not as ten windows would.
std::map<std::string, double> tickTimes(int rounds)
{
    const std::vector<TickKind> kinds = tickKinds();
    std::vector<std::unique_ptr<Bench>> games;
    std::vector<std::vector<std::vector<qint64>>> samples; // [kind][frame][round]
    for (const TickKind& kind : kinds) {
        games.push_back(std::make_unique<Bench>());
        samples.emplace_back(frameNames(kind).size());
        for (int i = 0; i < WarmUpRounds; ++i) {
            kind.prepare(*games.back());
            kind.tick(*games.back());
            Bench::paint();
        }
    }
    constexpr int Stretch = 50;
    for (int done = 0; done < rounds; done += Stretch) {
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            Bench& b = *games[k];
            for (int i = done; i < std::min(rounds, done + Stretch); ++i) {
                kinds[k].prepare(b);
                Bench::paint();
                std::vector<qint64> marks{threadNs()};
                b.clock.onHold = [&marks] { marks.push_back(threadNs()); };
                kinds[k].tick(b);
                Bench::paint();
                marks.push_back(threadNs());
                b.clock.onHold = nullptr;
                if (marks.size() != samples[k].size() + 1)
                    qFatal("saeatama-bench: %s held %d times", kinds[k].name, int(marks.size()) - 2);
                for (std::size_t f = 0; f < samples[k].size(); ++f)
                    samples[k][f].push_back(marks[f + 1] - marks[f]);
            }
        }
    }
    std::map<std::string, double> result;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const std::vector<std::string> names = frameNames(kinds[k]);
        for (std::size_t f = 0; f < names.size(); ++f)
            result[names[f]] = double(median(samples[k][f])) / 1000.0;
    }
    return result;
}

// The tick loops alone, each frame's instructions dumped under its own name.
int runTicks(int argc, char* argv[], int rounds)
{
    QApplication application(argc, argv);
    for (const TickKind& kind : tickKinds()) {
        Bench b;
        for (int i = 0; i < WarmUpRounds; ++i) {
            kind.prepare(b);
            kind.tick(b);
            Bench::paint();
        }
        const std::vector<std::string> names = frameNames(kind);
        for (std::size_t f = 0; f < names.size(); ++f) {
            for (int i = 0; i < rounds; ++i) {
                kind.prepare(b);
                Bench::paint();
                // Counts from the mark that starts frame f to the next one.
                const auto mark = [f](std::size_t m) {
                    if (m == f || m == f + 1)
                        CALLGRIND_TOGGLE_COLLECT;
                };
                std::size_t marks = 0;
                mark(marks);
                b.clock.onHold = [&] { mark(++marks); };
                kind.tick(b);
                Bench::paint();
                mark(++marks);
                b.clock.onHold = nullptr;
            }
            CALLGRIND_DUMP_STATS_AT(names[f].c_str());
        }
    }
    return 0;
}

// Instructions per tick of each kind under callgrind; empty without valgrind.
std::map<std::string, double> tickInstructions(int rounds)
{
    std::map<std::string, double> result;
#ifdef HAVE_CALLGRIND
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    QTemporaryDir dir;
    if (valgrind.isEmpty() || !dir.isValid())
        return result;
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(valgrind,
        {QStringLiteral("--tool=callgrind"), QStringLiteral("--collect-atstart=no"),
            QStringLiteral("--callgrind-out-file=%1/out").arg(dir.path()), QCoreApplication::applicationFilePath(),
            QStringLiteral("--ticks"), QString::number(rounds)});
    run.waitForFinished(600000);
    const QRegularExpression trigger(
        QStringLiteral(R"(^desc: Trigger: Client Request: (.*)$)"), QRegularExpression::MultilineOption);
    const QRegularExpression summary(QStringLiteral(R"(^summary: (\d+))"), QRegularExpression::MultilineOption);
    for (const QFileInfo& file : QDir(dir.path()).entryInfoList({QStringLiteral("out*")})) {
        QFile dump(file.filePath());
        if (!dump.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(dump.readAll());
        const auto name = trigger.match(text);
        const auto total = summary.match(text);
        if (name.hasMatch() && total.hasMatch())
            result[name.captured(1).toStdString()] = total.captured(1).toDouble() / rounds;
    }
#else
    Q_UNUSED(rounds);
#endif
    return result;
}

struct Countdown {
    QString name;
    int interval = 0;
    qint64 first = -1;
    qint64 last = -1;
};

// Eight-step countdowns of every area and level, side by side on the real clock.
std::vector<Countdown> countdowns()
{
    RealClock clock;
    FixedSeedRandom random;
    std::vector<std::unique_ptr<TMainForm>> forms;
    std::vector<Countdown> results;
    results.reserve(6);
    clock.onTick = [&](const Timer& timer) {
        for (std::size_t i = 0; i < forms.size(); ++i) {
            TMainForm& form = *forms[i];
            if (&timer != &form.parts().TimerMondai)
                continue;
            if (form.view().CounterStep == 1)
                results[i].first = clock.now();
            if (form.view().CounterStep == 9)
                results[i].last = clock.now();
        }
    };
    for (int area : {1, 2}) {
        for (int level : {1, 2, 3}) {
            auto& form = *forms.emplace_back(std::make_unique<TMainForm>(clock, random));
            form.readSheets(); // as the game does after its first frame
            Countdown& c = results.emplace_back();
            c.name = QStringLiteral("%1 level %2").arg(area == 1 ? "calculation" : "memory").arg(level);
            form.setPosition({.area = TrainArea(area), .level = level});
            clickOn(form, form.parts().SBtnBgn);
            c.interval = form.view().CounterInterval;
        }
    }
    QElapsedTimer wait;
    wait.start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (wait.elapsed() > 17000
            || std::none_of(results.begin(), results.end(), [](const Countdown& c) { return c.last < 0; }))
            loop.quit();
    });
    poll.start(100);
    loop.exec();
    return results;
}

// Share of one core used while `window` sits for `seconds` with its timers running.
double idleCpu(QWidget& window, int seconds)
{
    window.show();
    waitExposed(window);
    const double before = cpuSeconds();
    QElapsedTimer wait;
    wait.start();
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    const double used = cpuSeconds() - before;
    window.hide();
    return 100.0 * used / (double(wait.elapsed()) / 1000.0);
}

// Key press to the digit on the X display, in microseconds: the median over
// many presses, until a rectangle drawn over the answer panel reaches the
// display, for the calculation (drawn within the handler) or the memory area
// (drawn by the next event loop pass).
double keyToDigit(int area, ScreenUpdates& screen)
{
    Bench b;
    startGame(b, area, 3);
    const double scale = scaleFactor();
    const QRect logical(b.form.parts().ImgAns.mapToGlobal(QPoint(0, 0)), b.form.parts().ImgAns.size());
    const QRect panel(logical.topLeft() * scale, logical.size() * scale);
    std::vector<double> samples;
    for (int i = 0; i < 200; ++i) {
        b.key(Qt::Key_Space);
        Bench::paint();
        screen.clear();
        const qint64 pressed = monotonicNs();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
        QCoreApplication::sendEvent(&b.form, &press);
        const qint64 shown = screen.waitFor([&panel](const QRect& drawn) { return drawn.intersects(panel); }, 1000,
            [] { QCoreApplication::processEvents(); });
        if (shown < 0)
            return -1;
        samples.push_back(double(shown - pressed) / 1000.0);
    }
    return median(samples);
}

// Wall time from the start button to the first question on view, for a game
// whose sheets were read after its first frame, as the game reads them.
double firstQuestionMs()
{
    ManualClock clock;
    FixedSeedRandom random;
    TMainForm form(clock, random);
    form.show();
    waitExposed(form);
    form.readSheets();
    QElapsedTimer timer;
    timer.start();
    clickOn(form, form.parts().SBtnBgn);
    clock.runDue();
    QCoreApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Where the instructions' band lies in the game's window, in logical pixels,
// as a window made here lays it out.
QRect instructionBand()
{
    Bench b;
    const QPoint topLeft = b.form.parts().ImgAns.mapTo(&b.form, QPoint(0, b.form.view().HelpTop));
    return QRect(topLeft, QSize(b.form.parts().ImgAns.width(), b.form.view().HelpViewHeight));
}

bool allMet = true;
// The setting the rows printed now were measured in: locale and scale, or scale alone.
QString setting;

void printRow(
    const QString& figure, const QString& game, const QString& baseline, const QString& goal, const char* verdict)
{
    std::printf("| %-16s | %-46s | %24s | %24s | %-30s | %-4s |\n", qPrintable(setting), qPrintable(figure),
        qPrintable(game), qPrintable(baseline), qPrintable(goal), verdict);
    std::fflush(stdout);
}

void printHeading()
{
    printRow(QStringLiteral("figure"), QStringLiteral("game"), QStringLiteral("baseline"), QStringLiteral("goal"), "");
    std::printf("|%s|%s|%s|%s|%s|%s|\n", QByteArray(18, '-').data(), QByteArray(48, '-').data(),
        QByteArray(26, '-').data(), QByteArray(26, '-').data(), QByteArray(32, '-').data(), QByteArray(6, '-').data());
}

void row(const QString& figure, const QString& game, const QString& baseline, const QString& goal, bool met)
{
    allMet = allMet && met;
    printRow(figure, game, baseline, goal, met ? "met" : "MISS");
}

// A figure this machine cannot measure: neither met nor missed.
void skipRow(const QString& figure, const QString& why, const QString& goal)
{
    printRow(figure, why, QString(), goal, "SKIP");
}

QString minMedianMax(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return QStringLiteral("%1 / %2 / %3")
        .arg(values.front(), 0, 'f', 1)
        .arg(median(values), 0, 'f', 1)
        .arg(values.back(), 0, 'f', 1);
}

QString megaInstructions(double instructions)
{
    return instructions < 0 ? QStringLiteral("no count") : QStringLiteral("%1 M").arg(instructions / 1e6, 0, 'f', 2);
}

// A change to 300 % between games, from the call to the first frame that shows
// the whole client area at its new size (as much of it as the screen holds); ms.
std::vector<double> sizeChanges(ScreenUpdates& screen)
{
    RealClock clock;
    FixedSeedRandom random;
    TMainForm form(clock, random);
    form.show();
    waitExposed(form);
    const auto pump = [] { QCoreApplication::processEvents(); };
    std::vector<double> ms;
    for (int i = 0; i < 9; ++i) {
        form.setSize(100);
        for (int settle = 0; settle < 20; ++settle)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        screen.clear();
        const qint64 asked = monotonicNs();
        form.setSize(300);
        const QWidget& client = form.parts().Client;
        const auto visible
            = [&client] { return QRect(client.mapToGlobal(QPoint()), client.size()) & client.screen()->geometry(); };
        const qint64 shown = screen.waitFor([&](const QRect& area) { return area.contains(visible()); }, 10000, pump);
        ms.push_back(shown < 0 ? -1 : double(shown - asked) / 1e6);
    }
    return ms;
}

void sizeChangeRow(ScreenUpdates& screen)
{
    const std::vector<double> ms = sizeChanges(screen);
    const bool shown = std::ranges::min(ms) >= 0;
    row(QStringLiteral("a change to 300 %, min/med/max ms"), shown ? minMedianMax(ms) : QStringLiteral("never"),
        QStringLiteral("-"), QStringLiteral("median <= %1 ms").arg(goals.sizeChangeMs),
        shown && median(ms) <= goals.sizeChangeMs);
}

// The rows measured in this process, at its own scale: ticks, the first
// question, countdowns, idle processor time and key to digit.
bool inProcessRows(ScreenUpdates& screen)
{
    // Measured first: for a second or more after the tick figures' ten games
    // end, their freed memory and closed windows slow a new one down, which a
    // game just started never meets.
    const double firstQuestion = firstQuestionMs();
    const auto times = tickTimes(2000);
    const auto instructions = tickInstructions(200);
    // Instructions per round are shown beside the time; without valgrind the
    // time alone, the figure the goal is set on.
    const auto tickFigure = [&](const std::string& name) {
        const auto counted = instructions.find(name);
        return counted == instructions.end()
            ? QStringLiteral("%1 us, kI SKIP").arg(times.at(name), 0, 'f', 1)
            : QStringLiteral("%1 us, %2 kI").arg(times.at(name), 0, 'f', 1).arg(counted->second / 1000, 0, 'f', 1);
    };
    // A whole repaint's pixels grow with the square of the scale.
    const double tickGoalUs = goals.tickCpuUs * scaleFactor() * scaleFactor();
    for (const TickKind& kind : tickKinds()) {
        for (const std::string& name : frameNames(kind)) {
            if (name != BaselineName)
                row(QString::fromStdString(name), tickFigure(name), tickFigure(BaselineName),
                    QStringLiteral("under %1 ms of CPU").arg(tickGoalUs / 1000), times.at(name) < tickGoalUs);
        }
    }

    const QString frame = QStringLiteral("%1 (a frame)").arg(goals.frameMs);
    row(QStringLiteral("first question of a run, ms"), QString::number(firstQuestion, 'f', 1), frame,
        QStringLiteral("within a frame"), firstQuestion < goals.frameMs);

    for (const Countdown& c : countdowns()) {
        const qint64 length = c.last - c.first;
        row(QStringLiteral("countdown, %1, ms").arg(c.name), QString::number(length), QString::number(8 * c.interval),
            QStringLiteral("8 x interval, within %1 ms").arg(goals.countdownSlackMs),
            c.last >= 0 && std::abs(length - 8 * c.interval) <= goals.countdownSlackMs);
    }

    {
        const QString idleGoal = QStringLiteral("under %1 % of a core").arg(goals.idleCpuPercent);
        QLabel bareWindow;
        QPixmap picture(632, 421);
        picture.fill(QColor(128, 0, 0));
        bareWindow.setPixmap(picture);
        const double bareCpu = idleCpu(bareWindow, 10);
        // One game window at a time: a second one would tick on while hidden.
        double scrollCpu = 0, blinkCpu = 0;
        {
            RealClock clock;
            FixedSeedRandom random;
            TMainForm scrolling(clock, random);
            scrollCpu = idleCpu(scrolling, 10);
        }
        {
            RealClock clock;
            FixedSeedRandom random;
            TMainForm blinking(clock, random);
            blinking.setPosition({.phase = GamePhase::Ended, .blinkOn = true});
            blinkCpu = idleCpu(blinking, 10);
        }
        row(QStringLiteral("CPU during the instruction scroll, %"), QString::number(scrollCpu, 'f', 2),
            QString::number(bareCpu, 'f', 2), idleGoal, scrollCpu < goals.idleCpuPercent);
        row(QStringLiteral("CPU during the result blink, %"), QString::number(blinkCpu, 'f', 2),
            QString::number(bareCpu, 'f', 2), idleGoal, blinkCpu < goals.idleCpuPercent);
    }

    // At 1x: at 2x the window at 300 % is six times its pixels, larger than any screen.
    if (scaleFactor() == 1)
        sizeChangeRow(screen);

    for (int area : {1, 2}) {
        const double us = keyToDigit(area, screen);
        row(area == 1 ? QStringLiteral("key to digit on the display, calculation, us")
                      : QStringLiteral("key to digit on the display, memory, us"),
            us < 0 ? QStringLiteral("never") : QString::number(us, 'f', 0),
            QStringLiteral("%1 (a frame)").arg(goals.frameMs * 1000, 0, 'f', 0), QStringLiteral("within a frame"),
            us >= 0 && us < goals.frameMs * 1000);
    }
    return true;
}

// Start-up in `where`: the game and the bare window started as children in turn,
// nine times each, then each counted by callgrind once. False if a window never showed.
bool startUpRows(ScreenUpdates& screen, const Setting& where, const QRect& lines)
{
    setting = where.name();
    const QString timeFigure = QStringLiteral("whole first frame, min / median / max ms");
    const QString memoryFigure = QStringLiteral("resident memory 2 s after exec, median MiB");
    const QString instructionsFigure = QStringLiteral("instructions, exec to first whole frame");
    const double memoryGoal = where.scale > 1 ? goals.memoryScaled : goals.memory;
    const QString timeGoal = QStringLiteral("median within %1x bare").arg(goals.startUpTime);
    const QString memoryGoalText = QStringLiteral("within %1x bare").arg(memoryGoal);
    const QString instructionsGoal = QStringLiteral("within %1x bare").arg(goals.startUpInstructions);
    if (!localeInstalled(where.locale)) {
        const QString why = QStringLiteral("locale not installed");
        for (const auto& [figure, goal] :
            {std::pair(timeFigure, timeGoal), {memoryFigure, memoryGoalText}, {instructionsFigure, instructionsGoal}})
            skipRow(figure, why, goal);
        return true;
    }
    const QString gamePath = QStringLiteral(SAEATAMA_GAME), barePath = QStringLiteral(SAEATAMA_BARE);
    // Both programs read from disk at the first start, as after a reboot, whatever the build left cached.
    forgetCachedPages(gamePath);
    forgetCachedPages(barePath);
    const std::optional<QRect> gameLines = lines, bareLines;
    std::vector<double> gameMs, bareMs, gameMib, bareMib;
    for (int i = 0; i < 9; ++i) {
        for (auto [path, band, ms, mib] : {std::tuple(&gamePath, &gameLines, &gameMs, &gameMib),
                 std::tuple(&barePath, &bareLines, &bareMs, &bareMib)}) {
            const StartUp run = startOnce(*path, where, screen, *band);
            if (run.ms < 0) {
                std::fprintf(
                    stderr, "saeatama-bench: %s showed no window in %s\n", qPrintable(*path), qPrintable(where.name()));
                return false;
            }
            ms->push_back(run.ms);
            mib->push_back(run.mib);
        }
    }
    row(timeFigure, minMedianMax(gameMs), minMedianMax(bareMs), timeGoal,
        median(gameMs) <= goals.startUpTime * median(bareMs));
    if (std::ranges::min(gameMib) < 0 || std::ranges::min(bareMib) < 0)
        skipRow(memoryFigure, QStringLiteral("no /proc"), memoryGoalText);
    else
        row(memoryFigure,
            QStringLiteral("%1 (%2x)")
                .arg(median(gameMib), 0, 'f', 1)
                .arg(median(gameMib) / median(bareMib), 0, 'f', 2),
            QString::number(median(bareMib), 'f', 1), memoryGoalText, median(gameMib) <= memoryGoal * median(bareMib));
    if (!valgrindFound()) {
        skipRow(instructionsFigure, QStringLiteral("no valgrind"), instructionsGoal);
    } else {
        const double gameInstructions = startUpInstructions(gamePath, where, true);
        const double bareInstructions = startUpInstructions(barePath, where, false);
        const bool counted = gameInstructions > 0 && bareInstructions > 0;
        row(instructionsFigure,
            QStringLiteral("%1 (%2x)")
                .arg(megaInstructions(gameInstructions))
                .arg(counted ? gameInstructions / bareInstructions : 0.0, 0, 'f', 3),
            megaInstructions(bareInstructions), instructionsGoal,
            counted && gameInstructions <= goals.startUpInstructions * bareInstructions);
    }
    return true;
}

// Kept choices for the game's start-ups, each in a config folder of its own:
// none, the choices of a first start, and 200 %.
struct ChoiceFolders {
    QTemporaryDir root;
    QString none = folder(QStringLiteral("none"), {});
    QString start = folder(QStringLiteral("start"), "area=1\nlevel=1\nsize=100\nfullScreen=false\n");
    QString size200 = folder(QStringLiteral("size200"), "area=1\nlevel=1\nsize=200\nfullScreen=false\n");

    QString folder(const QString& name, const QByteArray& choices) const
    {
        const QString path = root.filePath(name);
        QDir().mkpath(path + QStringLiteral("/saeatama-dojo"));
        if (!choices.isEmpty()) {
            QFile file(path + QStringLiteral("/saeatama-dojo/saeatama-dojo.conf"));
            if (file.open(QIODevice::WriteOnly))
                file.write("[General]\n" + choices);
        }
        return path;
    }
};

// What the kept choices cost the start: the choices of a first start read
// against none at all, and 200 % kept against the game on a screen scaled by 2.
void choicesRows(const ChoiceFolders& folders)
{
    const QString locale = QStringLiteral("C.UTF-8");
    setting = Setting{locale, 1, {}}.name();
    const QString goal = QStringLiteral("within %1x").arg(goals.choicesStartUp);
    const QString zoomedGoal = QStringLiteral("within %1x bare 2x").arg(goals.choicesZoomedStartUp);
    const QString startFigure = QStringLiteral("instructions to the first frame, a first start kept");
    const QString sizeFigure = QStringLiteral("instructions to the first frame, 200 % kept");
    if (!valgrindFound()) {
        skipRow(startFigure, QStringLiteral("no valgrind"), goal);
        skipRow(sizeFigure, QStringLiteral("no valgrind"), zoomedGoal);
        return;
    }
    const QString game = QStringLiteral(SAEATAMA_GAME);
    const double none = startUpInstructions(game, {locale, 1, folders.none}, true);
    const double start = startUpInstructions(game, {locale, 1, folders.start}, true);
    const double size200 = startUpInstructions(game, {locale, 1, folders.size200}, true);
    const double twofold = startUpInstructions(game, {locale, 2, folders.none}, true);
    const double bareTwofold = startUpInstructions(QStringLiteral(SAEATAMA_BARE), {locale, 2, folders.none}, false);
    const auto ratio = [](double game, double baseline) { return baseline > 0 ? game / baseline : 0.0; };
    row(startFigure, QStringLiteral("%1 (%2x)").arg(megaInstructions(start)).arg(ratio(start, none), 0, 'f', 3),
        megaInstructions(none) + QStringLiteral(" (none kept)"), goal,
        start > 0 && none > 0 && start <= goals.choicesStartUp * none);
    // Beside it, for the record, what the same client area costs on a 2x screen.
    row(sizeFigure,
        QStringLiteral("%1 (%2x; game 2x %3x)")
            .arg(megaInstructions(size200))
            .arg(ratio(size200, bareTwofold), 0, 'f', 3)
            .arg(ratio(size200, twofold), 0, 'f', 3),
        megaInstructions(bareTwofold) + QStringLiteral(" (bare 2x)"), zoomedGoal,
        size200 > 0 && bareTwofold > 0 && size200 <= goals.choicesZoomedStartUp * bareTwofold);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc >= 3 && QByteArray(argv[1]) == "--ticks")
        return runTicks(argc, argv, QByteArray(argv[2]).toInt());
    if (argc >= 3 && QByteArray(argv[1]) == "--tick-times") {
        QApplication application(argc, argv);
        for (const auto& [name, us] : tickTimes(QByteArray(argv[2]).toInt()))
            std::printf("%8.1f us  %s\n", us, name.c_str());
        return 0;
    }

    QApplication application(argc, argv);
    ScreenUpdates screen;
    if (QGuiApplication::platformName() != u"xcb" || !screen.valid()) {
        std::fprintf(stderr, "saeatama-bench: needs an X display with the Damage extension, e.g. under xvfb-run\n");
        return 2;
    }
    const QByteArray mode = argc >= 2 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "--in-process") {
        setting = QStringLiteral("%1x").arg(scaleFactor());
        return inProcessRows(screen) ? (allMet ? 0 : 1) : 2;
    }
    if (!mode.isEmpty() && mode != "--start-up" && mode != "--records") {
        std::fprintf(stderr, "saeatama-bench: unknown option %s\n", mode.constData());
        return 2;
    }
    std::printf("on X display %s; start-ups: 9 runs of each, interleaved, in each locale and scale\n\n",
        qgetenv("DISPLAY").constData());
    printHeading();
    if (mode.isEmpty() || mode == "--start-up") {
        // The game's first frame is counted when it shows the instruction lines.
        const QRect lines = instructionBand();
        QCoreApplication::processEvents();
        const ChoiceFolders folders;
        for (double scale : {1.0, 2.0})
            for (const char* locale : {"ja_JP.UTF-8", "en_US.UTF-8", "C.UTF-8"})
                if (!startUpRows(screen, {QLatin1String(locale), scale, folders.none}, lines))
                    return 2;
        choicesRows(folders);
    }
    if (mode.isEmpty()) {
        // Each scale in a process of its own, as Qt takes the scale at start.
        for (double scale : {1.0, 2.0}) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedChannels);
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
            child.setProcessEnvironment(environment);
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--in-process")});
            if (!child.waitForFinished(1800000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() > 1) {
                std::fprintf(stderr, "saeatama-bench: the in-process rows at %gx did not finish\n", scale);
                return 2;
            }
            allMet = allMet && child.exitCode() == 0;
        }
    }
    if (mode.isEmpty() || mode == "--records") {
        const Setting records{QStringLiteral("C.UTF-8"), scaleFactor(), {}};
        setting = records.name();
        recordsRows(screen, records, row);
    }
    return allMet ? 0 : 1;
}
