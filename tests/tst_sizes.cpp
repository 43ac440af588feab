// The window at its sizes of 100, 150, 200 and 300 %: the client area and every control
// scaled, the picture set of each size, the View menu and its keys, and the board and the
// answer panel drawn again from the game's state at every change of size. Run at
// QT_SCALE_FACTOR=2 with SAEATAMA_SIZES_REFERENCE=dir, it writes the game at 100 % in three
// states there; run at 1x with the same directory, it finds the game at 200 % the same,
// pixel for pixel. The suite runs it in both languages, and once more on two screens
// of scales 1 and 2, where the window moved to the second is that reference again.
#include "support/FormFixture.h"
#include "support/Level3Question.h"
#include "support/Pixels.h"
#include "toolkit/Language.h"

#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace {
// Every control of the client area and its place at 100 %: (left, top, width, height).
const std::vector<std::pair<const char*, QRect>> Places{{"ImgMain", QRect(0, 2, 422, 419)},
    {"SBtn0", QRect(424, 351, 69, 69)}, {"SBtnCan", QRect(493, 351, 69, 69)}, {"SBtnEnt", QRect(562, 351, 69, 69)},
    {"SBtn7", QRect(424, 144, 69, 69)}, {"SBtn9", QRect(562, 144, 69, 69)}, {"PnlLevel", QRect(424, 2, 138, 42)},
    {"SBtnBgn", QRect(562, 2, 69, 42)}, {"BvlAns", QRect(424, 44, 207, 100)}, {"ImgAns", QRect(425, 45, 205, 98)},
    {"Bevel1", QRect(0, 0, 632, 2)}};

const QWidget& control(const TMainForm& form, const QString& name)
{
    const auto& parts = form.parts();
    const std::map<QString, const QWidget*> controls{{"ImgMain", &parts.ImgMain}, {"SBtn0", &parts.SBtn0},
        {"SBtnCan", &parts.SBtnCan}, {"SBtnEnt", &parts.SBtnEnt}, {"SBtn7", &parts.SBtn7}, {"SBtn9", &parts.SBtn9},
        {"PnlLevel", &parts.PnlLevel}, {"SBtnBgn", &parts.SBtnBgn}, {"BvlAns", &parts.BvlAns},
        {"ImgAns", &parts.ImgAns}, {"Bevel1", &parts.Bevel1}};
    return *controls.at(name);
}

// A logical rectangle at `zoom`, its edges rounded where they fall.
QRect scaled(const QRect& r, qreal zoom)
{
    const auto at = [zoom](int v) { return int(std::lround(v * zoom)); };
    return QRect(QPoint(at(r.left()), at(r.top())), QPoint(at(r.left() + r.width()) - 1, at(r.top() + r.height()) - 1));
}

enum class State { Instructions, Question, Stage };

// Plays to `state` on the manual clock.
void playTo(FormFixture& game, State state)
{
    game.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(game.form.get()));
    switch (state) {
    case State::Instructions:
        game.clock.runDue();
        break;
    case State::Question:
        startLevel3Question(game);
        game.wait(3 * 1875 + 1);
        break;
    case State::Stage:
        game.form->parts().SM_P2.action().trigger();
        game.start();
        game.wait(2 * 750 + 1);
        game.type(7);
        break;
    }
}

const char* const StateNames[] = {"instructions", "question", "stage"};
} // namespace

class SizesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void controlsScaled_data();
    void controlsScaled();
    void sameAsAScreenScaledByTwo_data();
    void sameAsAScreenScaledByTwo();
    void movedToAScreenScaledByTwo_data();
    void movedToAScreenScaledByTwo();
    void redrawnFromTheState_data();
    void redrawnFromTheState();
    void viewMenu();
    void keysStepThroughTheSizes_data();
    void keysStepThroughTheSizes();
    void keptAndRestored();

private:
    bool writingReference_ = false;
};

