// The player's choices kept between runs: the file read and written, whatever is
// found in its place, and the window restoring them and keeping every change.
#include "app/Choices.h"
#include "support/FormFixture.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(Choices)

namespace {
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator generator(29);
    for (char& byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

const Choices Kept{.area = TrainArea::Memory, .level = 3, .size = 200, .fullScreen = true};
} // namespace

class ChoicesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void keptAndRead();
    void changeWithinOneClockTickRead();
    void whatIsFound_data();
    void whatIsFound();
    void windowRestoresAndKeeps();
    void restoringWritesNothing();

private:
    std::unique_ptr<QTemporaryDir> folder_;
    QString path() const { return folder_->filePath("saeatama-dojo/saeatama-dojo.conf"); }
};

void ChoicesTest::init() { folder_ = std::make_unique<QTemporaryDir>(); }

// Written into a folder that is not there yet, and read back as written.
void ChoicesTest::keptAndRead()
{
    const ChoicesFile file(path());
    QCOMPARE(file.read(), Choices());
    QVERIFY(file.write(Kept));
    QCOMPARE(file.read(), Kept);
    QVERIFY(file.write(Choices()));
    QCOMPARE(file.read(), Choices());
    QCoreApplication::setApplicationName("saeatama-dojo");
    QCOMPARE(ChoicesFile::standardPath(),
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/saeatama-dojo/saeatama-dojo.conf");
}

// A change is read back at once, though the file renamed over the last one has
// its size and, within one tick of the kernel's clock, its time of change.
void ChoicesTest::changeWithinOneClockTickRead()
{
    const ChoicesFile file(path());
    const QByteArray name = QFile::encodeName(file.path());
    QVERIFY(file.write({.level = 1}));
    QCOMPARE(file.read().level, 1);
    struct stat first { };
    QCOMPARE(::stat(name.constData(), &first), 0);
    QVERIFY(file.write({.level = 3}));
    const timespec times[2] = {first.st_atim, first.st_mtim};
    QCOMPARE(::utimensat(AT_FDCWD, name.constData(), times, 0), 0);
    QCOMPARE(file.read().level, 3);
}

void ChoicesTest::whatIsFound_data()
{
    QTest::addColumn<QString>("found"); // how the file's place is made
    QTest::addColumn<Choices>("read");
    QTest::addColumn<bool>("replaced"); // whether the next change writes a file there
    const Choices none;
    QTest::newRow("nothing") << "nothing" << none << true;
    QTest::newRow("as written") << "area=2\nlevel=3\nsize=200\nfullScreen=true\n" << Kept << true;
    QTest::newRow("some kept") << "[General]\nlevel=2\n" << Choices{.level = 2} << true;
    QTest::newRow("edited by hand") << "[general]\r\n level = \"2\" ; mine\r\n[Other]\narea=2\n"
                                    << Choices{.level = 2} << true;
    QTest::newRow("out of range") << "[General]\narea=3\nlevel=4\nsize=125\nfullScreen=yes\n" << none << true;
    QTest::newRow("not numbers") << "[General]\narea=two\nlevel=\nsize=2e2\n" << none << true;
    QTest::newRow("negative and huge") << "[General]\narea=-1\nlevel=99999999999999999999\nsize=-100\n" << none << true;
    QTest::newRow("packed Qt values") << "[General]\nlevel=2\nsize=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x6QImage)\n"
                                      << none << true;
    QTest::newRow("random bytes") << "random" << none << true;
    QTest::newRow("too large") << "large" << none << true;
    QTest::newRow("a folder") << "folder" << none << false;
    QTest::newRow("a pipe") << "pipe" << none << true;
    QTest::newRow("a link to a device") << "device" << none << true;
    QTest::newRow("a dangling link") << "dangling" << none << true;
    QTest::newRow("unreadable") << "unreadable" << none << true;
    QTest::newRow("read-only") << "read-only" << Choices{.level = 2} << false;
}

// Whatever is found is read without a hang or a crash, and what is not the game's is
// ignored; the next change replaces it where it can.
void ChoicesTest::whatIsFound()
{
    QFETCH(QString, found);
    QFETCH(Choices, read);
    QFETCH(bool, replaced);
    const QString file = path();
    QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
    const bool root = ::geteuid() == 0;
    if (found == "folder")
        QVERIFY(QDir().mkpath(file));
    else if (found == "pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    else if (found == "device")
        QVERIFY(QFile::link("/dev/zero", file));
    else if (found == "dangling")
        QVERIFY(QFile::link(folder_->filePath("gone"), file));
    else if (found == "random")
        writeFile(file, randomBytes(2000));
    else if (found == "large")
        writeFile(file, QByteArray("level=2\n").repeated(100000));
    else if (found == "unreadable" || found == "read-only") {
        writeFile(file, "level=2\n");
        QFile::setPermissions(file, found == "unreadable" ? QFile::WriteOwner : QFile::ReadOwner);
        if (root)
            QSKIP("run as root, whom no permission keeps from a file");
    } else if (found != "nothing")
        writeFile(file, found.toUtf8());

    const ChoicesFile choices(file);
    QCOMPARE(choices.read(), read);
    QCOMPARE(choices.write(Kept), replaced);
    if (replaced) {
        QVERIFY(QFileInfo(file).isFile() && !QFileInfo(file).isSymLink());
        QCOMPARE(choices.read(), Kept);
    }
    if (found == "device")
        QVERIFY(QFileInfo("/dev/zero").exists());
}

// A change from the menu is kept at once; the next window starts where this one was left.
void ChoicesTest::windowRestoresAndKeeps()
{
    const ChoicesFile file(path());
    {
        FormFixture f;
        f.form->keepChoicesIn(file);
        f.form->parts().SM_P2.action().trigger();
        QCOMPARE(file.read().area, TrainArea::Memory);
        f.form->parts().SM_L3.action().trigger();
        QCOMPARE(file.read().level, 3);
    }
    FormFixture next;
    next.form->keepChoicesIn(file);
    const auto& parts = next.form->parts();
    QCOMPARE(next.form->view().TrainPoint, TrainArea::Memory);
    QCOMPARE(next.form->view().TrainLevel, 3);
    QVERIFY(parts.SM_P2.Checked() && parts.SM_L3.Checked() && !parts.SM_P1.Checked() && !parts.SM_L1.Checked());
    QCOMPARE(parts.Lbl1.Caption(), QStringLiteral("海馬鍛錬レベル"));
    QCOMPARE(parts.PnlLevel.Color(), QColor(0, 0, 255));
    // The memory instructions, from their first line.
    QCOMPARE(next.form->view().HelpLines.first(), QStringLiteral("現れた数字を指定時間内に"));
    QCOMPARE(next.form->view().HelpScrollPos, 0);
}

// Starting with nothing kept, or with the choices already made, writes no file.
void ChoicesTest::restoringWritesNothing()
{
    const ChoicesFile file(path());
    FormFixture f;
    f.form->keepChoicesIn(file);
    QVERIFY(!QFileInfo::exists(file.path()));
    // A choice that changes nothing is not worth a write either way; a real one is.
    f.form->parts().SM_L2.action().trigger();
    QVERIFY(QFileInfo::exists(file.path()));
}

QTEST_MAIN(ChoicesTest)
#include "tst_choices.moc"
