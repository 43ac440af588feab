// The records window over a store the test makes: the figures, the table, the
// chart's points, the empty state and what it says of a store it cannot write.
#include "records/DayScale.h"
#include "records/GameDots.h"
#include "records/RecordsWindow.h"
#include "tests/records/Fixtures.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QChartView>
#include <QFileDialog>
#include <QGraphicsTextItem>
#include <QLineSeries>
#include <QScopeGuard>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <QValueAxis>
#include <ctime>

namespace {
// The date handed to most windows as today, so that figures such as the streak rest on the test's
// own data and not on the day the test runs.
const QDate Today(2026, 12, 2);

// Where a time on the player's clock lies on the charts' day axis.
qreal axisTime(const QString& iso)
{
    // The Z reads the player's clock as if it were UTC, so a game's place on the axis comes from
    // the time written, whatever zone it was played in and whatever zone the machine is set to.
    return axisDay(QDateTime::fromString(iso + u'Z', Qt::ISODate).toMSecsSinceEpoch());
}

// Counts the pixels whose red, green and blue each lie within 23 of the wanted colour, so slightly
// blended edges of a line still count while other colours do not.
int countColour(const QImage& image, const QColor& colour)
{
    int found = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            found += qAbs(image.pixelColor(x, y).red() - colour.red()) < 24
                && qAbs(image.pixelColor(x, y).green() - colour.green()) < 24
                && qAbs(image.pixelColor(x, y).blue() - colour.blue()) < 24;
    return found;
}

// A store with games from `first` to `last` on the player's clock: a 100 just
// after the first midnight, a 0 just before the last, and some between. The
// clock is 9 hours east of UTC, or, over a clock change, 1 hour and then 2.
StoreState spanStore(const QTemporaryDir& dir, QDate first, QDate last, bool clockChange)
{
    // The store closes over nothing the caller gets: what goes back is the StoreState, from which
    // a window finds the games in the folder. The folder must therefore outlive the windows made
    // from that state.
    RecordStore store(QStringLiteral("span"));
    const StoreState state = store.open(dir.path());
    const QDate change(2027, 3, 28);
    // With a clock change, 27 March 2027 is 1 hour east of UTC and 28 March already 2, for the
    // whole of that day.
    const auto offset = [&](QDate date) { return clockChange ? (date < change ? 1 : 2) : 9; };
    const auto keep = [&](QDate date, const char* time, int score) {
        const QString iso = date.toString(Qt::ISODate) + u'T' + QLatin1String(time);
        return store.record(calculationGame(1, score), playerTime(iso, offset(date)));
    };
    // After one failed write the && chains skip the remaining ones, and the failure is still known
    // at the end.
    bool kept = keep(first, "00:05:00", FullScore);
    const qint64 days = first.daysTo(last);
    // Integer division spreads 29 games over the days between: for a week, days is 6, so i = 4
    // gives day 0, i = 5 day 1 and i = 29 day 5. Short spans thus get several games at one noon.
    // Spans of one or two days keep just the two end games. The scores run from 41 to 69, between
    // the two extremes.
    for (int i = 1; i < 30 && days > 1; ++i)
        kept = kept && keep(first.addDays(days * i / 30), "12:00:00", 40 + i);
    kept = kept && keep(last, "23:55:00", 0);
    // A write that failed gives back a default-made state in place of the opened one, since this
    // helper has no check of its own to fail.
    return kept ? state : StoreState{};
}

// The window at the size it opens with, its charts laid out.
void showAtDefaultSize(RecordsWindow& window)
{
    // plotArea() and mapToPosition() answer from the last layout done. The passes of the event
    // loop let the resize and whatever it posts in turn take effect before a test measures
    // anything.
    window.show();
    window.resize(920, 680);
    for (int pass = 0; pass < 4; ++pass)
        QCoreApplication::processEvents();
}

// One chart with its axes and series, so that the same checks can run over the score chart and the
// speed chart. The pointers are borrowed from the window and must not outlive it.
struct ShownAxis {
    QChart* chart;
    QCategoryAxis* days;
    QValueAxis* values;
    QList<QXYSeries*> series;
};
} // namespace

// Builds RecordsWindow over real stores in temporary folders and compares its widgets, chart
// series and drawn pixels with known games. Qt Test calls init() before each test and each data
// row, so a row finds a fresh folder and store whatever the one before it wrote. Slots run in the
// order declared. The default locale is shared by the whole process: axesReadAtAGlance and
// labelsInkStaysWithItsTick set their own, and the slots after them run with the one last set.
class TestRecordsWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void figuresTableAndChart();
    void switchingChoice_data();
    void switchingChoice();
    void emptyStore();
    void gameKeptWhileOpen();
    void keptGameAddedAsReadWhole_data();
    void keptGameAddedAsReadWhole();
    void chosenGame_data();
    void chosenGame();
    void timedOutQuestion();
    void axesReadAtAGlance_data();
    void axesReadAtAGlance();
    void daysInTheWeekOfAClockChange_data();
    void daysInTheWeekOfAClockChange();
    void labelsInkStaysWithItsTick_data();
    void labelsInkStaysWithItsTick();
    void whatItSaysOfTheStore_data();
    void whatItSaysOfTheStore();
    void exportDialogWritesOnlyOurFiles();
    void backUpFromTheWindow_data();
    void backUpFromTheWindow();

private:
    // Replaced by init(), which deletes the folder of the test before. Windows are locals of the
    // tests, so they are gone by then.
    std::unique_ptr<QTemporaryDir> dir_;
    // What open() returned before any game was recorded. Tests hand it to a window, or alter a
    // copy of it, and the window reads the games for itself.
    StoreState state_;
};

// Dates as a Japanese desktop writes them.
void TestRecordsWindow::initTestCase() { QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan)); }

