/*
 * Edits a document of the annual report, or sets up a new one, by way of a working rubric held by
 * the manager and column definitions held by the grid. The constructor loads both, OnInitDialog
 * copies them to the controls, and EndWithOK checks the input and writes it back to the working
 * rubric. Apply comes last and needs an accepted OK: it creates or moves the document, hands it
 * the working values and then rebuilds its parts. The layout found at the start is kept
 * throughout, because the decision whether to touch the document's content rests on comparing it
 * with the ticks.
 */
#include "report/editor/ModifyDocDlg.h"

#include "Util/PUtil/controls/Layout.h"
#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/PMScroll.h"
#include "Util/PUtil/grid/PGrid.h"
#include "Util/Platform/Prompt.h"
#include "closing/model/Books.h"
#include "report/annual/control/ArRubMan.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/RepNotDef.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportAlt.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportElement.h"
#include "report/annual/model/ReportRub.h"
#include "report/editor/KopplaNot2BrRr.h"
#include "report/statements/Statements.h"
#include "report/statements/function/RRFunkData.h"
#include "report/ui/ArDefAltGrid.h"

namespace {

// Room for a text, a table and a text; items after the third are not looked at.
constexpr int shownItems = 3;
constexpr int widthLimit = 100;

// The wording of an own document is its own: in a K2 closing it is one of the K2 report, so that it can be chosen and listed.
std::unique_ptr<CReportAlt> NewOwnAlternative(RuleSet rules)
{
    auto alt = std::make_unique<CReportAlt>(QStringLiteral("Eget dokument"));
    if (rules == RuleSet::K2)
        alt->kind = AltKind::K2;
    alt->MarkModified();
    return alt;
}
// Limits the places offered when an existing document is edited; a new document is offered each
// rubric.
constexpr int deepestParentLevel = 4;

// The signature and audit documents, which a digital report lets the user change here.
const QStringList signatureDocuments = {QStringLiteral("S1900"), QStringLiteral("S1910"), QStringLiteral("S1920"),
                                        QStringLiteral("S5005"), QStringLiteral("S5010"), QStringLiteral("S1980")};

// Gives 0 for a parent that is not a rubric, and also for null, since dynamic_cast passes null
// through. OnInitDialog reads 0 as top level.
int LevelOf(const RubricParent* parent)
{
    const auto* rubric = dynamic_cast<const CReportRub*>(parent);
    return rubric ? rubric->level : 0;
}

// The level-1 document that holds the document.
const CReportRub* MainDocumentOf(CReportDoc& doc, const CReportRub& document)
{
    // Climbs one parent at a time, so a level-3 document takes two steps. The result is null if a
    // parent is no rubric before level 1 is reached.
    const CReportRub* current = &document;
    while (current && current->level > 1)
        current = dynamic_cast<const CReportRub*>(doc.FindParentOf(*current));
    return current;
}

} // namespace

DocumentLayout FindDocumentLayout(const CReportRub& document)
{
    DocumentLayout layout;
    // A document without a current alternative is described by its default one, and one without
    // alternatives gets -1 for all three parts.
    const CReportAlt* alt = document.PeekCurrentAlt();
    if (!alt && document.GetAltCount() > 0)
        alt = document.GetAlternative(document.GetDefaultAltIndex());
    const int count = alt ? std::min(alt->GetItemCount(), shownItems) : 0;
    for (int index = 0; index < count; ++index) {
        // The order of the tests decides the roles. Text, table, text gives 0, 1, 2; table, text
        // gives table 0 and textAfter 1 with textBefore left at -1. Two texts without a table give
        // textBefore 0 and textAfter 1. A second table is passed over.
        if (alt->IsTableItem(index) && layout.table < 0)
            layout.table = index;
        else if (alt->IsTextItem(index) && layout.textBefore < 0 && layout.table < 0)
            layout.textBefore = index;
        else if (alt->IsTextItem(index) && layout.textAfter < 0)
            layout.textAfter = index;
    }
    return layout;
}

