// Measures the game against baselines taken in the same run and prints a table.
//   saeatama-bench                 everything (about two minutes; start it under xvfb-run for X11)
//   saeatama-bench --child KIND    one start-up run of the game or of the bare window
//   saeatama-bench --ticks N       the tick loops alone, for callgrind

#include "app/FMainForm.h"
#include "toolkit/Clock.h"
#include "toolkit/Fonts.h"
#include "toolkit/Random.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <numeric>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define HAVE_CALLGRIND 1
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

namespace {

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

qint64 residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const auto match = QRegularExpression(QStringLiteral(R"(VmRSS:\s+(\d+))")).match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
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

// The yardstick window: one 632 x 421 picture, nothing else; or, to tell
// what text alone costs, the same with one line of Japanese text on it.
class BareWindow : public QWidget {
public:
    explicit BareWindow(bool withText = false) : picture_(632, 421, QImage::Format_RGB32), withText_(withText)
    {
        picture_.fill(QColor(128, 0, 0));
        setFixedSize(picture_.size());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, picture_);
        if (withText_) {
            painter.setFont(makeFont(GothicFace, 15));
            painter.setPen(Qt::white);
            painter.drawText(10, 30, QStringLiteral("左脳鍛錬レベル"));
        }
    }

private:
    QImage picture_;
    bool withText_;
};

// Calls `done` once the watched widget's first paint has been handled.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(std::function<void()> done) : done_(std::move(done)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && done_) {
            QTimer::singleShot(0, this, done_);
            done_ = nullptr;
        }
        return false;
    }

private:
    std::function<void()> done_;
};

// A child process: start the game (or the bare window), report when its first
// paint is done and how much memory it holds, and quit.
int runChild(int argc, char* argv[], const QString& kind)
{
    QApplication application(argc, argv);
    RealClock clock;
    MtRandom random;
    std::unique_ptr<QWidget> window;
    if (kind == u"game" || kind == u"played")
        window = std::make_unique<TMainForm>(clock, random);
    else
        window = std::make_unique<BareWindow>(kind == u"text");
    // "played" reports after the first question of a game has been drawn.
    auto* form = dynamic_cast<TMainForm*>(window.get());
    FirstPaint watch([kind, form] {
        const qint64 painted = monotonicNs();
        if (kind == u"played") {
            form->SBtnBgnClick();
            QElapsedTimer wait;
            wait.start();
            while (wait.elapsed() < 200)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        std::printf("painted %lld %lld\n", painted, residentKb());
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    window->installEventFilter(&watch);
    window->show();
    return QApplication::exec();
}

struct StartUp {
    double ms;
    qint64 kb;
};

// The platform the start-ups are measured on: the one the bench was started on.
QByteArray startUpPlatform;

StartUp startOnce(const QString& kind)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (startUpPlatform.isEmpty())
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    else
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(startUpPlatform));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 launched = monotonicNs();
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), kind});
    child.waitForFinished(30000);
    const QStringList words = QString::fromLatin1(child.readAllStandardOutput()).split(u' ');
    if (words.size() < 3)
        return {-1, -1};
    return {double(words[1].toLongLong() - launched) / 1e6, words[2].trimmed().toLongLong()};
}

// A form on the manual clock with a fixed-seed source, for the in-process figures.
struct Bench {
    ManualClock clock;
    MtRandom random;
    TMainForm form{clock, random};
    int lastDigit = 0; // the digit that completes the prepared total

    Bench()
    {
        form.show();
        // The hidden sheets are read on first use; the ticks measured here are
        // the steady ones (the first use has a row of its own).
        for (Image* sheet : {&form.ImgCounter, &form.ImgMondaiNum, &form.ImgPlMi, &form.ImgAnsNum, &form.ImgNanmon,
                             &form.ImgSnum})
            sheet->canvas();
        QCoreApplication::processEvents();
    }
    // Runs the pending repaints, as the event loop would after a handler.
    static void paint() { QCoreApplication::processEvents(); }
};

struct TickKind {
    const char* name;
    std::function<void(Bench&)> prepare; // untimed: puts the game where the tick happens
    std::function<void(Bench&)> tick;    // timed, drawing included
};

