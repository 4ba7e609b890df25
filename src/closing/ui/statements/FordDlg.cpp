/*
 * Edits the distribution keys in a working set of rows that the grid, the commands and the key
 * dialog share, and hands them to the closing at OK. MayEdit guards the changes: it is asked when
 * a command is enabled, again when the command runs, and for the grid's cells. After a change the
 * rows are calculated again and the grid's columns fitted to the new texts. The same rows feed the
 * template export and the printout, which therefore show the dialog's current state, not the
 * closing's.
 */
#include "closing/ui/statements/FordDlg.h"

#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/grid/PGrid.h"
#include "Util/Platform/FileChoice.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "closing/model/UserTemplates.h"
#include "closing/store/BokfData.h"
#include "closing/ui/statements/BrRrSkapaRad.h"
#include "closing/ui/statements/FordelningsNyckelDlg.h"
#include "closing/ui/statements/PreviewJob.h"
#include "closing/ui/statements/PrintKonto.h"
#include "closing/ui/statements/TemplateTransfer.h"
#include "report/statements/function/AmountText.h"

#include <QKeyEvent>

namespace {

constexpr int keysTemplate = 66;

// A percent with its decimals, "33,33%", is a little wider than a twentieth of the grid at the dialog's first size, where it was cut
// to "33…"; the heading column, wider than the longest standard key with its interval needs, gives each of the four a point.
int KeyColumnWidth(KeyColumn column)
{
    const int width = CFordData::GetColumnWidth(column);
    return IsPercentColumn(column) ? width + 1 : column == KeyColumn::Heading ? width - 4 : width;
}

std::vector<GridColumn> KeyColumns()
{
    std::vector<GridColumn> columns;
    for (int col = 0; col < CFordData::columnCount; ++col) {
        // The column number in the grid is the value of KeyColumn, and the cell methods cast back
        // and forth on that basis. A column added to the grid alone would shift the ones after it.
        const auto column = static_cast<KeyColumn>(col);
        columns.emplace_back(CFordData::GetColumnTitle(column), TypeId::Text, KeyColumnWidth(column),
                             IsPercentColumn(column) ? GridColumn::Editable : GridColumn::ReadOnly);
        if (col > 0)
            columns.back() = columns.back().Aligned(HorizontalAlign::Right);
    }
    return columns;
}

} // namespace

CFordGridData::CFordGridData(CFordData& rows, CFordDlg& dialog) : CPGridData(KeyColumns()), rows(rows), dialog(dialog) {}

QString CFordGridData::GetCellEditText(int row, int col) const
{
    QString text = GetCellText(row, col);
    return IsPercentColumn(static_cast<KeyColumn>(col)) ? text.remove(u'%') : text;
}

bool CFordGridData::SetCellText(int row, int col, const QString& text)
{
    // The grid has one row more than there are keys, so an index equal to the number of keys does
    // occur and has no key to write to.
    if (row < 0 || row >= static_cast<int>(rows.rows.size()))
        return false;
    // A text that the key refuses leaves before the recalculation, so the sums and widths stay as
    // they are.
    if (!rows.rows[static_cast<size_t>(row)]->SetCellText(static_cast<KeyColumn>(col), text))
        return false;
    rows.Recalculate();
    // The widths were shared out when the dialog opened, to what the cells held then: a percent typed afterwards gets its room.
    if (CPGrid* grid = GetGrid())
        grid->FitColumnWidths();
    return true;
}

bool CFordGridData::FilterKey(const QKeyEvent& event)
{
    CPGrid* grid = GetGrid();
    return grid && grid->UndoTypingOnEscape(event);
}

bool CFordGridData::IsCellReadOnly(int row, int col) const
{
    // The extra row after the keys is read-only, and so is each column that holds no percentage.
    // MayEdit is asked on each call, so ticking the box opens the cells without rebuilding the
    // grid.
    return row >= static_cast<int>(rows.rows.size()) || !IsPercentColumn(static_cast<KeyColumn>(col)) || !dialog.MayEdit();
}

void CFordGridData::PrintPageHeader(int, int page)
{
    PrintKeyPageHeader(*this, Frame().GetBooks().closing, page);
}

bool CFordGridData::Print(int)
{
    PrintKeyGrid(*this, rows);
    return true;
}