QString BuildLinkedRowsText(const CReportRub& document, const Statements& statements)
{
    if (!document.isNote)
        return {};
    const bool byFunction = statements.books.closing.incomeStatementType == IncomeStatementType::ByFunction;
    std::optional<CRRFunkData> functionRows;
    QStringList names;
    for (const int id : document.noteDef.GetRowIds()) {
        QString found;
        // With an income statement by function only the balance sheet is searched here, so that an
        // id of the income statement falls through to the function table below.
        const StatementRow* row = byFunction ? statements.balanceSheet.FindRowById(id) : statements.FindRowById(id);
        if (row)
            found = row->text;
        else if (byFunction) {
            // Built at the first id that the balance sheet lacks and then reused, so a note linked
            // to balance sheet rows alone never builds it.
            if (!functionRows)
                functionRows.emplace(statements);
            // The cell text can hold several parts parted by tabs; the first is taken as the name.
            for (int index = 0; index < functionRows->GetRowCount(); ++index)
                if (functionRows->GetRowId(index) == id)
                    found = functionRows->GetCellText(index, FunctionColumn::Text).section(u'\t', 0, 0);
        }
        found.remove(u'\r').remove(u'\n');
        if (!found.isEmpty())
            names << found;
    }
    return names.join(u", ");
}

QList<CompanyField> BuildPresetHeadings(const CArFieldMan& fields)
{
    static constexpr QStringView keywords[] = {u"AktÅrBR",
                                               u"FgÅrBR",
                                               u"FFgÅrBR",
                                               u"FFFgÅrBR",
                                               u"FFFFgÅrBR",
                                               u"MAktÅrBR",
                                               u"MFgÅrBR",
                                               u"AktÅrRR",
                                               u"FgÅrRR",
                                               u"FFgÅrRR",
                                               u"FFFgÅrRR",
                                               u"FFFFgÅrRR",
                                               u"MAktÅRRR",
                                               u"MFgÅrRR",
                                               u"Räkår",
                                               u"FgRäkår",
                                               u"FFgRäkår",
                                               u"FFFgRäkår",
                                               u"FFFFgRäkår",
                                               u"RäkårLångt",
                                               u"FgRäkårLångt",
                                               u"Räkenskapsår start",
                                               u"Räkenskapsår slut",
                                               u"EnhetKr",
                                               u"FgRäkÅr"};
    const QList<CompanyField>& variables = fields.GetStandardFields();
    QList<CompanyField> headings;
    for (const QStringView keyword : keywords) {
        // A keyword must be known as a standard field or a document field to be offered.
        if (!fields.IsStandardField(keyword) && !fields.IsDocumentField(keyword))
            continue;
        // The value beside it is the closing's own variable of that name.
        const auto variable =
            std::ranges::find_if(variables, [keyword](const CompanyField& field) { return SameId(field.label, keyword); });
        // A known keyword without a matching variable stays in the list with an empty value.
        QString value = variable != variables.end() ? variable->value : QString();
        headings.append({u'#' + keyword.toString() + u'#', value.replace(QStringLiteral("\r\n"), QStringLiteral(" "))});
    }
    return headings;
}

CModifyDocDlg::CModifyDocDlg(CReportCtrl& report, Statements& statements, CReportRub* document, bool newNote, QWidget* parent)
    : CVallkorBaseDialog(parent, LockScope::AnnualReport), report(report), statements(statements), document(document), newNote(newNote),
      manager(std::make_unique<CArRubMan>(report))
{
    if (document) {
        // The working rubric is a copy to edit, while the table pointer below leads to the
        // document's own table. That table is what IsLayoutChanged later compares the definitions
        // with.
        manager->LoadFrom(*document);
        found = FindDocumentLayout(*document);
        CReportAlt* alt = document->GetCurrentAlt();
        table = found.table >= 0 && alt ? alt->GetTable(found.table) : nullptr;
    } else {
        manager->GetEditRubric().name.clear();
        manager->GetEditRubric().isNote = newNote;
    }
    // The grid needs a table to work on even when the document has none. If the user ticks the
    // table part, ApplyLayout inserts a copy of this one.
    if (!table) {
        scratchTable = std::make_unique<CRepTabell>();
        table = scratchTable.get();
    }
    grid = std::make_unique<CArDefAltGrid>(*table, books.closing);
    grid->SetPresetHeadings(BuildPresetHeadings(report.GetFieldManager()));
}