void startGame(Bench& b, int area, int level)
{
    b.form.TrainPoint = TrainArea(area);
    b.form.TrainLevel = level;
    b.form.SBtnBgnClick();
    b.clock.runDue();
}

std::vector<TickKind> tickKinds()
{
    return {
        {"instruction scroll (Timer1)",
         [](Bench& b) { b.form.HelpScrollPos = 40; },
         [](Bench& b) { b.form.Timer1Timer(); }},
        {"new question, level 3 (TimerMondai)",
         [](Bench& b) {
             startGame(b, 1, 3);
             b.form.TimerMondai.setInterval(1);
             b.form.CounterStep = 1;
         },
         [](Bench& b) { b.form.TimerMondaiTimer(); }},
        {"countdown step (TimerMondai)",
         [](Bench& b) {
             startGame(b, 1, 3);
             b.form.CounterStep = 5;
         },
         [](Bench& b) { b.form.TimerMondaiTimer(); }},
        {"score and verdict (TimerFlash)",
         [](Bench& b) {
             b.form.MondaiCount = 42;
             b.form.TimerFlash.setInterval(1);
         },
         [](Bench& b) { b.form.TimerFlashTimer(); }},
        {"verdict blink (TimerFlash)",
         [](Bench& b) { b.form.TimerFlash.setInterval(500); },
         [](Bench& b) { b.form.TimerFlashTimer(); }},
        {"hold message (TimerAnki)",
         [](Bench& b) {
             b.form.AnkiCount = 3;
             b.form.TimerAnki.setInterval(500);
         },
         [](Bench& b) { b.form.TimerAnkiTimer(); }},
        {"asked block blink (TimerAns)",
         [](Bench& b) {
             b.form.AskBlock = 2;
             b.form.TimerAns.setInterval(500);
         },
         [](Bench& b) { b.form.TimerAnsTimer(); }},
        {"correct total, level 3 (digit key)",
         [](Bench& b) {
             startGame(b, 1, 3);
             b.form.SBtnCanClick();
             const QString total = QString::number(b.form.AnsSum);
             for (int i = 0; i + 1 < total.size(); ++i)
                 b.form.SBtnNumClick(b.form.digitButton(total[i].digitValue()));
             b.lastDigit = total.back().digitValue();
         },
         [](Bench& b) { b.form.SBtnNumClick(b.form.digitButton(b.lastDigit)); }},
        {"baseline: repaint of the whole board",
         [](Bench&) {},
         [](Bench& b) { b.form.ImgMain.repaint(); }},
    };
}

// Mean wall time of one tick of each kind, in microseconds.
std::map<std::string, double> tickTimes(int rounds)
{
    std::map<std::string, double> result;
    for (const TickKind& kind : tickKinds()) {
        Bench b;
        qint64 total = 0;
        for (int i = 0; i < rounds; ++i) {
            kind.prepare(b);
            Bench::paint();
            QElapsedTimer timer;
            timer.start();
            kind.tick(b);
            Bench::paint();
            total += timer.nsecsElapsed();
        }
        result[kind.name] = double(total) / rounds / 1000.0;
    }
    return result;
}

