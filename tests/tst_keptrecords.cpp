// The game's side of its kept results, with the real records module: a game
// finished as the game ends is written before it is gone.
#include "app/Records.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

class KeptRecordsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void gameWaitingForItsFrameIsKeptAtTheEnd();

private:
    QTemporaryDir data_;
};

void KeptRecordsTest::initTestCase()
{
    QVERIFY(data_.isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(data_.path()));
}

// The game ends (its window closed, the process about to leave) before the
// frame with the score has been drawn: the game still reaches the store.
void KeptRecordsTest::gameWaitingForItsFrameIsKeptAtTheEnd()
{
    GameResult result;
    result.area = TrainArea::Memory;
    result.level = 2;
    result.score = 30;
    result.end = GameEnd::WrongAnswer;
    {
        Records records;
        QVERIFY2(records.load(QStringLiteral(RECORDS_MODULE)), qPrintable(records.problem()));
        records.start();
        // Never shown, and no event loop runs: the frame never comes.
        QWidget window;
        records.recordAfterFrame(window, result);
    }

    Records reader;
    QVERIFY(reader.load(QStringLiteral(RECORDS_MODULE)));
    const QString csv = data_.filePath(QStringLiteral("kept.csv"));
    QCOMPARE(reader.exportRecords(csv), QString());
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[1].contains(",memory,2,30,wrong-answer,"), lines[1].constData());
}

QTEST_MAIN(KeptRecordsTest)
#include "tst_keptrecords.moc"
