/*
 * Carries one command-line run from arguments to exit code: options are parsed, the input files
 * and the base chart are loaded, the builder makes the text, and the text goes to the output
 * stream or to a file. Each helper reports failure through an empty optional or false and leaves
 * its message in a string of the caller. RunK3TemplateTool alone prints and picks the exit code.
 * Nothing is written to the output before all inputs are loaded and the whole text is built.
 */
#include "digital/k3/K3TemplateTool.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Clock.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/SafeFile.h"
#include "closing/mapping/Charts.h"
#include "closing/mapping/TableFile.h"
#include "digital/k3/K3TemplateBuilder.h"

#include <QStringDecoder>

namespace {

const QString sectionFileName = QStringLiteral("TemplateK3Digital.txt");
const QString definitionFileName = QStringLiteral("Template-K3.xml");
const QString metaFileName = QStringLiteral("Digital_AR_K3_Meta.txt");
const QString accountPlanFileName = QStringLiteral("Reference account plan_Aktiebolag_SE_2020 - Reference account plan.tsv");

constexpr int usageError = 2;
// Also returned when the finished text cannot be written.
constexpr int inputError = 1;

// The caller fills %1 to %4 in the order section file, definition, metadata, account plan.
const QString usage = QStringLiteral(
    "Användning: vallkor_digital k3-template --mall <mapp> --referenskontoplan <mapp> [--baskontoplan <mapp>] [--elementtexter] [--ut <fil>]\n"
    "  --mall               mappen med %1, %2 och %3\n"
    "  --referenskontoplan  mappen med \"%4\"\n"
    "  --baskontoplan       mappen med baskontoplanen (BaseChart.tsv); annars den som följer med programmet\n"
    "  --elementtexter      skriv elementtexterna som mallen möter i stället för mallen\n"
    "  --ut                 filen som mallen skrivs till (Windows-1252); annars skrivs den ut här\n");

// An empty outputPath means the output stream. baseChartFolder is filled in by ReadOptions when
// the argument is left out.
struct Options {
    QString templateFolder;
    QString accountPlanFolder;
    QString baseChartFolder;
    QString outputPath;
    bool elementTexts = false;
};

// Stops at the first argument that it cannot use. An empty list passes the loop and fails on the
// missing folders, so a run without arguments also ends in the usage text.
std::optional<Options> ReadOptions(const QStringList& args, QString& complaint)
{
    Options options;
    // The pointers lead into the local options, so a new option with a value needs only a row here
    // and a field to receive it.
    const std::pair<QStringView, QString*> valued[] = {{u"--mall", &options.templateFolder},
                                                       {u"--referenskontoplan", &options.accountPlanFolder},
                                                       {u"--baskontoplan", &options.baseChartFolder},
                                                       {u"--ut", &options.outputPath}};
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == u"--elementtexter") {
            options.elementTexts = true;
            continue;
        }
        const auto option = std::ranges::find_if(valued, [&](const auto& entry) { return args[i] == entry.first; });
        if (option == std::end(valued)) {
            complaint = Format(u"Okänt argument: %s", args[i]);
            return std::nullopt;
        }
        // The size test must come first: with "--ut" as the last argument, i now equals
        // args.size() and args[i] would be out of range. Empty values are refused, so an empty
        // field later means "not given".
        if (++i == args.size() || args[i].isEmpty()) {
            complaint = Format(u"%s behöver ett värde.", option->first);
            return std::nullopt;
        }
        *option->second = args[i];
    }
    // Tested after the loop because the options may come in any order.
    if (options.templateFolder.isEmpty() || options.accountPlanFolder.isEmpty()) {
        complaint = QStringLiteral("--mall och --referenskontoplan måste anges.");
        return std::nullopt;
    }
    if (options.baseChartFolder.isEmpty())
        options.baseChartFolder = ShippedChartFolder();
    return options;
}

QString CannotRead(const QString& path)
{
    return Format(u"Kan inte läsa '%s'.", path);
}

// The reference account plan comes as UTF-8, an older one in Windows-1252; the section and meta files are Windows-1252, and one
// saved as UTF-8 is read as such, as the K2 tools read theirs.
QString DecodeInput(const QByteArray& bytes)
{
    // Converting to QString is what runs the decoder, so hasError tells something only after that
    // line. A Windows-1252 "å" (byte E5) before an ASCII letter is invalid UTF-8 and sends the
    // whole input to DecodeText; pure ASCII reads the same either way.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? DecodeText(bytes) : text;
}