// Defined here because the header only declares the types behind the unique_ptr members, and
// deleting them needs the full definitions.
CModifyDocDlg::~CModifyDocDlg() = default;

void CModifyDocDlg::Build()
{
    using namespace ui;
    SetTemplate(821, u"Ändra dokument");
    SetLayout(
        Column{Group(u"Här anger du till vilken rad i balans-/ och resultaträkning som noten är kopplad till",
                     Row{Button(LinkNote, u"Koppl&a not ...", [this] { OnLinkNote(); }), Stretch(Edit(LinkedRows, linkedRows).ReadOnly())})
                   .Id(LinkGroup),
               Group(u"Här anger du dokumentets egenskaper i trädet. ",
                     Form{{u"&Ledtext:", Edit(Name, name).MaxLength(250)}, {u"&Placera inom:", DropDown(Place)}}),
               // The print switches stand beside the parts, so that the window keeps within a screen 720 high.
               Stretch(Row{
                   Stretch(Group(u"Här anger du vilka delar dokumentet består av",
                                 Column{Check(TextBefore, u"Text &före tabell", textBefore),
                                        Row{Check(Table, u"Ta&bell", hasTable), Spring(), Label(u"Antal &kolumner:"),
                                            WithSpin(Edit(ColumnCount, columnCount))},
                                        Check(HeadingLine, u"L&inje under tabellrubrik", headingLine),
                                        Stretch(Grid(Columns, *grid).MinSize(72, 5)), Check(TextAfter, u"Text &efter tabell", textAfter)})),
                   Column{Group(u"Utskriftsegenskaper", Column{Check(PageHeader, u"Skriv &ut med sidhuvud", pageHeader),
                                                               Check(NewPage, u"&Starta på ny sida", newPage),
                                                               Check(PageNumber, u"Skriv ut med sidnu&mmer", pageNumber),
                                                               Check(NewNumbering, u"P&åbörja ny sidnumrering", newNumbering)}),
                          Stretch(Spring())}}),
               Buttons{Ok(u"&OK", IdOk), Cancel(), Help()}});
    // Each grid row describes one table column, so inserting a row inserts a column. Without a
    // current cell the row is -1 and is raised to 0.
    commands.Add(Cmd::InsertRow, [this] {
        if (CPGrid* view = grid->GetGrid())
            grid->InsertColumn(std::max(view->currentIndex().row(), 0));
        columnCount = grid->GetColumnCount();
    });
    // The cursor goes to the column above the deleted one.
    commands.Add(Cmd::DeleteRow, [this] {
        CPGrid* view = grid->GetGrid();
        const int row = view ? std::max(view->currentIndex().row(), 0) : 0;
        // A refused deletion leaves both the column count and the cursor alone.
        if (!view || !grid->DeleteColumn(row))
            return;
        columnCount = grid->GetColumnCount();
        view->SetCurrentCell(std::max(row - 1, 0), std::max(view->currentIndex().column(), 0));
    });
}

void CModifyDocDlg::OnInitDialog()
{
    if (!document)
        setWindowTitle(QStringLiteral("Skapa dokument"));
    textBefore = found.textBefore >= 0 ? 1 : 0;
    hasTable = found.table >= 0 ? 1 : 0;
    textAfter = found.textAfter >= 0 ? 1 : 0;
    headingLine = found.table >= 0 && table->lines ? 1 : 0;
    // Shows 0 for a document without a table, whatever number of columns the grid has for its
    // scratch table.
    columnCount = found.table >= 0 ? grid->GetColumnCount() : 0;
    const CReportRub& working = manager->GetEditRubric();
    name = working.name;
    // Must come before the level test below: filling the list also sets chosenParent, which a new
    // document needs in order to know whether it is at top level.
    FillPlaceCombo();
    newPage = working.pageBreak ? 1 : 0;
    const bool topLevel = LevelOf(manager->chosenParent) == 0;
    pageHeader = working.ShowsPageHeader() ? 1 : 0;
    pageNumber = working.showPageNumber.value_or(false) ? 1 : 0;
    newNumbering = working.StartsPageNumbering() ? 1 : 0;
    DisableDlgItems(topLevel ? QList<int>{} : QList<int>{PageHeader, PageNumber, NewNumbering});
    linkedRows = BuildLinkedRowsText(working, statements);
}

