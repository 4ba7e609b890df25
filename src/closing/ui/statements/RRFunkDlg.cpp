/*
 * Shows the income statement by function in an editable grid, with the amounts to spread over the
 * functions, and what is left of them, for this year and the year before. An accepted edit goes
 * from the grid data into the statement and on to RefreshStatement, which recalculates before it
 * reads any figure. The key dialog, the rounding dialog, the template switch and the row
 * translation end in the same refresh. Cell edits and translations are noted as grid changes,
 * which SaveChanges passes on to the closing, while the template switch marks the closing itself.
 */
#include "closing/ui/statements/RRFunkDlg.h"

#include "Util/PUtil/grid/PGrid.h"
#include "Util/PUtil/values/DNum.h"
#include "Util/Platform/Prompt.h"
#include "closing/model/ClosingServices.h"
#include "closing/store/BokfData.h"
#include "closing/ui/statements/AvrDiffMallDlg.h"
#include "closing/ui/statements/FordDlg.h"
#include "closing/ui/statements/PreviewJob.h"
#include "report/statements/TranslateInterface.h"
#include "report/statements/print/StatementPrintFlags.h"
#include "report/ui/TranslateDlg.h"

namespace {

constexpr int pageTemplate = 64;
constexpr int updatedTemplate = -1;
// The stored index is only ever compared with this value, so any other number counts as the
// updated template.
constexpr int olderTemplate = 0;

std::vector<GridColumn> StatementColumns()
{
    // The order must match FunctionColumn, because the grid data casts a column number straight to
    // it. The first two columns are a caption and a switch; those after them hold amounts and are
    // right-aligned.
    constexpr QStringView titles[] = {u"Belopp i kr",      u"Visa 0-saldo", u"Saldo",      u"Fördelning",
                                      u"Efter fördelning", u"Föreg. år",    u"Fördelning", u"Efter fördelning fg."};
    std::vector<GridColumn> columns;
    for (size_t col = 0; col < std::size(titles); ++col) {
        columns.emplace_back(titles[col], TypeId::Text, col == 0 ? 23 : 11, GridColumn::Editable);
        if (col > 1)
            columns.back() = columns.back().Aligned(HorizontalAlign::Right);
    }
    return columns;
}

} // namespace

CRRFunkGridData::CRRFunkGridData(CRRFunkData& statement, CRRFunkDlg& page)
    : CPGridData(StatementColumns()), statement(statement), page(page)
{}

bool CRRFunkGridData::SetCellText(int row, int col, const QString& text)
{
    const auto column = static_cast<FunctionColumn>(col);
    // An amount that does not read keeps the one that the cell held, and the user is told why.
    const bool amount = column != FunctionColumn::Text && column != FunctionColumn::ShowZero;
    // Blank text skips the number check and goes on to the statement, which decides whether the
    // cell may be emptied.
    if (amount && !text.trimmed().isEmpty() && CNum2::FromText(text).IsInvalid()) {
        PMessageBoxWarning(InvalidNumberText());
        return false;
    }
    bool accepted = false;
    if (column == FunctionColumn::Text) {
        // SetRowTexts takes both languages at once, so the English text is read first and handed
        // back; a newly typed Swedish caption would otherwise erase it.
        Bilingual texts = statement.GetRowTexts(row);
        texts.swedish = text;
        accepted = statement.SetRowTexts(row, texts);
    } else {
        accepted = statement.SetCellText(row, column, text);
    }
    // One changed amount can move sums in other rows, so the whole statement is refreshed and not
    // just the cell. A refused edit changes nothing and is not marked.
    if (accepted) {
        page.MarkGridChanged();
        page.RefreshStatement();
    }
    return accepted;
}

// The amounts are text to the editor, as the caption column is, but read as numbers: copied cells would run into one.
bool CRRFunkGridData::PastesOneNumber(int /*row*/, int col) const
{
    const auto column = static_cast<FunctionColumn>(col);
    return column != FunctionColumn::Text && column != FunctionColumn::ShowZero;
}