// The tick loops alone, each kind's instructions dumped under its own name.
int runTicks(int argc, char* argv[], int rounds)
{
    QApplication application(argc, argv);
    for (const TickKind& kind : tickKinds()) {
        Bench b;
        for (int i = 0; i < rounds; ++i) {
            kind.prepare(b);
            Bench::paint();
            CALLGRIND_TOGGLE_COLLECT;
            kind.tick(b);
            Bench::paint();
            CALLGRIND_TOGGLE_COLLECT;
        }
        CALLGRIND_DUMP_STATS_AT(kind.name);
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
    run.start(valgrind, {QStringLiteral("--tool=callgrind"), QStringLiteral("--collect-atstart=no"),
                         QStringLiteral("--callgrind-out-file=%1/out").arg(dir.path()),
                         QCoreApplication::applicationFilePath(), QStringLiteral("--ticks"),
                         QString::number(rounds)});
    run.waitForFinished(600000);
    const QRegularExpression trigger(QStringLiteral(R"(^desc: Trigger: Client Request: (.*)$)"),
                                     QRegularExpression::MultilineOption);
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
    MtRandom random;
    std::vector<std::unique_ptr<TMainForm>> forms;
    std::vector<Countdown> results;
    results.reserve(6);
    for (int area : {1, 2}) {
        for (int level : {1, 2, 3}) {
            auto& form = *forms.emplace_back(std::make_unique<TMainForm>(clock, random));
            Countdown& c = results.emplace_back();
            c.name = QStringLiteral("%1 level %2").arg(area == 1 ? "calculation" : "memory").arg(level);
            form.TrainPoint = TrainArea(area);
            form.TrainLevel = level;
            auto countdown = form.TimerMondai.OnTimer;
            form.TimerMondai.OnTimer = [&form, &c, &clock, countdown] {
                if (form.CounterStep == 1)
                    c.first = clock.now();
                if (form.CounterStep == 9)
                    c.last = clock.now();
                countdown();
            };
            form.SBtnBgnClick();
            c.interval = form.CounterInterval;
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
    QCoreApplication::processEvents();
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

// Key press to the digit painted in the answer panel, in microseconds: the
// median over many presses, for the calculation (painted within the handler)
// or the memory area (painted by the next event loop pass).
double keyToDigit(int area)
{
    Bench b;
    startGame(b, area, 3);
    std::vector<double> samples;
    qint64 painted = 0;
    FirstPaint* watch = nullptr;
    for (int i = 0; i < 200; ++i) {
        b.form.SBtnCanClick();
        Bench::paint();
        delete watch;
        watch = new FirstPaint([&painted] { painted = monotonicNs(); });
        b.form.ImgAns.installEventFilter(watch);
        painted = 0;
        const qint64 pressed = monotonicNs();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
        QCoreApplication::sendEvent(&b.form, &press);
        while (painted == 0)
            QCoreApplication::processEvents();
        samples.push_back(double(painted - pressed) / 1000.0);
    }
    delete watch;
    return median(samples);
}

void row(const char* figure, const QString& game, const QString& baseline, const char* goal, bool met)
{
    std::printf("| %-40s | %18s | %18s | %-24s | %-4s |\n", figure, qPrintable(game), qPrintable(baseline), goal,
                met ? "met" : "MISS");
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc >= 3 && QByteArray(argv[1]) == "--child")
        return runChild(argc, argv, QString::fromLatin1(argv[2]));
    if (argc >= 3 && QByteArray(argv[1]) == "--ticks")
        return runTicks(argc, argv, QByteArray(argv[2]).toInt());

    // Start-ups run on the display the bench was started on; everything else
    // off screen, so that a display server's own work is not counted as the game's.
    startUpPlatform = qgetenv("QT_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::printf("start-ups on %s (7 runs each), the rest off screen\n\n",
                startUpPlatform.isEmpty() ? qgetenv("DISPLAY").isEmpty() ? "the default platform" : "X11"
                                          : startUpPlatform.constData());
    std::printf("| %-40s | %18s | %18s | %-24s | %-4s |\n", "figure", "game", "baseline", "goal", "");
    std::printf("|%s|%s|%s|%s|%s|\n", QByteArray(42, '-').data(), QByteArray(20, '-').data(),
                QByteArray(20, '-').data(), QByteArray(26, '-').data(), QByteArray(6, '-').data());

    std::vector<StartUp> game, bare, text, played;
    for (int i = 0; i < 7; ++i) {
        game.push_back(startOnce(QStringLiteral("game")));
        bare.push_back(startOnce(QStringLiteral("bare")));
    }
    for (int i = 0; i < 3; ++i) {
        text.push_back(startOnce(QStringLiteral("text")));
        played.push_back(startOnce(QStringLiteral("played")));
    }
    const auto ms = [](const std::vector<StartUp>& runs) {
        std::vector<double> values;
        for (const StartUp& run : runs)
            values.push_back(run.ms);
        return std::pair(*std::min_element(values.begin(), values.end()), median(values));
    };
    const auto [gameMin, gameMedian] = ms(game);
    const auto [bareMin, bareMedian] = ms(bare);
    row("start to first paint, min / median ms", QStringLiteral("%1 / %2").arg(gameMin, 0, 'f', 1).arg(gameMedian, 0, 'f', 1),
        QStringLiteral("%1 / %2").arg(bareMin, 0, 'f', 1).arg(bareMedian, 0, 'f', 1), "within 1.5x bare window",
        gameMedian <= 1.5 * bareMedian);
    const auto mib = [](const std::vector<StartUp>& runs) {
        std::vector<double> values;
        for (const StartUp& run : runs)
            values.push_back(double(run.kb) / 1024);
        return median(values);
    };
    const double gameMib = mib(game), bareMib = mib(bare);
    row("resident memory after start, MiB", QString::number(gameMib, 'f', 1), QString::number(bareMib, 'f', 1),
        "within 1.3x bare window", gameMib <= 1.3 * bareMib);
    row("  ... after the first question is drawn", QString::number(mib(played), 'f', 1),
        QString::number(bareMib, 'f', 1), "(for reference)", true);
    row("  bare window with one line of text, MiB", QString::number(mib(text), 'f', 1),
        QString::number(bareMib, 'f', 1), "(for reference)", true);

    const auto times = tickTimes(2000);
    const auto instructions = tickInstructions(200);
    const std::string baselineName = "baseline: repaint of the whole board";
    const double baseTime = times.at(baselineName);
    const double baseInstr = instructions.count(baselineName) ? instructions.at(baselineName) : 0;
    for (const TickKind& kind : tickKinds()) {
        if (kind.name == baselineName)
            continue;
        const double us = times.at(kind.name);
        const double instr = instructions.count(kind.name) ? instructions.at(kind.name) : 0;
        row(kind.name, QStringLiteral("%1 us, %2 kI").arg(us, 0, 'f', 1).arg(instr / 1000, 0, 'f', 0),
            QStringLiteral("%1 us, %2 kI").arg(baseTime, 0, 'f', 1).arg(baseInstr / 1000, 0, 'f', 0),
            "under 0.2 ms", us < 200);
    }

    {
        ManualClock clock;
        MtRandom random;
        TMainForm form(clock, random);
        form.show();
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        form.SBtnBgnClick();
        clock.runDue();
        QCoreApplication::processEvents();
        const double us = double(timer.nsecsElapsed()) / 1000.0;
        row("first question of a run (reads sheets)", QStringLiteral("%1 us").arg(us, 0, 'f', 0),
            QStringLiteral("%1 us").arg(baseTime, 0, 'f', 1), "(once per run)", true);
    }

    for (const Countdown& c : countdowns()) {
        const qint64 length = c.last - c.first;
        row(qPrintable(QStringLiteral("countdown, %1, ms").arg(c.name)), QString::number(length),
            QString::number(8 * c.interval), "8 x interval, within 5 ms",
            c.last >= 0 && std::abs(length - 8 * c.interval) <= 5);
    }

    {
        BareWindow bareWindow;
        const double bareCpu = idleCpu(bareWindow, 10);
        RealClock clock;
        MtRandom random;
        TMainForm scrolling(clock, random);
        const double scrollCpu = idleCpu(scrolling, 10);
        row("CPU during the instruction scroll, %", QString::number(scrollCpu, 'f', 2), QString::number(bareCpu, 'f', 2),
            "under 1 % of a core", scrollCpu < 1.0);
        TMainForm blinking(clock, random);
        blinking.Timer1.setEnabled(false);
        blinking.BlinkOn = true;
        blinking.TimerFlash.setEnabled(true);
        const double blinkCpu = idleCpu(blinking, 10);
        row("CPU during the result blink, %", QString::number(blinkCpu, 'f', 2), QString::number(bareCpu, 'f', 2),
            "under 1 % of a core", blinkCpu < 1.0);
    }

    for (int area : {1, 2}) {
        const double us = keyToDigit(area);
        row(area == 1 ? "key to digit on screen, calculation, us" : "key to digit on screen, memory, us",
            QString::number(us, 'f', 0), QStringLiteral("16000 (a frame)"), "one frame", us < 16000);
    }
    return 0;
}
