/*
 * Fills and sums the table of field codes and accounts, links a block to the accounts behind it,
 * and hands the resulting total to other blocks. A caller clears the rows, writes them one at a
 * time and then sums the page. It keeps count of the row itself, since the writers do not check it
 * against the table's size.
 */
#include "blocks/forms/tax/FieldCodeRows.h"

#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/BlockContext.h"
#include "closing/mapping/FieldCodeTables.h"
#include "closing/model/Books.h"

using namespace fieldcoderows;

void ClearFieldCodeRows(const CellAccess& cells)
{
    for (int row = 0; row < rows; ++row) {
        cells.Text(Labels + row) = QString();
        cells.Text(Texts + row) = QString();
        cells.Int(Accounts + row).SetEmpty();
        cells.Num(Balances + row).SetEmpty();
        cells.Num(CodeTotals + row).SetEmpty();
    }
}

void WriteFieldCodeRow(const CellAccess& cells, int row, const QString& label, QStringView text, const CNum& total)
{
    cells.Text(Labels + row) = label;
    cells.Text(Texts + row) = text.toString();
    cells.Num(CodeTotals + row) = total;
}

void WriteAccountRow(const CellAccess& cells, int row, int account, const QString& name, const CNum& balance)
{
    cells.Int(Accounts + row) = account;
    cells.Text(Texts + row) = name;
    cells.Num(Balances + row) = balance;
}

void WriteNoAccountsRow(const CellAccess& cells, int row)
{
    cells.Text(Texts + row) = noAccountsText.toString();
    cells.Num(Balances + row) = 0;
}

// The column decides whether the amount counts: in CodeTotals it enters SumCodeTotals, in Balances
// it is only shown.
void WriteTextRow(const CellAccess& cells, int row, QStringView text, CellId column, const CNum& amount)
{
    cells.Text(Texts + row) = text.toString();
    cells.Num(column + row) = amount;
}

CNum2 SumCodeTotals(const CellAccess& cells)
{
    CNum2 sum = CNum2::Empty();
    for (int row = 0; row < rows; ++row)
        if (const CBlkNum& total = cells.Num(CodeTotals + row); !total.IsEmpty())
            sum += total;
    return sum;
}

QString FieldCodeLabel(const CBlkData2& block, int code)
{
    return FieldCodeTables(block.GetBooks()).GetFieldCodeDescription(code);
}

void LinkFieldCodes(const CBlkData2& block, std::span<const int> codes, std::span<const int> linkOrder)
{
    IAccountLinks* links = block.GetContext().accountLinks;
    if (!links || block.GetIndex() < 0)
        return;
    links->RemoveLinks(block.GetKind(), block.GetAppendixNumber(), noCell);
    for (const int code : codes)
        links->AddFieldCodeLink(block.GetKind(), block.GetAppendixNumber(), code);
    // One counter runs through both loops: two accounts under the first code take links 0 and 1,
    // and the next code goes on from 2.
    CellId linkNumber = 0;
    for (const int code : linkOrder)
        for (const int account : block.GetBooks().accounts.ListAccountsOfFieldCode2(code).numbers)
            links->SetAppendixLink(block.GetKind(), block.GetAppendixNumber(), linkNumber++, account);
}

CNum0 WholeKronorKeepingState(const CNum& total)
{
    // Both states are settled first, so that only a real amount reaches the rounding.
    if (total.IsEmpty())
        return CNum0::Empty();
    if (total.IsInvalid()) {
        CNum0 invalid;
        invalid.SetInvalid();
        return invalid;
    }
    return CNum0Rounded(total);
}

void HandToBlocks(const CBlkCollection& blocks, BlockKind kind, CellId target, const CNum& amount, CellId recalculateFor, bool firstOnly)
{
    for (CBlkData2* block : blocks.BlocksOfKind(kind)) {
        // A block that lacks the cell, or has it as something other than a number, is neither
        // written nor recalculated.
        if (const CBlkCell* cell = block->FindCell(target); cell && IsNumberType(cell->GetSpec().type)) {
            block->Num(target) = amount;
            if (recalculateFor != noCell)
                block->Recalculate(recalculateFor);
        }
        // Stops after the first block even when that one lacks the cell; no later block is tried
        // instead.
        if (firstOnly)
            return;
    }
}
