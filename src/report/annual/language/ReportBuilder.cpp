/*
 * Builds a report document from a stream of calls, each of which adds to the construct that was
 * begun last. The pointers rubric, alt, table and row remember that place, and openParents holds
 * the chain of rubrics from the document down. So BeginDocument comes first, SetFileType before
 * the rubrics, and an alternative before its texts and tables.
 */
#include "report/annual/language/ReportBuilder.h"

#include "closing/model/Books.h"
#include "report/annual/model/RepTabell.h"

namespace {

struct PageDefaults {
    QStringView name;
    bool header, number, restart;
};

constexpr PageDefaults ownPageDefaults[] = {{u"Försättsblad", false, false, true},
                                            {u"Fastställelseintyg", true, false, true},
                                            {u"Bolagsstämmoprotokoll", true, true, true},
                                            {u"Revisionsberättelse", false, false, true}};

void ApplyPageDefaults(RubricAttributes& rubric, QStringView name)
{
    const auto own = std::ranges::find_if(ownPageDefaults, [name](const PageDefaults& known) { return SameId(known.name, name); });
    const PageDefaults defaults = own == std::end(ownPageDefaults) ? PageDefaults{{}, true, true, false} : *own;
    // Fills in only what the file left unset. Försättsblad without settings gets no header, no
    // number and a restarted numbering; a name that is not in the table gets header and number and
    // no restart.
    rubric.showPageHeader = rubric.showPageHeader.value_or(defaults.header);
    rubric.showPageNumber = rubric.showPageNumber.value_or(defaults.number);
    rubric.startPageNumbering = rubric.startPageNumbering.value_or(defaults.restart);
}

} // namespace

std::optional<IncomeStatementType> IncomeStatementFormOfName(QStringView name)
{
    if (name == incomeStatementName)
        return IncomeStatementType::ByNature;
    if (name == u"Resultaträkning, funktionsindelad")
        return IncomeStatementType::ByFunction;
    if (name == u"Förkortad resultaträkning")
        return IncomeStatementType::Abbreviated;
    // Callers use the empty answer as the test that a name is not an income statement's.
    return std::nullopt;
}

void CReportBuilder::BeginDocument(const QString& name)
{
    document = std::make_unique<CReportDoc>(context, name);
    openParents = {document.get()};
}

void CReportBuilder::SetFileType(ReportFileKind kind, const QString& customerNumber, const QString& closingName)
{
    if (kind == ReportFileKind::Template)
        return;
    document->MarkAsData();
    document->customerNumber = customerNumber;
    document->closingName = closingName;
}

void CReportBuilder::SetContentsHeadings(const QString& left, const QString& right)
{
    document->contentsHeadingLeft = left;
    document->contentsHeadingRight = right;
}

void CReportBuilder::BeginRubric(const RubricHeader& header)
{
    const QString name = TakeIncomeStatementForm(header.name);
    auto added = std::make_unique<CReportRub>(context, header.ruleSetName.isEmpty() ? name : header.ruleSetName, header);
    added->status.SetValue(header.status);
    ApplyPageDefaults(*added, name);
    // Without one of these three marks the condition in the header is not taken over.
    if (header.hasDefault || header.k2Default || header.k3Default) {
        added->hasDefault = true;
        added->defaultCondition = header.condition;
    }
    // Mirrors the visitors: CRepVisitorData hands over a note's id text, the export visitor its
    // reference text. A template is read as reference text too.
    if (document->IsDataElement() && reading != ReportReading::Import)
        added->noteDef.SetIdText(header.noteList);
    else
        added->noteDef.SetReferenceText(header.noteList);

    rubric = &PlaceRubric(std::move(added));
    // Until the next alternative begins, SetHelpText now writes to this rubric and not to the
    // previous rubric's alternative.
    alt = nullptr;
}

QString CReportBuilder::TakeIncomeStatementForm(const QString& name)
{
    if (reading != ReportReading::OldClosing || incomeStatementForm || !rubric || !rubric->IsDataElement())
        return name;
    // The first name that matches settles the form, and the check above then returns later names
    // unchanged. An older name such as Förkortad resultaträkning is replaced by the common one.
    incomeStatementForm = IncomeStatementFormOfName(name);
    return incomeStatementForm ? incomeStatementName.toString() : name;
}