void SizesTest::initTestCase()
{
    loadTranslation();
    writingReference_ = qApp->devicePixelRatio() == 2 && QGuiApplication::screens().size() == 1;
    if (writingReference_)
        QVERIFY2(!qEnvironmentVariableIsEmpty("SAEATAMA_SIZES_REFERENCE"), "name the directory to write to");
}

void SizesTest::controlsScaled_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("pictureSet");
    QTest::newRow("100 %") << 100 << 1;
    QTest::newRow("150 %") << 150 << 2;
    QTest::newRow("200 %") << 200 << 2;
    QTest::newRow("300 %") << 300 << 3;
}

// The client area and every control on it scaled, the menu bar the desktop's, the
// window's size fixed at the new one; the pictures from the set of the size.
void SizesTest::controlsScaled()
{
    if (writingReference_)
        QSKIP("the sizes are checked at 1x");
    QFETCH(int, size);
    QFETCH(int, pictureSet);
    FormFixture f;
    TMainForm& form = *f.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const int menuHeight = form.menuBar()->height();
    f.form->setSize(size);
    const qreal zoom = size / 100.0;
    QCOMPARE(form.parts().Client.size(), scaled(QRect(0, 0, 632, 421), zoom).size());
    for (const auto& [name, place] : Places)
        QCOMPARE(control(form, name).geometry(), scaled(place, zoom));
    // The labels inside the level panel too.
    const QRect heading = form.parts().Lbl1.geometry();
    QCOMPARE(static_cast<const QWidget&>(form.parts().Lbl1).geometry(), scaled(heading, zoom));
    QCOMPARE(form.menuBar()->height(), menuHeight);
    QTRY_COMPARE(form.size(), form.parts().Client.size() + QSize(0, menuHeight));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    for (const Image* image : {&form.parts().ImgMain, &form.parts().ImgAns, &form.parts().ImgCounter})
        QCOMPARE(image->canvas().scale(), pictureSet);
    QCOMPARE(form.parts().ImgAns.canvas().picture().size(), QSize(205, 98) * pictureSet);
    // Shown whole, pixel for pixel where the set is the size's own.
    if (size != 150)
        COMPARE_PICTURES(f.shown(form.parts().ImgMain), f.board());
}

void SizesTest::sameAsAScreenScaledByTwo_data()
{
    QTest::addColumn<int>("state");
    for (int state = 0; state < 3; ++state)
        QTest::newRow(StateNames[state]) << state;
}

// At 200 % the client area is what a screen scaled by 2 shows of the window at 100 %,
// pixel for pixel, in each state.
void SizesTest::sameAsAScreenScaledByTwo()
{
    QFETCH(int, state);
    const QString directory = qEnvironmentVariable("SAEATAMA_SIZES_REFERENCE");
    if (directory.isEmpty())
        QSKIP("no reference from a screen scaled by 2 (SAEATAMA_SIZES_REFERENCE)");
    const QString file
        = QDir(directory).filePath(QStringLiteral("%1-%2.png").arg(StateNames[state]).arg(int(gameLanguage())));
    FormFixture f;
    playTo(f, State(state));
    if (writingReference_) {
        QVERIFY(QDir().mkpath(directory));
        QVERIFY(f.shown(f.form->parts().Client).save(file));
        return;
    }
    f.form->setSize(200);
    const QImage reference(file);
    QVERIFY2(!reference.isNull(), qPrintable(file + " was not written"));
    COMPARE_PICTURES(f.shown(f.form->parts().Client), reference.convertToFormat(QImage::Format_RGB32));
}

void SizesTest::movedToAScreenScaledByTwo_data() { sameAsAScreenScaledByTwo_data(); }

