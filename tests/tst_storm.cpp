/*
 * Each test row builds a fresh game window, sets its area and level from the menu and then loops:
 * Storm draws and applies one random input, check compares the form's state, timers and panel
 * pixels with each other, and observe records how far the game got. The loop stops at the first
 * broken rule and reports it with the latest steps. Time is virtual, on the fixture's manual
 * clock. A run passes only if the game got deep enough and if leaving through the menu leaves
 * nothing due on that clock.
 */
#include "about/FVersion.h"
#include "support/FormFixture.h"
#include "support/Layout.h"

#include <QTest>

#include <numeric>
#include <random>

// Long seeded sequences of every input, in both areas and at every level,
// with the game's invariants checked after each event. SAEATAMA_STORM_EVENTS
// sets the events per run (the suite keeps it short), SAEATAMA_STORM_SEED the
// seed, printed at the start so that a failure can be replayed.
class StormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void storm_data();
    void storm();
};

namespace {
int eventsPerRun()
{
    // An unset variable or one that is no number leaves ok false; zero and negative counts are
    // turned down too, so the loop runs at least once.
    bool ok = false;
    const int events = qEnvironmentVariableIntValue("SAEATAMA_STORM_EVENTS", &ok);
    return ok && events > 0 ? events : 1500;
}

// The suite's runs are the same every time; a long run takes a seed of its own.
quint32 stormSeed()
{
    // Unlike the event count, 0 is accepted here. Unset, negative or unreadable text gives 1.
    bool ok = false;
    const uint seed = qEnvironmentVariable("SAEATAMA_STORM_SEED").toUInt(&ok);
    return ok ? seed : 1;
}

// Sends the random input and judges the result. It keeps references to the fixture and its form,
// so the fixture must outlive it.
class Storm {
public:
    Storm(FormFixture& f, std::seed_seq& seed) : f_(f), form_(*f.form), random_(seed) { }

    // One random input. Most are plain noise; some are right answers, so
    // games get deep enough to reach every phase.
    QString step()
    {
        // Twelve equal chances: two for a digit, one each for cancel or enter, a key, start, a
        // menu entry and the about window, two for an answer, and the remaining three for a wait.
        switch (pick(12)) {
        case 0:
        case 1: {
            const int digit = pick(10);
            f_.click(f_.digitButton(digit));
            return QStringLiteral("click %1").arg(digit);
        }
        case 2:
            f_.click(pick(2) ? form_.parts().SBtnCan : form_.parts().SBtnEnt);
            return QStringLiteral("click cancel/enter");
        case 3: {
            // Ctrl with Minus or 0 is a zoom key between games, but the window starts at 100 %,
            // the smallest size, and stays there. Adding Plus would let the size change, and
            // digitsOnView compares cells of a fixed pixel size.
            static const std::array<int, 12> keys{Qt::Key_0, Qt::Key_5, Qt::Key_9, Qt::Key_Return, Qt::Key_Enter,
                Qt::Key_Space, Qt::Key_A, Qt::Key_F1, Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Minus, Qt::Key_Backspace};
            static const std::array<Qt::KeyboardModifiers, 5> modifiers{
                Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier, Qt::KeypadModifier};
            const int key = keys[pick(int(keys.size()))];
            f_.key(key, modifiers[pick(int(modifiers.size()))]);
            return QStringLiteral("key %1").arg(key, 0, 16);
        }
        case 4:
            f_.click(form_.parts().SBtnBgn);
            return QStringLiteral("start");
        case 5: {
            // Not static like the key tables above: the pointers belong to this run's form, and
            // the next row has a new one.
            const std::array<const MenuItem*, 5> entries{&form_.parts().SM_P1, &form_.parts().SM_P2,
                &form_.parts().SM_L1, &form_.parts().SM_L2, &form_.parts().SM_L3};
            const MenuItem* entry = entries[pick(int(entries.size()))];
            entry->action().trigger();
            return QStringLiteral("menu %1").arg(entry->Caption());
        }
        case 6:
            // Drawn once this opens the window, drawn again it closes it, so the steps between can
            // arrive while it is open.
            if (TVersForm* about = f_.aboutWindow()) {
                about->close();
                // The window deletes itself later; with no event loop running,
                // closed windows would pile up and every look-up grow slower.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return QStringLiteral("close about");
            }
            form_.parts().MM_About.action().trigger();
            return QStringLiteral("about");
        case 7:
        case 8:
            answer();
            return QStringLiteral("answer");
        default: {
            // One wait in four may last up to 11999 ms, enough to cross several timer periods; the
            // others stay below 600 ms and land between ticks.
            const int ms = pick(4) == 0 ? pick(12000) : pick(600);
            f_.wait(ms);
            return QStringLiteral("wait %1").arg(ms);
        }
        }
    }

