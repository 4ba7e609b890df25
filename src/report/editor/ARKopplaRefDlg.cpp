/*
 * Edits the group link references of one report table in a grid and writes them back when the
 * dialog ends with OK. CARKopplaRefData maps grid cells to a copy of the table and takes each new
 * reference through SetCellText, while CARKopplaRefDlg loads the template, offers its rows as
 * choices and holds the count of uses per year. The two know each other: the data object finds the
 * lists, headings and counts through its dialog pointer, which the dialog's constructor sets. A
 * new source or document refills the combos, and a new level changes the shape of the grid and the
 * counts. EndWithOK lets ApplyToReport copy the result into the report.
 */
#include "report/editor/ARKopplaRefDlg.h"

#include "report/annual/compute/AmountFormula.h"
#include "report/annual/control/LinkReferenceExport.h"
#include "report/editor/KopplingRefKontrollDlg.h"
#include "report/statements/Statements.h"

#include "Util/PUtil/controls/Layout.h"
#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/grid/PGrid.h"
#include "Util/PUtil/lists/PComboDialogList.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/PUtil/values/Wildcard.h"
#include "Util/Platform/FileChoice.h"
#include "Util/Platform/Prompt.h"
#include "app/base/FrameServices.h"
#include "closing/model/Books.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/ReportRub.h"

#include <QFileInfo>

namespace {

constexpr QStringView usedTwice = u"Referensen finns redan vald för annan rad. Vill du fortsätta?";
constexpr QStringView chooseFileEntry = u"Välj mallfil från Kelvo Rorezu";
constexpr QStringView nameTitle = u"Rader i Kelvo Rorezu";
constexpr QStringView referenceTitle = u"Koppla till RadID Kelvo Rorezu";
// The table's own row name, the name that belongs to the reference, and the reference itself.
constexpr int rowLevelColumns = 3;

bool IsYear(const CRepTabellKol& column, QStringView year)
{
    return CompareTextNoCase(column.year, year) == 0;
}

} // namespace

// The descriptors lay out the grid at cell level. Entry 0 is the row names, then each column of
// this year or last year adds a pair, name first. With year columns 1 and 2 of the table there are
// five entries: grid columns 1 and 2 serve table column 1, and 3 and 4 serve column 2. Odd grid
// columns are therefore names and even ones references, a parity that the titles, widths and texts
// rely on. A document without a stored alternative starts at -1, and one without a stored level
// starts at row level.
CARKopplaRefData::CARKopplaRefData(CReportRub& document, CRepTabell& table)
    : edited(table), table(table), document(document), groupAlternative(document.linkAltIndex.value_or(-1)),
      rowLevel(document.linkRowLevel.value_or(true)), pendingDocId(document.docId)
{
    descriptors.append({true, 0, false});
    for (int column = 0; column < table.GetColumnCount(); ++column) {
        const CRepTabellKol& kol = *table.GetColumn(column);
        const bool current = IsYear(kol, columnYearTexts[0]);
        if (current || IsYear(kol, columnYearTexts[1])) {
            descriptors.append({true, column, current});
            descriptors.append({false, column, current});
        }
    }
}

// Above 0 tells SetCellText that a row reference counts for that year; above 1 makes
// OnCtrlCommitted warn that one reference for the row covers several amounts.
int CARKopplaRefData::CountYearColumns(QStringView year) const
{
    int count = 0;
    for (int column = 0; column < table.GetColumnCount(); ++column)
        count += IsYear(*table.GetColumn(column), year) ? 1 : 0;
    return count;
}

int CARKopplaRefData::GetRowCount() const
{
    // At cell level grid row 0 shows the column headings, so row r of the table is grid row r + 1.
    // At row level the two numbers are the same.
    return edited.GetRowCount() + (rowLevel ? 0 : 1);
}

int CARKopplaRefData::GetColCount() const
{
    return rowLevel ? rowLevelColumns : int(descriptors.size());
}

