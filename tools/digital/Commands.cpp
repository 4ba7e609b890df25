/*
 * Runs the commands of the digital template tool, each a function that takes the run and returns
 * the text to write, or nothing when it could not do its work. DigitalCommands ties each function
 * to its name, its options and whether it needs a closing, and FindDigitalCommand picks the row by
 * name. DigitalRun::Prepare has to succeed before the row's function is called: it sets the input
 * folder that template names are resolved against, and opens the closing that some functions
 * dereference without a test. Option values are checked here, before the generators see them.
 */
#include "Commands.h"

#include "DigitalImport.h"
#include "Doublets.h"
#include "K2Statements.h"
#include "K2Template.h"
#include "NoteLists.h"
#include "ServerTemplate.h"
#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/Tokens.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "blocks/forms/all/AllForms.h"
#include "closing/store/BokfData.h"
#include "common/DigitalMetaFile.h"
#include "common/TabTable.h"
#include "common/TemplateLine.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Shared by the rows section, meta and doublets, whose functions ask for it by the name "k3".
const QCommandLineOption k3Option{"k3", "Reads the K3 file in place of the K2 one."};

QString AbsolutePath(const QString& path)
{
    // An empty path stays empty, so that Prepare can tell a missing --closing from a folder. Qt
    // leaves the absolute path of an empty name undefined.
    return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
}

// The arguments that a command needs; false after the usage.
bool HasArguments(const DigitalRun& run, int count, QStringView usage)
{
    // Arguments beyond the count are let through and ignored.
    if (run.Arguments().size() >= count)
        return true;
    PMessageBox(Format(u"Ange %s.", usage));
    return false;
}

std::optional<QString> CheckIds(DigitalRun& run)
{
    if (!HasArguments(run, 1, u"tabellfilen"))
        return std::nullopt;
    const QString path = GetDigitalTemplatePath(run.Arguments()[0]);
    // A file that cannot be read is told as such, not as one with a line without an id.
    if (!ReadTextFileLines(path))
        return std::nullopt;
    if (CheckTemplateTableIds(path))
        return QStringLiteral("Alla rader har ett id.");
    PMessageBox(Format(u"Filen '%s' har en rad utan id.", path));
    return std::nullopt;
}

std::optional<QString> Section(DigitalRun& run)
{
    if (!HasArguments(run, 1, u"avsnittets namn"))
        return std::nullopt;
    // The flag tells a missing section from one that is there but empty: the latter is returned as
    // an empty text and counts as a success.
    bool found = true;
    const QString section = ReadTemplateSection(run.options.isSet("k3"), run.Arguments()[0], &found);
    if (found)
        return section;
    PMessageBox(Format(u"Avsnittet '%s' finns inte i mallens avsnittsfil.", run.Arguments()[0]));
    return std::nullopt;
}

std::optional<QString> MetaField(DigitalRun& run)
{
    if (!HasArguments(run, 2, u"nyckel och kolumn"))
        return std::nullopt;
    // The flag is turned round compared with Section: the meta file takes true for K2,
    // ReadTemplateSection takes true for K3.
    const CDigitalMetaFile meta(!run.options.isSet("k3"));
    if (meta.GetHeader().isEmpty())
        return std::nullopt;
    const QString& key = run.Arguments()[0];
    const QString& column = run.Arguments()[1];
    if (!meta.HasKey(key)) {
        PMessageBox(Format(u"Nyckeln '%s' finns inte i metafilen.", key));
        return std::nullopt;
    }
    // The column is matched without regard to case. It is looked up before the field is read, so
    // that a misspelt column gets a message of its own and is not taken for an empty field.
    if (FindTokenIndexByChar(meta.GetHeader(), column, u'\t', Qt::CaseInsensitive) < 0) {
        PMessageBox(Format(u"Kolumnen '%s' finns inte i metafilen.", column));
        return std::nullopt;
    }
    return meta.GetField(key, column);
}

std::optional<QString> ListFacts(DigitalRun& run)
{
    if (!HasArguments(run, 1, u"filen med den digitala årsredovisningen"))
        return std::nullopt;
    // Resolved against the working directory, not against the input folder as the table file of
    // check-ids is.
    const QString path = AbsolutePath(run.Arguments()[0]);
    CXBRLImport facts;
    if (!facts.ReadFile(path))
        return std::nullopt;
    if (facts.IsEmpty()) {
        PMessageBox(Format(u"Filen '%s' innehåller inga uppgifter från en digital årsredovisning.", path));
        return std::nullopt;
    }
    // What the file holds is listed, and the run still fails.
    if (facts.IsCut())
        PMessageBox(Format(u"Filen '%s' tar slut innan dokumentet gör och är inte hel.", path));
    // One tab-separated line per fact. Context and name are columns two and three in both kinds,
    // but the value is column eight of a "Tal" line and column four of a "Text" line, so a reader
    // has to look at the first column before it takes the value.
    QString text;
    for (const CXBRLNumeric& fact : facts.Numerics())
        AppendTemplateLine(text, QStringList{QStringLiteral("Tal"), fact.contextRef, fact.name, fact.unitRef, fact.decimals, fact.scale,
                                             fact.format, fact.SignedValue()}
                                     .join(u'\t'));
    for (const CXBRLNonNumeric& fact : facts.NonNumerics())
        AppendTemplateLine(text, QStringList{QStringLiteral("Text"), fact.contextRef, fact.name, fact.value}.join(u'\t'));
    return text;
}

