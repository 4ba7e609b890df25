#pragma once

// The rows of the distribution-key grid and of its printouts: a working copy of a list of keys, with the balances that fall to each
// and a total row after the last.

#include "Util/PUtil/print/rtf/PrintDataRTF.h"
#include "report/statements/function/FordRad.h"

class CKontoHanterare;

class CFordData : public CPrintDataRTF {
public:
    static constexpr int columnCount = 10;

    struct BadPercentSum {
        int rowNumber; // from 1
        CNum2 sum;
    };

    // Starts with the rows of the list, which it changes only in GetKeys.
    CFordData(const CKontoHanterare& chart, CFordelningsNyckelArray& keys);

    std::vector<std::unique_ptr<CFordRad>> rows;

    void SetKeys(const CFordelningsNyckelArray& source);
    void GetKeys(CFordelningsNyckelArray& target) const;
    // Into the list that is being edited.
    void GetKeys() const { GetKeys(keys); }
    CFordRad& AddRow(const CFordelningsNyckel& key);
    // Swaps the row with the one `step` rows on. False at either end.
    bool MoveRow(int row, int step);
    void RemoveRow(int identifier);
    CFordRad* FindRow(int identifier) const;
    CFordRad* FindRowByAccount(int number) const;
    int GetNextFreeIdentifier() const;
    std::optional<BadPercentSum> FindBadPercentSum() const;

    // An account counts for the first key that holds it. The amounts hold until balances or keys change.
    void Recalculate();
    QString GetCellText(int row, KeyColumn column) const;
    static QString GetColumnTitle(KeyColumn column);
    // In per cent of the grid.
    static int GetColumnWidth(KeyColumn column);

private:
    bool HasRow(int row) const { return row >= 0 && row < std::ssize(rows); }
    QString GetTotalText(KeyColumn column) const;

    const CKontoHanterare& chart;
    CFordelningsNyckelArray& keys;
};
