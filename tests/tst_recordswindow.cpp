// The records window over a store the test makes: the figures, the table, the
// chart's points, the empty state and what it says of a store it cannot write.
#include "records/RecordsWindow.h"
#include "tests/records/Fixtures.h"

#include <QChartView>
#include <QDateTimeAxis>
#include <QFileDialog>
#include <QLineSeries>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QDate Today(2026, 12, 2);

qreal axisTime(const QString& iso) { return qreal(QDateTime::fromString(iso, Qt::ISODate).toMSecsSinceEpoch()); }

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
} // namespace

class TestRecordsWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void figuresTableAndChart();
    void switchingChoice();
    void emptyStore();
    void whatItSaysOfTheStore_data();
    void whatItSaysOfTheStore();
    void exportDialogWritesOnlyOurFiles();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    StoreState state_;
};

// Dates as a Japanese desktop writes them.
void TestRecordsWindow::initTestCase() { QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan)); }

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
    QVERIFY(store.record(memoryGame(1, 6, true), playerTime(QStringLiteral("2026-12-02T09:00:00"), -5)));
}

void TestRecordsWindow::figuresTableAndChart()
{
    RecordsWindow window(nullptr, state_, TrainArea::Calculation, 2, Today);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.areaChoice.currentIndex(), 0);
    QCOMPARE(window.levelChoice.currentIndex(), 1);
    QVERIFY2(window.best.text().startsWith(QStringLiteral("47点")), qPrintable(window.best.text()));
    QCOMPARE(window.games.text(), QStringLiteral("5回"));
    QCOMPARE(window.days.text(), QStringLiteral("3日"));
    // 11/29, 11/30, 12/1 and today's memory game: four days running.
    QCOMPARE(window.streak.text(), QStringLiteral("4日"));
    QCOMPARE(window.pages.currentIndex(), 0);

    QCOMPARE(window.recent.rowCount(), 5);
    QCOMPARE(window.recent.item(0, 0)->text(), QStringLiteral("2026/12/01 21:30"));
    QCOMPARE(window.recent.item(0, 1)->text(), QStringLiteral("47点"));
    QCOMPARE(window.recent.item(0, 3)->text(), QStringLiteral("時間切れ"));
    QCOMPARE(window.recent.item(0, 4)->text(), QStringLiteral("1.50秒"));
    QCOMPARE(window.recent.item(4, 1)->text(), QStringLiteral("30点"));

    // Each game where its score and the player's clock put it; the day's best over them.
    const QList<QPointF> all = window.everyGame->points();
    QCOMPARE(all.size(), 5);
    QCOMPARE(all.first(), QPointF(axisTime(QStringLiteral("2026-11-29T21:00:00")), 30));
    QCOMPARE(all.last(), QPointF(axisTime(QStringLiteral("2026-12-01T21:30:00")), 47));
    QCOMPARE(window.dayBest->points(),
        (QList<QPointF>{{axisTime(QStringLiteral("2026-11-29T21:00:00")), 30},
            {axisTime(QStringLiteral("2026-11-30T07:00:00")), 44},
            {axisTime(QStringLiteral("2026-12-01T21:30:00")), 47}}));
    // Seconds per correct answer, a point a day: 12/1 is (38 x 2.2 + 47 x 1.5) / 85.
    const QList<QPointF> speed = window.speed->points();
    QCOMPARE(speed.size(), 3);
    QCOMPARE(speed[1].y(), (44 * 2.0 + 41 * 1.8) / 85);
    QCOMPARE(speed[2].y(), (38 * 2.2 + 47 * 1.5) / 85);
    QVERIFY(window.speedView->isVisible());

    // The plot is drawn: the day's best line in its red, on the chart's own surface.
    const QImage shot = window.scoreView->grab().toImage();
    QVERIFY2(countColour(shot, window.dayBest->color()) > 100, "no line of the day's best on the chart");
}

void TestRecordsWindow::switchingChoice()
{
    RecordsWindow window(nullptr, state_, TrainArea::Calculation, 2, Today);
    window.show();
    window.areaChoice.setCurrentIndex(1);
    window.levelChoice.setCurrentIndex(0);
    QCOMPARE(window.games.text(), QStringLiteral("1回"));
    QCOMPARE(window.best.text().left(3), QStringLiteral("60点"));
    QCOMPARE(window.recent.item(0, 3)->text(), QStringLiteral("記憶違い"));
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
    RecordsWindow window(nullptr, store.open(dir.path()), TrainArea::Calculation, 1, Today);
    QCOMPARE(window.pages.currentIndex(), 1);
    QVERIFY(window.empty.text().contains(QStringLiteral("まだ記録がありません")));
    QCOMPARE(window.streak.text(), QStringLiteral("0日"));
    QVERIFY(!window.exportButton.isEnabled());
    QVERIFY(window.location.text().contains(store.state().path));
    QVERIFY(window.notice.isHidden());
}

void TestRecordsWindow::whatItSaysOfTheStore_data()
{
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
    QTest::newRow("last write failed") << int(StoreState::Kind::Writable) << ""
                                       << "disk full" << QStringList{"記録できませんでした", "disk full"};
}

void TestRecordsWindow::whatItSaysOfTheStore()
{
    QFETCH(int, kind);
    QFETCH(QString, keptAside);
    QFETCH(QString, problem);
    QFETCH(QStringList, said);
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
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    {
        RecordsWindow window(nullptr, state_, TrainArea::Calculation, 2, Today);
        window.exportCsv();
        auto* dialog = window.findChild<QFileDialog*>();
        QVERIFY(dialog);
        dialog->reject();
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window.findChild<QFileDialog*>());
    }
    const QString ours = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QVERIFY(ours.startsWith(config.path()));
    QVERIFY(!QFileInfo::exists(config.filePath(QStringLiteral("QtProject.conf"))));
    QVERIFY(QFileInfo::exists(QDir(ours).filePath(QStringLiteral("QtProject.conf"))));
    QSettings other(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("other"));
    QCOMPARE(other.fileName(), config.filePath(QStringLiteral("other.conf")));
    qunsetenv("XDG_CONFIG_HOME");
}

QTEST_MAIN(TestRecordsWindow)
#include "tst_recordswindow.moc"