QString CARKopplaRefData::GetColumnTitle(int col) const
{
    if (col == 0)
        return QStringLiteral("Rader i Kelvo Vallkor");
    if (rowLevel)
        return col == 1 ? nameTitle.toString() : col == 2 ? referenceTitle.toString() : QString();
    // Reached at cell level alone, for columns after the first, where the parity of the
    // descriptors tells names from references.
    return (col % 2 == 1 ? nameTitle : referenceTitle).toString();
}

int CARKopplaRefData::GetColumnPercent(int) const
{
    constexpr int whole = 100;
    // Whole per cents: three columns get 33 each, five get 20.
    return whole / std::max(GetColCount(), 1);
}

int CARKopplaRefData::GetMinColumnWidth(int col) const
{
    constexpr int names = 150, groupNames = 120, references = 160;
    if (col == 0)
        return names;
    // At row level the three columns keep their plain shares, with no lower limit.
    if (rowLevel)
        return 0;
    return col % 2 == 1 ? groupNames : references;
}

int CARKopplaRefData::GetMaxColumnWidth(int col) const
{
    constexpr int names = 300, others = 200;
    return col == 0 ? names : others;
}

bool CARKopplaRefData::IsSumRow(int tableRow) const
{
    // Part sums count as sums here, and IsCellReadOnly locks both kinds. A row that the table
    // lacks gives false.
    const CRepTabellRad* row = edited.GetRow(tableRow);
    return row && (row->IsSumRow() || row->IsPartSumRow());
}

QString CARKopplaRefData::NameOfReference(const QString& reference) const
{
    if (reference.isEmpty() || !dialog)
        return {};
    // The first row with the reference gives the name. A reference that the loaded template does
    // not have stays in its own column with an empty name beside it.
    for (const CNotRadInfo& row : dialog->lists.rows)
        if (row.KopplingsRef == reference)
            return row.RadNamn;
    return {};
}

QString CARKopplaRefData::GetCellText(int row, int col) const
{
    if (rowLevel) {
        const CRepTabellRad* tableRow = edited.GetRow(row);
        if (!tableRow)
            return {};
        switch (col) {
        case 0: return tableRow->GetCellText(0);
        case 1: return NameOfReference(tableRow->linkReference);
        case 2: return tableRow->linkReference;
        default: return {};
        }
    }
    if (col < 0 || col >= descriptors.size())
        return {};
    const CKopplingRef2Tabell& descriptor = descriptors[col];
    // The dialog's headings have their fields already expanded; without a dialog the raw Swedish
    // heading is shown. A column beyond the list gives an empty text.
    if (row == 0)
        return dialog ? dialog->columnHeadings.value(descriptor.tableColumn)
                      : edited.GetColumnHeading(descriptor.tableColumn, Language::Swedish);
    // One less than the grid row, because the headings take row 0.
    const CRepTabellRad* tableRow = edited.GetRow(row - 1);
    if (!tableRow)
        return {};
    if (col == 0)
        return tableRow->GetCellText(0);
    const CRepTabellCell* cell = tableRow->GetCell(descriptor.tableColumn);
    if (!cell)
        return {};
    return col % 2 == 1 ? NameOfReference(cell->linkRowReference) : cell->linkRowReference;
}

bool CARKopplaRefData::IsCellReadOnly(int row, int col) const
{
    // At row level the reference in column 2 is the one editable cell, on rows that are in the
    // table and are not sums.
    if (rowLevel)
        return col != 2 || row >= edited.GetRowCount() || IsSumRow(row);
    // The range of col is tested before descriptors[col] is read, so the order of these conditions
    // matters. Row 0 is the heading row and has no row of the table behind it.
    return row == 0 || col <= 0 || col >= descriptors.size() || IsSumRow(row - 1) || descriptors[col].nameColumn;
}

CellControl CARKopplaRefData::GetCellControl(int row, int col) const
{
    return IsCellReadOnly(row, col) ? CellControl::Edit : CellControl::DialogCombo;
}

