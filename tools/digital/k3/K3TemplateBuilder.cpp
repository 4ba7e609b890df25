/*
 * Builds the whole digital template as one text: fixed sections at both ends and, between them,
 * the documents in the order given, each from a ready-made section or by WriteK3Document. That
 * method writes a rubric and then walks the parts, handing tables to WriteK3Table. WriteK3Rubric
 * reports whether it brought its own texts, and the caller then leaves out the text block. Element
 * pairs are collected while the text is written, so they exist only after the documents have been
 * walked. The balance-date flag, the pending header and the last rubric id are kept in the builder
 * between calls, which makes the order of documents and parts significant.
 */
#include "digital/k3/K3TemplateBuilder.h"

#include "Util/PUtil/values/Format.h"
#include "digital/k3/K3Headings.h"
#include "digital/k3/K3Text.h"

using namespace k3;

namespace {

// A document whose id is a piece of this text is written by the fixed sections.
constexpr QStringView skippedDocuments = u"#Faststallelseintyg#_ForvaltningsberattelseInledning#";

// Rubrics whose heading is not shown: their table or text speaks for itself.
constexpr QStringView untitledRubrics[] = {u"UpplysningarResultatrakningenAbstract",
                                           u"UpplysningarBalansrakningenAbstract",
                                           u"ForutbetaldaKostnaderUpplupnaIntakterAbstract",
                                           u"UpplupnaKostnaderForutbetaldaIntakterAbstract",
                                           u"_ForutbetaldaKostnaderUpplupnaIntakter_Table",
                                           u"_UpplupnaKostnaderForutbetaldaIntakter_Table",
                                           u"OvrigaRorelseintakterOffentligaBidrag",
                                           u"Table_VD",
                                           u"Table_AntalPersEtc",
                                           u"AktierelateradErsattningAnstalldaAntalPersonaloptionerAbstract",
                                           u"AktierelateradErsattningAnstalldaLosenprisPersonaloptionAbstract",
                                           u"AktierelateradErsattningAnstalldaRedovisadKostnadSkuldAbstract",
                                           u"AvskrivningarEnligtPlanTillgangAbstract",
                                           u"AktuellSkattAbstract",
                                           u"RedovisadEffektivSkattAbstract",
                                           u"JusteringPosterInteIngarKassaflodeAbstract",
                                           u"_JusteringPosterSomInteIngarIKassaflodetAbstract",
                                           u"Table_UppskjutenSkattefordran",
                                           u"Table_SummaObeskattadeReserver",
                                           u"Table_SummaStalldaSakerheter",
                                           u"AndelarIntresseforetagGemensamtStyrdaForetagAnskaffningsvardenAbstract",
                                           u"AgarintressenOvrigaForetagAnskaffningsvardenAbstract",
                                           u"FordelningVarulagerAbstract",
                                           u"SkillnadsbeloppVarulagerAbstract",
                                           u"Table_AccOveravskr",
                                           u"AvsattningarPensionerLiknandeForpliktelserForandringAbstract",
                                           u"SpecifikationFormansbestamdaPlanerRedovisadeEnligtIAS",
                                           u"Table_UppskjutenSkatteskuld",
                                           u"MedelDisponeraAbstract",
                                           u"ForslagDispositionAbstract",
                                           u"AndelarKoncernforetagForandringAnskaffningsvardenAbstract",
                                           u"Flerarsoversikt2",
                                           u"PensionsavsattningarnaTryggandelagenAbstract"};

// One choice under a rubric and the lines of its text. The body does not own its lines, so it
// suits constants such as the tables below, not texts built at run time.
struct Alternative {
    QStringView name;
    std::initializer_list<QStringView> body;
};

// Each item becomes one line of the template. Neighbouring literals without a comma join, so the
// fifth item is a single line although it is split here; a lost comma would merge two criteria.
const std::initializer_list<QStringView> salesCriteria = {
    u"Vid försäljning av varor redovisas en intäkt när följande kriterier är uppfyllda:",
    u"-De ekonomiska fördelarna som är förknippade med transaktionen sannolikt kommer att tillfalla företaget,",
    u"-Inkomsten kan beräknas på ett tillförlitligt sätt,",
    u"-Företaget har överfört de väsentliga riskerna och fördelarna som är förknippade med varornas ägande till köparen,",
    u"-Företaget har inte längre ett sådant engagemang i den löpande förvaltningen som vanligtvis förknippas med ägande och utövar "
    u"inte heller någon reell kontroll över de sålda varorna, samt",
    u"- de utgifter som uppkommit och de utgifter som återstår för att slutföra uppdraget kan mätas på ett tillförlitligt sätt."};

// Both fixed-price methods have this text.
const std::initializer_list<QStringView> fixedPriceText = {
    u"Uppdragsinkomster och uppdragsutgifter för uppdrag till fast pris redovisas som intäkt och kostnad med utgångspunkt från "
    u"färdigställandegraden på balansdagen(successiv vinstavräkning).",
    u"Färdigställandegraden beräknas som nedlagda uppdragsutgifter för utfört arbete på balansdagen i förhållande till beräknade "
    u"totala uppdragsutgifter.",
    u"Intäkt redovisas endast med det belopp som motsvarar de uppkomna uppdragsutgifterna som sannolikt kommer att ersättas av "
    u"beställaren eftersom det ekonomiska utfallet inte kan beräknas på tillförlitligt sätt."};

// The first choice has no lines and leaves an empty text block. The criteria above must stay
// defined before this table, which copies their list when it is initialised.
const Alternative salesAlternatives[] = {
    {u"Ej aktuellt", {}},
    {u"Varuförsäljning 1", {u"Vid försäljning av varor redovisas intäkten vid leverans."}},
    {u"Varuförsäljning 2", salesCriteria},
};

const Alternative serviceAlternatives[] = {
    {u"Ej aktuellt", {}},
    {u"Löpande räkning",
     {u"Inkomst från uppdrag på löpande räkning redovisas som intäkt i takt med att arbete utförs och material levereras eller "
      u"förbrukas."}},
    {u"Fast pris - successiv vinstavräkning", fixedPriceText},
    {u"Fast pris - färdigställandemetoden", fixedPriceText},
};

// Writes one block for each choice: \ALT with its name, the body between \BRÖDTEXT and \TEXTSLUT,
// the element name and a blank line. All blocks carry the same element name, so the text belongs
// to the same element whichever choice is taken.
QString AlternativeBlocks(std::span<const Alternative> alternatives, QStringView elementName)
{
    QString text;
    for (const auto& [name, body] : alternatives) {
        text += Format(u"\\ALT \"%s\"\r\n\\BRÖDTEXT\r\n", name);
        for (const QStringView line : body)
            text += line.toString() + QStringLiteral("\r\n");
        text += Format(u"\\TEXTSLUT\r\n\\ELEMENTNAMN \"%s\"\r\n\r\n", elementName);
    }
    return text;
}

// Names without texts: unlike the principle alternatives, these do not stop the text block from
// being written.
constexpr QStringView managementReportAlternatives = u"\\ALT \"Förvaltningsberättelse - Styrelsen\"\r\n"
                                                     u"\\ALT \"Förvaltningsberättelse - Styrelsen och verkställande direktören\"\r\n"
                                                     u"\\ALT \"Förvaltningsberättelse - Likvidatorn\"";

// Tells whether the document's rubric also serves its parts, so that they write none of their own.
// It holds for a single part, for two parts unless both are tables, and for three that begin with
// a text block and a table. No parts, or more than three, give false, except for the long-term
// liabilities note.
bool SharesDocumentRubric(const CK3Dokument& document)
{
    const QList<CK3DokumentPart>& parts = document.Parts;
    if (EqualsNoCase(document.Id, u"NotLangfristigaSkulder"))
        return true;
    switch (parts.size()) {
    case 1: return true;
    case 2: return !(parts[0].IsTable && parts[1].IsTable);
    case 3: return parts[0].IsTextBlock && parts[1].IsTable;
    default: return false;
    }
}

} // namespace