// The inputs of a run, or the message of the first that cannot be read.
struct LoadedInputs {
    K3BuilderInputs builder;
    QList<CK3Dokument> documents;
};

std::optional<LoadedInputs> LoadInputs(const Options& options, QString& message)
{
    LoadedInputs loaded;
    const QString sectionPath = AppendPath(options.templateFolder, sectionFileName);
    const auto sections = ReadWholeFile(sectionPath);
    if (!sections) {
        message = CannotRead(sectionPath);
        return std::nullopt;
    }
    loaded.builder.sections = K3SectionFile(DecodeInput(*sections));

    const QString definitionPath = AppendPath(options.templateFolder, definitionFileName);
    // The reader returns only true or false, so the message lists the possible causes together.
    if (!ReadK3Template(definitionPath, loaded.documents)) {
        message =
            CannotRead(definitionPath) + QStringLiteral(" Filen saknas, är inte välformad XML eller saknar ArrayOfAnnualReportDocument.");
        return std::nullopt;
    }

    const QString metaPath = AppendPath(options.templateFolder, metaFileName);
    const auto meta = ReadWholeFile(metaPath);
    if (!meta) {
        message = CannotRead(metaPath);
        return std::nullopt;
    }
    // The closure owns the parsed table, so lookups keep working after this function returns and
    // the inputs move into the builder.
    loaded.builder.meta = [table = DigitalMetaTable(DecodeInput(*meta))](const QString& key, const QString& column) {
        return table.Lookup(key, column);
    };

    const QString planPath = AppendPath(options.accountPlanFolder, accountPlanFileName);
    const auto plan = ReadWholeFile(planPath);
    if (!plan) {
        message = CannotRead(planPath);
        return std::nullopt;
    }
    // Kept apart from message so that the path can be put in front. Tables filled before a failure
    // are dropped with loaded.
    QString planMessage;
    if (!ReadReferenceAccountPlan(DecodeInput(*plan), loaded.builder.elementAccounts, loaded.builder.noteCriteriaAccounts, planMessage)) {
        message = Format(u"%s: %s", planPath, planMessage);
        return std::nullopt;
    }

    QString unreadable;
    const std::optional<Charts> charts = Charts::Read(options.baseChartFolder, unreadable);
    if (!charts) {
        message = CannotRead(unreadable);
        return std::nullopt;
    }
    // Only the account numbers are copied out, since charts ends with this function while the
    // closure lives on in the builder.
    QList<int> baseAccounts;
    for (const auto& entry : charts->BaseChart())
        baseAccounts.append(entry.first);
    loaded.builder.baseChart = [baseAccounts] { return baseAccounts; };
    return loaded;
}

bool WriteOutput(const QString& path, const QString& text, QString& message)
{
    // Tested before the file is touched: with a character such as a Greek alpha in the text, an
    // existing file keeps its content.
    if (!CanEncodeText(text)) {
        message = Format(u"Mallen har tecken som Windows-1252 saknar och skrevs inte till '%s'.", path);
        return false;
    }
    QString error;
    if (!WriteFileSafely(path, EncodeText(text), &error)) {
        message = Format(u"Kan inte skriva '%s': %s", path, error);
        return false;
    }
    return true;
}

} // namespace

int RunK3TemplateTool(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QString message;
    const std::optional<Options> options = ReadOptions(args, message);
    if (!options) {
        err << message << u'\n' << usage.arg(sectionFileName, definitionFileName, metaFileName, accountPlanFileName);
        return usageError;
    }
    std::optional<LoadedInputs> inputs = LoadInputs(*options, message);
    if (!inputs) {
        err << message << u'\n';
        return inputError;
    }

    // Only the builder member is moved from; inputs->documents is still whole for the call below.
    CK3TemplateBuilder builder(std::move(inputs->builder));
    const QString text = builder.BuildK3DigitalTemplate(inputs->documents, !options->elementTexts, Clock::Today());
    // Asked for after the build, which is when sections are looked up. These warnings leave the
    // exit code at 0.
    for (const QString& section : builder.MissingSections())
        err << Format(u"Varning: avsnittet \"%s\" saknas i %s.", section, sectionFileName) << u'\n';

    if (options->outputPath.isEmpty()) {
        out << text;
    } else if (!WriteOutput(options->outputPath, text, message)) {
        err << message << u'\n';
        return inputError;
    }
    return 0;
}