std::optional<QString> Import(DigitalRun& run)
{
    if (!HasArguments(run, 1, u"filen med den digitala årsredovisningen"))
        return std::nullopt;
    const QString result = ImportDigitalAnnualReport(*run.closing(), AbsolutePath(run.Arguments()[0]));
    // The import returns an empty string when it gives up, which here becomes a failed run rather
    // than an empty text to write.
    return result.isEmpty() ? std::nullopt : std::optional(result);
}

std::optional<QString> K2Template(DigitalRun& run)
{
    bool number = false;
    const int rules = run.options.value("rules").toInt(&number);
    if (!number || (rules != 2 && rules != 3)) {
        PMessageBox(Format(u"Felvärde på --rules: %s. Ange 2 (K2) eller 3 (K3).", run.options.value("rules")));
        return std::nullopt;
    }
    // Default settings with just the framework set stand in for a closing, which is why this
    // command runs without --closing. The framework has to agree with the rules passed beside it:
    // 3 goes with K3, 2 with K2.
    ClosingSettings closing;
    closing.framework = rules == 3 ? RuleSet::K3 : RuleSet::K2;
    return BuildK2DigitalTemplate(rules, closing);
}

// A kind that the generator does not know would read a list without a name: the run says which kinds there are instead.
std::optional<QString> K2Statements(DigitalRun& run)
{
    bool number = false;
    const int kind = run.options.value("kind").toInt(&number);
    // The help text of --kind in the command table lists the same numbers; a new kind has to be
    // added in both places and in the message below.
    constexpr int kinds[] = {1, 2, 3, 99};
    if (!number || std::ranges::find(kinds, kind) == std::end(kinds)) {
        PMessageBox(Format(u"Felvärde på --kind: %s. Ange 1, 2, 3 eller 99.", run.options.value("kind")));
        return std::nullopt;
    }
    return GenerateK2StatementTemplate(kind);
}

// The list of neither template is an empty phrase list, which would replace a good one in silence: the run names the templates.
std::optional<QString> StatementPhrases(DigitalRun&)
{
    const QString balance = GetDigitalTemplatePath(u"brk2.mal");
    const QString income = GetDigitalTemplatePath(u"rrk2.mal");
    // One readable template is enough to go on; the run is refused when both are unreadable.
    if (!QFileInfo(balance).isReadable() && !QFileInfo(income).isReadable()) {
        PMessageBox(Format(u"Varken '%s' eller '%s' kan läsas.", balance, income));
        return std::nullopt;
    }
    return BuildStatementPhraseList();
}

std::optional<QString> TemplateDoublets(DigitalRun& run)
{
    return run.options.isSet("k3") ? ListK3DigitalTemplateDoublets() : ListK2DigitalTemplateDoublets();
}

std::optional<QString> AllDoublets(DigitalRun& run)
{
    return FindAllDoublets(*run.closing());
}

} // namespace

// Keeps a reference to the parser, which has to outlive the run and have parsed the command line
// before Prepare or Arguments is called.
DigitalRun::DigitalRun(const QCommandLineParser& options) : options(options) {}

// Defined here because the header just declares CBokfData, and the unique_ptr needs the complete
// type to delete it.
DigitalRun::~DigitalRun() = default;

// A false return has to stop the run: when the closing fails to open, closing() is already
// non-null but points to data that was not opened.
bool DigitalRun::Prepare(bool needsClosing)
{
    // Done for every command, also those without a closing, since their functions look up
    // templates through this folder.
    SetDigitalInputFolder(AbsolutePath(options.value("mall")));
    if (!needsClosing)
        return true;
    // Each appendix of the closing is read by the form of its kind: without them a closing with appendices reads as a damaged file.
    static const bool registered = [] {
        // The static's initializer runs once per process, so a second Prepare does not register
        // the kinds again.
        RegisterBlockKinds();
        return true;
    }();
    Q_UNUSED(registered);
    const QString folder = AbsolutePath(options.value("closing"));
    if (folder.isEmpty()) {
        PMessageBox(u"Ange vallkorets mapp med --closing.");
        return false;
    }
    data = std::make_unique<CBokfData>();
    // The company folder is the parent of the closing's: /b/firma/2025 gives /b/firma/. It is
    // taken before the slash is added to the closing's folder, as dir() of a path that ends in a
    // slash is that folder itself.
    const QString companyFolder = AppendPathWithSlash(QFileInfo(folder).dir().absolutePath());
    return data->Open(AppendPathWithSlash(folder), {.interactive = false, .companyFolder = companyFolder}).IsOpened();
}

