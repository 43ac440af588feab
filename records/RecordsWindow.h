#pragma once

#include "records/GameView.h"
#include "records/Store.h"
#include "records/Summary.h"

#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

#include <atomic>
#include <functional>
#include <memory>

class QCategoryAxis;
class QChart;
class QChartView;
class QFileDialog;
class GameDots;
class QLineSeries;
class QThread;
class QValueAxis;

// The records window: the games of one area and level as charts over the days,
// the personal best and counts, the latest games, and the store's place.
class RecordsWindow : public QDialog {
    Q_OBJECT

public:
    // `state` is the store as the game opened it; the window reads it through a
    // connection of its own. `today` is the player's date (tests set it).
    RecordsWindow(
        QWidget* parent, const StoreState& state, TrainArea area, int level, QDate today = QDate::currentDate());
    ~RecordsWindow() override;

    QComboBox areaChoice, levelChoice;
    QLabel best, games, days, streak;
    QStackedWidget pages; // the charts and table, or the empty state
    QLabel empty;
    QChartView* scoreView;
    QChartView* speedView;
    QLineSeries* everyGame; // its legend entry; the dots are gameDots
    GameDots* gameDots;
    QLineSeries* dayBest;
    QLineSeries* speed;
    QStackedWidget overview; // the charts, or the game chosen in the table

    QTableWidget recent;
    QLabel notice;
    QLabel location;
    QPushButton exportButton, backupButton, closeButton;

    // Shows the chosen area and level.
    void showChoice();
    // The game in row `row` of the table in place of the charts; the charts for -1.
    void showGame(int row);
    // The view of a chosen game, made when a game is first chosen: a chart
    // view of its own costs the window's first frame several milliseconds.
    GameView* detail() const { return detail_; }
    // Brings in the games kept since the store was last read, after a game has
    // been kept: added to what the window holds, never read again whole, so that
    // the game is on view in the next frame. Only what they touch is drawn again.
    void refresh();
    // Asks for a file and writes every game to it as CSV.
    void exportCsv();
    // Writes every game to `file`: an empty string, or what went wrong.
    QString writeCsv(const QString& file);
    // Asks for a file and writes a copy of the store to it.
    void backUp();

    // Waits until the games of every area and level are read (tests).
    void waitForReading();

    static constexpr int RecentRows = 100;

    // The axes as the charts draw them: dates below, points or seconds beside.
    QCategoryAxis* scoreDays() const { return scoreAxes_.days; }
    QValueAxis* scoreValues() const { return scoreAxes_.values; }
    QCategoryAxis* speedDays() const { return speedAxes_.days; }
    QValueAxis* speedValues() const { return speedAxes_.values; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // A chart over calendar days; its axes follow the size of its plot area.
    struct DayChart {
        QChart* chart = nullptr;
        QCategoryAxis* days = nullptr;
        QValueAxis* values = nullptr;
        QDate first, last;                  // the days shown
        qreal low = 0, high = 1, ticks = 1; // the values shown, a tick every `ticks` from `low`
        bool layingOut = false, again = false;
    };
    // Ticks and room at the ends for the plot area the chart has now.
    static void layOutAxes(DayChart& chart);
    static void layOutAxesOnce(DayChart& chart);

    static constexpr int choiceKey(TrainArea area, int level) { return int(area) * 4 + level; }
    // The games of the areas and levels not yet shown, read in a thread of their
    // own, so that a switch to one finds them read.
    void readTheOthers();
    void stopReading();
    // Reads the store whole: the streak, the area and level shown, then the others.
    void readAll();
    // The streak and what the days kept allow.
    void showFigures();
    void fillCharts(const QVector<StoredGame>& list, const RecordSummary& summary, bool calculation);
    void fillTable(const QVector<StoredGame>& list, bool calculation);
    void setRow(int row, const StoredGame& game, bool calculation);
    // The personal best and the counts of summary_.
    void showSummary();
    // The last game of `list`, the area and level shown, just kept: added to what
    // is drawn when it leaves the axes as they are, else false.
    bool addLast(const QVector<StoredGame>& list);
    // The best of each day in x order, and calculation's seconds per answer by day.
    struct Lines {
        QList<QPointF> bests, speeds;
    };
    static Lines linesOf(const QVector<StoredGame>& list, const RecordSummary& summary);
    static double slowest(const QList<QPointF>& speeds);
    // Asks where to save, with `name` first offered, then writes there and says how it went.
    void saveAs(const QString& title, const QString& name, const QString& filter,
        const std::function<QString(const QString&)>& write);

    StoreState state_;
    RecordStore store_;
    QDate today_;
    bool followsClock_; // today_ is the clock's, and moves on with it
    QVector<QDate> trainingDays_;
    qint64 lastId_ = 0;               // the last game read
    RecordSummary summary_;           // of the area and level shown
    double slowest_ = 1;              // the slowest day on the seconds' axis
    QVector<StoredGame> recentGames_; // the table's, newest first
    GameView* detail_ = nullptr;
    DayChart scoreAxes_, speedAxes_;
    bool placed_ = false;
    // The games of each area and level read so far, by choiceKey.
    QHash<int, QVector<StoredGame>> read_;
    std::unique_ptr<QThread> reader_;
    std::atomic<bool> stopReading_{false};
    int readings_ = 0; // readers started and stopped, so that a stopped one's games are not kept
};