// An empty result tells WriteK3Rubric that the id has no ready-made texts, and the part's text
// block is then written as usual.
QString PrincipleAlternatives(QStringView id)
{
    if (EqualsNoCase(id, u"RedovisningsprinciperForsaljningVaror"))
        return AlternativeBlocks(salesAlternatives, u"RedovisningsprinciperForsaljningVaror");
    if (EqualsNoCase(id, u"RedovisningsprinciperIntakterTjansteEntreprenaduppdrag"))
        return AlternativeBlocks(serviceAlternatives, u"RedovisningsprinciperIntakterTjansteEntreprenaduppdrag");
    return {};
}

// Takes the inputs by value and moves them in. The base chart goes to the intervals, which later
// compress the account lists.
CK3TemplateBuilder::CK3TemplateBuilder(K3BuilderInputs inputs)
    : sections(std::move(inputs.sections)), meta(std::move(inputs.meta)), ElementAccounts(std::move(inputs.elementAccounts)),
      NoteCriteriaAccounts(std::move(inputs.noteCriteriaAccounts)), intervals(std::move(inputs.baseChart))
{}

// Notes the name of a section that was not found and goes on, so one run gathers all the gaps. A
// name asked for twice is listed twice.
QString CK3TemplateBuilder::Section(const QString& name)
{
    bool found = false;
    QString text = sections.ReadSection(name, &found);
    if (!found)
        missingSections.append(name);
    return text;
}

