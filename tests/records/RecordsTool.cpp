// A second process on the store, for the tests of durability, of copies of the
// game at once, and of folders only a player (not the superuser) is kept out of:
//   write FOLDER COUNT LEVEL [die]  keeps COUNT games, saying "kept N" after each
//                                   commit; with "die", killed by SIGKILL after the last
//   open FOLDER                     opens the store as the game does and says
//                                   "<kind> <games at calculation level 1>", then why
//   export FOLDER FILE [BYTES]      the command line's --export-records, with no file
//                                   allowed to grow past BYTES (a disk that fills up)
#include "records/Export.h"
#include "records/Store.h"
#include "tests/records/Fixtures.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>

namespace {
int write(const QString& folder, int count, int level, bool die)
{
    RecordStore store(QStringLiteral("writer"));
    if (store.open(folder).kind != StoreState::Kind::Writable) {
        std::fprintf(stderr, "cannot open: %s\n", qPrintable(store.state().problem));
        return 1;
    }
    for (int i = 1; i <= count; ++i) {
        if (!store.record(calculationGame(level, i % 101), QDateTime::currentDateTime())) {
            std::fprintf(stderr, "game %d not kept: %s\n", i, qPrintable(store.state().problem));
            return 1;
        }
        std::printf("kept %d\n", i);
        std::fflush(stdout);
    }
    if (die)
        std::raise(SIGKILL);
    return 0;
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments().mid(1);
    if (args.size() >= 4 && args[0] == u"write")
        return write(args[1], args[2].toInt(), args[3].toInt(), args.size() > 4 && args[4] == u"die");
    if (args.size() == 2 && args[0] == u"open") {
        RecordStore store(QStringLiteral("opener"));
        const StoreState state = store.open(args[1]);
        std::printf("%d %d\n%s\n", int(state.kind), int(store.games(TrainArea::Calculation, 1).size()),
            qPrintable(state.problem));
        return 0;
    }
    if (args.size() >= 3 && args[0] == u"export") {
        if (args.size() > 3) {
            const rlimit limit{args[3].toULongLong(), args[3].toULongLong()};
            std::signal(SIGXFSZ, SIG_IGN);
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return 2;
        }
        const QString problem = exportRecords(args[1], args[2]);
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return problem.isEmpty() ? 0 : 1;
    }
    return 2;
}