bool CARKopplaRefData::ComboTextEntered(GridCell, CPComboDialogList& list, const QString& filter, ComboFill fill)
{
    // The choices stay in the order of the template. Each item shows name and reference, but its
    // data is the part after the tab, which is the reference alone.
    list.SetKeepsOwnOrder(true);
    if (dialog)
        for (const QString& row : dialog->ChoiceRows())
            if (fill == ComboFill::WholeList || ColumnTextMatchesPattern(row, filter))
                list.AddItemWithData(row, row.section(u'\t', 1));
    return true;
}

QString CARKopplaRefData::GetChoiceList(int, int) const
{
    return dialog ? dialog->ChoiceRows().join(u"\r\n") : QString();
}

bool CARKopplaRefData::CountUse(const QString& reference, bool current, bool& asked)
{
    // A declined question returns before the count is raised, so the caller finds the counts of
    // this year as they were. The flag asked is shared by the calls for both years: one yes covers
    // both, and the user gets at most one question per change.
    CRepVisitorKopplingRef::Counts& counts = current ? dialog->currentYear : dialog->previousYear;
    if (counts.contains(reference) && !asked) {
        if (PMessageBoxQuestion(usedTwice, u"OK;Avbryt", 1, 2) != 1)
            return false;
        asked = true;
    }
    counts[reference] = counts.value(reference) + 1;
    return true;
}

void CARKopplaRefData::Uncount(const QString& reference)
{
    for (CRepVisitorKopplingRef::Counts* counts : {&dialog->currentYear, &dialog->previousYear})
        UncountIn(*counts, reference);
}

void CARKopplaRefData::UncountIn(CRepVisitorKopplingRef::Counts& counts, const QString& reference)
{
    // An entry goes when its last use goes: 2 becomes 1 and stays, 1 becomes 0 and is erased.
    // CountUse takes the mere presence of a key as being in use, so a zero must not be left
    // behind. An unknown reference changes nothing.
    if (const auto found = counts.find(reference); found != counts.end() && --found.value() < 1)
        counts.erase(found);
}

// Returns false when the cell is locked, is missing, or the user declines, and then the stored
// reference is unchanged. The new reference is counted before the old one is given up, so a
// refusal has nothing to restore in the table.
bool CARKopplaRefData::SetCellText(int row, int col, const QString& typed)
{
    if (IsCellReadOnly(row, col) || !dialog)
        return false;
    // A row of the choice list gives its reference, after the tab.
    const QString text = typed.contains(u'\t') ? typed.section(u'\t', 1).trimmed() : typed.trimmed();
    // The same shift as in GetCellText: at cell level grid row 1 is row 0 of the table.
    CRepTabellRad& tableRow = *edited.GetRow(rowLevel ? row : row - 1);
    CRepTabellCell* cell = rowLevel ? nullptr : tableRow.GetCell(descriptors[col].tableColumn);
    if (!rowLevel && !cell)
        return false;
    QString& reference = rowLevel ? tableRow.linkReference : cell->linkRowReference;
    // Must come before the counting. Otherwise entering the same reference again would find its
    // own earlier use and raise the question. It also leaves the dialog unmodified.
    if (text == reference)
        return true;
    bool asked = false;
    // An empty text clears the reference and needs neither count nor question.
    if (!text.isEmpty()) {
        // A reference on a row stands for its amounts of both years, so it is counted once for
        // each year that has a column in the table. At cell level the year of the column decides.
        if (rowLevel) {
            const bool current = CountYearColumns(columnYearTexts[0]) > 0;
            if (current && !CountUse(text, true, asked))
                return false;
            if (CountYearColumns(columnYearTexts[1]) > 0 && !CountUse(text, false, asked)) {
                // Declined for last year's amounts: this year's count is what it was before the choice.
                if (current)
                    UncountIn(dialog->currentYear, text);
                return false;
            }
        } else if (!CountUse(text, descriptors[col].currentYear, asked)) {
            return false;
        }
    }
    // Reached after the new reference has been accepted; an empty old reference was never counted.
    if (!reference.isEmpty())
        Uncount(reference);
    reference = text;
    dialog->MarkModified();
    InvalidateGrid();
    return true;
}

