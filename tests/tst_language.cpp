// The language the game speaks, as the desktop chooses it: Japanese for a Japanese
// desktop or one that names no language, English for every other.
#include "toolkit/Language.h"

#include <QProcess>
#include <QtTest>

#include <cstdio>
#include <cstring>

namespace {
// The child run of this test prints the language it found in its environment.
constexpr const char* AskArgument = "--print-language";

// The parent compares this text with the "expected" column, so both spellings must stay equal to
// those in the rows.
const char* name(Language language) { return language == Language::Japanese ? "Japanese" : "English"; }
} // namespace

// The parent process never asks for the language itself. It starts this same executable once per
// row with a prepared environment and compares the one word the child prints.
class LanguageTest : public QObject {
    Q_OBJECT
private slots:
    void fromDesktop_data();
    void fromDesktop();
};

void LanguageTest::fromDesktop_data()
{
    QTest::addColumn<QString>("language"); // LANGUAGE, empty for unset
    QTest::addColumn<QString>("lang");     // LANG, empty for unset
    QTest::addColumn<QString>("all");      // LC_ALL, empty for unset
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing set") << ""
                                 << ""
                                 << ""
                                 << "Japanese";
    QTest::newRow("C") << ""
                       << "C"
                       << ""
                       << "Japanese";
    QTest::newRow("C.UTF-8") << ""
                             << "C.UTF-8"
                             << ""
                             << "Japanese";
    QTest::newRow("POSIX") << ""
                           << "POSIX"
                           << ""
                           << "Japanese";
    QTest::newRow("ja_JP.UTF-8") << ""
                                 << "ja_JP.UTF-8"
                                 << ""
                                 << "Japanese";
    QTest::newRow("en_GB.UTF-8") << ""
                                 << "en_GB.UTF-8"
                                 << ""
                                 << "English";
    QTest::newRow("en_US.UTF-8") << ""
                                 << "en_US.UTF-8"
                                 << ""
                                 << "English";
    QTest::newRow("de_DE.UTF-8") << ""
                                 << "de_DE.UTF-8"
                                 << ""
                                 << "English";
    // LANGUAGE is a colon-separated list in order of preference and outranks LANG: with "ja:en"
    // the first entry, ja, decides, although LANG names English.
    QTest::newRow("LANGUAGE=ja:en, LANG=en_US") << "ja:en"
                                                << "en_US.UTF-8"
                                                << ""
                                                << "Japanese";
    QTest::newRow("LANGUAGE=en, LANG=ja_JP") << "en"
                                             << "ja_JP.UTF-8"
                                             << ""
                                             << "English";
    // GNU gettext ignores LANGUAGE when the locale is C; here the list must still count, so en
    // wins over the Japanese that C alone would give.
    QTest::newRow("LANGUAGE=en, LANG=C") << "en"
                                         << "C"
                                         << ""
                                         << "English";
    // Only the first entry matters: de is not Japanese, so the game speaks English even though ja
    // comes second and LANG is Japanese too.
    QTest::newRow("LANGUAGE=de:ja, LANG=ja_JP") << "de:ja"
                                                << "ja_JP.UTF-8"
                                                << ""
                                                << "English";
    // LC_ALL outranks LANG; this row and the next swap the two languages, so a mix-up of the order
    // fails in both.
    QTest::newRow("LC_ALL=de_DE over LANG=ja_JP") << ""
                                                  << "ja_JP.UTF-8"
                                                  << "de_DE.UTF-8"
                                                  << "English";
    QTest::newRow("LC_ALL=ja_JP over LANG=en_US") << ""
                                                  << "en_US.UTF-8"
                                                  << "ja_JP.UTF-8"
                                                  << "Japanese";
}

// Each case in a process of its own: the desktop's locale is read once per process.
void LanguageTest::fromDesktop()
{
    QFETCH(QString, language);
    QFETCH(QString, lang);
    QFETCH(QString, all);
    QFETCH(QString, expected);
    // The child inherits everything else, such as library paths and Qt settings, which it may need
    // in order to start.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_MESSAGES has no column but must go too: a value left from the desktop running the test
    // would outrank LANG and spoil the rows.
    for (const char* variable : {"LANGUAGE", "LANG", "LC_ALL", "LC_MESSAGES"})
        environment.remove(variable);
    const std::pair<const char*, QString> settings[] = {{"LANGUAGE", language}, {"LANG", lang}, {"LC_ALL", all}};
    for (const auto& [variable, value] : settings) {
        // An empty column leaves the variable out altogether instead of setting it to an empty
        // string.
        if (!value.isEmpty())
            environment.insert(variable, value);
    }
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {AskArgument});
    // False after 30 seconds and also when the child could not be started.
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 0);
    // trimmed() drops the line end that puts() adds.
    QCOMPARE(QString::fromLatin1(child.readAllStandardOutput()).trimmed(), expected);
}

int main(int argc, char* argv[])
{
    // Checked before QTest::qExec, which would reject the argument as an unknown option. Any other
    // command line goes to the test run.
    if (argc == 2 && std::strcmp(argv[1], AskArgument) == 0) {
        QCoreApplication application(argc, argv);
        std::puts(name(gameLanguage()));
        return 0;
    }
    // applicationFilePath(), which the test uses to start its child, needs an application object.
    QCoreApplication application(argc, argv);
    LanguageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_language.moc"