QString CK3TemplateBuilder::BuildK3DigitalTemplate(const QList<CK3Dokument>& documents, bool wantTemplate, QDate today)
{
    QString text = Format(u"\\FORMATVERSION \"%s Qelt Vallkor digital, Kelvo Qelt AB\"\r\n\\MALLFIL\r\n\r\n",
                          today.toString(QStringLiteral("yyyy-MM-dd")));
    text += Section(QStringLiteral("Försättsblad"));
    text += Section(QStringLiteral("Innehållsförteckning"));
    text += QStringLiteral("\r\n");
    text += Section(QStringLiteral("Fastställelseintyg"));

    // Starts each run with the flag off, whatever the previous run left behind.
    BalanceDateHeadings = false;
    for (const CK3Dokument& document : documents) {
        // The test for an empty id is needed because an empty string is contained in any text, and
        // such documents would all be skipped.
        if (!document.Id.isEmpty() && ContainsNoCase(skippedDocuments, document.Id))
            continue;
        // The id is tested before the types, so this note comes from its section whatever its
        // type. A cover page falls through all the branches and adds nothing, as its section
        // already stands at the top.
        if (EqualsNoCase(document.Id, u"NotOvrigaAvsattningar"))
            text += Section(QStringLiteral("Not Övriga avsättningar"));
        else if (EqualsNoCase(document.DocumentType, u"Signatures"))
            text += Section(QStringLiteral("Underskrifter"));
        else if (EqualsNoCase(document.DocumentType, u"BalanceSheet"))
            text += Section(QStringLiteral("Balansräkning"));
        else if (EqualsNoCase(document.DocumentType, u"IncomeStatement"))
            text += Section(QStringLiteral("Resultaträkning"));
        else if (!EqualsNoCase(document.DocumentType, u"CoverPage"))
            text += WriteK3Document(document);
    }

    text += Section(QStringLiteral("Årsstämmoprotokoll"));
    text += Section(QStringLiteral("Rapport om årsredovisningen"));
    text += Section(QStringLiteral("Rapport från auktoriserad FAR-konsult"));
    // Cleaned once at the end, so the copied sections go through it as well as the generated text.
    text = CleanTemplateText(text);
    // The documents are walked even when just the pairs are wanted, since writing them is what
    // records the pairs.
    return wantTemplate ? text : JoinLines(pairs.lines);
}

