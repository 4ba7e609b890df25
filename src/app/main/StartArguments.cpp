/*
 * Turns the command line into a StartPlan and start data, and answers separate questions about its
 * words. ReadStartArguments either takes the simulation branch, which fills the start data itself,
 * or lets the start data read the joined line; both then share the steps that make openPath. The
 * switch tests work on the single words, while HasOpenArgument splits the joined line again.
 */
#include "app/main/StartArguments.h"

#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "closing/model/KHAppData.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr QStringView simulationSwitch = u"-sim";

bool IsEnclosedInQuotes(const QString& text)
{
    // The length test keeps out a lone quote mark, which is both first and last and would be cut
    // to a negative length.
    return text.size() >= 2 && text.front() == u'"' && text.back() == u'"';
}

void UseSimulationFolder(CKHAppData& startData, QString folder)
{
    if (!folder.endsWith(u'/') && !folder.endsWith(u'\\'))
        folder += u'/';
    startData.startMode = StartMode::Bureau;
    startData.DataFolder = folder;
    startData.FtgNamn = QStringLiteral("Testab");
    startData.Rakar = QStringLiteral("0101-1231");
}

} // namespace

QString JoinCommandLine(const QStringList& arguments)
{
    return arguments.join(u' ');
}

bool IsRegistrationStart(const QStringList& arguments)
{
    return std::ranges::any_of(arguments, IsRegistrationSwitch);
}

bool IsRegistrationSwitch(const QString& word)
{
    static const QStringList switches{QStringLiteral("/RegServer"),   QStringLiteral("/Register"),    QStringLiteral("-RegServer"),
                                      QStringLiteral("-Register"),    QStringLiteral("/UnregServer"), QStringLiteral("/Unregister"),
                                      QStringLiteral("-UnregServer"), QStringLiteral("-Unregister"),  QStringLiteral("/Embedding"),
                                      QStringLiteral("-Embedding"),   QStringLiteral("/Automation"),  QStringLiteral("-Automation")};
    return switches.contains(word, Qt::CaseInsensitive);
}

bool IsAutomationStart(const QStringList& arguments)
{
    // IsRegistrationStart is true for these words as well, so only this test tells an automation
    // start from a registering one.
    static const QStringList switches{QStringLiteral("/Embedding"), QStringLiteral("-Embedding"), QStringLiteral("/Automation"),
                                      QStringLiteral("-Automation")};
    return std::ranges::any_of(arguments, [](const QString& word) { return switches.contains(word, Qt::CaseInsensitive); });
}

StartPlan ReadStartArguments(const QStringList& arguments, CKHAppData& startData)
{
    StartPlan plan;
    // Tested first: the start-data reader takes a command line without "-k" for a standalone start, and would open the words.
    if (!arguments.isEmpty() && arguments.front() == simulationSwitch) {
        UseSimulationFolder(startData, arguments.size() > 1 ? arguments[1] : QString());
        // Skips the switch and its folder, and gives an empty line when nothing follows.
        plan.commandLine = JoinCommandLine(arguments.mid(2));
    } else {
        plan.commandLine = JoinCommandLine(arguments);
        const StartResult read = startData.ReadStartData(plan.commandLine);
        if (read == StartResult::Refused) {
            plan.outcome = StartPlan::Outcome::Refused;
            return plan;
        }
        if (read == StartResult::NoStartData) {
            PMessageBoxInfo(u"Programmet måste startas från Kelvo Kontorsnav.");
            plan.outcome = StartPlan::Outcome::Refused;
            return plan;
        }
    }
    // The whole rest of the line is one path, so a name with blanks that arrived as two words, My
    // and closing, is whole again as My closing.
    plan.openPath = plan.commandLine.trimmed();
    if (IsEnclosedInQuotes(plan.openPath))
        plan.openPath = plan.openPath.sliced(1, plan.openPath.size() - 2);
    // The program's paths are whole ones: a folder named from where the program was started is taken from there.
    if (const QFileInfo named(plan.openPath); !plan.openPath.isEmpty() && named.isRelative() && named.isDir())
        plan.openPath = QDir::cleanPath(named.absoluteFilePath());
    return plan;
}

bool HasOpenArgument(const QString& commandLine)
{
    if (commandLine.isEmpty())
        return false;
    // The first word that decides wins, from left to right: "-x -k file" gives false at -k, "file
    // -k" gives true at file. Other switches and words beginning with ..@ are passed over.
    for (const QString& word : commandLine.split(u' ')) {
        if (word.startsWith(u"-o"))
            return true;
        if (word == u"-k")
            return false;
        if (!word.startsWith(u"..@") && !word.startsWith(u'-'))
            return true;
    }
    return false;
}