// The times are the player's own clock with its offset from UTC in hours. By that clock the
// calculation games fall on three days, 11/29, 11/30 and 12/1. In UTC the second would be 11/29 at
// 22:00 and the last 12/2 at 02:30, so a window that counted UTC days would give other figures and
// fail.
void TestRecordsWindow::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    RecordStore store(QStringLiteral("maker"));
    state_ = store.open(dir_->path());
    // Level 2 calculation over a month's end, the last game in New York.
    const std::array<std::tuple<const char*, int, int, int>, 5> games{{
        {"2026-11-29T21:00:00", 9, 30, 2500},
        {"2026-11-30T07:00:00", 9, 44, 2000},
        {"2026-11-30T20:00:00", 9, 41, 1800},
        {"2026-12-01T12:00:00", 9, 38, 2200},
        {"2026-12-01T21:30:00", -5, 47, 1500},
    }};
    for (auto [time, offset, score, ms] : games)
        QVERIFY(
            store.record(calculationGame(2, score, GameEnd::TimeRanOut, ms), playerTime(QLatin1String(time), offset)));
    // Of the other area, so it must stay out of the calculation figures, yet it adds a day to the
    // streak.
    QVERIFY(store.record(memoryGame(1, 6, true), playerTime(QStringLiteral("2026-12-02T09:00:00"), -5)));
}

void TestRecordsWindow::figuresTableAndChart()
{
    RecordsWindow window(nullptr, state_, TrainArea::Calculation, 2, Today);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The choices count from 0: calculation is index 0 and level 2 is index 1.
    QCOMPARE(window.areaChoice.currentIndex(), 0);
    QCOMPARE(window.levelChoice.currentIndex(), 1);
    QVERIFY2(window.best.text().startsWith(QStringLiteral("47点")), qPrintable(window.best.text()));
    QCOMPARE(window.games.text(), QStringLiteral("5回"));
    QCOMPARE(window.days.text(), QStringLiteral("3日"));
    // 11/29, 11/30, 12/1 and today's memory game: four days running.
    QCOMPARE(window.streak.text(), QStringLiteral("4日"));
    // Page 0 holds the table and charts, page 1 the message for when there is no game.
    QCOMPARE(window.pages.currentIndex(), 0);

    // The table has the newest game first, so row 4 is the 30 of 11/29. The chart's points below
    // run the other way, oldest first.
    QCOMPARE(window.recent.rowCount(), 5);
    QCOMPARE(window.recent.item(0, 0)->text(), QStringLiteral("2026/12/01 21:30"));
    QCOMPARE(window.recent.item(0, 1)->text(), QStringLiteral("47点"));
    QCOMPARE(window.recent.item(0, 3)->text(), QStringLiteral("時間切れ"));
    QCOMPARE(window.recent.item(0, 4)->text(), QStringLiteral("1.50秒"));
    QCOMPARE(window.recent.item(4, 1)->text(), QStringLiteral("30点"));

    // Each game where its score and the player's clock put it; the day's best over them.
    const QList<QPointF> all = window.gameDots->values();
    QCOMPARE(all.size(), 5);
    QCOMPARE(all.first(), QPointF(axisTime(QStringLiteral("2026-11-29T21:00:00")), 30));
    QCOMPARE(all.last(), QPointF(axisTime(QStringLiteral("2026-12-01T21:30:00")), 47));
    // A day's point sits at the time its best game was played, not at the middle of the day: on
    // 11/30 the 44 at 07:00 stands and the 41 at 20:00 is passed over.
    QCOMPARE(window.dayBest->points(),
        (QList<QPointF>{{axisTime(QStringLiteral("2026-11-29T21:00:00")), 30},
            {axisTime(QStringLiteral("2026-11-30T07:00:00")), 44},
            {axisTime(QStringLiteral("2026-12-01T21:30:00")), 47}}));
    // Seconds per correct answer, a point a day: 12/1 is (38 x 2.2 + 47 x 1.5) / 85.
    const QList<QPointF> speed = window.speed->points();
    // The day's value is weighted by correct answers. For 12/1 that is (83.6 + 70.5) / 85, about
    // 1.813, where the plain mean of 2.2 and 1.5 would be 1.85 and fail.
    QCOMPARE(speed.size(), 3);
    QCOMPARE(speed[1].y(), (44 * 2.0 + 41 * 1.8) / 85);
    QCOMPARE(speed[2].y(), (38 * 2.2 + 47 * 1.5) / 85);
    QVERIFY(window.speedView->isVisible());

    // The plot is drawn: the day's best line in its red, on the chart's own surface.
    const QImage shot = window.scoreView->grab().toImage();
    // The series can hold the right points and still not be painted, so the picture itself is
    // searched. Over 100 matching pixels is more than a stray blend of colours would give.
    QVERIFY2(countColour(shot, window.dayBest->color()) > 100, "no line of the day's best on the chart");
}

// Whether the window reads a choice as it is made, or finds it read beside it.
void TestRecordsWindow::switchingChoice_data()
{
    QTest::addColumn<bool>("readBeside");
    QTest::newRow("read at the switch") << false;
    QTest::newRow("read beside the window") << true;
}

void TestRecordsWindow::switchingChoice()
{
    QFETCH(bool, readBeside);
    RecordsWindow window(nullptr, state_, TrainArea::Calculation, 2, Today);
    window.show();
    // Lets the reading beside the window finish before the choices change. The checks that follow
    // are the same for both rows, so the two ways of getting the games must end in the same view.
    if (readBeside)
        window.waitForReading();
    // Index 1 is memory and level index 0 is level 1, where init() put its single game.
    window.areaChoice.setCurrentIndex(1);
    window.levelChoice.setCurrentIndex(0);
    QCOMPARE(window.games.text(), QStringLiteral("1回"));
    // Six stages cleared make 60 points. The text goes on after the score, so just its first three
    // characters are compared.
    QCOMPARE(window.best.text().left(3), QStringLiteral("60点"));
    QCOMPARE(window.recent.item(0, 3)->text(), QStringLiteral("記憶違い"));
    // Memory games have no seconds per answer. The chart must be hidden and its series emptied
    // too, or the calculation points shown before the switch would linger in it.
    QVERIFY(!window.speedView->isVisible());
    QVERIFY(window.speed->points().isEmpty());
    // A level with no game shows the empty page, not an empty chart.
    window.levelChoice.setCurrentIndex(2);
    QCOMPARE(window.pages.currentIndex(), 1);
    QCOMPARE(window.games.text(), QStringLiteral("0回"));
}