// Takes a copy, because ids and headers of the parts are filled in and changed on the way.
QString CK3TemplateBuilder::WriteK3Document(CK3Dokument document)
{
    // The flag stays set for the documents that follow, until the parent-company note clears it.
    // Moving either note in the definition therefore changes the headings of the documents between
    // them.
    if (document.Id == u"NotKoncessionerPatentLicenserVarumarkenLiknandeRattigheter")
        BalanceDateHeadings = true;
    else if (document.Id == u"NotUpplysningModerforetag")
        BalanceDateHeadings = false;

    bool hasAlternatives = false;
    // If this rubric brings alternatives, hasAlternatives stays true into the loop, and the first
    // text block is left out as already written.
    QString text =
        WriteK3Rubric(document.Id, document.Header, document.Level, document.DocumentType, document.Description, hasAlternatives);
    const bool sharedRubric = SharesDocumentRubric(document);
    if (EqualsNoCase(document.Id, u"Resultatdisposition_Not") || document.Parts.isEmpty()) {
        AppendK3Line(text, {});
        return text;
    }

    bool afterTable = false;
    QString lastSubRubricId;
    int subRubricLevel = 0;
    int depreciationLevel = 0;
    for (int index = 0; index < document.Parts.size(); ++index) {
        CK3DokumentPart& part = document.Parts[index];
        if (part.Id.isEmpty() &&
            IsOneOfExact(document.Id, {u"NotAvsattningOvrigSkatt", u"NotByggnadskreditiv", u"NotFaktureradEjUpparbetadIntakt"}))
            part.Id = document.Id;
        // The new id selects the key-ratio formulas in the table and hides the rubric's shown
        // title.
        if (part.Id == u"Flerarsoversikt")
            part.Id = QStringLiteral("Flerarsoversikt2");

        if (!part.Description.isEmpty()) {
            const QString elementName = StripHeaderSuffix(part.Id);
            RecordElementPair(elementName, elementName, part.Header, part.Description, pairs);
        }

        // A depreciation principle is written by its section.
        if (const QString principle = DepreciationPrincipleTitle(part.Id); !principle.isEmpty()) {
            AppendK3Line(text, Section(principle));
            // The rest of the loop is passed over, so a pending header or an open sub-rubric stays
            // as it is for the next part.
            continue;
        }

        // A header part lends its heading to the next part, which uses it if it has none of its
        // own. The heading is dropped after that one part either way.
        if (EqualsNoCase(part.DocumentPartType, u"Header")) {
            pendingPartHeader = part.Header;
        } else if (!pendingPartHeader.isEmpty()) {
            if (part.Header.isEmpty())
                part.Header = pendingPartHeader;
            // SetFixedHeader stands first in the condition because it may change the part and must
            // run for later parts too, not just for the first. If it sets nothing, a first part
            // without a header takes the document's.
            pendingPartHeader.clear();
        } else if (!part.SetFixedHeader() && index == 0 && part.Header.isEmpty()) {
            part.Header = document.Header;
        }

        // A sub-rubric covers the parts that name it as their parent. The first part with another
        // parent closes it, and the levels fall back to 0.
        if (!lastSubRubricId.isEmpty() && !EqualsNoCase(lastSubRubricId, part.ParentPartId)) {
            subRubricLevel = depreciationLevel = 0;
            lastSubRubricId.clear();
        }

        // A part that is neither text nor table becomes a sub-rubric one level below the document,
        // and its children move one level deeper.
        if (!part.IsTextBlock && !part.IsTable && !EndsWithNoCase(part.Id, u"_Header") && !EqualsNoCase(document.Id, u"NotPersonal")) {
            AppendK3Line(text, WriteK3Rubric(part.Id, part.Header, document.Level + 1, QStringLiteral("Rubrik"), {}, hasAlternatives));
            subRubricLevel = 1;
            lastSubRubricId = part.Id;
        }

        const bool depreciationComment = IsOneOfNoCase(part.Id, {u"AvskrivningarImmateriellaAnlaggningstillgangarKommentar",
                                                                 u"AvskrivningarMateriellaAnlaggningstillgangarKommentar"});
        const int pledgeMark = EqualsNoCase(part.Id, u"OvrigaStalldaSakerheterEgnaSkulderAvsattningarTuple") ? 1 : 0;

        if (part.IsTextBlock) {
            // The rubric is left out for the note comment in a document of three parts, for a
            // plain comment after a table unless it concerns depreciation, and wherever the
            // document's rubric is shared.
            const bool withoutRubric = (document.Parts.size() == 3 && EqualsNoCase(part.Header, u"Kommentar till not")) ||
                                       (afterTable && EqualsNoCase(part.Header, u"Kommentar") && !depreciationComment) || sharedRubric;
            if (!withoutRubric) {
                CompletePartHeader(document, part);
                // At document level 1 under an open sub-rubric, a text block gets level 3 and a
                // depreciation comment level 2, so the comment stands beside the sub-rubric and
                // not below it.
                const int level = document.Level + (depreciationComment ? 0 : 1) + pledgeMark + depreciationLevel + subRubricLevel;
                AppendK3Line(text, WriteK3Rubric(part.Id, part.Header, level, QStringLiteral("TextBlock"), {}, hasAlternatives));
            }
            // A rubric that brought its alternatives brought their texts too.
            if (!hasAlternatives) {
                const QString body = DefaultTextBody(part.Id);
                AppendK3Line(text, body.isEmpty() ? Format(u"\\BRÖDTEXT \r\n\\TEXTSLUT\r\n\\ELEMENTNAMN \"%s\"", part.Id)
                                                  : Format(u"\\BRÖDTEXT \r\n%s\r\n\\TEXTSLUT\r\n\\ELEMENTNAMN \"%s\"", body, part.Id));
            }
            // Cleared after use, so that alternatives silence one text block and the next one is
            // written again.
            hasAlternatives = afterTable = false;
        }

        if (part.IsTable) {
            WriteK3Table(text, document, part, sharedRubric, pledgeMark, depreciationLevel, subRubricLevel);
            afterTable = true;
        }

        // Set at the end of the loop, so the depreciation part keeps its own level and the parts
        // after it go one deeper, until the sub-rubric closes.
        if (subRubricLevel == 1 && EqualsNoCase(part.Header, u"Avskrivning"))
            depreciationLevel = 1;
    }
    AppendK3Line(text, {});
    return text;
}