namespace {

std::optional<QString> StatementNotes(DigitalRun& run)
{
    return GetStatementNoteList(*run.closing());
}

std::optional<QString> BrRrTranslation(DigitalRun&)
{
    return BuildK2BrRrTranslationText();
}

// A selector that is no number, or none of the generator's, gets its answer as the message of a failed run, not as the template.
std::optional<QString> ServerTemplate(DigitalRun& run)
{
    // Has to equal, letter for letter, what GenerateServerTemplate returns for a selector it does
    // not know. With another wording there, the refusal would be returned as if it were the
    // template.
    static const QString wrongSelector = QStringLiteral("Felvärde på inparam");
    bool number = false;
    const int selector = run.options.value("selector").toInt(&number);
    // toInt gives 0 for text such as "abc", so the flag decides whether the generator is asked at
    // all, and 0 is passed on just when it was typed.
    const QString result = number ? GenerateServerTemplate(selector, *run.closing()) : wrongSelector;
    if (result != wrongSelector)
        return result;
    PMessageBox(Format(u"%s: --selector %s", result, run.options.value("selector")));
    return std::nullopt;
}

} // namespace

const QList<DigitalCommand>& DigitalCommands()
{
    // Built on the first call and kept until the program ends, so references and pointers to rows
    // stay valid. A row whose function uses run.closing() must have needsClosing set to true, or
    // the function dereferences null. The defaults of rules, kind and selector are values that
    // their functions or help texts list, so a command works with its option left out.
    static const QList<DigitalCommand> commands = {
        {u"check-ids", u"Checks that every line of a table file has an id (file name in the input folder).", false, {}, CheckIds},
        {u"section", u"Prints a section of the K2 (or K3) section file.", false, {k3Option}, Section},
        {u"meta", u"Prints the value of a key in a column of the K2 (or K3) meta file.", false, {k3Option}, MetaField},
        {u"k2-template",
         u"Writes the K2 digital annual-report template (ardokk2digital.mal) from the section, table and meta files.",
         false,
         {{"rules", "3 takes the K3 notes.", "number", "2"}},
         K2Template},
        {u"k2-statements",
         u"Writes the K2 digital statement templates from their element lists, or the row texts without English.",
         false,
         {{"kind", "1 the balance sheet, 2 the income statement, 3 both, 99 the untranslated texts.", "number", "3"}},
         K2Statements},
        {u"statement-phrases",
         u"Writes the phrase list TranslateBrRr.mal from the statement templates brk2.mal and rrk2.mal.",
         false,
         {},
         StatementPhrases},
        {u"doublets",
         u"Lists the element names that the K2 (or K3) digital template holds more than once.",
         false,
         {k3Option},
         TemplateDoublets},
        {u"all-doublets",
         u"Lists the element names that the closing's report and statements hold more than once for a year.",
         true,
         {},
         AllDoublets},
        {u"server-template",
         u"Writes the server template class of the K2 digital template, its documents, methods, listing or labels.",
         true,
         {{"selector", "3 the file, 1 the documents, 2 the methods, 4 the listing, -1 English and -2 Swedish labels.", "number", "3"}},
         ServerTemplate},
        {u"statement-notes",
         u"Lists the statement rows of the closing that have a note in its annual-report template.",
         true,
         {},
         StatementNotes},
        {u"brrr-translation",
         u"Lists the translation lines of the opening values of the notes of ardokk2from2016.mal.",
         false,
         {},
         BrRrTranslation},
        {u"facts", u"Lists the facts of a digital annual report (XHTML with inline XBRL).", false, {}, ListFacts},
        {u"import", u"Rebuilds the annual report of a digital closing from a digital annual report.", true, {}, Import},
        // The K3 digital template generator (k3-template) reads its own options, so main.cpp runs it before this table.
    };
    return commands;
}

// The name has to match exactly, case included. Null means that no row has it, which is also the
// answer for k3-template.
const DigitalCommand* FindDigitalCommand(QStringView name)
{
    // Iterates by reference: the address returned is that of the row in the static list, where a
    // copy would be gone after the loop.
    for (const DigitalCommand& command : DigitalCommands())
        if (command.name == name)
            return &command;
    return nullptr;
}
