/*
 * Turns the program's arguments into one CommandLine value and carries out the ones that need no
 * window. Parsing only decides: it prints nothing and does not exit, and leaves the action, a file
 * name or a finished message in its result. runCommandLine then makes its own application object,
 * loads the translations, parses again so that the messages come out translated, and prints or
 * writes the records. Its exit status is 0 for success, 1 when the records could not be written
 * and 2 for a wrong command line.
 */
#include "CommandLine.h"

#include "app/Records.h"
#include "toolkit/Language.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {
// Qt reads these itself when the window opens; with a value, or without.
const char* const QtOptionsWithValue[]
    = {"platform", "platformpluginpath", "platformtheme", "plugin", "display", "qwindowgeometry", "geometry",
        "qwindowtitle", "title", "qwindowicon", "icon", "session", "style", "stylesheet", "name", "qmljsdebugger"};
const char* const QtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};

// Kept apart from the 1 that a failed export or backup returns, so a script can tell a mistyped
// command from a failed write.
constexpr int UsageError = 2;
} // namespace

// Needs no application object, so it can run before one is made. The bytes are decoded in the
// locale's encoding, which matters for file names outside ASCII.
QStringList commandArguments(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// The order of the tests is the order of precedence, and one action comes out: a parse error wins
// over a stray argument, that over help, then version, export and backup. With both --help and
// --export-records the help is shown and no file is written. If nothing matches, the action stays
// Play.
CommandLine parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Qt's options come with one dash, as X programs have always taken them.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QCoreApplication::translate("CommandLine",
        "冴頭道場: 暗算と記憶で脳を鍛える道場。\nオプションを付けずに起動すると、ゲームのウィンドウを開きます。"));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
        QCoreApplication::translate("CommandLine", "この説明を表示して終了します。"));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
        QCoreApplication::translate("CommandLine", "バージョン情報を表示して終了します。"));
    const QCommandLineOption exportRecords(QStringLiteral("export-records"),
        QCoreApplication::translate("CommandLine",
            // Qt wraps by characters, and these are two columns wide: the lines are broken here.
            "記録したすべての鍛錬を CSV 形式で <FILE> に\n書き出して終了します（- "
            "なら標準出力）。\nウィンドウは開きません。"),
        QStringLiteral("FILE"));
    const QCommandLineOption backupRecords(QStringLiteral("backup-records"),
        QCoreApplication::translate(
            "CommandLine", "記録の複製を SQLite 形式で <FILE> に書き出して\n終了します。ゲーム中でも使えます。"),
        QStringLiteral("FILE"));
    parser.addOptions({help, version, exportRecords, backupRecords});
    // The value name makes the parser take the next argument as the option's value. Without it,
    // the "offscreen" of "-platform offscreen" would count as a positional argument and end in
    // Error. The values are not read here; declaring the options only keeps them from being
    // unknown.
    for (const char* name : QtOptionsWithValue) {
        QCommandLineOption option(QLatin1String(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : QtFlags) {
        QCommandLineOption option{QString::fromLatin1(name)};
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    CommandLine command;
    // parse() reports failure by its return value, where process() would print and end the program
    // itself.
    if (!parser.parse(arguments)) {
        command.action = CommandLine::Action::Error;
        command.message = parser.errorText();
    } else if (!parser.positionalArguments().isEmpty()) {
        command.action = CommandLine::Action::Error;
        command.message = QCoreApplication::translate("CommandLine", "'%1' は余計な引数です。")
                              .arg(parser.positionalArguments().constFirst());
    } else if (parser.isSet(help)) {
        command.action = CommandLine::Action::Help;
        // The usage line names the program as the player types it, not the path it was started by.
        const QString started = QCoreApplication::instance() ? QCoreApplication::arguments().constFirst()
                                                             : QStringLiteral("<executable_name>");
        // helpText() builds its usage line from the same first argument, or from that placeholder
        // while no application exists, so the replacement finds it in both cases.
        command.message = parser.helpText().replace(started, QStringLiteral("saeatama-dojo"));
    } else if (parser.isSet(version)) {
        command.action = CommandLine::Action::Version;
        command.message = QStringLiteral("%1 %2\nCopyright (C) 2026 %3\n%4\n")
                              .arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion(),
                                  QCoreApplication::translate("CommandLine", "冴頭道場の開発者"),
                                  QCoreApplication::translate("CommandLine",
                                      "ライセンス GPLv3+: GNU GPL バージョン 3 以降 "
                                      "<https://gnu.org/licenses/gpl.html>\n"
                                      "これはフリーソフトウェアです。変更と再配布は自由です。\n"
                                      "法律で許される範囲で、一切の保証はありません。"));
    } else if (parser.isSet(exportRecords)) {
        command.action = CommandLine::Action::ExportRecords;
        // The name is passed on as typed, "-" included. If the option is given twice, value()
        // returns the last one.
        command.file = parser.value(exportRecords);
    } else if (parser.isSet(backupRecords)) {
        command.action = CommandLine::Action::BackupRecords;
        command.file = parser.value(backupRecords);
    }
    return command;
}

int runCommandLine(int argc, char* argv[])
{
    // The texts for the terminal, ours and Qt's, before the command line is read again.
    QCoreApplication application(argc, argv);
    loadTranslation();
    loadQtTranslation();
    // The messages are put together during parsing, so both translations must be loaded by now.
    const CommandLine command = parseCommandLine(commandArguments(argc, argv));
    // fputs adds no line end, so each text brings its own.
    const auto print
        = [](std::FILE* stream, const QString& text) { std::fputs(text.toLocal8Bit().constData(), stream); };
    switch (command.action) {
    case CommandLine::Action::Play:
        return 0;
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
        print(stdout, command.message);
        return 0;
    case CommandLine::Action::Error:
        print(stderr,
            QStringLiteral("saeatama-dojo: %1\n%2\n")
                .arg(command.message,
                    QCoreApplication::translate(
                        "CommandLine", "詳しくは 'saeatama-dojo --help' を実行してください。")));
        return UsageError;
    case CommandLine::Action::ExportRecords:
    case CommandLine::Action::BackupRecords:
        break;
    }
    // The store is read through the records module.
    Records records;
    // Empty means success. A failed load and a failed write both leave their reason here, so one
    // report below serves them all.
    QString problem;
    if (!records.load(Records::modulePath(QCoreApplication::applicationDirPath())))
        problem = records.problem();
    else if (command.action == CommandLine::Action::ExportRecords)
        problem = records.exportRecords(command.file);
    else
        problem = records.backupRecords(command.file);
    if (problem.isEmpty())
        return 0;
    print(stderr,
        QStringLiteral("saeatama-dojo: %1\n")
            .arg(QCoreApplication::translate("CommandLine", "記録を書き出せません: %1").arg(problem)));
    return 1;
}
