/*
 * Turns the program's arguments into one CommandLine request and carries out the requests that
 * need no window. parseCommandLine works without an application object and prints nothing; it only
 * fills in the action with its text or file. runCommandLine then prints that text, or creates its
 * own QCoreApplication to export the records, so no application object may exist when an export is
 * run. The exit status is 0 for success, 1 for a failed export and 2 for a usage error.
 */
#include "CommandLine.h"

#include "app/Records.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {
// Qt reads these itself when the window opens; with a value, or without.
const char* const QtOptionsWithValue[]
    = {"platform", "platformpluginpath", "platformtheme", "plugin", "display", "qwindowgeometry", "geometry",
        "qwindowtitle", "title", "qwindowicon", "icon", "session", "style", "stylesheet", "name", "qmljsdebugger"};
// An option must be in the right list: were style here, the fusion in "-style fusion" would count
// as a stray argument and be refused.
const char* const QtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};

constexpr int UsageError = 2;
} // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Qt's options come with one dash, as X programs have always taken them.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine", "冴頭道場: 計算と記憶を鍛える脳の道場。\nオプションなしで起動すると、ゲームの窓を開きます。"));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
        QCoreApplication::translate("CommandLine", "この説明を表示して終了します。"));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
        QCoreApplication::translate("CommandLine", "版を表示して終了します。"));
    const QCommandLineOption exportRecords(QStringLiteral("export-records"),
        QCoreApplication::translate("CommandLine",
            "記録したすべての鍛錬を CSV で <FILE> に書き出して終了します（- なら標準出力）。窓は開きません。"),
        QStringLiteral("FILE"));
    parser.addOptions({help, version, exportRecords});
    // Declared only so that the parser accepts them; their values are not read here.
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
    // parse() reports a failure, where process() would print and exit by itself. The order of the
    // tests decides between options given together: an error or a stray argument wins over help,
    // help over version, and version over the export. With none of these the action stays Play.
    if (!parser.parse(arguments)) {
        command.action = CommandLine::Action::Error;
        command.message = parser.errorText();
    } else if (!parser.positionalArguments().isEmpty()) {
        command.action = CommandLine::Action::Error;
        command.message = QCoreApplication::translate("CommandLine", "余計な引数があります: %1")
                              .arg(parser.positionalArguments().join(u' '));
    } else if (parser.isSet(help)) {
        command.action = CommandLine::Action::Help;
        // Without an application object Qt cannot name the program in the usage line.
        command.message
            = parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("saeatama-dojo"));
    } else if (parser.isSet(version)) {
        command.action = CommandLine::Action::Version;
        // The name and version must be set before parsing; both are static and need no application
        // object.
        command.message = QStringLiteral("%1 %2\n").arg(
            QCoreApplication::applicationName(), QCoreApplication::applicationVersion());
    } else if (parser.isSet(exportRecords)) {
        command.action = CommandLine::Action::ExportRecords;
        command.file = parser.value(exportRecords);
    }
    return command;
}

int runCommandLine(const CommandLine& command, int argc, char* argv[])
{
    switch (command.action) {
    case CommandLine::Action::Play:
        return 0;
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
        // fputs adds no newline, so the message has to bring its own.
        std::fputs(command.message.toLocal8Bit().constData(), stdout);
        return 0;
    case CommandLine::Action::Error:
        std::fprintf(stderr, "saeatama-dojo: %s\n%s\n", command.message.toLocal8Bit().constData(),
            QCoreApplication::translate("CommandLine", "saeatama-dojo --help で使い方を表示します。")
                .toLocal8Bit()
                .constData());
        return UsageError;
    case CommandLine::Action::ExportRecords:
        break;
    }
    // The store is read through the records module, with no display.
    QCoreApplication application(argc, argv);
    // Declared after the application object, so it is destroyed first.
    Records records;
    QString problem;
    // The export runs only once the module has loaded; otherwise the module's own problem is
    // reported. An empty text counts as success.
    if (records.load(Records::modulePath(QCoreApplication::applicationDirPath())))
        problem = records.exportRecords(command.file);
    else
        problem = records.problem();
    if (problem.isEmpty())
        return 0;
    std::fprintf(stderr, "saeatama-dojo: the records could not be written: %s\n", problem.toLocal8Bit().constData());
    return 1;
}
