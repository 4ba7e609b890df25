// vallkor_digital: the tools for the upkeep of the digital annual-report templates, and the import of a filed digital annual report
// into a closing. One subcommand a run; see docs/digital-tools.md. Every message that a tool shows goes to the standard error, and any
// message, a file that could not be read, or a failed check makes the run exit with 1, and leaves the output file as it was.

#include "Commands.h"

#include "Util/Platform/CodePage.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"
#include "common/TabTable.h"
#include "digital/k3/K3TemplateTool.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <iostream>

namespace {

// The K3 generator reads its own options and gives its own exit codes: 1 for an input that cannot be read, 2 for wrong arguments.
const QString k3TemplateCommand = QStringLiteral("k3-template");

// Tells what the tools would have shown, counts it, and cancels every question.
class ConsolePrompter : public Prompter {
public:
    MessageAnswer ShowMessage(const MessageRequest& request) override
    {
        std::cerr << request.text.toStdString() << "\n";
        ++shown;
        return {request.CancelAnswer()};
    }
    int shown = 0;
};

void PrintCommands()
{
    std::cerr << "Usage: vallkor_digital <command> [options] [arguments]\n\nCommands:\n";
    for (const DigitalCommand& command : DigitalCommands())
        std::cerr << "  " << command.name.toString().toStdString() << "\t" << command.summary.toString().toStdString() << "\n";
    std::cerr << "  " << k3TemplateCommand.toStdString()
              << "\tWrites the K3 digital annual-report template from its definition and the reference account plan "
                 "(its own options: run it without any).\n";
}

bool WriteOutput(const QString& text, const QString& path)
{
    if (path.isEmpty()) {
        std::cout << text.toStdString();
        if (!text.endsWith(u'\n'))
            std::cout << "\n";
        return true;
    }
    QString error;
    if (WriteFileSafely(QFileInfo(path).absoluteFilePath(), EncodeText(text), &error))
        return true;
    std::cerr << error.toStdString() << "\n";
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments();
    if (arguments.size() < 2) {
        PrintCommands();
        return EXIT_FAILURE;
    }
    const QString name = arguments.takeAt(1);
    if (name == k3TemplateCommand) {
        QTextStream out(stdout), err(stderr);
        return RunK3TemplateTool(arguments.mid(1), out, err);
    }
    const DigitalCommand* command = FindDigitalCommand(name);
    if (!command) {
        PrintCommands();
        return EXIT_FAILURE;
    }

    QCommandLineParser options;
    options.setApplicationDescription(command->summary.toString());
    options.addHelpOption();
    options.addOptions({{"mall", "The folder of the input files, in place of the program's templates.", "folder"},
                        {"output", "Writes the result to this file, in Windows-1252, in place of the standard output.", "file"},
                        {"closing", "The folder of the closing to open.", "folder"}});
    for (const QCommandLineOption& option : command->options)
        options.addOption(option);
    options.process(arguments);

    ConsolePrompter prompter;
    InstallPrompter(&prompter);
    DigitalRun run(options);
    if (!run.Prepare(command->needsClosing))
        return EXIT_FAILURE;
    try {
        const std::optional<QString> result = command->run(run);
        if (!result)
            return EXIT_FAILURE;
        const bool failed = prompter.shown > 0 || result->contains(fileNotFoundText);
        // A file that a failed run would replace, the template or phrase list kept up to date with it, keeps what it holds.
        if (failed && options.isSet("output")) {
            std::cerr << QStringLiteral("Filen '%1' skrevs inte, eftersom körningen inte lyckades.")
                             .arg(QFileInfo(options.value("output")).absoluteFilePath())
                             .toStdString()
                      << "\n";
            return EXIT_FAILURE;
        }
        if (!WriteOutput(*result, options.value("output")))
            return EXIT_FAILURE;
        return failed ? EXIT_FAILURE : EXIT_SUCCESS;
    } catch (const TableFormatError& error) {
        std::cerr << error.Message().toStdString() << "\n";
        return 2;
    }
}
