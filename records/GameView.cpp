/*
 * Fills one widget with the details of a single stored game. show() sets the heading, then lets
 * the training area decide which half is visible: showQuestions() refills a bar chart,
 * showStages() a table. The constructor builds both halves once and later calls only replace their
 * contents, so one widget can serve game after game. The static helpers supply texts and a time
 * format, two of them also used by the records window for its own table.
 */
#include "GameView.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace {
const QColor BarColour(0, 120, 90);
const QColor WrongColour(180, 0, 0);

// The outer blocks by index, clockwise from the top left.
QString blockName(int block)
{
    // The texts are only marked for translation here; tr() looks them up at each call. An index
    // outside 0 to 7 does not reach the array and is shown as a number.
    static const char* const names[] = {QT_TRANSLATE_NOOP("GameView", "左上"), QT_TRANSLATE_NOOP("GameView", "上"),
        QT_TRANSLATE_NOOP("GameView", "右上"), QT_TRANSLATE_NOOP("GameView", "右"),
        QT_TRANSLATE_NOOP("GameView", "右下"), QT_TRANSLATE_NOOP("GameView", "下"),
        QT_TRANSLATE_NOOP("GameView", "左下"), QT_TRANSLATE_NOOP("GameView", "左")};
    return block >= 0 && block < 8 ? GameView::tr(names[block]) : QString::number(block);
}

// Question numbers under the bars: every one, every fifth or every tenth, as many as fit.
int questionStep(qsizetype questions) { return questions <= 12 ? 1 : questions <= 40 ? 5 : 10; }
} // namespace

GameView::GameView() : questionView(new QChartView), questionSeconds(new QBarSet(QString()))
{
    back.setText(tr("グラフに戻る(&T)"));
    auto* heading = new QHBoxLayout;
    QFont bold = title.font();
    bold.setBold(true);
    title.setFont(bold);
    title.setTextInteractionFlags(Qt::TextSelectableByMouse);
    heading->addWidget(&title, 1);
    heading->addWidget(&back);

    auto* chart = new QChart;
    chart->setTitle(tr("各問の所要時間（秒）"));
    chart->legend()->hide();
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setBackgroundRoundness(0);
    questionSeconds->setColor(BarColour);
    questionSeconds->setBorderColor(BarColour);
    auto* bars = new QBarSeries;
    bars->setBarWidth(0.8);
    bars->append(questionSeconds);
    chart->addSeries(bars);
    questionNumbers_ = new QCategoryAxis;
    questionNumbers_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    questionNumbers_->setGridLineVisible(false);
    seconds_ = new QValueAxis;
    seconds_->setLabelFormat(QStringLiteral("%.1f"));
    // An axis must belong to the chart before a series can be attached to it. The chart then owns
    // the axes, and the members only point to them.
    chart->addAxis(questionNumbers_, Qt::AlignBottom);
    chart->addAxis(seconds_, Qt::AlignLeft);
    bars->attachAxis(questionNumbers_);
    bars->attachAxis(seconds_);
    // The view's own empty chart is handed back by setChart, not deleted.
    QChart* previous = questionView->chart();
    questionView->setChart(chart);
    delete previous;
    questionView->setRenderHint(QPainter::Antialiasing);

    stages.setColumnCount(5);
    stages.setHorizontalHeaderLabels(
        {tr("ステージ"), tr("ブロック"), tr("正しい数字"), tr("入力した数字"), tr("判定")});
    stages.verticalHeader()->hide();
    stages.setEditTriggers(QAbstractItemView::NoEditTriggers);
    stages.setSelectionMode(QAbstractItemView::NoSelection);
    stages.horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    // title, back, timedOut and stages are members that the layout makes children of this widget.
    // They are destroyed before the QWidget base and leave its list of children then, so the base
    // does not delete them.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    timedOut.setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addLayout(heading);
    layout->addWidget(&timedOut);
    layout->addWidget(questionView, 1);
    layout->addWidget(&stages, 1);
}

QString GameView::endText(GameEnd end)
{
    // There is no default case, so a compiler can warn when a new GameEnd is not handled. A value
    // outside the enum gives an empty string.
    switch (end) {
    case GameEnd::AllAnswered:
        return tr("完走");
    case GameEnd::TimeRanOut:
        return tr("時間切れ");
    case GameEnd::WrongAnswer:
        return tr("記憶違い");
    }
    return {};
}

QString GameView::sum(const TimedOutQuestion& question)
{
    // Zeros are left out, and abs() keeps the sign from being written twice: 8, 0, -3 with a total
    // of 5 gives "+8 −3 = 5".
    QStringList terms;
    for (int number : question.numbers)
        if (number != 0)
            terms.append(
                (number < 0 ? QStringLiteral("\u2212") : QStringLiteral("+")) + QString::number(std::abs(number)));
    return QStringLiteral("%1 = %2").arg(terms.join(u' ')).arg(question.total);
}

