#include "RecordsWindow.h"

#include "DayScale.h"
#include "GameDots.h"
#include "records/Export.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineSeries>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <atomic>

namespace {
// A laptop screen holds the window with room to spare.
constexpr QSize PreferredSize(920, 680);
constexpr int ChartHeight = 260;
constexpr qreal GameMarker = 6;
constexpr qreal BestMarker = 8;
// About a column a pixel of a chart's plot area at the window's size (two at 2x).
constexpr int LineColumns = 512;
constexpr int SecondsTicks = 5; // QValueAxis's own
const QColor GameColour(120, 144, 176);
const QColor BestColour(200, 40, 40);
const QColor SpeedColour(0, 120, 90);
std::atomic<int> windowsMade{0};

QImage marker(const QColor& colour, qreal diameter, qreal ratio)
{
    // The image is sized in device pixels but drawn in logical ones: a 6-pixel dot at ratio 1.5
    // needs 9 pixels a side. Rounding up keeps the edge from being cut off.
    const int side = qCeil(diameter * ratio);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(0, 0, diameter, diameter));
    return image;
}

// One way of writing a date in the whole window: the player's locale's short one.
QString shortDate(QDate date) { return QLocale().toString(date, QLocale::ShortFormat); }

QString duration(qint64 ms)
{
    // Rounded to the nearest second before splitting, so the seconds never read 60: 89,500 ms
    // becomes 90 seconds and shows as 1:30.
    const qint64 seconds = (ms + 500) / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QChart* makeChart(const QString& title)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setBackgroundRoundness(0);
    return chart;
}

// A view starts with an empty chart of its own, which setChart hands back
// rather than deletes.
void replaceChart(QChartView& view, QChart* chart)
{
    QChart* previous = view.chart();
    view.setChart(chart);
    delete previous;
}
} // namespace

