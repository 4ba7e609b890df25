/*
 * Lets the grid's current cell be edited as a pair of Swedish and English texts. Both setters
 * store through StoreInCurrentCell, which fails when no cell is current, and AttachFormatBar
 * reports the grid to its window as changed and committed. Keys and the read-only state build on
 * CAltGridData, whose answer stands outside the cases handled here.
 */
#include "report/ui/TranslateAltGridData.h"

#include "Util/PUtil/controls/CtrlHost.h"
#include "Util/PUtil/values/Num.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Prompt.h"
#include "app/base/CommandIds.h"
#include "app/base/dialogs/VallkorBaseDialog.h"
#include "closing/model/Books.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportRub.h"

#include <QKeyEvent>
#include <QTimer>

TextPair CTranslateAltGridData::GetTextPair() const
{
    // Row and column -1 stand for no current cell; GetCellText is still called with them.
    const GridCell cell = GetCurrentCell().value_or(GridCell{-1, -1});
    return {GetCellText(cell.row, cell.col, Language::Swedish), GetCellText(cell.row, cell.col, Language::English)};
}

QString CTranslateAltGridData::GetCurrentText() const
{
    const GridCell cell = GetCurrentCell().value_or(GridCell{-1, -1});
    return GetCellText(cell.row, cell.col, Language::Swedish);
}

QString CTranslateAltGridData::GetMarkerText() const
{
    return GetCurrentCellElementName();
}

bool CTranslateAltGridData::SetText(const QString& swedish)
{
    return StoreInCurrentCell(swedish, Language::Swedish);
}

bool CTranslateAltGridData::SetOtherText(const QString& english)
{
    return StoreInCurrentCell(english, Language::English);
}

bool CTranslateAltGridData::StoreInCurrentCell(const QString& text, Language language)
{
    const auto cell = GetCurrentCell();
    if (!cell)
        return false;
    SetCellText(cell->row, cell->col, text, language);
    InvalidateGrid();
    return true;
}

void CTranslateAltGridData::AttachFormatBar(CBaseBokfData&, QObject* window)
{
    if (auto* host = dynamic_cast<CtrlHost*>(window)) {
        host->OnCtrlChanged(ctrlId);
        host->OnCtrlCommitted(ctrlId);
    }
}

bool CTranslateAltGridData::CanChangeText()
{
    return owner.CheckLocked();
}

// Not a silent test: it may put a message box before the user, so it suits a request to translate
// and not repeated polling.
bool CTranslateAltGridData::IsTranslatable() const
{
    const CRepTabell* table = GetCurrentTable();
    const auto cell = GetCurrentCell();
    if (!table || !cell || !GetRubric() || cell->col < 0 || cell->col >= table->GetColumnCount())
        return false;
    const bool digital = GetRubric()->GetContext().books.closing.digitalSubmission;
    if (cell->row == 0)
        return !digital;
    // Grid row 0 holds the headings, so grid row 1 is table row 0. The table takes the column
    // before the row, the grid the row first.
    const int tableRow = cell->row - 1;
    const CellKind kind = table->GetCellKind(cell->col, tableRow).value_or(CellKind::Text);
    const bool textKind = kind == CellKind::Text || kind == CellKind::NumberText;
    const QString swedish = table->GetCellText(cell->col, tableRow);
    if (digital && (CompareTextNoCase(swedish, u"#SUM#") == 0 || CompareTextNoCase(swedish, u"#DELSUM#") == 0)) {
        PMessageBox(u"Summor kan inte översättas. ");
        return false;
    }
    if (!table->GetCellEnglishText(cell->col, tableRow).isEmpty() || textKind)
        return true;
    // Only a cell of another kind without an English text comes here. Empty or non-numeric
    // contents may be translated, while an amount must first be given a text kind.
    const CNum6 number = CNum6::FromText(swedish);
    if (number.IsEmpty() || number.IsInvalid())
        return true;
    PMessageBox(u"Belopp som ska översättas måste ha typ Text eller Taltext.\r\nHögerklicka och välj Egenskaper cell för att välja Typ.");
    return false;
}

bool CTranslateAltGridData::FilterKey(const QKeyEvent& event)
{
    const bool insert = event.key() == Qt::Key_Insert;
    // Ctrl must be the only modifier: Ctrl+Shift+Delete goes to the base class.
    if (event.modifiers() != Qt::ControlModifier || (!insert && event.key() != Qt::Key_Delete))
        return CAltGridData::FilterKey(event);
    // After the key, so that the cell being typed into is stored first and the question is not asked inside the key's handling.
    QTimer::singleShot(0, &owner, [this, id = insert ? Cmd::InsertRow : Cmd::DeleteRow] { owner.commands.Run(id); });
    return true;
}

// In a K3 closing with digitalClosing set, the first column of an ordinary table takes the answer
// of column 1 in the same row, except that digitalSubmission locks a cell that the base would let
// the user edit. Elsewhere the base's answer stands.
bool CTranslateAltGridData::IsCellReadOnly(int row, int col) const
{
    const bool editable = !CAltGridData::IsCellReadOnly(row, col);
    if (col != 0 || !GetRubric() || IsTupleDocument() || IsSigningSection() || IsFreeTable())
        return !editable;
    const ClosingSettings& closing = GetRubric()->GetContext().books.closing;
    if (closing.framework != RuleSet::K3 || !closing.digitalClosing)
        return !editable;
    if (closing.digitalSubmission && editable)
        return true;
    return CAltGridData::IsCellReadOnly(row, 1);
}