CFordDlg::CFordDlg(QWidget* parent) : CVallkorBaseDialog(parent), rows(Frame().GetBooks().accounts, Frame().GetBooks().distributionKeys)
{
    commands.Add(
        NewKey, [this] { OnNewKey(); }, [this] { return MayEdit(); });
    // Needs only a current key, not the right to edit, because the same command shows a key
    // read-only.
    commands.Add(
        ChangeKey, [this] { OnChangeKey(); }, [this] { return CurrentRow() >= 0; });
    commands.Add(
        DeleteKey, [this] { OnDeleteKey(); }, [this] { return MayEdit() && CurrentRow() >= 0; });
    commands.Add(
        MoveUp, [this] { OnMoveKey(-1); }, [this] { return MayEdit() && CurrentRow() > 0; });
    // With three keys this is enabled on rows 0 and 1 but not on row 2, which has nothing below
    // it.
    commands.Add(
        MoveDown, [this] { OnMoveKey(1); }, [this] { return MayEdit() && CurrentRow() >= 0 && CurrentRow() + 1 < std::ssize(rows.rows); });
    commands.Add(
        LoadMall,
        [this] {
            const QString path =
                ChooseFileToOpen(u"Import av mall för fördelningsnycklar", GetTemplateFileFilter(), GetUserTemplateFolder(books) + "*.mal");
            if (!path.isEmpty())
                LoadTemplate(path);
        },
        [this] { return MayEdit(); });
    // Saving as a template changes nothing in the closing, so it has no condition.
    commands.Add(SaveAsMall, [this] {
        const QString path = ChooseFileToSave(u"Export av mall för fördelningsnycklar.", GetTemplateFileFilter(),
                                              GetUserTemplateFolder(books) + "Fordelningsnycklar.mal", u"mal");
        if (!path.isEmpty())
            SaveAsTemplate(path);
    });
    commands.Add(PrintKeys, [this] { PrintKeysAndAccounts(); });
}

void CFordDlg::Build()
{
    using namespace ui;
    SetTemplate(keysTemplate, u"Fördelningsnycklar");
    SetLayout(Column{
        Row{Check(UseKeys, u"&Använd fördelningsnycklar", useKeys), Spring(), Button(NewKey, u"Ny").Tip(u"Ny fördelningsnyckel"),
            Button(ChangeKey, u"Ändra").Tip(u"Ändra fördelningsnyckel"), Button(DeleteKey, u"Ta bort").Tip(u"Ta bort fördelningsnyckel"),
            Button(MoveUp, u"Upp").Tip(u"Flytta upp fördelningsnyckel"), Button(MoveDown, u"Ner").Tip(u"Flytta ner fördelningsnyckel")},
        Stretch(Grid(KeyGrid, gridData).Into(grid).MinSize(138, 12)),
        // "&Hämta som mall" has Alt+H, so the help takes Alt+J.
        Buttons{Button(SaveAsMall, u"S&para som mall ... "), Button(LoadMall, u"&Hämta som mall ... "), Button(PrintKeys, u"&Skriv ut ..."),
                Spring(), Ok(), Cancel(), Help(u"H&jälp")}});
}

void CFordDlg::OnInitDialog()
{
    CVallkorBaseDialog::OnInitDialog();
    // The tick is a copy of the closing's setting; the closing gets it back only in EndWithOK.
    useKeys = books.closing.distributionKeysUsed.GetValue() == 1 ? 1 : 0;
    Recalculate();
    // Once the dialog is shown.
    if (useKeys.GetValue() != 1)
        QMetaObject::invokeMethod(
            this, [] { PMessageBoxInfo(u"Kryssa i 'Använd fördelningsnycklar' för att öppna dialogen för ändringar."); },
            Qt::QueuedConnection);
}

bool CFordDlg::MayEdit() const
{
    // A closing opened read-only is never saved, so the keys changed here would be lost without a word.
    return useKeys.GetValue() == 1 && books.closing.isOpen && !books.closing.IsLockedOrReadOnly(LockScope::Closing);
}

bool CFordDlg::OnCtrlQueryChange(int id, ChangeKind kind)
{
    if (!books.closing.UnlockForEdit())
        return false;
    // The question comes before the change, so a value other than 1 means that the box is about to
    // be ticked. Unticking it asks nothing here. Any answer but the first refuses the change and
    // leaves the box as it was.
    if (id == UseKeys && useKeys.GetValue() != 1)
        return PMessageBoxQuestion(
                   u"Eventuellt inmatade fördelningsvärden i den funktionsindelade resultaträkningen kommer att skrivas över om du fortsätter.",
                   u"OK;Avbryt", 1, 2) == 1;
    return CVallkorBaseDialog::OnCtrlQueryChange(id, kind);
}

void CFordDlg::OnCtrlCommitted(int id)
{
    CVallkorBaseDialog::OnCtrlCommitted(id);
    // The box decides whether cells may be edited, so the grid is drawn again. A commit can come
    // before the layout has made the grid.
    if (grid)
        grid->Refresh();
}

int CFordDlg::CurrentRow() const
{
    const std::optional<GridCell> cell = grid ? grid->GetCurrentCell() : std::nullopt;
    // The extra row counts as no key: with three keys, a current cell on row 3 gives -1. Callers
    // can thus index the rows with any result that is not negative.
    return cell && cell->row >= 0 && cell->row < std::ssize(rows.rows) ? cell->row : -1;
}

void CFordDlg::Recalculate()
{
    rows.Recalculate();
    if (!grid)
        return;
    // The widths are fitted after the calculation, since they depend on the texts that it
    // produces.
    grid->FitColumnWidths();
    grid->Refresh();
}

void CFordDlg::OnNewKey()
{
    if (!MayEdit())
        return;
    // The key gets its identifier before the dialog opens, because the duplicate check there tells
    // keys apart by it. It joins the rows only after OK, so Cancel leaves no empty key behind.
    CFordRad key(rows.GetNextFreeIdentifier());
    CFordelningsNyckelDlg dialog(rows, key);
    if (dialog.DoModal() != IdOk)
        return;
    rows.AddRow(key);
    Recalculate();
}

