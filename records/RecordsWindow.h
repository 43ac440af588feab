#pragma once

#include "records/Store.h"
#include "records/Summary.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

class QChart;
class QChartView;
class QDateTimeAxis;
class QFileDialog;
class QLineSeries;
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
    QLineSeries* everyGame;
    QLineSeries* dayBest;
    QLineSeries* speed;
    QTableWidget recent;
    QLabel notice;
    QLabel location;
    QPushButton exportButton, closeButton;

    // Shows the chosen area and level.
    void showChoice();
    // Asks for a file and writes every game to it as CSV.
    void exportCsv();
    // Writes every game to `file`: an empty string, or what went wrong.
    QString writeCsv(const QString& file);

    static constexpr int RecentRows = 100;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillCharts(const QVector<StoredGame>& list, const RecordSummary& summary, bool calculation);
    void fillTable(const QVector<StoredGame>& list, bool calculation);

    StoreState state_;
    RecordStore store_;
    QDate today_;
    QVector<QDate> trainingDays_;
    QChart* scoreChart_;
    QChart* speedChart_;
    QDateTimeAxis* scoreDates_;
    QValueAxis* scores_;
    QDateTimeAxis* speedDates_;
    QValueAxis* seconds_;
    bool placed_ = false;
};