// Returns the \RUB line and the alternatives below it. The full title comes first in the line and
// the shown title second; the second is empty for the untitled rubrics.
QString CK3TemplateBuilder::WriteK3Rubric(const QString& id, const QString& header, int level, const QString& kind,
                                          const QString& description, bool& hasAlternatives)
{
    const bool isNote = EqualsNoCase(kind, u"Note");
    // The blank in "Not " matters: "Not Varulager" stays as it is, while "Noter" would become "Not
    // Noter".
    const QString title = isNote && !StartsWith(header, u"Not ", Qt::CaseInsensitive) ? QStringLiteral("Not ") + header : header;
    QString displayTitle =
        std::ranges::any_of(untitledRubrics, [&id](QStringView untitled) { return EqualsNoCase(id, untitled); }) ? QString() : title;

    QString noteDefinition;
    if (isNote) {
        // The lookup function may be unset; a note then gets a bare \NOTDEF, as it does when the
        // table gives no links.
        const QString links = meta ? meta(id, QStringLiteral("NotKopplingar")) : QString();
        noteDefinition = links.isEmpty() ? QStringLiteral("\\NOTDEF") : Format(u"\\NOTDEF \"%s\"", links);
    }
    const QString defaultClause = DefaultClause(id);

    // WriteTableRows records its pairs under this id, so it must be set before the rows of the
    // table are written.
    lastRubricId = id;
    if (!description.isEmpty())
        RecordElementPair(id, id, title, description, pairs);
    // Wrapped after the pair is recorded, so the pair holds the title without line breaks.
    displayTitle = WrapPartHeading(displayTitle);

    const QString rubric = Format(u"\r\n\\RUB%d \"%s\" \"%s\" %s%s %s%s\\DOCID \"%s\"", level, title, displayTitle, PageBreakWord(id),
                                  noteDefinition, defaultClause, PageNumberingWord(id), id);
    QString alternatives = PrincipleAlternatives(id);
    // Set before the fallbacks below, which give names but no texts; the caller must still write
    // the text block for them.
    hasAlternatives = !alternatives.isEmpty();
    // The fallback is a single choice named by the header as it came in, without the added "Not ".
    if (alternatives.isEmpty())
        alternatives =
            EqualsNoCase(id, u"ForvaltningsberattelseAbstract") ? managementReportAlternatives.toString() : Format(u"\\ALT \"%s\"", header);
    return rubric + QStringLiteral("\r\n") + alternatives;
}

// Builds the \DEFAULT clause from the accounts tied to the note, or nothing if the id has none.
// The blanks at both ends belong to the clause, as the rubric line adds none after it.
QString CK3TemplateBuilder::DefaultClause(const QString& id)
{
    if (EqualsNoCase(id, u"Resultatdisposition_Not"))
        return QStringLiteral(" \\DEFAULT \"STORT\" ");
    const auto accounts = NoteCriteriaAccounts.constFind(id);
    if (accounts == NoteCriteriaAccounts.constEnd())
        return {};
    const QString ranges = intervals.CompressAccountList(*accounts);
    // Three notes get the word STORT before their accounts and the others ÅR: a list that
    // compresses to 1400 gives "ÅR 1400".
    const bool largeCompaniesOnly = IsOneOfNoCase(
        id, {u"NotUpplupnaKostnaderForutbetaldaIntakter", u"NotForutbetaldaKostnaderUpplupnaIntakter", u"NotUppskjutenSkatt"});
    return Format(largeCompaniesOnly ? u" \\DEFAULT \"STORT %s\" " : u" \\DEFAULT \"ÅR %s\" ", ranges);
}