// A large company's amounts stand whole, as "-209 822 000,00"; the grid scrolls sideways where the page is too narrow for them.
int CRRFunkGridData::GetMinColumnWidth(int col) const
{
    const auto column = static_cast<FunctionColumn>(col);
    return column == FunctionColumn::Text || column == FunctionColumn::ShowZero ? 0 : MeasureLongestText(col, {});
}

// The keys close only this year's distribution column; the previous year's stays open to typing
// wherever the statement itself allows it.
bool CRRFunkGridData::IsCellReadOnly(int row, int col) const
{
    const auto column = static_cast<FunctionColumn>(col);
    // The keys put this year's distribution anew at each recalculation, and would take back what was typed there at once.
    return !page.MayChange() || statement.IsReadOnly(row, column) || (column == FunctionColumn::Distribution && page.KeysSpread());
}

CRRFunkDlg::CRRFunkDlg(QWidget* parent) : CVallkorBaseDialog(parent), statement(closingData.statements)
{
    // The rows have to exist before the calculation can fill them.
    statement.CreateDefaultRows();
    statement.Recalculate(FunctionMode::Entry);
    // The refresh follows however the key dialog was closed, whereas the rounding dialog below
    // counts only after OK.
    commands.Add(DistributionKeys, [this] {
        CFordDlg keys;
        keys.DoModal();
        RefreshStatement();
    });
    commands.Add(SwitchTemplate, [this] { OnSwitchTemplate(); });
    commands.Add(Preview, [this] { OnPreview(Language::Swedish); });
    commands.Add(
        PreviewEnglish, [this] { OnPreview(Language::English); }, [this] { return WantsEnglishAnnualReport(books); });
    commands.Add(
        TranslateRow, [this] { OnTranslateRow(); }, [this] { return MayChange() && WantsEnglishAnnualReport(books) && CurrentRow() >= 0; });
    commands.Add(RoundingDifferences, [this] {
        // The dialog moves the rows that take the rounding differences, which are the closing's.
        if (!MayChange()) {
            PMessageBoxInfo(u"Vallkoret är låst för ändringar.");
            return;
        }
        if (CAvrDiffMallDlg(closingData.statements).DoModal() == IdOk)
            RefreshStatement();
    });
}

void CRRFunkDlg::Build()
{
    using namespace ui;
    SetTemplate(pageTemplate, u"Resultaträkningsmall");
    // These fields are for display only: they are bound to the four amounts that RefreshStatement
    // sets.
    const auto amount = [](int id, CDNum2& value) { return Edit(id, value).Enabled(false).Width(14); };
    SetLayout(Column{Stretch(Grid(StatementGrid, gridData).Into(grid).MinSize(130, 20)),
                     Row{Form{{u"Belopp att fördela på funktioner:",
                               Row{amount(ToSpread, toSpread), Label(u"Fg år:"), amount(ToSpreadPrev, toSpreadPrev)}},
                              {u"Kvar att fördela på funktioner:", Row{amount(Left, left), Label(u"Fg år:"), amount(LeftPrev, leftPrev)}}},
                         Spring()},
                     Row{Button(SwitchTemplate, SwitchCaption()), Button(DistributionKeys, u"Ha&ntera fördelningsnycklar.."), Spring(),
                         Button(Preview, u"b_lC_PREVIEWBTN:F&örhandsgranska..."),
                         Button(PreviewEnglish, u"b_lC_PREVIEWBTN:Förhandsgranska &engelska...")}});
}

void CRRFunkDlg::OnInitDialog()
{
    CVallkorBaseDialog::OnInitDialog();
    RefreshStatement();
}

void CRRFunkDlg::RefreshData()
{
    RefreshStatement();
}

bool CRRFunkDlg::KeysSpread() const
{
    // Only the value 1 means that the keys do the spreading; with any other number the
    // distribution is typed by hand.
    return books.closing.distributionKeysUsed.GetInt() == 1;
}

bool CRRFunkDlg::MayChange() const
{
    // A closing opened read-only is never saved, so what was entered here would be lost without a word.
    return books.closing.isOpen && !books.closing.IsLockedOrReadOnly(LockScope::Closing);
}