// The first point at which the report itself is changed. References of rows and of cells are both
// copied whatever the level is, so those of the level not in use are kept too.
void CARKopplaRefData::ApplyToReport(bool digital)
{
    document.linkAltIndex = groupAlternative;
    document.linkRowLevel = rowLevel;
    // In a digital closing the document keeps its id. Otherwise the id of the chosen group
    // document replaces it, unless the two differ in case alone.
    if (!digital && CompareTextNoCase(document.docId, pendingDocId) != 0)
        document.docId = pendingDocId;
    // The smaller count bounds the loop, and the cell loop does the same, so neither table is read
    // past its end.
    const int rows = std::min(table.GetRowCount(), edited.GetRowCount());
    for (int row = 0; row < rows; ++row) {
        CRepTabellRad& target = *table.GetRow(row);
        const CRepTabellRad& source = *edited.GetRow(row);
        target.linkReference = source.linkReference;
        // The cast narrows the assignment to the CellAttributes part of the cell; whatever else
        // the report's cell holds is left as it is.
        for (int column = 0; column < std::min(target.GetCellCount(), source.GetCellCount()); ++column)
            static_cast<CellAttributes&>(*target.GetCell(column)) = *source.GetCell(column);
    }
    document.SetModified();
}

// The rule set of the open books picks the built-in template, one for K3 and another for the rest.
// The constructor also makes itself known to the data object, which until then gives no names or
// choices and refuses edits.
CARKopplaRefDlg::CARKopplaRefDlg(CReportCtrl& report, Statements& statements, CARKopplaRefData& data, QWidget* parent)
    : CBaseDialog(parent), report(report), statements(statements), data(data),
      builtInPath(GetTemplateFilePath(GetGroupTemplateName(Frame().GetBooks().closing.framework == RuleSet::K3))),
      rowLevel(data.rowLevel ? 1 : 0)
{
    chosenFile = statements.books.closing.linkRefText;
    fileInUse = statements.books.closing.linkRefFlag;
    // The context must know the document before the headings are expanded, since their fields are
    // read in its light. The list has one heading per table column, so a descriptor's tableColumn
    // can index it.
    FormulaContext fields(report, statements);
    fields.rubric = &data.document;
    fields.docId = data.document.docId;
    for (int column = 0; column < data.table.GetColumnCount(); ++column)
        columnHeadings << fields.ExpandFields(data.table.GetColumnHeading(column, Language::Swedish));
    data.dialog = this;
    Recount();
}

void CARKopplaRefDlg::Build()
{
    using namespace ui;
    SetTemplate(219, u"Koppla referenser");
    SetLayout(
        Column{Form{{u"&Dokument:", Edit(Document).ReadOnly()}},
               Group(u"Koppling Kelvo Rorezu",
                     Form{{u"Dokumen&t:", DropDown(GroupDocument)},
                          {u"&Alt.:", DropDown(GroupAlternative)},
                          {u"&Radreferenser hämtas från:",
                           Row{Stretch(DropDown(Source)), Button(ChooseFile, u"&Sökväg till mallfil ...", [this] { OnChooseFile(); })}}}),
               Stretch(ui::Grid(Grid, data).MinSize(70, 14)), Row{Check(RowLevel, u"Ange referenser &på radnivå", rowLevel), Spring()},
               Buttons{Button(Preview, u"&Förhandsgranska ...", [this] { OnPreview(); }), Spring(), Ok(u"&OK", IdOk), Cancel(), Help()}});
}