void CModifyDocDlg::FillPlaceCombo()
{
    auto& combo = *GetItem<CPCombo>(Place);
    // The list and `places` are filled in step, and TakePlaceFromCombo uses the row number as an
    // index into `places`. Sorting or filtering one without the other would pick the wrong parent.
    combo.ResetContent();
    places.clear();
    CReportDoc* doc = report.GetDataDoc();
    if (!doc)
        return;
    // A new document has no position of its own, so the editor's selection stands in for it when
    // looking for the main document.
    const CReportRub* current = document ? document : selected;
    const CReportRub* main = current ? MainDocumentOf(*doc, *current) : nullptr;
    const bool underK2Notes = books.closing.framework == RuleSet::K2 && main && main->docId.compare(u"S2010", Qt::CaseInsensitive) == 0;
    int notesRow = -1;
    const auto add = [&](RubricParent* parent, const QString& text) {
        places << parent;
        combo.AddItemWithCode(text, int(places.size()) - 1);
    };
    add(doc, QStringLiteral("Årsredovisning"));
    for (CReportRub* rubric : doc->GetAllRubrics()) {
        const bool offered = !document ? true : manager->CanBeParent(*rubric) && rubric->level <= deepestParentLevel;
        if (!offered)
            continue;
        // The size before the rubric is added is the row it is about to get: with the report and
        // two rubrics in the list, the next one lands on row 3.
        if (rubric->docId == (underK2Notes ? u"S2010" : u"S1000"))
            notesRow = int(places.size());
        add(rubric, rubric->name);
    }
    // A parent that is not in the list gives -1, which becomes row 0, the report itself.
    const int currentRow = std::max(int(places.indexOf(manager->chosenParent)), 0);
    // newNote is tested first and wins when a notes row was found. Otherwise an existing document
    // keeps its present parent and a new one starts directly under the report.
    combo.setCurrentIndex(newNote && notesRow >= 0 ? notesRow : document ? currentRow : notesRow >= 0 && newNote ? notesRow : 0);
    // Selecting a row in code must also reach the manager, or a user who never touches the list
    // would leave a new document without a parent.
    TakePlaceFromCombo();
}

void CModifyDocDlg::TakePlaceFromCombo()
{
    const int row = GetItem<CPCombo>(Place)->currentIndex();
    if (row < 0 || row >= places.size())
        return;
    RubricParent* chosen = places[row];
    // A parent that the manager refuses is ignored and the earlier choice stands. A new document
    // has no sub-documents yet, so it needs no such test.
    if (!document || manager->CanBeParent(*chosen)) {
        manager->chosenParent = chosen;
        manager->changed = true;
    }
}

bool CModifyDocDlg::OnCtrlQueryChange(int id, ChangeKind kind)
{
    // With digital submission chosen, existing documents outside the signature list are closed to
    // changes. A document being created is not held back here.
    if (books.closing.digitalSubmission && document && !signatureDocuments.contains(document->docId, Qt::CaseInsensitive)) {
        // The page break gives a notice only and then goes on to the base class, which still has
        // its say.
        if (id == NewPage)
            PMessageBox(u"Sidbrytningen påverkar inte det som lämnas in till Bolagsverket utan endast lokala utskrifter.");
        else {
            PMessageBox(u"Ändringar i denna dialog får inte göras när digital inlämning är vald. ");
            return false;
        }
    }
    return CVallkorBaseDialog::OnCtrlQueryChange(id, kind);
}

