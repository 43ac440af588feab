#include "app/FMainForm.h"
#include "toolkit/Clock.h"
#include "toolkit/Random.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("冴頭道場"));
    // The desktop's own entry and icon, so that its menu and task bar show one game.
    QApplication::setDesktopFileName(QStringLiteral("net.saeatama.Dojo"));
    QIcon icon;
    for (int size : {32, 64, 256})
        icon.addFile(QStringLiteral(":/assets/icons/%1.png").arg(size));
    QApplication::setWindowIcon(icon);
    RealClock clock;
    MtRandom random;
    TMainForm mainForm(clock, random);
    mainForm.show();
    return QApplication::exec();
}