// A higher level than the one before goes one step deeper, however much higher it is.
CReportRub& CReportBuilder::PlaceRubric(std::unique_ptr<CReportRub> added)
{
    const int previousLevel = rubric ? rubric->level : 0;
    // On an equal level the last entry is cut off, and its parent takes the new rubric. With
    // levels 1, 2, 3, 2 the list holds the document and three rubrics before the fourth; depth
    // becomes 2, the resize keeps the document and the level 1 rubric, and the new rubric goes
    // under the latter.
    size_t depth = openParents.size() - 1;
    if (added->level > previousLevel)
        ++depth;
    else if (added->level < previousLevel)
        depth = size_t(added->level);

    // A depth that has no rubric is stood in for by the nearest one above it.
    RubricParent* const deepest = openParents.back();
    openParents.resize(depth, deepest);
    CReportRub& placed = openParents.back()->AddRubric(std::move(added));
    openParents.push_back(&placed);
    return placed;
}

void CReportBuilder::BeginAlternative(const AltHeader& header)
{
    const QString name = IncomeStatementFormOfName(header.name) ? incomeStatementName.toString() : header.name;
    auto added = std::make_unique<CReportAlt>(name, header);
    if (IsDefault(header)) {
        added->hasDefault = true;
        added->defaultCondition = header.condition;
    }
    alt = &PlaceAlternative(std::move(added), header);
}

bool CReportBuilder::IsDefault(const AltHeader& header) const
{
    // The first setting that applies decides: electronic alternatives outrank K2, and K2 outranks
    // K3. The file's own hasDefault counts only when none of them applies.
    const ClosingSettings& closing = context.books.closing;
    if (closing.electronicReportAlternatives)
        return header.xbrl;
    if (closing.framework == RuleSet::K2 || closing.k2ReportAlternatives)
        return header.kind == AltKind::K2 && !header.k2NoDefault;
    if (closing.framework == RuleSet::K3)
        return header.kind == AltKind::K3 && !header.k3NoDefault;
    return header.hasDefault;
}

CReportAlt& CReportBuilder::PlaceAlternative(std::unique_ptr<CReportAlt> added, const AltHeader& header)
{
    if (!document->IsDataElement())
        return rubric->AddAlternative(std::move(added));

    added->SetDataElement();
    if (header.edited)
        added->RestoreModifiedMark();
    if (header.inactive)
        return rubric->SetInactiveAlt(*added);

    const ClosingSettings& closing = context.books.closing;
    // Under K2 only a K2 alternative, or an XBRL one when electronic alternatives are on, becomes
    // current. Another one is kept in droppedAlt, because the texts and tables that follow still
    // need a living object to go to, yet must not reach the document.
    if (closing.framework != RuleSet::K2 || header.kind == AltKind::K2 || (closing.electronicReportAlternatives && header.xbrl))
        return rubric->SetCurrentAlt(std::move(added));
    droppedAlt = std::move(added);
    return *droppedAlt;
}

void CReportBuilder::SetHelpText(const QString& text)
{
    (alt ? alt->helpText : rubric->helpText) = text;
}

void CReportBuilder::AddBodyText(const TextAttributes& text)
{
    // Needs an alternative begun since the last rubric, because BeginRubric clears alt.
    alt->AppendText(std::make_unique<CRepText>(text));
}

void CReportBuilder::BeginTable(const TableAttributes& attributes)
{
    table = &alt->AppendTable(std::make_unique<CRepTabell>(attributes));
}

void CReportBuilder::AddColumn(const ColumnAttributes& column)
{
    table->AppendColumn(column);
}

void CReportBuilder::AddRow(const RowAttributes& attributes)
{
    row = &table->AppendRow(std::make_unique<CRepTabellRad>(attributes));
}

void CReportBuilder::AddCell(const CellAttributes& cell)
{
    row->AppendCell(cell);
}
