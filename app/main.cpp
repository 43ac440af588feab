#include "app/FMainForm.h"
#include "toolkit/Clock.h"
#include "toolkit/Random.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("冴頭道場"));
    RealClock clock;
    MtRandom random;
    TMainForm mainForm(clock, random);
    mainForm.show();
    return QApplication::exec();
}