RecordsWindow::RecordsWindow(QWidget* parent, const StoreState& state, TrainArea area, int level, QDate today)
    : QDialog(parent), scoreView(new QChartView), speedView(new QChartView), everyGame(new QLineSeries),
      dayBest(new QLineSeries), speed(new QLineSeries), state_(state),
      store_(QStringLiteral("records-window-%1").arg(++windowsMade)), today_(today),
      followsClock_(today == QDate::currentDate())
{
    setWindowTitle(tr("記録"));
    setSizeGripEnabled(true);

    areaChoice.addItem(tr("左脳（計算力）"), int(TrainArea::Calculation));
    areaChoice.addItem(tr("海馬（記憶力）"), int(TrainArea::Memory));
    levelChoice.addItem(tr("老化脳細胞"), 1);
    levelChoice.addItem(tr("少し減退脳細胞"), 2);
    levelChoice.addItem(tr("活き活き脳細胞"), 3);
    areaChoice.setCurrentIndex(area == TrainArea::Memory ? 1 : 0);
    levelChoice.setCurrentIndex(std::clamp(level, 1, 3) - 1);

    auto* choice = new QHBoxLayout;
    auto* areaLabel = new QLabel(tr("鍛錬箇所(&S)"));
    areaLabel->setBuddy(&areaChoice);
    auto* levelLabel = new QLabel(tr("鍛錬レベル(&L)"));
    levelLabel->setBuddy(&levelChoice);
    choice->addWidget(areaLabel);
    choice->addWidget(&areaChoice);
    choice->addSpacing(16);
    choice->addWidget(levelLabel);
    choice->addWidget(&levelChoice);
    choice->addStretch();

    // The four figures, each a caption over a large number.
    auto* figures = new QGridLayout;
    const std::array<std::pair<QString, QLabel*>, 4> figureLabels{{{tr("自己最高"), &best}, {tr("鍛錬回数"), &games},
        {tr("鍛錬日数"), &days}, {tr("現在の連続日数（全種目）"), &streak}}};
    QFont large = font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    large.setBold(true);
    for (int column = 0; column < int(figureLabels.size()); ++column) {
        auto* caption = new QLabel(figureLabels[column].first);
        caption->setAlignment(Qt::AlignCenter);
        figureLabels[column].second->setFont(large);
        figureLabels[column].second->setAlignment(Qt::AlignCenter);
        figureLabels[column].second->setTextInteractionFlags(Qt::TextSelectableByMouse);
        figures->addWidget(caption, 0, column);
        figures->addWidget(figureLabels[column].second, 1, column);
    }

    // Every game as a dot, the best of each day joined by a line over them.
    scoreAxes_.chart = makeChart(tr("点数の推移（点）"));
    everyGame->setName(tr("各回の点数"));
    everyGame->setPen(Qt::NoPen);
    everyGame->setColor(GameColour);
    dayBest->setName(tr("その日の最高点"));
    dayBest->setPen(QPen(BestColour, 2));
    dayBest->setColor(BestColour);
    const qreal ratio = devicePixelRatioF();
    everyGame->setMarkerSize(GameMarker);
    everyGame->setLightMarker(marker(GameColour, GameMarker, ratio));
    dayBest->setMarkerSize(BestMarker);
    dayBest->setLightMarker(marker(BestColour, BestMarker, ratio));
    scoreAxes_.chart->addSeries(everyGame);
    scoreAxes_.chart->addSeries(dayBest);
    scoreAxes_.high = FullScore;
    scoreAxes_.ticks = FullScore / 5;
    scoreAxes_.values = new QValueAxis;
    scoreAxes_.values->setLabelFormat(QStringLiteral("%d"));
    replaceChart(*scoreView, scoreAxes_.chart);

    speedAxes_.chart = makeChart(tr("正答一問あたりの平均（秒）"));
    speed->setName(tr("その日の平均"));
    speed->setPen(QPen(SpeedColour, 2));
    speed->setColor(SpeedColour);
    speed->setPointsVisible(true);
    speedAxes_.chart->addSeries(speed);
    speedAxes_.values = new QValueAxis;
    speedAxes_.values->setLabelFormat(QStringLiteral("%.1f"));
    speedAxes_.chart->legend()->hide();
    replaceChart(*speedView, speedAxes_.chart);
    gameDots = new GameDots(scoreAxes_.chart, dayBest, GameColour, GameMarker);
    for (DayChart* axes : {&scoreAxes_, &speedAxes_}) {
        axes->days = new QCategoryAxis;
        axes->days->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        // The ticks are chosen so that every label fits whole: none is ever cut.
        axes->days->setTruncateLabels(false);
        axes->values->setTickType(QValueAxis::TicksDynamic);
        axes->chart->addAxis(axes->days, Qt::AlignBottom);
        axes->chart->addAxis(axes->values, Qt::AlignLeft);
        for (QAbstractSeries* series : axes->chart->series()) {
            series->attachAxis(axes->days);
            series->attachAxis(axes->values);
        }
        connect(axes->chart, &QChart::plotAreaChanged, this, [axes] { layOutAxes(*axes); });
    }
    for (QChartView* view : {scoreView, speedView}) {
        view->setRenderHint(QPainter::Antialiasing);
        view->setMinimumHeight(ChartHeight / 2);
    }

    recent.setColumnCount(5);
    recent.setHorizontalHeaderLabels({tr("日時"), tr("点数"), tr("所要時間"), tr("終わり方"), tr("正答一問の平均")});
    recent.verticalHeader()->hide();
    recent.setEditTriggers(QAbstractItemView::NoEditTriggers);
    recent.setSelectionBehavior(QAbstractItemView::SelectRows);
    recent.setAlternatingRowColors(true);
    recent.horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // A width for the dates measured once: sizing to the contents would measure
    // every cell as it is set.
    recent.horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    recent.setColumnWidth(0,
        recent.fontMetrics().horizontalAdvance(
            QLocale().toString(QDateTime(QDate(2000, 12, 28), QTime(23, 58)), GameView::timeFormat(QLocale())))
            + 2 * recent.fontMetrics().averageCharWidth());

    auto* chartsPage = new QWidget;
    auto* charts = new QHBoxLayout(chartsPage);
    charts->setContentsMargins(0, 0, 0, 0);
    charts->addWidget(scoreView, 3);
    charts->addWidget(speedView, 2);
    overview.addWidget(chartsPage);
    auto* filled = new QWidget;
    auto* filledLayout = new QVBoxLayout(filled);
    filledLayout->setContentsMargins(0, 0, 0, 0);
    filledLayout->addWidget(&overview, 3);
    auto* recentCaption = new QLabel(tr("最近の鍛錬（新しい順）"));
    filledLayout->addWidget(recentCaption);
    filledLayout->addWidget(&recent, 2);
    empty.setAlignment(Qt::AlignCenter);
    empty.setWordWrap(true);
    pages.addWidget(filled);
    pages.addWidget(&empty);

    notice.setWordWrap(true);
    notice.setTextInteractionFlags(Qt::TextSelectableByMouse);
    notice.setStyleSheet(QStringLiteral("QLabel { color: #8b0000; }"));
    location.setWordWrap(true);
    location.setTextInteractionFlags(Qt::TextSelectableByMouse);

    exportButton.setText(tr("CSVに書き出す(&E)..."));
    backupButton.setText(tr("バックアップ(&B)..."));
    closeButton.setText(tr("閉じる(&C)"));
    closeButton.setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(&exportButton);
    buttons->addWidget(&backupButton);
    buttons->addStretch();
    buttons->addWidget(&closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addLayout(figures);
    layout->addWidget(&pages, 1);
    layout->addWidget(&notice);
    layout->addWidget(&location);
    layout->addLayout(buttons);

    switch (state_.kind) {
    case StoreState::Kind::Writable:
        location.setText(tr("記録ファイル: %1").arg(state_.path));
        break;
    case StoreState::Kind::NewerSchema:
        location.setText(tr("記録ファイル: %1").arg(state_.path));
        notice.setText(tr("この記録は新しいバージョンの冴頭道場で作られました。読むことはできますが、このバージョン"
                          "では記録を書き足しません。"));
        break;
    case StoreState::Kind::ReadOnly:
        location.setText(tr("記録ファイル: %1").arg(state_.path));
        notice.setText(tr("これまでの記録は読めますが、新しい鍛錬は記録されません。%1").arg(state_.problem));
        break;
    case StoreState::Kind::Unavailable:
        location.setText(state_.path.isEmpty() ? QString() : tr("記録ファイル: %1").arg(state_.path));
        notice.setText(
            tr("記録を残せません。%1\n鍛錬はいつも通りできますが、その結果は残りません。").arg(state_.problem));
        break;
    }
    if (state_.kind == StoreState::Kind::Writable && !state_.problem.isEmpty())
        notice.setText(tr("最後の鍛錬を記録できませんでした: %1").arg(state_.problem));
    if (!state_.keptAside.isEmpty())
        notice.setText(notice.text() + (notice.text().isEmpty() ? QString() : QStringLiteral("\n"))
            + (state_.aside == StoreState::Aside::Foreign
                    ? tr("記録の置き場所にあったファイルは冴頭道場の記録ではなかったため、%1 "
                         "という名前で残し、新しい記録を始めました。")
                    : state_.aside == StoreState::Aside::StaleJournal
                    ? tr("記録ファイルの横にあった -wal ファイルはこの記録のものではなかったため、記録に重ねずに %1 "
                         "という名前で残しました。")
                    : tr("記録ファイルが壊れていたため、%1 という名前で残し、新しい記録を始めました。"))
                  .arg(state_.keptAside));
    notice.setVisible(!notice.text().isEmpty());

    // The window reads through a connection of its own, never writing.
    if (state_.kind != StoreState::Kind::Unavailable)
        store_.open(QFileInfo(state_.path).absolutePath(), true);
    connect(&areaChoice, &QComboBox::currentIndexChanged, this, &RecordsWindow::showChoice);
    connect(&levelChoice, &QComboBox::currentIndexChanged, this, &RecordsWindow::showChoice);
    connect(&exportButton, &QPushButton::clicked, this, &RecordsWindow::exportCsv);
    connect(&backupButton, &QPushButton::clicked, this, &RecordsWindow::backUp);
    connect(recent.selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList rows = recent.selectionModel()->selectedRows();
        showGame(rows.isEmpty() ? -1 : rows.first().row());
    });
    connect(&closeButton, &QPushButton::clicked, this, &QDialog::accept);
    // At the size it opens with before it is first laid out: each layout at
    // another size would lay the charts' axes out again and map every point twice.
    resize(PreferredSize);
    readAll();
}

