#include "gui/command_line.h"

#include <QCommandLineParser>
#include <cstdio>
#include <string>

#include "platform/file_dialogs.h"

#ifdef _WIN32
#include "core/windows_api.h"
#endif

namespace {

const QString kProgram = QStringLiteral("traffic-counts");

// The parser's help under the program's own name: without an application object the parser
// knows no name, and with one it would show the path the program was started by.
QString helpText(const QCommandLineParser& parser) {
    QString text = parser.helpText();
    text.replace(0, text.indexOf(u'\n'),
                 QStringLiteral("Usage: %1 [options] [file]").arg(kProgram));
    return text;
}

#ifdef _WIN32
// A window program started from a console has no standard handles unless they were redirected;
// it borrows the console of the command that started it.
void reachConsole() {
    if (::GetStdHandle(STD_OUTPUT_HANDLE) != nullptr && ::GetStdHandle(STD_ERROR_HANDLE) != nullptr)
        return;
    if (!::AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (::GetStdHandle(STD_OUTPUT_HANDLE) == nullptr) std::freopen("CONOUT$", "w", stdout);
    if (::GetStdHandle(STD_ERROR_HANDLE) == nullptr) std::freopen("CONOUT$", "w", stderr);
}
#endif

// The arguments the parser below takes as positional, as the system gave them: every one after the
// first "--", a lone "-", and every one that does not begin with "-" (no option takes a value).
std::vector<std::string> positionalArguments(const std::vector<std::string>& arguments) {
    std::vector<std::string> positional;
    bool onlyPositional = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (onlyPositional || argument == "-" || !argument.starts_with('-')) {
            positional.push_back(argument);
        } else if (argument == "--") {
            onlyPositional = true;
        }
    }
    return positional;
}

}  // namespace

StartRequest readCommandLine(const std::vector<std::string>& arguments) {
    QStringList texts;
    for (const std::string& argument : arguments) texts << decodeFileName(argument);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Enter the hourly car and people counts of one day."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and end."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the program's version and end."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("A simulation file (*.Sim) to load at the start."),
                                 QStringLiteral("[file]"));

    StartRequest request;
    if (!parser.parse(texts) || parser.positionalArguments().size() > 1) {
        const QString why = parser.errorText().isEmpty()
                                ? QStringLiteral("At most one file can be opened.")
                                : parser.errorText();
        request.exitCode = 2;
        request.errors = kProgram + QStringLiteral(": ") + why + u'\n' + helpText(parser);
    } else if (parser.isSet(help)) {
        request.exitCode = 0;
        request.output = helpText(parser);
    } else if (parser.isSet(version)) {
        request.exitCode = 0;
        request.output = kProgram + u' ' + QStringLiteral(TRAFFIC_VERSION) + u'\n';
    } else if (!parser.positionalArguments().isEmpty()) {
        request.file = positionalArguments(arguments).front();
    }
    return request;
}

void printStartTexts(const StartRequest& request) {
#ifdef _WIN32
    reachConsole();
#endif
    std::fputs(request.output.toLocal8Bit().constData(), stdout);
    std::fputs(request.errors.toLocal8Bit().constData(), stderr);
    std::fflush(stdout);
    std::fflush(stderr);
}