void TestRecordsWindow::emptyStore()
{
    QTemporaryDir dir;
    RecordStore store(QStringLiteral("empty"));
    // The store has been made but holds no game, which is a normal state: the window must say so
    // without raising a notice.
    RecordsWindow window(nullptr, store.open(dir.path()), TrainArea::Calculation, 1, Today);
    QCOMPARE(window.pages.currentIndex(), 1);
    QVERIFY(window.empty.text().contains(QStringLiteral("まだ記録がありません")));
    QCOMPARE(window.streak.text(), QStringLiteral("0日"));
    QVERIFY(!window.exportButton.isEnabled());
    QVERIFY(window.location.text().contains(store.state().path));
    // The window is never shown here, so isVisible() would be false for any widget in it.
    // isHidden() tells whether the notice itself was hidden.
    QVERIFY(window.notice.isHidden());
}

void TestRecordsWindow::axesReadAtAGlance_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<bool>("clockChange");
    // The last day of a span doubles as the window's today. The spans run from a single day to
    // three years, so the axis has to choose different steps between its labels.
    const struct {
        const char* name;
        QDate first, last;
        bool clockChange;
    } spans[] = {
        {"one day", QDate(2026, 12, 2), QDate(2026, 12, 2), false},
        {"a week over New Year", QDate(2026, 12, 28), QDate(2027, 1, 3), false},
        {"a week over a clock change", QDate(2027, 3, 25), QDate(2027, 3, 31), true},
        {"six weeks", QDate(2026, 11, 21), QDate(2027, 1, 1), false},
        {"a year", QDate(2026, 1, 1), QDate(2026, 12, 31), false},
        {"three years", QDate(2024, 1, 15), QDate(2027, 1, 1), false},
    };
    // Each locale meets each span, 24 rows in all. The short date differs in width between
    // locales, so the number of labels that fit differs as well.
    for (const char* locale : {"ja_JP", "en_US", "en_GB", "C"})
        for (const auto& span : spans)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(locale), QLatin1String(span.name))))
                << QString::fromLatin1(locale) << span.first << span.last << span.clockChange;
}

// Dates below the charts on calendar days, in the locale's short form, each
// label whole and clear of the next; the points at the ends drawn whole.
void TestRecordsWindow::axesReadAtAGlance()
{
    QFETCH(QString, locale);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(bool, clockChange);
    // Set before the window is built, since its labels are compared with what QLocale() gives now.
    QLocale::setDefault(QLocale(locale));
    QTemporaryDir dir;
    const StoreState state = spanStore(dir, first, last, clockChange);
    // Stops here if the folder could not be opened for writing, before the chart checks fail for a
    // reason that has nothing to do with axes.
    QCOMPARE(state.kind, StoreState::Kind::Writable);
    RecordsWindow window(nullptr, state, TrainArea::Calculation, 1, last);
    showAtDefaultSize(window);
    // The axis covers at least seven days. For the one-day span of 2 December the earliest label
    // allowed is 26 November; for six weeks it is the first game's day.
    const QDate firstShown = std::min(first, last.addDays(-6));

    const ShownAxis charts[] = {
        {window.scoreView->chart(), window.scoreDays(), window.scoreValues(), {window.everyGame, window.dayBest}},
        {window.speedView->chart(), window.speedDays(), window.speedValues(), {window.speed}},
    };
    for (const ShownAxis& shown : charts) {
        const QRectF plot = shown.chart->plotArea();
        const QStringList labels = shown.days->categoriesLabels();
        QVERIFY2(labels.size() >= 2, qPrintable(labels.join(u',')));
        QVERIFY(!shown.days->labelsTruncated());
        // The text items in the scene, as they are drawn. A label cut short to fit has other text
        // than its category, so looking for the whole label here finds the cut.
        QStringList drawn;
        for (QGraphicsItem* item : shown.chart->scene()->items())
            if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
                drawn.append(text->toPlainText());
        const QFontMetricsF metrics(shown.days->labelsFont());
        // Starting at the plot's left edge makes the first label obey the same rule as the others:
        // it may not stick out to the left.
        qreal previousRight = plot.left();
        QSet<qint64> steps;
        QDate previous;
        bool firsts = true;
        for (const QString& label : labels) {
            // A category's end value is where its tick stands. It must be a whole number, which on
            // this axis is the start of a day on the player's clock.
            const qreal day = shown.days->endValue(label);
            QCOMPARE(day, std::floor(day));
            const QDate date = axisDate(day);
            QCOMPARE(label, QLocale().toString(date, QLocale::ShortFormat));
            QVERIFY(date >= firstShown && date <= last);
            QVERIFY2(drawn.contains(label), qPrintable(label + QStringLiteral(" is not drawn whole")));
            // Only x is wanted. The y given is the bottom of the value axis, so that the point
            // lies on the chart.
            const qreal x = shown.chart->mapToPosition(QPointF(day, shown.values->min()), shown.series.first()).x();
            const qreal half = metrics.horizontalAdvance(label) / 2;
            // Each label is taken as centred on its tick. Its left edge must lie beyond the right
            // edge of the one before, and its own right edge inside the plot, with half a pixel
            // allowed for rounding.
            QVERIFY2(x - half > previousRight && x + half <= plot.right() + 0.5,
                qPrintable(QStringLiteral("%1: %2..%3 after %4 in %5..%6")
                               .arg(label)
                               .arg(x - half)
                               .arg(x + half)
                               .arg(previousRight)
                               .arg(plot.left())
                               .arg(plot.right())));
            previousRight = x + half;
            // Collects the different gaps between neighbours. Labels on 21 November, 28 November
            // and 5 December give just {7}, one step. Firsts of months give 31, 28 and so on,
            // which is why they are let through by the other flag.
            if (previous.isValid())
                steps.insert(previous.daysTo(date));
            firsts = firsts && date.day() == 1;
            previous = date;
        }
        // Every day, every other day, every week or fortnight, or firsts of months.
        QVERIFY2(steps.size() == 1 || firsts, qPrintable(labels.join(u',')));

        // A 100 and a 0 at the ends of the span: every marker inside the plot.
        for (QXYSeries* series : shown.series)
            for (const QPointF& point : series->points()) {
                // The marker's whole square is tested, not its centre, so a point on the edge of
                // the plot fails although its position is inside. The half pixel around the plot
                // allows for rounding.
                const QPointF at = shown.chart->mapToPosition(point, series);
                const qreal r = series->markerSize() / 2;
                QVERIFY2(plot.adjusted(-0.5, -0.5, 0.5, 0.5).contains(QRectF(at - QPointF(r, r), QSizeF(2 * r, 2 * r))),
                    qPrintable(QStringLiteral("(%1, %2) is cut").arg(point.x()).arg(point.y())));
            }
    }
    // Points from 0 to 100 in fifths, and no tick beyond them.
    QValueAxis& scores = *window.scoreValues();
    // Ticks stand at 0, 20 and so on to 100. The axis must reach a little past both ends to make
    // room for the markers, but not as far as -20 or 120, where further ticks would appear.
    QCOMPARE(scores.tickAnchor(), 0.0);
    QCOMPARE(scores.tickInterval(), 20.0);
    QVERIFY(scores.min() < 0 && scores.min() > -20 && scores.max() > 100 && scores.max() < 120);
}