void RecordsWindow::readAll()
{
    // Taken first: a game kept during the reads is then brought in again, and found there.
    lastId_ = store_.lastGameId();
    trainingDays_ = store_.trainingDays();
    showFigures();
    showChoice();
    readTheOthers();
}

void RecordsWindow::refresh()
{
    // A reader may have read an area before these games were kept: what it has
    // not handed over is dropped, and read again after.
    stopReading();
    const int shown = choiceKey(TrainArea(areaChoice.currentData().toInt()), levelChoice.currentData().toInt());
    int shownAdded = 0;
    bool shownAtEnd = true;
    for (const StoredGame& game : store_.gamesAfter(lastId_)) {
        lastId_ = std::max(lastId_, game.id);
        if (const QDate date = game.localDate(); !trainingDays_.contains(date))
            trainingDays_.append(date);
        const int key = choiceKey(game.area, game.level);
        const auto list = read_.find(key);
        // An area not read yet is read whole when shown; one read since has it.
        if (list == read_.end()
            || std::any_of(list->cbegin(), list->cend(), [&](const StoredGame& g) { return g.id == game.id; }))
            continue;
        // In the store's order, which a clock set back can put before the last.
        const auto later = [](const StoredGame& a, const StoredGame& b) {
            return std::pair(a.playedUtc, a.id) < std::pair(b.playedUtc, b.id);
        };
        const auto at = std::upper_bound(list->begin(), list->end(), game, later);
        if (key == shown) {
            ++shownAdded;
            shownAtEnd = shownAtEnd && at == list->end();
        }
        list->insert(at, game);
    }
    showFigures();
    // With none of its own, what the area says depends on whether any game is kept.
    if (!(shownAdded == 1 && shownAtEnd && addLast(read_[shown])) && (shownAdded > 0 || read_.value(shown).isEmpty()))
        showChoice();
    readTheOthers();
}