// A window on a desktop with screens of scales 1 and 2 takes the set of the screen
// it stands on, not the desktop's largest; moved to the other, it is drawn again
// from the state there, the same as the game at 100 % on a screen scaled by 2, and
// back where it was, the same as before, pixel for pixel.
void SizesTest::movedToAScreenScaledByTwo()
{
    QFETCH(int, state);
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() != 2 || screens[0]->devicePixelRatio() != 1 || screens[1]->devicePixelRatio() != 2)
        QSKIP("run on two screens of scales 1 and 2 (tests/support/two-screens.json)");
    const QString directory = qEnvironmentVariable("SAEATAMA_SIZES_REFERENCE");
    QVERIFY2(!directory.isEmpty(), "name the reference from a screen scaled by 2 (SAEATAMA_SIZES_REFERENCE)");
    const QImage reference(
        QDir(directory).filePath(QStringLiteral("%1-%2.png").arg(StateNames[state]).arg(int(gameLanguage()))));
    QVERIFY2(!reference.isNull(), "the reference was not written");
    FormFixture f;
    playTo(f, State(state));
    const Image& board = f.form->parts().ImgMain;
    QCOMPARE(board.canvas().scale(), 1);
    const QImage before = f.shown(f.form->parts().Client);

    f.form->windowHandle()->setScreen(screens[1]);
    QTRY_COMPARE(board.canvas().scale(), 2);
    QCOMPARE(f.form->parts().ImgAns.canvas().scale(), 2);
    COMPARE_PICTURES(f.shown(f.form->parts().Client), reference.convertToFormat(QImage::Format_RGB32));

    f.form->windowHandle()->setScreen(screens[0]);
    QTRY_COMPARE(board.canvas().scale(), 1);
    COMPARE_PICTURES(f.shown(f.form->parts().Client), before);
}

void SizesTest::redrawnFromTheState_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<qint64>("played"); // ms of virtual time after スタート, or -1 for none
    QTest::addColumn<QString>("typed");
    QTest::newRow("instructions, scrolled") << 1 << qint64(-1) << QString();
    QTest::newRow("calculation question, a digit typed") << 1 << qint64(3000) << "4";
    QTest::newRow("calculation result, blinking") << 1 << qint64(8 * 1250 + 750) << QString();
    QTest::newRow("memory stage") << 2 << qint64(2000) << "12";
    QTest::newRow("memory hold") << 2 << qint64(8 * 750 + 1700) << QString();
    QTest::newRow("memory block asked, on view") << 2 << qint64(8 * 750 + 21 * 500 + 300) << "3";
    QTest::newRow("memory block asked, off") << 2 << qint64(8 * 750 + 21 * 500 + 600) << "3";
    QTest::newRow("memory result after a wrong answer") << 2 << qint64(8 * 750 + 21 * 500 + 600) << "99";
}

// However far a game has gone, the board and the answer panel at a new size show what
// they showed, and back at 100 % they are what they were, pixel for pixel.
void SizesTest::redrawnFromTheState()
{
    if (writingReference_)
        QSKIP("checked at 1x");
    QFETCH(int, area);
    QFETCH(qint64, played);
    QFETCH(QString, typed);
    FormFixture f;
    TMainForm& form = *f.form;
    form.show();
    if (area == 2)
        form.parts().SM_P2.action().trigger();
    if (played < 0) {
        f.wait(2500 + 17 * 100);
    } else {
        f.start();
        f.wait(played);
        if (!typed.isEmpty())
            f.type(typed.toInt());
        if (typed == "99") {
            f.key(Qt::Key_Return);
            f.wait(1250);
        }
    }
    const QImage board = f.board(), panel = f.panel();
    const int scrolled = form.view().HelpScrollPos;
    for (int size : {300, 150, 100}) {
        form.setSize(size);
        QCOMPARE(form.view().HelpScrollPos, scrolled);
    }
    COMPARE_PICTURES(f.board(), board);
    COMPARE_PICTURES(f.panel(), panel);
}