// The week of a spring clock change, on a desktop in that zone: every game on
// the chart within its own day, between the tick labelled with its date and the next.
void TestRecordsWindow::daysInTheWeekOfAClockChange_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDate>("first");
    // Berlin skips the hour from 02:00 and Santiago the one from midnight, so in Santiago the day
    // of the change has no 00:00 at all. That day is the sixth of the Berlin week and the fourth
    // of the Santiago one.
    QTest::newRow("Europe/Berlin, 28 March 2027") << QByteArray("Europe/Berlin") << QDate(2027, 3, 23);
    QTest::newRow("America/Santiago, 5 September 2027") << QByteArray("America/Santiago") << QDate(2027, 9, 2);
}

void TestRecordsWindow::daysInTheWeekOfAClockChange()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDate, first);
    // qgetenv gives a null array when the variable is not set, which the guard tells apart from
    // one set to nothing.
    const QByteArray savedZone = qgetenv("TZ");
    // The C library keeps the zone it read last, so tzset() must follow the change of TZ for local
    // times to use it.
    qputenv("TZ", zone);
    ::tzset();
    // Runs on the early return of a failed check as well. Being declared before the folder, store
    // and window, it puts the zone back after they are gone.
    const auto restore = qScopeGuard([&] {
        savedZone.isNull() ? qunsetenv("TZ") : qputenv("TZ", savedZone);
        ::tzset();
    });
    QTemporaryDir dir;
    RecordStore store(QStringLiteral("week"));
    const StoreState state = store.open(dir.path());
    const QTimeZone local(zone);
    for (int day = 0; day < 7; ++day)
        for (const QTime time : {QTime(1, 30), QTime(12, 0), QTime(23, 30)}) {
            // The time is made in the zone itself, so its offset is the one in force then: in
            // Berlin 3600 / 3600 = 1 before the change and 7200 / 3600 = 2 after it. The time
            // 01:30 exists on both days of change.
            const QDateTime ended(first.addDays(day), time, local);
            // The three games of a day share a score, 10 for the first day up to 16 for the last.
            // Whichever of them counts as the day's best, it must lie within that day.
            QVERIFY(store.record(calculationGame(1, 10 + day),
                playerTime(ended.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")), ended.offsetFromUtc() / 3600)));
        }
    RecordsWindow window(nullptr, state, TrainArea::Calculation, 1, first.addDays(6));
    showAtDefaultSize(window);
    // An axis label is just text, so its day is found by writing out each of the seven dates and
    // comparing. Days whose label had no room get no entry and are passed over below.
    QHash<QDate, qreal> ticks;
    for (const QString& label : window.scoreDays()->categoriesLabels())
        for (int day = 0; day < 7; ++day)
            if (label == QLocale().toString(first.addDays(day), QLocale::ShortFormat))
                ticks.insert(first.addDays(day), window.scoreDays()->endValue(label));
    QVERIFY2(ticks.size() >= 3, qPrintable(window.scoreDays()->categoriesLabels().join(u' ')));
    const QList<QPointF> bests = window.dayBest->points();
    // The loop below takes bests[day] as the best of that day, which holds if there is exactly one
    // point for each of the seven days.
    QCOMPARE(bests.size(), 7);
    for (int day = 0; day < 7; ++day) {
        const QDate date = first.addDays(day);
        if (!ticks.contains(date))
            continue;
        // The day is a half-open stretch of length 1 from its tick. A game at 23:30 belongs about
        // 0.979 after it; drawn an hour late it would be at 1.021, in the next day, and fail.
        QVERIFY2(bests[day].x() >= ticks[date] && bests[day].x() < ticks[date] + 1,
            qPrintable(QStringLiteral("%1 at %2, its tick at %3")
                           .arg(date.toString(Qt::ISODate))
                           .arg(bests[day].x())
                           .arg(ticks[date])));
        // A day of 23 hours still takes a full unit of the axis.
        if (ticks.contains(date.addDays(1)))
            QCOMPARE(ticks[date.addDays(1)] - ticks[date], 1.0);
    }
}

void TestRecordsWindow::labelsInkStaysWithItsTick_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("Japanese") << "ja_JP";
    QTest::newRow("English") << "en_US";
}

// As drawn: the ink under the score chart lies within half a tick spacing of a tick.
void TestRecordsWindow::labelsInkStaysWithItsTick()
{
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    QTemporaryDir dir;
    const StoreState state = spanStore(dir, QDate(2026, 11, 21), QDate(2027, 1, 1), false);
    RecordsWindow window(nullptr, state, TrainArea::Calculation, 1, QDate(2027, 1, 1));
    showAtDefaultSize(window);
    QChart& chart = *window.scoreView->chart();
    QCategoryAxis& days = *window.scoreDays();
    // Where each label's tick stands, in chart coordinates. The y passed in has no bearing on the
    // result used.
    QList<qreal> ticks;
    for (const QString& label : days.categoriesLabels())
        ticks.append(chart.mapToPosition(QPointF(days.endValue(label), 0), window.everyGame).x());
    QVERIFY2(ticks.size() >= 3, qPrintable(days.categoriesLabels().join(u',')));

    const QImage shot = window.scoreView->grab().toImage();
    // The picture is in device pixels while the chart's geometry is in logical ones, so sizes are
    // multiplied by this going in and x is divided by it coming back.
    const qreal ratio = shot.devicePixelRatio();
    const QRectF plot = window.scoreView->mapFromScene(chart.plotArea()).boundingRect();
    // The strip read starts 6 logical pixels under the plot and is one line of the label font
    // high. With a plot bottom of 300 and a ratio of 2 it starts at row 612.
    const int top = qCeil((plot.bottom() + 6) * ratio);
    const int bottom = top + qCeil(QFontMetricsF(days.labelsFont()).height() * ratio);
    // Keeps the columns that hold a dark pixel, grey below 128. Which row it was in does not
    // matter.
    QSet<int> inked;
    for (int y = top; y < std::min(bottom, shot.height()); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (qGray(shot.pixel(x, y)) < 128)
                inked.insert(x);
    // Without this a strip with no labels in it would pass, since the loop below would have
    // nothing to check.
    QVERIFY(!inked.isEmpty());
    for (int x : inked) {
        const qreal at = x / ratio;
        bool near = false;
        for (int i = 0; i < ticks.size(); ++i) {
            // The nearer neighbour decides, and a missing one at either end counts as very far.
            // With ticks at 100, 180 and 260 each accepts ink less than 40 away. Three ticks were
            // required above, so each has at least one real neighbour.
            const qreal spacing
                = std::min(i > 0 ? ticks[i] - ticks[i - 1] : 1e9, i + 1 < ticks.size() ? ticks[i + 1] - ticks[i] : 1e9);
            near = near || qAbs(at - ticks[i]) < spacing / 2;
        }
        QVERIFY2(near, qPrintable(QStringLiteral("ink at x = %1 belongs to no tick").arg(at)));
    }
}

// A game kept while the window is open is in it once the window reads the store again.
void TestRecordsWindow::gameKeptWhileOpen()
{
    RecordsWindow window(nullptr, state_, TrainArea::Calculation, 2, Today);
    window.show();
    // A second store on the same folder, standing for the game that writes while the window is
    // open.
    RecordStore writer(QStringLiteral("writer"));
    writer.open(dir_->path());
    QVERIFY(writer.record(calculationGame(2, 52), playerTime(QStringLiteral("2026-12-02T10:00:00"), -5)));
    // The window goes on showing what it has read: a write alone changes nothing until refresh().
    QCOMPARE(window.games.text(), QStringLiteral("5回"));
    window.refresh();
    QCOMPARE(window.games.text(), QStringLiteral("6回"));
    QCOMPARE(window.recent.item(0, 1)->text(), QStringLiteral("52点"));
    QVERIFY(window.best.text().startsWith(QStringLiteral("52点")));
    // The new game is the first calculation game of 12/2, so the days played go from 3 to 4 as
    // well.
    QCOMPARE(window.days.text(), QStringLiteral("4日"));
    QCOMPARE(window.gameDots->values().size(), 6);
}

// All the window shows of the area and level on view, to hold one window against another.
QStringList shownState(const RecordsWindow& window)
{
    // Everything is turned to text, so two windows can be compared with one QCOMPARE and a
    // difference shows the value that differs.
    QStringList state{window.best.text(), window.games.text(), window.days.text(), window.streak.text(),
        window.empty.text(), QString::number(window.pages.currentIndex()),
        QString::number(window.exportButton.isEnabled()), window.scoreDays()->categoriesLabels().join(u'|'),
        QStringLiteral("%1 %2").arg(window.scoreDays()->min()).arg(window.scoreDays()->max()),
        QStringLiteral("%1 %2").arg(window.speedValues()->min()).arg(window.speedValues()->max())};
    for (int row = 0; row < window.recent.rowCount(); ++row)
        for (int column = 0; column < window.recent.columnCount(); ++column)
            state.append(window.recent.item(row, column)->text());
    // Six decimals of a day are about 0.09 seconds, so games a second apart stay distinct. The
    // slash closes each list, so a point that moved from one series to the next would change the
    // result.
    const auto points = [&state](const QList<QPointF>& list) {
        for (const QPointF& point : list)
            state.append(QStringLiteral("%1,%2").arg(point.x(), 0, 'f', 6).arg(point.y()));
        state.append(QStringLiteral("/"));
    };
    points(window.gameDots->values());
    points(window.dayBest->points());
    points(window.speed->points());
    return state;
}

void TestRecordsWindow::keptGameAddedAsReadWhole_data()
{
    // Areas count from 1 here: 1 is calculation and 2 is memory.
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("time"); // on the player's clock
    // Order on the player's clock and order in UTC can differ. The first row's 08:00 at +9 is
    // 23:00 UTC on 12/1, earlier than the store's last calculation game, which is 02:30 UTC on
    // 12/2, though its date is later.
    QTest::addColumn<int>("offset");
    // The store of init(): calculation level 2 on 29 Nov to 1 Dec (best 47), memory on 2 Dec.
    QTest::newRow("the first game of a day") << Today << 1 << 2 << 35 << "2026-12-02T08:00:00" << 9;
    QTest::newRow("a new best on the last day") << Today << 1 << 2 << 90 << "2026-12-01T22:00:00" << -5;
    QTest::newRow("a new day extending the streak") << Today.addDays(1) << 1 << 2 << 20 << "2026-12-03T07:00:00" << 9;
    // 12/3 and 12/4 have no game, so the run of days that ended on 12/2 must not carry on into
    // 12/5.
    QTest::newRow("a new day after a break") << Today.addDays(3) << 1 << 2 << 20 << "2026-12-05T07:00:00" << 9;
    // Comes after games already held in the middle of the list, so adding it at the end would put
    // table and points out of order.
    QTest::newRow("a clock set back, before the last game") << Today << 1 << 2 << 45 << "2026-11-30T10:00:00" << 9;
    QTest::newRow("another area and level, a new day")
        << Today.addDays(1) << 2 << 1 << 40 << "2026-12-03T07:00:00" << 9;
    QTest::newRow("another level of the same area") << Today.addDays(1) << 1 << 3 << 70 << "2026-12-03T07:00:00" << 9;
}

// A game kept while the window is open is added to what it holds: the window
// then shows what one that reads the store whole shows, for the area and level
// on view and for the one the game is of.
void TestRecordsWindow::keptGameAddedAsReadWhole()
{
    QFETCH(QDate, today);
    QFETCH(int, area);
    QFETCH(int, level);
    QFETCH(int, score);
    QFETCH(QString, time);
    QFETCH(int, offset);
    RecordsWindow window(nullptr, state_, TrainArea::Calculation, 2, today);
    showAtDefaultSize(window);
    // The first reading must be complete, so that refresh() has a full set of games to add the new
    // one to.
    window.waitForReading();
    const QStringList before = shownState(window);
    RecordStore writer(QStringLiteral("writer"));
    writer.open(dir_->path());
    // Memory scores count ten points a stage, so the 40 of the memory row becomes four stages.
    const GameResult game = area == 1 ? calculationGame(level, score) : memoryGame(level, score / 10, true);
    QVERIFY(writer.record(game, playerTime(time, offset)));
    window.refresh();
    for (int pass = 0; pass < 4; ++pass)
        QCoreApplication::processEvents();

    // Made after the write, so it reads the new game together with the old ones and serves as the
    // measure for the first window.
    RecordsWindow whole(nullptr, state_, TrainArea::Calculation, 2, today);
    showAtDefaultSize(whole);
    // Guards the next comparison: if the new game changed nothing on view, two equal windows would
    // prove nothing. A game of another area or level still shows in the streak.
    QVERIFY(shownState(whole) != before);
    QCOMPARE(shownState(window), shownState(whole));
    // The dot drawn onto the picture there was is the dot drawn with all the others.
    QCOMPARE(window.scoreView->grab().toImage(), whole.scoreView->grab().toImage());
    // Both windows turn to the area and level the game belongs to. For the rows where that was not
    // on view, this is where its figures are first compared.
    for (RecordsWindow* each : {&window, &whole}) {
        each->areaChoice.setCurrentIndex(area - 1);
        each->levelChoice.setCurrentIndex(level - 1);
        for (int pass = 0; pass < 4; ++pass)
            QCoreApplication::processEvents();
    }
    QCOMPARE(shownState(window), shownState(whole));
}

void TestRecordsWindow::chosenGame_data()
{
    QTest::addColumn<bool>("versionTwo"); // a store kept by the schema's second version
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QList<double>>("seconds"); // calculation: the bars
    QTest::addColumn<QString>("question");      // calculation: the question the time ran out on
    QTest::addColumn<int>("asked");             // memory: the rows, the last one wrong
    // The sign before 5 is the true minus, U+2212, and not a hyphen, so the text must match to
    // that character.
    const QString ranOut = QStringLiteral("時間切れの問題: +12 \u22125 +7 = 14（入力: 1）");
    QTest::newRow("calculation, time ran out")
        << false << 1 << 2 << "47点　時間切れ" << QList<double>(47, 1.5) << ranOut << 0;
    QTest::newRow("calculation, every question")
        << false << 1 << 3 << "100点　完走" << QList<double>(100, 0.9) << QString() << 0;
    QTest::newRow("memory, a wrong answer")
        << false << 2 << 1 << "60点　記憶違い" << QList<double>() << QString() << 21;
    // That version has no record of the question the time ran out on, so the expected text is
    // empty while the three bars are still there.
    QTest::newRow("calculation, kept by the second version")
        << true << 1 << 2 << "3点　時間切れ" << QList<double>{1.5, 2.5, 2.0} << QString() << 0;
}

// A game chosen in the table shows in place of the charts, and Back brings them again.
void TestRecordsWindow::chosenGame()
{
    QFETCH(bool, versionTwo);
    QFETCH(int, area);
    QFETCH(int, level);
    QFETCH(QString, title);
    QFETCH(QList<double>, seconds);
    QFETCH(QString, question);
    QFETCH(int, asked);
    QTemporaryDir older;
    StoreState state = state_;
    if (versionTwo) {
        {
            // The handle lives in its own block because removeDatabase() wants no QSqlDatabase or
            // query of that connection left alive.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("older"));
            db.setDatabaseName(older.filePath(QLatin1String(RecordStore::FileName)));
            QVERIFY(db.open());
            // The SQLite driver runs one statement per exec(), so the script is cut at its
            // semicolons. None of the statements may contain one of its own.
            for (const QString& statement : QString::fromLatin1(VersionTwoStore).split(u';'))
                QVERIFY(QSqlQuery(db).exec(statement));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("older"));
        // Opening the older store through RecordStore must leave it writable, and the window then
        // reads it like a new one.
        RecordStore keeper(QStringLiteral("keeper"));
        state = keeper.open(older.path());
        QCOMPARE(state.kind, StoreState::Kind::Writable);
    } else {
        RecordStore writer(QStringLiteral("writer"));
        writer.open(dir_->path());
        // Written for each row without versionTwo, but on view just in the level 3 row. The others
        // show the games of init().
        QVERIFY(writer.record(
            calculationGame(3, 100, GameEnd::AllAnswered, 900), playerTime(QStringLiteral("2026-12-02T08:00:00"), 9)));
    }
    RecordsWindow window(nullptr, state, TrainArea(area), level, Today);
    window.show();
    QCOMPARE(window.overview.currentIndex(), 0);
    // Row 0 is the newest game of the area and level: for calculation level 2 the 47 that ran out
    // of time.
    window.recent.selectRow(0);
    QCOMPARE(window.overview.currentIndex(), 1);
    GameView& detail = *window.detail();
    // The title starts with something before the score, so its end is what is compared.
    QVERIFY2(detail.title.text().endsWith(title), qPrintable(detail.title.text()));
    QCOMPARE(detail.questionView->isVisible(), area == 1);
    QCOMPARE(detail.stages.isVisible(), area == 2);
    QCOMPARE(detail.timedOut.isVisible(), !question.isEmpty());
    if (!question.isEmpty())
        QCOMPARE(detail.timedOut.text(), question);
    if (area == 1) {
        QCOMPARE(detail.questionSeconds->count(), seconds.size());
        for (int i = 0; i < seconds.size(); ++i)
            QCOMPARE(detail.questionSeconds->at(i), seconds[i]);
    } else {
        QCOMPARE(detail.stages.rowCount(), asked);
        for (int row = 0; row < asked; ++row) {
            // Comparing for equality works both ways: the last row must say wrong and be red, and
            // the rows before it must be neither.
            const bool wrong = row == asked - 1;
            QCOMPARE(detail.stages.item(row, 4)->text(), wrong ? QStringLiteral("間違い") : QStringLiteral("正解"));
            QCOMPARE(detail.stages.item(row, 3)->foreground().color() == QColor(180, 0, 0), wrong);
        }
        // Stage 7, the bottom right block: 8 shown, 1 typed.
        QCOMPARE(detail.stages.item(asked - 1, 0)->text(), QStringLiteral("7"));
        QCOMPARE(detail.stages.item(asked - 1, 1)->text(), QStringLiteral("右下"));
        QCOMPARE(detail.stages.item(asked - 1, 2)->text(), QStringLiteral("8"));
        QCOMPARE(detail.stages.item(asked - 1, 3)->text(), QStringLiteral("1"));
    }
    QTest::mouseClick(&detail.back, Qt::LeftButton);
    QCOMPARE(window.overview.currentIndex(), 0);
    // Back has to clear the selection as well. A row left selected would give no change of
    // selection when clicked again, and so could not be opened a second time.
    QVERIFY(window.recent.selectionModel()->selectedRows().isEmpty());
}

// The question a calculation game ran out on, with its signs, total and what was typed.
void TestRecordsWindow::timedOutQuestion()
{
    // Uses GameView on its own, with no store or window behind it, and shows it the same game
    // three times with a different course.
    StoredGame game;
    game.area = TrainArea::Calculation;
    game.score = 3;
    game.end = GameEnd::TimeRanOut;
    GameCourse course;
    course.questionMs = {2100, 1900, 2500};
    GameView view;
    view.show(game, course);
    QVERIFY(view.timedOut.isHidden()); // kept before the question was
    // Eight places for terms, of which the zeros are left out of the text: 12, -5 and 7 remain and
    // make 14. The last figure is what was typed.
    course.timedOut = TimedOutQuestion{{12, 0, -5, 0, 7, 0, 0, 0}, 14, 1};
    view.show(game, course);
    QVERIFY(!view.timedOut.isHidden());
    QCOMPARE(view.timedOut.text(), QStringLiteral("時間切れの問題: +12 \u22125 +7 = 14（入力: 1）"));
    // A typed 0 stands for nothing typed, and is worded that way instead of as an answer of 0.
    course.timedOut->typed = 0;
    view.show(game, course);
    QCOMPARE(view.timedOut.text(), QStringLiteral("時間切れの問題: +12 \u22125 +7 = 14（入力なし）"));
    // Three bars after three calls: each show() replaces the bars of the one before, where adding
    // to them would give nine.
    QCOMPARE(view.questionSeconds->count(), 3);
}

void TestRecordsWindow::whatItSaysOfTheStore_data()
{
    // The kind travels as a number and is turned back into StoreState::Kind in the test. Each text
    // in the last column must be found in the notice.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("keptAside");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QStringList>("said");

    QTest::newRow("damaged, kept aside") << int(StoreState::Kind::Writable)
                                         << "/home/p/records.sqlite.broken-20261201T000000Z"
                                         << "" << QStringList{"壊れていた", "records.sqlite.broken-20261201T000000Z"};
    QTest::newRow("made by a newer version") << int(StoreState::Kind::NewerSchema) << ""
                                             << "" << QStringList{"新しいバージョン"};
    QTest::newRow("nowhere to keep") << int(StoreState::Kind::Unavailable) << ""
                                     << "HOME が設定されていない"
                                     << QStringList{"記録を残せません", "HOME", "鍛錬はいつも通り"};
    QTest::newRow("folder not writable") << int(StoreState::Kind::ReadOnly) << ""
                                         << "フォルダ /home/p に書き込めません（Permission denied）。"
                                         << QStringList{"新しい鍛錬は記録されません", "Permission denied"};
    // The store is writable here, yet a problem left by the last write must still bring up the
    // notice.
    QTest::newRow("last write failed") << int(StoreState::Kind::Writable) << ""
                                       << "disk full" << QStringList{"記録できませんでした", "disk full"};
}

void TestRecordsWindow::whatItSaysOfTheStore()
{
    QFETCH(int, kind);
    QFETCH(QString, keptAside);
    QFETCH(QString, problem);
    QFETCH(QStringList, said);
    // Starts from the state of a good store and changes the three fields that tell of trouble, so
    // no file has to be damaged or locked to see what the window says.
    StoreState state = state_;
    state.kind = StoreState::Kind(kind);
    state.keptAside = keptAside;
    state.problem = problem;
    RecordsWindow window(nullptr, state, TrainArea::Calculation, 2, Today);
    QVERIFY(!window.notice.isHidden());
    for (const QString& part : said)
        QVERIFY2(window.notice.text().contains(part), qPrintable(window.notice.text()));
}

// Qt's file dialog keeps what it remembers in the game's folder, not in a
// QtProject.conf of the user's, and puts the place of user settings back.
void TestRecordsWindow::exportDialogWritesOnlyOurFiles()
{
    QTemporaryDir config;
    // Moves the user's settings into a temporary folder. It has to be set before the dialog is
    // made, or the dialog would use the real one.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    {
        RecordsWindow window(nullptr, state_, TrainArea::Calculation, 2, Today);
        window.exportCsv();
        auto* dialog = window.findChild<QFileDialog*>();
        QVERIFY(dialog);
        // QFileDialog writes what it remembers when it is destroyed, so closing it is not enough:
        // it has to be gone before the files are looked at.
        dialog->reject();
        QTest::qWait(0);
        // A deletion asked for with deleteLater() waits for the event loop. This carries it out at
        // once, and the next line confirms it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window.findChild<QFileDialog*>());
    }
    const QString ours = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QVERIFY(ours.startsWith(config.path()));
    QVERIFY(!QFileInfo::exists(config.filePath(QStringLiteral("QtProject.conf"))));
    QVERIFY(QFileInfo::exists(QDir(ours).filePath(QStringLiteral("QtProject.conf"))));
    // A settings object made afterwards shows where user settings now go: it must be the plain
    // config folder again, not the game's own one inside it.
    QSettings other(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("other"));
    QCOMPARE(other.fileName(), config.filePath(QStringLiteral("other.conf")));
    qunsetenv("XDG_CONFIG_HOME");
}

// The Back Up button: the file chosen in its dialog gets a copy of the store,
// and the store itself, chosen by mistake, is refused and left as it was.
void TestRecordsWindow::backUpFromTheWindow_data()
{
    QTest::addColumn<bool>("ontoTheStore");
    QTest::newRow("a new file") << false;
    QTest::newRow("the store itself") << true;
}

void TestRecordsWindow::backUpFromTheWindow()
{
    QFETCH(bool, ontoTheStore);
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    // Clears the variable on the early return of the refused case and of a failed check too.
    const auto restore = qScopeGuard([] { qunsetenv("XDG_CONFIG_HOME"); });
    const QString file = ontoTheStore ? state_.path : dir_->filePath(QStringLiteral("backup.sqlite"));
    QFile store(state_.path);
    QVERIFY(store.open(QIODevice::ReadOnly));
    // The store's bytes before the window touches it, to compare with after the refusal.
    const QByteArray before = store.readAll();
    RecordsWindow window(nullptr, state_, TrainArea::Calculation, 2, Today);
    QVERIFY(window.backupButton.isEnabled());
    // The click returns with the dialog still open, so the test can go on. The dialog is a child
    // of the window, which is how it is found.
    window.backupButton.click();
    auto* dialog = window.findChild<QFileDialog*>();
    QVERIFY(dialog);
    // Sends the signal the dialog gives when a file is chosen, with no need to work its widgets.
    // The dialog is then closed by hand, as the signal alone does not do that.
    emit dialog->fileSelected(file);
    dialog->reject();
    // The notice names the file in both cases, whether the copy was made or refused.
    QVERIFY2(window.notice.text().contains(file), qPrintable(window.notice.text()));
    if (ontoTheStore) {
        QVERIFY2(window.notice.text().contains(QStringLiteral("そのもの")), qPrintable(window.notice.text()));
        // Reads again from the start, because the first readAll() left the position at the end.
        QVERIFY(store.seek(0));
        QCOMPARE(store.readAll(), before);
        return;
    }
    RecordStore copy(QStringLiteral("copy"));
    const QTemporaryDir restored;
    // open() takes a folder and looks for its own file name there, so the backup is copied under
    // that name into an empty folder.
    QVERIFY(QFile::copy(file, restored.filePath(QLatin1String(RecordStore::FileName))));
    // The second argument asks for reading alone, and the state must say so.
    QCOMPARE(copy.open(restored.path(), true).kind, StoreState::Kind::ReadOnly);
    // Games of both areas must be in the copy, though the window had only calculation level 2 on
    // view.
    QCOMPARE(copy.games(TrainArea::Calculation, 2).size(), 5);
    QCOMPARE(copy.games(TrainArea::Memory, 1).size(), 1);
}

// Supplies main() with an application object fit for widgets. The class with Q_OBJECT is declared
// in this source and not in a header, so its moc output is included after it.
QTEST_MAIN(TestRecordsWindow)
#include "tst_recordswindow.moc"
