// A second process that keeps games, for the tests of durability and of two
// copies of the game writing at once: records COUNT games in FOLDER and says
// "kept N" on standard output after each one is committed.
#include "records/Store.h"
#include "tests/records/Fixtures.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 4)
        return 2;
    RecordStore store(QStringLiteral("writer"));
    if (store.open(QString::fromLocal8Bit(argv[1])).kind != StoreState::Kind::Writable) {
        std::fprintf(stderr, "cannot open: %s\n", qPrintable(store.state().problem));
        return 1;
    }
    const int count = std::atoi(argv[2]);
    const int level = std::atoi(argv[3]);
    for (int i = 1; i <= count; ++i) {
        if (!store.record(calculationGame(level, i % 101), QDateTime::currentDateTime())) {
            std::fprintf(stderr, "game %d not kept: %s\n", i, qPrintable(store.state().problem));
            return 1;
        }
        std::printf("kept %d\n", i);
        std::fflush(stdout);
    }
    return 0;
}