// The source combo has two fixed places: 0 is the built-in template and 1 the chosen file, or the
// entry that asks for one. IsOwnTemplate and UseExportedFile depend on these positions.
void CARKopplaRefDlg::OnInitDialog()
{
    SetItemText(Document, data.document.GetTitle(CReportRub::Title::Numbered));
    auto& source = *GetItem<CPCombo>(Source);
    source.AddItem(QFileInfo(builtInPath).fileName());
    source.AddItem(chosenFile.isEmpty() ? chooseFileEntry.toString() : QFileInfo(chosenFile).fileName());
    source.setCurrentIndex(0);
    if (fileInUse && !chosenFile.isEmpty()) {
        // Selected before loading, because LoadRowList takes the file format from the selected
        // source and not from the path.
        source.setCurrentIndex(1);
        if (LoadRowList(chosenFile)) {
            FillDocumentList();
        } else {
            // A remembered file that cannot be read is forgotten, and its entry again invites to a
            // choice. The test below then loads the built-in template instead.
            chosenFile.clear();
            source.setItemText(1, chooseFileEntry.toString());
            source.setCurrentIndex(0);
        }
    }
    // Covers both the ordinary start with the built-in template and the return to it after a
    // failed file.
    if (source.currentIndex() == 0 && LoadRowList(builtInPath))
        FillDocumentList();
    auto& alternatives = *GetItem<CPCombo>(GroupAlternative);
    // The stored alternative overrides the default that FillAlternativeList picked. One outside
    // the list, such as -1 or an index from a longer list, leaves the default.
    if (data.groupAlternative >= 0 && data.groupAlternative < alternatives.count())
        alternatives.setCurrentIndex(data.groupAlternative);
    // No control has id 0, so this runs just the common end: the grid is redrawn and the
    // alternative combo enabled or disabled.
    OnCtrlCommitted(0);
}

void CARKopplaRefDlg::OnPreview()
{
    // Takes in a cell still being edited, which the preview would otherwise miss.
    CommitFocusedCtrl();
    CKopplingRefKontrollDlg check(statements.books.closing, this);
    // The export is told to use the edited copy in place of the report's table, so the check shows
    // the choices before OK. The outer element gives the fragments one root.
    check.XmlText = QStringLiteral("<Export>") + ExportTableReferences(report, statements, &data.table, &data.edited, data.rowLevel) +
                    QStringLiteral("</Export>");
    check.ShowPreview();
}

bool CARKopplaRefDlg::IsOwnTemplate() const
{
    // Anything but position 1 counts as the built-in template, also when nothing is selected.
    return GetItem<CPCombo>(Source)->currentIndex() != 1;
}

// Callers select the source first, as the selection decides how the file is read. On failure the
// combos are emptied, so ChoiceRows finds no document and offers nothing.
bool CARKopplaRefDlg::LoadRowList(const QString& path)
{
    const bool loaded = ReadFileText(path, IsOwnTemplate() ? GroupFileFormat::OwnTemplate : GroupFileFormat::ExportedTemplate, lists);
    if (!loaded) {
        GetItem<CPCombo>(GroupDocument)->ResetContent();
        GetItem<CPCombo>(GroupAlternative)->ResetContent();
    }
    return loaded;
}

void CARKopplaRefDlg::FillDocumentList()
{
    auto& documents = *GetItem<CPCombo>(GroupDocument);
    // Read before the combo is emptied, so that the same document can be found by name in the new
    // template.
    const QString previous = documents.GetText();
    documents.ResetContent();
    GetItem<CPCombo>(GroupAlternative)->ResetContent();
    const QString title = data.document.GetTitle(CReportRub::Title::Plain);
    int selected = -1;
    // Documents are added in the order of lists.documents, and other methods use the combo's
    // position as an index into that list; a sorted combo would break this. If several documents
    // match, the last one is selected.
    for (const CRubrikRadInfo& document : lists.documents) {
        const int row = documents.AddItem(document.RadNamn);
        if ((!previous.isEmpty() && CompareTextNoCase(document.RadNamn, previous) == 0) ||
            DocumentMatches(document, title, data.pendingDocId))
            selected = row;
    }
    documents.setCurrentIndex(selected);
    // An exported template is chosen by document alone, so its alternative combo stays empty.
    if (IsOwnTemplate())
        FillAlternativeList();
}