// 表示 between 記録 and the about entry, its sizes a radio group, full screen after a
// separator; inert while a game runs, like the area, level and about entries.
void SizesTest::viewMenu()
{
    FormFixture f;
    TMainForm& form = *f.form;
    const auto& parts = form.parts();
    QStringList bar;
    for (const QAction* action : parts.MainMenu.actions())
        bar << action->text();
    QCOMPARE(bar.indexOf(parts.MM_View.Caption()), bar.indexOf(parts.MM_Records.Caption()) + 1);
    QCOMPARE(bar.indexOf(parts.MM_About.Caption()), bar.indexOf(parts.MM_View.Caption()) + 1);
    QStringList entries;
    for (const QAction* action : parts.ViewMenu.actions())
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(
        entries, (QStringList{"100%(&1)", "150%(&2)", "200%(&3)", "300%(&4)", "-", parts.SM_FullScreen.Caption()}));
    QCOMPARE(parts.SM_FullScreen.action().shortcut(), QKeySequence(Qt::Key_F11));
    QVERIFY(parts.SM_Size100.Checked());

    parts.SM_Size200.action().trigger();
    QCOMPARE(form.chosenSize(), 200);
    QVERIFY(parts.SM_Size200.Checked() && parts.SM_Size200.action().isChecked() && !parts.SM_Size100.Checked());
    f.start();
    parts.SM_Size300.action().trigger();
    parts.SM_FullScreen.action().trigger();
    QCOMPARE(form.chosenSize(), 200);
    QVERIFY(!form.fullScreen());
    QVERIFY(parts.SM_Size200.action().isChecked() && !parts.SM_Size300.action().isChecked());
    QVERIFY(!parts.SM_FullScreen.action().isChecked());
}

void SizesTest::keysStepThroughTheSizes_data()
{
    QTest::addColumn<QList<int>>("keys"); // Qt keys with Ctrl held
    QTest::addColumn<int>("size");
    QTest::newRow("Ctrl++") << QList<int>{Qt::Key_Plus} << 150;
    QTest::newRow("Ctrl++ four times: the largest")
        << QList<int>{Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Plus} << 300;
    QTest::newRow("Ctrl+- at 100 %: the smallest") << QList<int>{Qt::Key_Minus} << 100;
    QTest::newRow("up, up, down") << QList<int>{Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Minus} << 150;
    QTest::newRow("Ctrl+0 back to 100 %") << QList<int>{Qt::Key_Plus, Qt::Key_Plus, Qt::Key_0} << 100;
}

// Between games the zoom keys step through the sizes; in a game Ctrl+0 is the digit 0.
void SizesTest::keysStepThroughTheSizes()
{
    if (writingReference_)
        QSKIP("checked at 1x");
    QFETCH(QList<int>, keys);
    QFETCH(int, size);
    FormFixture f;
    for (int key : keys)
        f.key(key, Qt::ControlModifier);
    QCOMPARE(f.form->chosenSize(), size);
    const auto& parts = f.form->parts();
    for (const MenuItem* item : {&parts.SM_Size100, &parts.SM_Size150, &parts.SM_Size200, &parts.SM_Size300})
        QCOMPARE(item->Checked(), item->Tag == size);

    f.start();
    f.wait(2000);
    f.type(1);
    f.key(Qt::Key_0, Qt::ControlModifier);
    f.key(Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(f.form->view().InputNum, 10);
    QCOMPARE(f.form->chosenSize(), size);
}

// The size and full screen are kept with the area and level, and come back.
void SizesTest::keptAndRestored()
{
    if (writingReference_)
        QSKIP("checked at 1x");
    QTemporaryDir folder;
    const ChoicesFile file(folder.filePath("saeatama-dojo.conf"));
    {
        FormFixture f;
        f.form->keepChoicesIn(file);
        f.form->parts().SM_Size300.action().trigger();
        QCOMPARE(file.read().size, 300);
    }
    FormFixture next;
    next.form->keepChoicesIn(file);
    QCOMPARE(next.form->chosenSize(), 300);
    QVERIFY(next.form->parts().SM_Size300.Checked());
    QCOMPARE(next.form->parts().Client.size(), QSize(632, 421) * 3);
    QCOMPARE(next.form->parts().ImgMain.canvas().scale(), 3);
}

QTEST_MAIN(SizesTest)
#include "tst_sizes.moc"