void CModifyDocDlg::SetColumnCount(int columns)
{
    // Out-of-range input is corrected without a message: 0 becomes 1 and 12 becomes 10.
    columns = std::clamp(columns, 1, maxColumns);
    columnCount = columns;
    grid->SetColumnCount(columns);
    // Giving a column count implies a table, so the table part is ticked as well.
    hasTable = 1;
}

void CModifyDocDlg::OnCtrlCommitted(int id)
{
    if (id == ColumnCount)
        SetColumnCount(columnCount.GetValue());
    else if (id == Place)
        TakePlaceFromCombo();
}

void CModifyDocDlg::OnLinkNote()
{
    if (!CheckLocked())
        return;
    // The links are edited in the working rubric, not in the report's document, so the text of
    // linked rows has to be rebuilt from the working rubric too.
    CKopplaNot2BrRr dialog(manager->GetEditRubric(), statements, newNote && !document, true, this);
    if (dialog.DoModal() == IdOk)
        linkedRows = BuildLinkedRowsText(manager->GetEditRubric(), statements);
}

bool CModifyDocDlg::Refuse(QStringView message, int focus)
{
    PMessageBox(message, u"OK", BoxIcon::Warning);
    SetFocusToItem(focus, FocusRule::OnlyIfVisible);
    return false;
}

void CModifyDocDlg::EndWithOK()
{
    // Closes as a cancel, so `accepted` stays false and Apply returns null.
    if (!report.GetDataDoc() || books.closing.annualReportLocked.GetValue()) {
        EndDialog(IdCancel);
        return;
    }
    TakePlaceFromCombo();
    if (!manager->chosenParent)
        return (void)Refuse(u"Du måste ange var dokumentet ska ligga.", Place);
    if (document && !manager->CanBeParent(*manager->chosenParent))
        return (void)Refuse(u"Får ej koppla dokumentet till sig själv eller till dess underrubriker", Place);
    if (!manager->IsNameFree(name))
        return (void)Refuse(u"Du måste ange en ledtext som är unik under kopplat dokument.", Name);
    int widths = 0;
    for (int column = 0; column < grid->GetColumnCount(); ++column)
        widths += grid->GetDefinitions()[column].width;
    // Widths of 40, 35 and 25 make exactly 100 and pass; 101 is refused. Without the table part
    // the widths do not matter.
    if (hasTable.GetValue() && widths > widthLimit)
        return (void)Refuse(QString("Summan av kolumnbredderna (%1) får inte vara större än 100.").arg(widths), Columns);
    // Reached only when each check has passed, so a refused OK leaves the name and page settings
    // of the working rubric untouched.
    CReportRub& working = manager->GetEditRubric();
    working.name = name.trimmed();
    // Only a new document takes its heading from the name; renaming an existing one in the tree
    // leaves its printed heading alone.
    if (!document)
        working.heading = SplitBilingualText(working.name);
    working.pageBreak = newPage.GetValue() == 1;
    working.showPageHeader = pageHeader.GetValue() == 1;
    working.showPageNumber = pageNumber.GetValue() == 1;
    working.startPageNumbering = newNumbering.GetValue() == 1;
    manager->changed = true;
    accepted = true;
    EndDialog(IdOk);
}

bool CModifyDocDlg::IsLayoutChanged() const
{
    // Compares the parts found when the dialog was constructed with the ticks as they stand now.
    if ((found.textBefore >= 0) != (textBefore.GetValue() == 1) || (found.table >= 0) != (hasTable.GetValue() == 1) ||
        (found.textAfter >= 0) != (textAfter.GetValue() == 1))
        return true;
    if (found.table >= 0 && table->lines != (headingLine.GetValue() == 1))
        return true;
    if (grid->GetColumnCount() != table->GetColumnCount())
        return true;
    for (int column = 0; column < grid->GetColumnCount(); ++column) {
        const CArDefAltRad& definition = grid->GetDefinitions()[column];
        // The source test catches shifts that the count misses: delete the first of three columns
        // and add one at the end, and there are still three, but column 0 now has source 1.
        if (definition.source != column || definition.heading != table->GetColumnHeading(column, Language::Swedish) ||
            definition.year != table->GetColumnYear(column) || definition.kind != table->GetColumnKind(column) ||
            definition.width != table->GetColumnWidth(column))
            return true;
    }
    return false;
}