void CARKopplaRefDlg::FillAlternativeList()
{
    auto& alternatives = *GetItem<CPCombo>(GroupAlternative);
    alternatives.ResetContent();
    alternatives.setCurrentIndex(-1);
    const int document = GetItem<CPCombo>(GroupDocument)->currentIndex();
    if (document < 0)
        return;
    // A half-open range in the common list of alternatives; combo row 0 is the one at first. With
    // a range of 4 to 7 and the default at 5, row 1 is selected.
    const auto [first, end] = lists.AlternativesOf(document);
    int selected = -1;
    for (int index = first; index < end; ++index) {
        alternatives.AddItem(lists.alternatives[index].Namn);
        if (lists.alternatives[index].isDefault)
            selected = index - first;
    }
    // The default if the template marks one, else the first, else no selection.
    alternatives.setCurrentIndex(selected >= 0 ? selected : (end > first ? 0 : -1));
}

QStringList CARKopplaRefDlg::ChoiceRows() const
{
    const int document = GetItem<CPCombo>(GroupDocument)->currentIndex();
    if (document < 0)
        return {};
    // The empty range stands when an own template has no alternative selected, and the result is
    // then an empty list.
    std::pair<int, int> range{0, 0};
    if (IsOwnTemplate()) {
        const int alternative = GetItem<CPCombo>(GroupAlternative)->currentIndex();
        // The combo's row is turned back into an index of the common list: with first 4, row 1
        // means alternative 5.
        if (alternative >= 0)
            range = lists.RowsOfAlternative(lists.AlternativesOf(document).first + alternative);
    } else {
        range = lists.RowsOfDocument(document);
    }
    QStringList rows;
    for (int index = range.first; index < range.second; ++index)
        rows << lists.rows[index].RadNamn + u'\t' + lists.rows[index].KopplingsRef;
    return rows;
}

void CARKopplaRefDlg::OnCtrlChanged(int id)
{
    if (id == 0)
        return;
    // The grid tells of its editor and its rows as well; only a reference that it stores is a change.
    if (id != Grid)
        modified = true;
    if (id == GroupDocument) {
        const int document = GetItem<CPCombo>(GroupDocument)->currentIndex();
        // Only remembered here; the report's own id is replaced in ApplyToReport.
        if (document >= 0 && lists.documents[document].DocID != data.pendingDocId)
            data.pendingDocId = lists.documents[document].DocID;
        if (IsOwnTemplate())
            FillAlternativeList();
    } else if (id == GroupAlternative) {
        data.groupAlternative = GetItem<CPCombo>(GroupAlternative)->currentIndex();
    } else if (id == Source && !choosingFile) {
        // The entry was selected with no file behind it. OnChooseFile asks for one, loads it and
        // redraws the grid itself, so nothing remains to do here.
        if (!IsOwnTemplate() && chosenFile.isEmpty()) {
            OnChooseFile();
            return;
        }
        if (LoadRowList(IsOwnTemplate() ? builtInPath : chosenFile)) {
            FillDocumentList();
            fileInUse = !IsOwnTemplate();
        }
    }
    data.InvalidateGrid();
}

void CARKopplaRefDlg::OnCtrlCommitted(int id)
{
    // The warning belongs to the step from cells to rows. Going the other way, or committing again
    // at row level, does not ask.
    if (id == RowLevel && rowLevel.GetValue() == 1 && !data.rowLevel) {
        const bool currentMany = data.CountYearColumns(columnYearTexts[0]) > 1;
        const bool previousMany = data.CountYearColumns(columnYearTexts[1]) > 1;
        if (currentMany || previousMany) {
            const QString years = currentMany && previousMany ? QStringLiteral("'Aktuellt' och 'Föregående'")
                                  : currentMany               ? QStringLiteral("'Aktuellt'")
                                                              : QStringLiteral("'Föregående'");
            // Without an OK the value goes back to 0, equal to the data's level, so the comparison
            // below finds no change.
            if (PMessageBoxQuestion(QString("Tabellen i dokumentet innehåller flera kolumner med %1 år.\r\nExport på radnivå av "
                                            "kopplingsreferenser till Kelvo Rorezu kan bli ofullständig för detta dokument.\r\n\r\n"
                                            "Fortsätt ändå?")
                                        .arg(years),
                                    u"OK;Avbryt", 1, 2) != 1)
                rowLevel = 0;
        }
    }
    // The level must be stored before Recount, which passes it on to the counting.
    if (data.rowLevel != (rowLevel.GetValue() == 1)) {
        data.rowLevel = rowLevel.GetValue() == 1;
        Recount();
    }
    data.InvalidateGrid();
    // Alternatives are filled for the built-in template alone.
    EnableItem(GroupAlternative, IsOwnTemplate());
}