// The records window measures its date column with this format too, so a change here changes both
// the width and the rows.
QString GameView::timeFormat(const QLocale& locale)
{
    // The C locale's short time has seconds too.
    return locale.dateTimeFormat(QLocale::ShortFormat).remove(QStringLiteral(":ss"));
}

// This hides QWidget::show() for callers that hold a GameView, and it does not make the widget
// itself visible: the records window does that by turning to its page.
void GameView::show(const StoredGame& game, const GameCourse& course)
{
    const QLocale locale;
    title.setText(tr("%1　%2　%3")
                      .arg(locale.toString(game.localTime(), timeFormat(locale)), tr("%n点", nullptr, game.score),
                          endText(game.end)));
    const bool calculation = game.area == TrainArea::Calculation;
    // Games kept before the question was kept with them show what they have.
    timedOut.setVisible(calculation && course.timedOut.has_value());
    // Without a stored question the label keeps its old text, but it has been hidden above. A
    // typed value of 0 counts as no input.
    if (course.timedOut)
        timedOut.setText(course.timedOut->typed == 0
                ? tr("時間切れの問題: %1（入力なし）").arg(sum(*course.timedOut))
                : tr("時間切れの問題: %1（入力: %2）").arg(sum(*course.timedOut)).arg(course.timedOut->typed));
    questionView->setVisible(calculation);
    stages.setVisible(!calculation);
    if (calculation)
        showQuestions(course);
    else
        showStages(course);
}

void GameView::showQuestions(const GameCourse& course)
{
    const qsizetype count = course.questionMs.size();
    QList<qreal> seconds;
    seconds.reserve(count);
    for (int ms : course.questionMs)
        seconds.append(ms / 1000.0);
    // The set is emptied and refilled, not replaced, since the series and questionSeconds go on
    // pointing to it.
    questionSeconds->remove(0, questionSeconds->count());
    questionSeconds->append(seconds);
    // Bar i stands over i on the axis: question i + 1, labelled under its bar.
    for (const QString& label : questionNumbers_->categoriesLabels())
        questionNumbers_->remove(label);
    // Half a unit at each end leaves room for whole bars: three questions stand at 0, 1 and 2 in a
    // range from -0.5 to 2.5. With no questions, max() keeps the range from shrinking to nothing.
    questionNumbers_->setRange(-0.5, std::max<qreal>(count, 1) - 0.5);
    questionNumbers_->setStartValue(-0.5);
    const int step = questionStep(count);
    // Thirty questions give a step of 5 and the labels 1, 5, 10 and so on to 30. They go in rising
    // order, as the category axis needs, and after the old ones are gone, because it takes no
    // label twice.
    for (int question = 1; question <= count; ++question)
        if (question == 1 || question % step == 0)
            questionNumbers_->append(QString::number(question), question - 1);
    // An empty list has no maximum to read, hence the 1. A slowest answer of 8 seconds asks for a
    // top of 8.8, which applyNiceNumbers() may then widen.
    const qreal slowest = seconds.isEmpty() ? 1 : *std::max_element(seconds.begin(), seconds.end());
    seconds_->setRange(0, slowest * 1.1);
    seconds_->applyNiceNumbers();
}

void GameView::showStages(const GameCourse& course)
{
    stages.setRowCount(int(course.recalls.size()));
    for (int row = 0; row < course.recalls.size(); ++row) {
        const RecallAnswer& recall = course.recalls[row];
        const QStringList cells{QString::number(recall.stage), blockName(recall.block), QString::number(recall.number),
            QString::number(recall.typed), recall.right ? tr("正解") : tr("間違い")};
        for (int column = 0; column < cells.size(); ++column) {
            // The table takes ownership of the item and deletes the one that stood in the cell
            // before.
            auto* item = new QTableWidgetItem(cells[column]);
            item->setTextAlignment(
                column == 1 || column == 4 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            if (!recall.right) {
                QFont font = item->font();
                font.setBold(true);
                item->setFont(font);
                item->setForeground(WrongColour);
            }
            stages.setItem(row, column, item);
        }
    }
    // The last block asked, the wrong one if any, in view once the table is laid out.
    QTimer::singleShot(0, &stages, [this] {
        // Another game may have been shown before this runs, so the rows are counted now; a game
        // without recalls has no item to scroll to.
        if (stages.rowCount() > 0)
            stages.scrollToItem(stages.item(stages.rowCount() - 1, 0), QAbstractItemView::PositionAtBottom);
    });
}
