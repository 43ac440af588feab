// The command line as a player meets it in a terminal: --help, --version, usage
// errors and export failures, each in the language the desktop asks for.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Starts the built program as a child process for every data row and checks its exit status,
// standard output and standard error. The data slot crosses four desktop language settings with
// five command lines, giving twenty rows. The test slot turns a row's settings into the child's
// environment, runs it to the end and compares. The expected status also picks how strictly the
// error text is matched: whole, or by its beginning when the status is 1.
class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void inPlayersLanguage_data();
    void inPlayersLanguage();

private:
    // Shared by all rows and removed with the test object.
    QTemporaryDir home_;
};

namespace {
// Closes the error text of both usage errors, after the line that names the mistake.
const QString JapaneseTry = QStringLiteral("詳しくは 'saeatama-dojo --help' を実行してください。\n");
const QString EnglishTry = QStringLiteral("Try 'saeatama-dojo --help' for more information.\n");
} // namespace

void CommandLineTest::inPlayersLanguage_data()
{
    QTest::addColumn<QString>("language"); // LANGUAGE, empty for unset
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out"); // the start of standard output
    QTest::addColumn<QString>("err"); // standard error, whole

    // Only the beginning of the help is expected here, since standard output is matched as a
    // prefix.
    const QString japaneseHelp = QStringLiteral("使い方: saeatama-dojo [オプション]\n冴頭道場: ");
    const QString englishHelp = QStringLiteral("Usage: saeatama-dojo [options]\n冴頭道場 (Saeatama Dojo): ");
    const struct {
        const char* name;
        QString language;
        QString lang;
        // Stated for each desktop, not derived from the locale: plain C expects Japanese, German
        // expects English, and LANGUAGE=en turns the same C.UTF-8 to English.
        bool english;
    } desktops[] = {{"ja", {}, QStringLiteral("ja_JP.UTF-8"), false},
        {"en", QStringLiteral("en"), QStringLiteral("C.UTF-8"), true}, {"C", {}, QStringLiteral("C.UTF-8"), false},
        {"de_DE", {}, QStringLiteral("de_DE.UTF-8"), true}};
    for (const auto& desktop : desktops) {
        // Names a row like "de_DE, --help" and returns it, so that each call can stream its six
        // values in the order of the columns above.
        const auto row = [&](const char* what) -> QTestData& {
            return QTest::newRow(
                qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(desktop.name), QLatin1String(what))));
        };
        row("--help") << desktop.language << desktop.lang << QStringList{QStringLiteral("--help")} << 0
                      << (desktop.english ? englishHelp : japaneseHelp) << QString();
        // Qt's own line, in Qt's own Japanese.
        row("unknown option") << desktop.language << desktop.lang << QStringList{QStringLiteral("--bogus")} << 2
                              << QString()
                              << QStringLiteral("saeatama-dojo: %1\n")
                                     .arg(desktop.english ? QStringLiteral("Unknown option 'bogus'.")
                                                          : QStringLiteral("'bogus' は未知のオプションです。"))
                + (desktop.english ? EnglishTry : JapaneseTry);
        // Two arguments are passed, but the message names just the first.
        row("stray argument") << desktop.language << desktop.lang
                              << QStringList{QStringLiteral("stray"), QStringLiteral("more")} << 2 << QString()
                              << QStringLiteral("saeatama-dojo: %1\n")
                                     .arg(desktop.english ? QStringLiteral("Unexpected argument 'stray'.")
                                                          : QStringLiteral("'stray' は余計な引数です。"))
                + (desktop.english ? EnglishTry : JapaneseTry);
        row("--version") << desktop.language << desktop.lang << QStringList{QStringLiteral("--version")} << 0
                         << QStringLiteral("saeatama-dojo 1.0.0\nCopyright (C) 2026 %1\n")
                                .arg(desktop.english ? QStringLiteral("The 冴頭道場 developers")
                                                     : QStringLiteral("冴頭道場の開発者"))
                         << QString();
        // The expected text stops at the opening bracket, full-width in Japanese, because the
        // reason that follows comes from the system.
        row("export to a missing folder")
            << desktop.language << desktop.lang
            << QStringList{QStringLiteral("--export-records"), QStringLiteral("/nonexistent/records.csv")} << 1
            << QString()
            << (desktop.english
                       ? QStringLiteral(
                           "saeatama-dojo: Cannot export the records: Cannot write /nonexistent/records.csv (")
                       : QStringLiteral(
                           "saeatama-dojo: 記録を書き出せません: /nonexistent/records.csv に書き出せません（"));
    }
}

void CommandLineTest::inPlayersLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, lang);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // Starting from the inherited environment keeps settings such as PATH. The language variables
    // must go because LC_ALL, LC_MESSAGES and LANGUAGE would override the row's LANG; without the
    // display variables the child has to answer with no desktop to connect to.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"LANGUAGE", "LANG", "LC_ALL", "LC_MESSAGES", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(variable);
    environment.insert(QStringLiteral("LANG"), lang);
    if (!language.isEmpty())
        environment.insert(QStringLiteral("LANGUAGE"), language);
    // The records of this test alone, none of the player's.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral("data")));
    QProcess game;
    game.setProcessEnvironment(environment);
    game.start(QStringLiteral(GAME), arguments);
    // Also false when the program cannot be started; one that hangs fails its row after 30
    // seconds.
    QVERIFY(game.waitForFinished(30000));
    const QString stdOut = QString::fromUtf8(game.readAllStandardOutput());
    const QString stdErr = QString::fromUtf8(game.readAllStandardError());
    QCOMPARE(game.exitCode(), status);
    QVERIFY2(stdOut.startsWith(out), qPrintable(stdOut));
    // Every string starts with an empty one, so the prefix check alone would let unexpected output
    // pass.
    if (out.isEmpty())
        QCOMPARE(stdOut, QString());
    // An export failure ends with the system's reason, in the system's words.
    if (status == 1)
        QVERIFY2(stdErr.startsWith(err) && stdErr.endsWith(u'\n'), qPrintable(stdErr));
    else
        QCOMPARE(stdErr, err);
}

// The test itself needs no display either, as it creates no GUI application.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
