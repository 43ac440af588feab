#include "app/CommandLine.h"
#include "app/FMainForm.h"
#include "toolkit/Clock.h"
#include "toolkit/DeferredIconStyle.h"
#include "toolkit/Display.h"
#include "toolkit/FirstFrame.h"
#include "toolkit/Fonts.h"
#include "toolkit/Language.h"
#include "toolkit/Random.h"
#include "toolkit/Termination.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("saeatama-dojo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SAEATAMA_VERSION));
    // --help, --version, --export-records and --backup-records need no display.
    if (parseCommandLine(commandArguments(argc, argv)).action != CommandLine::Action::Play)
        return runCommandLine(argc, argv);
    if (!displayAvailable(argc, argv)) {
        std::fputs("saeatama-dojo: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                   "start the game from a graphical desktop session\n",
            stderr);
        return 1;
    }
    const std::string tried = displaySettings(argc, argv);
    whileOpeningDisplay("saeatama-dojo: the display could not be opened (tried "
        + (tried.empty() ? "Qt's default" : tried) + "); check that it is running and that this session may use it\n");
    QApplication application(argc, argv);
    displayOpened();
    // Before the first widget, whose style it is.
    QApplication::setStyle(new DeferredIconStyle);
    if (!loadTranslation())
        std::fputs("saeatama-dojo: the English texts cannot be loaded; the game shows its Japanese ones\n", stderr);
    if (!japaneseFontInstalled())
        std::fputs("saeatama-dojo: no Japanese font found, so the game's text will show as boxes; "
                   "install the Debian packages fonts-ipafont-gothic and fonts-ipafont-mincho\n",
            stderr);
    // The desktop's own entry and icon, so that its menu and task bar show one game.
    QApplication::setDesktopFileName(QStringLiteral("net.saeatama.Dojo"));
    RealClock clock;
    MtRandom random;
    const ChoicesFile choices(ChoicesFile::standardPath());
    TMainForm mainForm(clock, random, &choices);
    mainForm.keepChoicesIn(choices);
    // The first frame is the whole picture of the start: the instructions' first
    // lines stand under their heading in it. Ticks that fall due later wait for
    // it, and the window icon is decoded and sent to the display server after it.
    clock.holdTicks();
    showWhole(mainForm, clock);
    afterFirstFrame(mainForm, [&clock, &mainForm] {
        mainForm.confirmFirstFrameTexts();
        clock.releaseTicks();
        // The sizes task bars and window lists draw; the desktop entry's
        // installed icons serve every larger one.
        QIcon icon;
        for (int size : {32, 64})
            icon.addFile(QStringLiteral(":/assets/icons/%1.png").arg(size));
        QApplication::setWindowIcon(icon);
        // The hidden sheets and the number glyphs, rather than at the first
        // question, where the 2x set costs frames; a quarter of a second on, so
        // that the display server composes the first frame without them
        // competing for the processor.
        QTimer::singleShot(250, &mainForm, [&mainForm] { mainForm.readSheets(); });
        mainForm.keptRecords().setModulePath(Records::modulePath(QCoreApplication::applicationDirPath()));
    });
    // Another program may destroy a window: it counts as closed, and for the main
    // window that ends the game as its exit command does.
    closeWindowsDestroyedFromOutside();
    // So does a session that asks it to end.
    whenAskedToEnd(mainForm, [&mainForm] { mainForm.close(); });
    // The kept results: their module comes in when the first game starts, in a
    // thread of its own, long before that game can end (eight countdown steps at
    // least); nothing of it costs the start-up.
    QObject::connect(
        &mainForm, &TMainForm::gameStarted, &mainForm, [&mainForm] { mainForm.keptRecords().loadInBackground(); });
    const int status = QApplication::exec();
    keepLibrariesLoadedToTheEnd();
    return status;
}
