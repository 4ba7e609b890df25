#pragma once

// What the appendices of booked income that is not taxable (072) and of costs that are not deductible (073) share: the main table
// that lists each field code with its accounts under it, and the hand-over of their totals to the tax forms.

#include "Util/PUtil/values/Num.h"
#include "blocks/engine/BlockKind.h"
#include "blocks/engine/cells/CellIds.h"

#include <QString>

#include <span>

class CBlkCollection;
class CBlkData2;
class CellAccess;

namespace fieldcoderows {
constexpr int rows = 28;
enum : CellId { Labels = 1000, Accounts = 1050, Texts = 1100, Balances = 1150, CodeTotals = 1200 };
constexpr QStringView noAccountsText = u"Inga konton finns kopplade till ovanstående Fältkod";
} // namespace fieldcoderows

struct FieldCodeRow {
    int code;
    QStringView text;
};

// Empties the rows of the main table of a block or a page.
void ClearFieldCodeRows(const CellAccess& cells);
void WriteFieldCodeRow(const CellAccess& cells, int row, const QString& label, QStringView text, const CNum& total);
void WriteAccountRow(const CellAccess& cells, int row, int account, const QString& name, const CNum& balance);
void WriteNoAccountsRow(const CellAccess& cells, int row);
void WriteTextRow(const CellAccess& cells, int row, QStringView text, CellId column, const CNum& amount);

// The sum of the field-code totals of a block or a page; empty when all of them are.
CNum2 SumCodeTotals(const CellAccess& cells);

// The field code's label as the tax return writes it, such as "4.5.a".
QString FieldCodeLabel(const CBlkData2& block, int code);

// Registers the block as the appendix of each code, and links it to every account that carries one of the codes, also those that
// have no balance; the links are numbered across the codes. Earlier links of the block go first.
void LinkFieldCodes(const CBlkData2& block, std::span<const int> codes, std::span<const int> linkOrder);

// A total as the tax forms take it: whole kronor, half away from zero, keeping an empty or invalid state.
CNum0 WholeKronorKeepingState(const CNum& total);

// Puts the amount into a cell of every block of the kind that has the cell, and recalculates each for the given cell unless that is
// noCell. With firstOnly, only the first block of the kind is reached.
void HandToBlocks(const CBlkCollection& blocks, BlockKind kind, CellId target, const CNum& amount, CellId recalculateFor,
                  bool firstOnly = false);