void CARKopplaRefDlg::Recount()
{
    CountLinkReferences(report, statements, currentYear, previousYear, &data.table, data.rowLevel);
}

bool CARKopplaRefDlg::UseExportedFile(const QString& path)
{
    auto& source = *GetItem<CPCombo>(Source);
    chosenFile = path;
    // Position 1 makes LoadRowList read the path as an exported template.
    source.setCurrentIndex(1);
    if (LoadRowList(path)) {
        source.setItemText(1, QFileInfo(path).fileName());
        FillDocumentList();
        fileInUse = true;
        return true;
    }
    // The file could not be read: it is dropped, the entry gets its inviting text back, and the
    // built-in template is loaded so that the grid has choices again.
    chosenFile.clear();
    source.setItemText(1, chooseFileEntry.toString());
    source.setCurrentIndex(0);
    if (LoadRowList(builtInPath))
        FillDocumentList();
    fileInUse = false;
    return false;
}

void CARKopplaRefDlg::OnChooseFile()
{
    // OnCtrlChanged may call this while a choice is already under way; the flag also stops it from
    // reloading for a Source change made in here.
    if (choosingFile)
        return;
    choosingFile = true;
    const QString path = ChooseFiles({.kind = FileRequest::Kind::Open,
                                      .title = QStringLiteral("Välj mallfil koncern"),
                                      .folder = statements.books.settings.GetSieFolder(SieFolder::Default),
                                      .fileName = QStringLiteral("KONCERN*.xml"),
                                      .filter = QStringLiteral("KONCERN mall xml-filer (KONCERN*.xml)|KONCERN*.xml|xml-filer (*.xml)|*.xml|"
                                                               "Alla filer (*.*)|*.*||"),
                                      .defaultExtension = QStringLiteral("xml")})
                             .value(0);
    // An empty path means that nothing was chosen. An earlier file then remains the source, but
    // with no earlier file the combo must return to the built-in template.
    if (!path.isEmpty())
        UseExportedFile(path);
    else if (chosenFile.isEmpty())
        GetItem<CPCombo>(Source)->setCurrentIndex(0);
    data.InvalidateGrid();
    OnCtrlCommitted(0);
    // Cleared last, after the source has got its final position.
    choosingFile = false;
}

void CARKopplaRefDlg::EndWithOK()
{
    // The cell being edited must be stored before the copy is written to the report.
    CommitFocusedCtrl();
    CBaseBokfData& closing = statements.books.closing;
    data.ApplyToReport(closing.digitalClosing);
    // The closing is marked as modified just when its remembered source differs; ApplyToReport
    // marks the report on each OK.
    if (closing.linkRefText != chosenFile || closing.linkRefFlag != fileInUse) {
        closing.linkRefText = chosenFile;
        closing.linkRefFlag = fileInUse;
        closing.SetModified();
    }
    CBaseDialog::EndWithOK();
}

void CARKopplaRefDlg::OnCancel()
{
    if (!modified) {
        CBaseDialog::OnCancel();
        return;
    }
    // The answers are numbered by button: 1 saves, 2 discards, and anything else keeps the dialog
    // open.
    switch (PMessageBoxQuestion(u"Ska ändringar sparas?", u"Ja;Nej;Avbryt", 1, 3)) {
    case 1: EndWithOK(); break;
    case 2: CBaseDialog::OnCancel(); break;
    default: break;
    }
}

bool ShowGroupReferenceDialog(CReportCtrl& report, Statements& statements, CReportRub& document, CRepTabell& table, QWidget* parent)
{
    // Declared before the dialog, which holds a reference to it, and so destroyed after it.
    CARKopplaRefData data(document, table);
    CARKopplaRefDlg dialog(report, statements, data, parent);
    return dialog.DoModal() == IdOk;
}