void RecordsWindow::showFigures()
{
    if (followsClock_)
        today_ = QDate::currentDate();
    streak.setText(tr("%n日", nullptr, currentStreak(trainingDays_, today_)));
    exportButton.setEnabled(!trainingDays_.isEmpty());
    backupButton.setEnabled(!trainingDays_.isEmpty());
}

RecordsWindow::~RecordsWindow() { stopReading(); }

void RecordsWindow::stopReading()
{
    if (!reader_)
        return;
    stopReading_ = true;
    reader_->wait();
    reader_.reset();
    stopReading_ = false;
    // What it read and has not handed over yet is of the store as it was.
    ++readings_;
}

void RecordsWindow::waitForReading()
{
    if (reader_)
        reader_->wait();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void RecordsWindow::readTheOthers()
{
    if (state_.kind == StoreState::Kind::Unavailable || trainingDays_.isEmpty())
        return;
    const QString folder = QFileInfo(state_.path).absolutePath();
    const QString connection = QStringLiteral("records-window-reader-%1").arg(++windowsMade);
    QList<int> keys;
    for (TrainArea area : {TrainArea::Calculation, TrainArea::Memory})
        for (int level = 1; level <= 3; ++level)
            if (!read_.contains(choiceKey(area, level)))
                keys.append(choiceKey(area, level));
    if (keys.isEmpty())
        return;
    reader_.reset(QThread::create([this, folder, connection, keys, reading = readings_] {
        RecordStore store(connection);
        store.open(folder, true);
        for (int key : keys) {
            if (stopReading_)
                return;
            QVector<StoredGame> list = store.games(TrainArea(key / 4), key % 4);
            // Kept unless the window read them itself meanwhile, or the store has changed since.
            QMetaObject::invokeMethod(
                this,
                [this, key, reading, list = std::move(list)] {
                    if (reading == readings_)
                        read_.insert(key, list);
                },
                Qt::QueuedConnection);
        }
    }));
    reader_->setObjectName(QStringLiteral("records-reader"));
    reader_->start(QThread::LowPriority);
}

void RecordsWindow::showEvent(QShowEvent* event)
{
    if (!placed_) {
        placed_ = true;
        // Sized for the screen it opens on; beside the game where the screen has
        // room for both, so that the game can be played with it open, else centred over it.
        QSize size = PreferredSize;
        if (const QScreen* display = screen())
            size = size.boundedTo(display->availableGeometry().size() * 9 / 10);
        resize(size);
        const QRect area = screen() ? screen()->availableGeometry() : QRect();
        if (parentWidget()) {
            const QRect game = parentWidget()->frameGeometry();
            if (game.right() + width() < area.right())
                move(game.right() + 1, game.top());
            else if (game.left() - width() > area.left())
                move(game.left() - width(), game.top());
            else
                move(game.center() - rect().center());
        }
        if (!area.isEmpty()) {
            move(std::clamp(x(), area.left(), std::max(area.left(), area.right() - width())),
                std::clamp(y(), area.top(), std::max(area.top(), area.bottom() - height())));
        }
    }
    QDialog::showEvent(event);
}

void RecordsWindow::showChoice()
{
    const auto area = TrainArea(areaChoice.currentData().toInt());
    const int level = levelChoice.currentData().toInt();
    const bool calculation = area == TrainArea::Calculation;
    auto read = read_.constFind(choiceKey(area, level));
    if (read == read_.constEnd())
        read = read_.insert(choiceKey(area, level), store_.games(area, level));
    const QVector<StoredGame>& list = *read;
    summary_ = summarize(list);
    const RecordSummary& summary = summary_;
    showSummary();
    pages.setCurrentIndex(summary.games == 0 ? 1 : 0);
    speedView->setVisible(calculation);
    fillCharts(list, summary, calculation);
    fillTable(list, calculation);
    recent.setColumnHidden(4, !calculation);
}

void RecordsWindow::showSummary()
{
    const RecordSummary& summary = summary_;
    if (summary.games == 0) {
        best.setText(QStringLiteral("—"));
        empty.setText(trainingDays_.isEmpty()
                ? tr("まだ記録がありません。\nスタートを押して鍛錬を終えると、ここに点数が刻まれます。")
                : tr("この鍛錬箇所とレベルの記録はまだありません。"));
    } else {
        best.setText(tr("%n点（%1）", nullptr, summary.bestScore).arg(shortDate(summary.bestDate)));
    }
    games.setText(tr("%n回", nullptr, summary.games));
    days.setText(tr("%n日", nullptr, int(summary.days.size())));
}

bool RecordsWindow::addLast(const QVector<StoredGame>& list)
{
    const StoredGame& game = list.last();
    const bool calculation = game.area == TrainArea::Calculation;
    const QPointF dot(axisDay(game.wallMs()), game.score);
    // On the last day shown and after its last dot, the days' axis stays as it is.
    if (list.size() < 2 || summary_.days.isEmpty() || game.localDate() != summary_.days.last().date
        || gameDots->values().isEmpty() || dot.x() < gameDots->values().last().x())
        return false;
    RecordSummary summary = summarize(list);
    const Lines lines = linesOf(list, summary);
    if (slowest(lines.speeds) != slowest_)
        return false;
    summary_ = std::move(summary);
    showSummary();
    gameDots->append(dot);
    // A series changed as a whole is laid out and drawn again as a whole.
    const auto update = [](QLineSeries& series, const QList<QPointF>& points) {
        const QList<QPointF> now = series.points();
        if (!now.isEmpty() && now.size() == points.size() && std::equal(now.begin(), now.end() - 1, points.begin())) {
            if (now.last() != points.last())
                series.replace(int(now.size() - 1), points.last());
        } else {
            series.replace(points);
        }
    };
    update(*dayBest, linePoints(lines.bests, LineColumns));
    if (calculation)
        update(*speed, linePoints(lines.speeds, LineColumns));
    recent.clearSelection();
    recent.insertRow(0);
    recentGames_.prepend(game);
    setRow(0, game, calculation);
    if (recent.rowCount() > RecentRows) {
        recent.removeRow(RecentRows);
        recentGames_.removeLast();
    }
    return true;
}

void RecordsWindow::showGame(int row)
{
    if (row < 0 || row >= recentGames_.size()) {
        overview.setCurrentIndex(0);
        return;
    }
    const StoredGame& game = recentGames_[row];
    if (!detail_) {
        detail_ = new GameView;
        overview.addWidget(detail_);
        connect(&detail_->back, &QPushButton::clicked, &recent, &QAbstractItemView::clearSelection);
    }
    detail_->show(game, store_.course(game.id));
    overview.setCurrentIndex(1);
}

RecordsWindow::Lines RecordsWindow::linesOf(const QVector<StoredGame>& list, const RecordSummary& summary)
{
    Lines lines;
    for (const DaySummary& day : summary.days) {
        lines.bests.append(QPointF(axisDay(list[day.bestIndex].wallMs()), day.bestScore));
        if (day.secondsPerAnswer() >= 0)
            lines.speeds.append(QPointF(axisDay(day.date) + 0.5, day.secondsPerAnswer()));
    }
    std::sort(lines.bests.begin(), lines.bests.end(), [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    return lines;
}

double RecordsWindow::slowest(const QList<QPointF>& speeds)
{
    double slowest = 1;
    for (const QPointF& point : speeds)
        slowest = std::max(slowest, point.y());
    return slowest;
}

void RecordsWindow::fillCharts(const QVector<StoredGame>& list, const RecordSummary& summary, bool calculation)
{
    QList<QPointF> all;
    all.reserve(list.size());
    for (const StoredGame& game : list)
        all.append(QPointF(axisDay(game.wallMs()), game.score));
    // A change of time zone can put the player's clock back: the axis wants them in order.
    const auto byTime = [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); };
    if (!std::is_sorted(all.begin(), all.end(), byTime))
        std::sort(all.begin(), all.end(), byTime);
    const auto [bests, speeds] = linesOf(list, summary);

    // Every change of an axis lays the chart out again with the points it holds:
    // the old points go first, and the new ones come once the axes are set.
    for (QLineSeries* series : {everyGame, dayBest, speed})
        series->clear();

    // Whole days on the axis, at least a week of them, so a single day still reads as a date.
    QDate first = summary.days.isEmpty() ? today_ : summary.days.first().date;
    const QDate last = summary.days.isEmpty() ? today_ : summary.days.last().date;
    if (first.daysTo(last) < 6)
        first = last.addDays(-6);
    slowest_ = slowest(speeds);
    QValueAxis& seconds = *speedAxes_.values;
    // Nice numbers change the count of ticks they start from: from the same one
    // each time, so that the same days give the same axis however they came.
    seconds.setTickCount(SecondsTicks);
    seconds.setRange(0, slowest_ * 1.1);
    seconds.applyNiceNumbers();
    speedAxes_.high = seconds.max();
    speedAxes_.ticks = seconds.max() / std::max(1, seconds.tickCount() - 1);
    for (DayChart* axes : {&scoreAxes_, &speedAxes_}) {
        axes->first = first;
        axes->last = last;
        layOutAxes(*axes);
    }
    gameDots->setValues(std::move(all));
    dayBest->replace(linePoints(bests, LineColumns));
    speed->replace(calculation ? linePoints(speeds, LineColumns) : QList<QPointF>());
}

void RecordsWindow::layOutAxes(DayChart& axes)
{
    // A change of an axis can lay the chart out at once and so come back here
    // with another plot area: the pass under way then starts over, rather than
    // go on with ticks for the size that was.
    if (axes.layingOut) {
        axes.again = true;
        return;
    }
    axes.layingOut = true;
    for (int pass = 0; pass < 4; ++pass) {
        axes.again = false;
        layOutAxesOnce(axes);
        if (!axes.again)
            break;
    }
    axes.layingOut = false;
}

void RecordsWindow::layOutAxesOnce(DayChart& axes)
{
    // Room for half a marker and its edge beyond the first and last day and
    // beyond the lowest and highest value: a 100 or a 0 is drawn whole.
    constexpr qreal Room = BestMarker / 2 + 1;
    const QRectF plot = axes.chart->plotArea();
    const QFontMetricsF metrics(axes.days->labelsFont());
    const DayScale scale
        = dayScale(axes.first, axes.last, std::max<qreal>(plot.width(), 1), Room, 2 * metrics.averageCharWidth(),
            QLocale(), [&metrics](const QString& label) { return metrics.horizontalAdvance(label); });
    const qreal room = edgeRoom(axes.high - axes.low, plot.height(), Room);
    QValueAxis& values = *axes.values;
    if (values.min() != axes.low - room || values.max() != axes.high + room || values.tickInterval() != axes.ticks) {
        values.setTickAnchor(axes.low);
        values.setTickInterval(axes.ticks);
        values.setRange(axes.low - room, axes.high + room);
    }
    // Laid out again only when something changed: a new plot area comes with every change.
    QCategoryAxis& days = *axes.days;
    QStringList labels;
    for (const DayTick& tick : scale.ticks)
        labels.append(tick.label);
    if (days.min() == scale.from && days.max() == scale.to && days.categoriesLabels() == labels)
        return;
    for (const QString& label : days.categoriesLabels())
        days.remove(label);
    days.setRange(scale.from, scale.to);
    days.setStartValue(scale.from);
    for (const DayTick& tick : scale.ticks)
        days.append(tick.label, tick.day);
}

void RecordsWindow::fillTable(const QVector<StoredGame>& list, bool calculation)
{
    const int rows = int(std::min<qsizetype>(list.size(), RecentRows));
    recent.setUpdatesEnabled(false);
    recent.clearSelection();
    recent.clearContents();
    recentGames_.clear();
    recent.setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        recentGames_.append(list[list.size() - 1 - row]);
        setRow(row, recentGames_.last(), calculation);
    }
    recent.setUpdatesEnabled(true);
}

void RecordsWindow::setRow(int row, const StoredGame& game, bool calculation)
{
    const QLocale locale;
    const QString perAnswer = calculation && game.answered > 0
        ? tr("%1秒").arg(locale.toString(game.answeredMs / 1000.0 / game.answered, 'f', 2))
        : QStringLiteral("—");
    const QStringList cells{locale.toString(game.localTime(), GameView::timeFormat(locale)),
        tr("%n点", nullptr, game.score), duration(game.durationMs), GameView::endText(game.end), perAnswer};
    for (int column = 0; column < cells.size(); ++column) {
        auto* item = new QTableWidgetItem(cells[column]);
        item->setTextAlignment(
            column == 0 || column == 3 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
        recent.setItem(row, column, item);
    }
}

void RecordsWindow::exportCsv()
{
    saveAs(tr("記録をCSVに書き出す"), QStringLiteral("saeatama-dojo-records.csv"), tr("CSV ファイル (*.csv)"),
        [this](const QString& file) { return writeCsv(file); });
}

void RecordsWindow::backUp()
{
    saveAs(tr("記録のバックアップ"),
        QStringLiteral("saeatama-dojo-records-%1.sqlite").arg(QDate::currentDate().toString(Qt::ISODate)),
        tr("SQLite ファイル (*.sqlite)"), [this](const QString& file) { return writeBackupFile(store_, file); });
}

void RecordsWindow::saveAs(const QString& title, const QString& name, const QString& filter,
    const std::function<QString(const QString&)>& write)
{
    // Qt's own dialog rather than the desktop's: a window of ours, closed like any
    // other if another program destroys it, and opened without a nested event loop.
    // Qt's dialog remembers its folders and view in the user's QtProject.conf, a
    // file of no program in particular: here it keeps them in the game's own folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    auto* dialog = new QFileDialog(this, title);
    // It writes them as it is destroyed; the place is put back after that, so
    // that no other settings of the process move.
    connect(dialog, &QObject::destroyed, [] {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QFileInfo(name).suffix());
    dialog->setNameFilter(filter);
    dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog->selectFile(name);
    connect(dialog, &QFileDialog::fileSelected, this, [this, write](const QString& file) {
        const QString problem = write(file);
        notice.setText(problem.isEmpty() ? tr("%1 に書き出しました。").arg(file)
                                         : tr("記録を書き出せませんでした: %1").arg(problem));
        notice.setStyleSheet(problem.isEmpty() ? QString() : QStringLiteral("QLabel { color: #8b0000; }"));
        notice.show();
    });
    dialog->open();
}

QString RecordsWindow::writeCsv(const QString& file) { return writeCsvFile(&store_, file); }