void CFordDlg::OnChangeKey()
{
    const int row = CurrentRow();
    if (row < 0)
        return;
    CFordRad& key = *rows.rows[static_cast<size_t>(row)];
    // The dialog writes to a copy, so Cancel leaves the key alone. The reference to the original
    // stays good meanwhile: the dialog may change the intervals of other keys, but it adds and
    // removes none.
    CFordRad copy(key);
    // Without the right to edit the key is only shown.
    CFordelningsNyckelDlg dialog(rows, copy, !MayEdit());
    // A read-only dialog also ends with IdOk, so the right to edit is tested again before anything
    // is copied back.
    if (dialog.DoModal() != IdOk || !MayEdit())
        return;
    // Only the two fields that the dialog edits go back; the percentages belong to the grid.
    key.heading = copy.heading;
    key.ChangeInterval(copy.GetInterval());
    Recalculate();
}

void CFordDlg::OnDeleteKey()
{
    const int row = CurrentRow();
    if (row < 0 || !MayEdit())
        return;
    const CFordRad& key = *rows.rows[static_cast<size_t>(row)];
    if (PMessageBoxQuestion(QString("Ska fördelningsnyckeln '%1' tas bort?.").arg(key.heading), u"OK;Avbryt", 1, 2) != 1)
        return;
    // The key ends here and the reference to it with it, so its heading has to be used before this
    // call.
    rows.RemoveRow(key.identifier);
    Recalculate();
}

void CFordDlg::OnMoveKey(int step)
{
    const int row = CurrentRow();
    if (row < 0 || !MayEdit() || !rows.MoveRow(row, step))
        return;
    Recalculate();
    // The selection follows the key, so repeated clicks move the same one: a key on row 2 moved by
    // -1 is selected on row 1, in the same column.
    grid->SetCurrentCell(row + step, grid->GetCurrentCell()->col);
}

bool CFordDlg::SaveAsTemplate(const QString& path)
{
    CFordelningsNyckelArray keys;
    // Takes the keys as they stand in the dialog, including changes not yet confirmed with OK.
    rows.GetKeys(keys);
    const bool written = keys.Write(path, books.closing);
    PMessageBoxInfo(written ? u"Export av mallfil klar." : u"Export av mallfil misslyckades.");
    return written;
}

bool CFordDlg::LoadTemplate(const QString& path)
{
    if (!MayEdit())
        return false;
    CFordelningsNyckelArray keys;
    QList<int> unread;
    // The file is read into a separate array, so a failed read leaves the dialog's keys as they
    // were. A successful one replaces them through SetKeys.
    if (!keys.Read(path, &unread)) {
        PMessageBoxInfo(u"Import av mallfil misslyckades.");
        return false;
    }
    rows.SetKeys(keys);
    Recalculate();
    if (unread.isEmpty()) {
        PMessageBoxInfo(u"Import av mallfil klar.");
        return true;
    }
    // A percentage that does not read shows as "#" in its key; the user is told where it stood in the file.
    QStringList lines;
    for (const int line : unread)
        lines << QString::number(line);
    PMessageBoxWarning(QString("Import av mallfil klar.\n\n%1 %2 i %3 kunde inte läsas.")
                           .arg(unread.size() == 1 ? "Rad" : "Raderna", lines.join(", "), GetFileNameOfPath(path)));
    return true;
}

void CFordDlg::EndWithOK()
{
    // A wrong sum is a question, not a bar: the user may keep it. Keys that are not in use are not
    // checked.
    if (useKeys.GetValue() == 1)
        if (const std::optional<CFordData::BadPercentSum> bad = rows.FindBadPercentSum())
            if (PMessageBoxQuestion(
                    QString(
                        "Summan av procenten på rad %1 är felaktig (%2). Summan av fördelningarna ska vara 0 eller 100. Vill du fortsätta?")
                        .arg(bad->rowNumber)
                        .arg(FormatPercentText(bad->sum)),
                    u"OK;Avbryt", 1, 2) != 1)
                return;
    // Reached only when the sums are accepted, so backing out of the question leaves the closing
    // unchanged.
    rows.GetKeys();
    books.closing.distributionKeysUsed = useKeys.GetValue() == 1 ? 1 : 0;
    books.closing.SetModified();
    EndDialog(IdOk);
}

void CFordDlg::PrintKeysAndAccounts()
{
    // The preview is modal, so the rows outlive it.
    ShowModalPreview([this](CPrintDocument& job) {
        job.AddHeaderProvider(gridData);
        job.AddPrintData(gridData);
        auto accounts = std::make_unique<CPrintKonto>(rows, books.accounts, books.closing);
        // The header provider is registered through the pointer before the next line moves it
        // away; in the opposite order the pointer would be null here. The job then owns the
        // accounts, while the grid data stays the dialog's.
        job.AddHeaderProvider(*accounts);
        job.AddOwnedPrintData(std::move(accounts));
    });
}