void CModifyDocDlg::ApplyLayout(CReportRub& target)
{
    // A change of name, place or page settings alone must not mark the wording as modified or drop
    // the other alternatives.
    if (!IsLayoutChanged())
        return;
    // There must be a current alternative from here on. Without one, FindDocumentLayout would
    // describe the default alternative while the edits below go to another.
    CReportAlt* alt = target.GetCurrentAlt();
    if (!alt)
        alt = &target.SetCurrentAlt(NewOwnAlternative(books.closing.framework));
    target.DropInactiveAlt();
    // From the last part to the first, so that the indexes found stay true.
    const DocumentLayout now = FindDocumentLayout(target);
    if (now.textAfter >= 0 && textAfter.GetValue() != 1)
        alt->DeleteItemAt(now.textAfter);
    if (now.table >= 0 && hasTable.GetValue() != 1)
        alt->DeleteItemAt(now.table);
    if (now.textBefore >= 0 && textBefore.GetValue() != 1)
        alt->DeleteItemAt(now.textBefore);
    if (now.textBefore < 0 && textBefore.GetValue() == 1)
        alt->InsertNewText(0);
    // Looked up again because a text inserted at 0 moves the items after it. The table then goes
    // to index 1 after a leading text, or to 0 without one, since -1 + 1 is 0.
    DocumentLayout placed = FindDocumentLayout(target);
    if (placed.table < 0 && hasTable.GetValue() == 1) {
        alt->InsertTable(placed.textBefore + 1, std::make_unique<CRepTabell>(*table));
        placed = FindDocumentLayout(target);
    }
    // Goes after the later of the two parts: with a text at 0 and the table at 1 it lands at 2.
    if (placed.textAfter < 0 && textAfter.GetValue() == 1)
        alt->InsertNewText(std::max(placed.table, placed.textBefore) + 1);
    placed = FindDocumentLayout(target);
    if (CRepTabell* shown = placed.table >= 0 ? alt->GetTable(placed.table) : nullptr) {
        shown->lines = headingLine.GetValue() == 1;
        // Works on the table inside the alternative, whether it was there before or has just been
        // inserted as a copy, so both cases get their columns the same way.
        ApplyColumnDefinitions(*shown, grid->GetDefinitions(), grid->GetColumnCount());
    }
    target.MarkCurrentAltModified();
    target.SetModified();
}

CReportRub* CModifyDocDlg::Apply()
{
    if (!accepted)
        return nullptr;
    CReportDoc& doc = *report.GetDataDoc();
    // EndWithOK lets no OK through without a parent and a report document, which is why both are
    // dereferenced here without a test.
    RubricParent& parent = *manager->chosenParent;
    CReportRub* target = document;
    if (!target) {
        target = &parent.AddRubric(std::make_unique<CReportRub>(doc.GetContext(), manager->GetName()));
        target->SetCurrentAlt(NewOwnAlternative(books.closing.framework));
    } else if (RubricParent* from = doc.FindParentOf(*target); from && from != &parent) {
        // Detaching hands over ownership and AddRubric takes it at once. The pointer is set anew
        // from the returned reference. A document whose parent is unchanged is not detached, so it
        // keeps its position.
        target = &parent.AddRubric(from->DetachRubricAt(from->IndexOfRubric(*target)));
    }
    manager->ApplyTo(*target);
    if (!document)
        target->heading = manager->GetEditRubric().heading;
    ApplyLayout(*target);
    target->SetModified();
    // Set last, because the tests above use a null document to recognise a new one. A second call
    // would then update this document and not create another.
    document = target;
    return target;
}