QString CRRFunkDlg::SwitchCaption() const
{
    return books.closing.functionTemplateIndex != olderTemplate ? "Byt till äldre mall" : "Uppdatera mall";
}

void CRRFunkDlg::RefreshStatement()
{
    // The order matters: both amount methods read what the recalculation produced, and
    // ShowRemaining subtracts from the amounts that ShowAmountsToSpread has just set.
    statement.Recalculate(FunctionMode::Entry);
    ShowAmountsToSpread();
    ShowRemaining(statement.GetDistributedAmounts());
    // There is no grid until Build has made one; the amounts are brought up to date all the same.
    if (grid)
        grid->Refresh();
}

void CRRFunkDlg::ShowAmountsToSpread()
{
    const YearAmounts spread = statement.GetAmountToSpread();
    toSpread = CNum2(spread[Year::Current]);
    toSpreadPrev = CNum2(spread[Year::Previous]);
}

void CRRFunkDlg::ShowRemaining(const YearAmounts& distributed)
{
    // With -500 000 to spread and -420 000 distributed, -80 000 is left. With -520 000 distributed
    // the sign turns, and 20 000 shows that too much was spread.
    left = CNum2(toSpread) - CNum2(distributed[Year::Current]);
    leftPrev = CNum2(toSpreadPrev) - CNum2(distributed[Year::Previous]);
}

void CRRFunkDlg::OnSwitchTemplate()
{
    if (!MayChange()) {
        PMessageBoxInfo(u"Vallkoret är låst för ändringar.");
        return;
    }
    // The reference changes the closing's own field: 0 becomes -1, and any other value becomes 0.
    // The button text is set after that, since SwitchCaption reads the new index.
    int& index = books.closing.functionTemplateIndex;
    index = index == olderTemplate ? updatedTemplate : olderTemplate;
    SetItemText(SwitchTemplate, SwitchCaption());
    statement.CreateDefaultRows();
    RefreshStatement();
    books.closing.SetModified();
}

void CRRFunkDlg::OnPreview(Language language)
{
    // The preview fills a CRRFunkData of its own, with the signs of the printed statement, so the
    // object behind the grid keeps its entry figures.
    ShowModalPreview([&](CPrintDocument& job) {
        auto printed = std::make_unique<CRRFunkData>(closingData.statements, AmountSigns::Statement);
        printed->language = language;
        printed->CreateDefaultRows();
        const int flags = language == Language::English ? StatementPrint::English : 0;
        // The header provider must be added before the move, which leaves the pointer empty. The
        // job then owns the object that also serves as its header.
        job.AddHeaderProvider(*printed, flags);
        job.AddOwnedPrintData(std::move(printed), flags);
    });
    RefreshStatement();
}

int CRRFunkDlg::CurrentRow() const
{
    // Gives -1 when there is no grid, no current cell, or a current row for which the statement
    // has no cell.
    const std::optional<GridCell> cell = grid ? grid->GetCurrentCell() : std::nullopt;
    return cell && statement.GetCell(cell->row) ? cell->row : -1;
}

void CRRFunkDlg::OnTranslateRow()
{
    const int row = CurrentRow();
    // Repeats the command's own conditions, so a direct call without a row or on a locked closing
    // does nothing.
    if (row < 0 || !MayChange())
        return;
    const Bilingual texts = statement.GetRowTexts(row);
    CTranslateItem translated;
    translated.text = texts.swedish;
    translated.otherText = texts.english;
    if (!ShowTranslateDialog(&translated, nullptr))
        return;
    statement.SetRowTexts(row, {translated.text, translated.otherText});
    MarkGridChanged();
    RefreshStatement();
}

SaveResult CRRFunkDlg::SaveChanges()
{
    // Accepted edits already stand in the statement, so only the closing has to be marked. The
    // result is Saved also when nothing was changed.
    if (gridChanged)
        books.closing.SetModified();
    return SaveResult::Saved;
}