    // Notes which phases the run has been through.
    void observe()
    {
        // The flags only ever go from false to true. They are sampled after a step, so a phase
        // that starts and ends within one step goes unnoticed.
        reachedResult_ |= form_.parts().TimerFlash.Enabled();
        reachedAsking_ |= form_.parts().TimerAns.Enabled();
        reachedNext_ |= form_.Playing() && form_.view().MondaiCount > 0;
    }
    bool reachedEveryPhase() const
    {
        // Asking is required only outside the calculation area. The area is the one set at the
        // time of the call, which menu steps may have changed since the run began.
        return reachedResult_ && reachedNext_ && (form_.view().TrainPoint == TrainArea::Calculation || reachedAsking_);
    }

    // The first broken invariant, or an empty string.
    QString check() const
    {
        // The start button must be enabled exactly when no game is running, so equal values are
        // the broken case.
        if (form_.Playing() == form_.parts().SBtnBgn.isEnabled())
            return QStringLiteral("Playing disagrees with the start button");
        const int running = int(form_.parts().TimerMondai.Enabled()) + int(form_.parts().TimerAnki.Enabled())
            + int(form_.parts().TimerAns.Enabled());
        if (running > (form_.Playing() ? 1 : 0))
            return QStringLiteral("%1 game timers running").arg(running);
        if (form_.parts().TimerFlash.Enabled() && form_.Playing())
            return QStringLiteral("result blinks during a game");
        // Each move of phase is asserted as it is made (in a Debug build); between
        // events the phase's own timer, and no other game timer, runs.
        for (const Timer* timer :
            {&form_.parts().TimerMondai, &form_.parts().TimerAnki, &form_.parts().TimerAns, &form_.parts().TimerFlash})
            if (timer->Enabled() != (timer == phaseTimer()))
                return QStringLiteral("phase %1 with the wrong game timer running").arg(int(form_.phase()));
        // The answer panel has three places, hence the limit of 999.
        if (form_.view().InputNum < 0 || form_.view().InputNum > 999)
            return QStringLiteral("InputNum %1").arg(form_.view().InputNum);
        if (form_.view().CounterStep < 0 || form_.view().CounterStep > 10)
            return QStringLiteral("CounterStep %1").arg(form_.view().CounterStep);
        if (form_.view().MondaiCount < 0 || form_.view().MondaiCount > 100)
            return QStringLiteral("MondaiCount %1").arg(form_.view().MondaiCount);
        // The remaining rules hold for a running game only.
        if (!form_.Playing())
            return {};
        if (!digitsOnView())
            return QStringLiteral("panel does not show %1").arg(form_.view().InputNum);
        const auto& numbers = form_.view().BlockNum;
        if (form_.view().TrainPoint == TrainArea::Calculation
            && form_.view().MondaiCount + form_.view().CounterStep > 1) {
            const int sum = std::accumulate(numbers.begin(), numbers.end(), 0);
            if (form_.view().AnsSum != sum || form_.view().AnsSum < 1)
                return QStringLiteral("AnsSum %1, sum %2").arg(form_.view().AnsSum).arg(sum);
        }
        if (form_.view().TrainPoint == TrainArea::Memory && form_.view().MondaiCount + form_.view().CounterStep > 1) {
            for (int i = 0; i < 8; ++i) {
                // A block's number sits either in BlockNum or in BlockOpen, never split. With 12
                // saved, 12 + 0 and 0 + 12 pass; 5 + 7 gives the right sum but fails the second
                // test.
                if (numbers[i] + form_.view().BlockOpen[i] != form_.view().BlockSave[i]
                    || (numbers[i] && form_.view().BlockOpen[i]))
                    return QStringLiteral("memory block %1: %2 + %3 != %4")
                        .arg(i)
                        .arg(numbers[i])
                        .arg(form_.view().BlockOpen[i])
                        .arg(form_.view().BlockSave[i]);
            }
            // AskBlock is -1 when no block is asked, so that test must come before it is used as
            // an index.
            if (form_.view().AskBlock != -1 && form_.parts().TimerAns.Enabled() && numbers[form_.view().AskBlock] == 0)
                return QStringLiteral("asked block %1 is empty").arg(form_.view().AskBlock);
        }
        return {};
    }

private:
    // The game timer the phase waits on; none before the first game.
    const Timer* phaseTimer() const
    {
        switch (form_.phase()) {
        case GamePhase::Upcoming:
        case GamePhase::Question:
        case GamePhase::Memorising:
            return &form_.parts().TimerMondai;
        case GamePhase::Memorised:
        case GamePhase::Hold:
            return &form_.parts().TimerAnki;
        case GamePhase::Asking:
            return &form_.parts().TimerAns;
        case GamePhase::Ended:
        case GamePhase::Result:
            return &form_.parts().TimerFlash;
        case GamePhase::Instructions:
        case GamePhase::Answered: // only inside the key's handler
            break;
        }
        // A null pointer equals none of the four timers, so check then demands that all of them
        // are stopped.
        return nullptr;
    }

