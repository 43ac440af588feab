#pragma once

#include "records/Store.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

class QBarSet;
class QCategoryAxis;
class QChartView;
class QValueAxis;

// One kept game as the records window shows it once chosen in its table: for
// calculation the seconds of each question as bars, for memory every block
// asked, stage by stage, the wrong one marked.
class GameView : public QWidget {
    Q_OBJECT

public:
    GameView();

    void show(const StoredGame& game, const GameCourse& course);

    QLabel title;
    QPushButton back; // to the charts of every game
    QLabel timedOut;  // the question the time ran out on, with its total and what was typed
    QChartView* questionView;
    QBarSet* questionSeconds; // seconds per question, question 1 first
    QTableWidget stages;      // memory: stage, block, number, typed, verdict

    // A question's numbers with their signs, in block order, and its total: "+12 −5 +7 = 14".
    static QString sum(const TimedOutQuestion& question);
    // How the window names a game's ending; the view and the table say it alike.
    static QString endText(GameEnd end);
    // The player's locale's date and time to the minute, as the window writes them.
    static QString timeFormat(const QLocale& locale);

private:
    void showQuestions(const GameCourse& course);
    void showStages(const GameCourse& course);

    QCategoryAxis* questionNumbers_;
    QValueAxis* seconds_;
};