    // Gives 0 to n - 1, so n must be at least 1. All draws share one generator: adding or
    // reordering a call changes every later step of a given seed.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    void answer()
    {
        if (!form_.Playing())
            return;
        // The view is read after this key, so the answer typed fits the state the key left behind.
        f_.key(Qt::Key_Space);
        if (form_.view().TrainPoint == TrainArea::Calculation) {
            f_.type(form_.view().AnsSum);
        } else if (form_.view().AskBlock >= 0 && form_.view().BlockNum[form_.view().AskBlock] > 0) {
            // Seven times in eight the right number; otherwise 1 to 99, which may be right by
            // chance.
            f_.type(pick(8) ? form_.view().BlockNum[form_.view().AskBlock] : 1 + pick(99));
            f_.key(Qt::Key_Return);
        }
    }

    // While a game runs the panel holds exactly the typed digits on black.
    bool digitsOnView() const
    {
        const QImage& panel = f_.panel();
        const QImage& sheet = form_.parts().ImgAnsNum.canvas().picture();
        QImage black(39, 52, QImage::Format_RGB32);
        black.fill(Qt::black);
        const QString typed = form_.view().InputNum ? QString::number(form_.view().InputNum) : QString();
        for (int place = 0; place < 3; ++place) {
            // Digits are aligned to the right. For 47 the index runs -1, 0, 1: black, 4, 7. An
            // InputNum of 0 gives an empty string, so all three places must be black.
            const int index = int(typed.size()) - 3 + place;
            const QImage expected = index >= 0 ? sheet.copy(Layout::answerCell(typed[index].digitValue())) : black;
            if (panel.copy(QRect(Layout::AnswerPlaces[place], black.size())) != expected)
                return false;
        }
        return true;
    }

    FormFixture& f_;
    TMainForm& form_;
    std::mt19937 random_;
    bool reachedResult_ = false;
    bool reachedAsking_ = false;
    bool reachedNext_ = false;
};
} // namespace

void StormTest::initTestCase()
{
    qInfo("storm of %d events per run, seed %u (replay with SAEATAMA_STORM_SEED=%u)", eventsPerRun(), stormSeed(),
        stormSeed());
}

void StormTest::storm_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("level");
    for (int area : {1, 2})
        for (int level : {1, 2, 3})
            QTest::addRow("area %d level %d", area, level) << area << level;
}

void StormTest::storm()
{
    QFETCH(int, area);
    QFETCH(int, level);
    FormFixture f;
    (area == 1 ? f.form->parts().SM_P1 : f.form->parts().SM_P2).action().trigger();
    (level == 1          ? f.form->parts().SM_L1
            : level == 2 ? f.form->parts().SM_L2
                         : f.form->parts().SM_L3)
        .action()
        .trigger();

    // Mixing in area and level gives each row its own sequence, while one seed still replays them
    // all.
    std::seed_seq seed{stormSeed(), quint32(area), quint32(level)};
    Storm storm(f, seed);
    QStringList recent;
    const int events = eventsPerRun();
    for (int i = 0; i < events; ++i) {
        recent.append(storm.step());
        // Keeps the last twelve steps for the failure message, the newest being the one that broke
        // the rule.
        if (recent.size() > 12)
            recent.removeFirst();
        if (const QString broken = storm.check(); !broken.isEmpty())
            QFAIL(qPrintable(QStringLiteral("event %1 (seed %2): %3\nafter: %4")
                                 .arg(i)
                                 .arg(stormSeed())
                                 .arg(broken, recent.join(u", "))));
        storm.observe();
    }
    // A storm that never got past the first question would prove little.
    QVERIFY(storm.reachedEveryPhase());
    // An about window may still be open from the last steps; it is closed before the game exits.
    if (TVersForm* about = f.aboutWindow())
        about->close();
    f.form->parts().MM_Exit.action().trigger();
    // -1 means no timer is armed any more.
    QCOMPARE(f.clock.nextDue(), qint64(-1));
}

QTEST_MAIN(StormTest)
#include "tst_storm.moc"
