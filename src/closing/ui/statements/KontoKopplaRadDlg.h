// Where a base account stands in the statements: the row that an account is moved to from the template page, and the heading that a
// base account that no row takes is put under.
#pragma once

#include "Util/PUtil/controls/PDialog2.h"
#include "app/base/dialogs/BaseDialog2.h"
#include "report/statements/Statements.h"

class CPCombo;
class QListWidget;
class QListWidgetItem;

// Every heading and every sum with a text, each with a check box; the top headings cannot be chosen. One row is checked at a time.
class CKontoKopplaRadDlg : public CBaseDialog2 {
public:
    enum Control { Rows = 9714 };

    CKontoKopplaRadDlg(const StatementTree& tree, int baseAccount, QWidget* parent = nullptr);

    void Build() override;
    void OnInitDialog() override;
    void EndWithOK() override;
    /// As a click on the row.
    void ChooseRow(int rowId);
    QListWidget& RowList() const { return *rowList; }

    int chosenRowId = -1;

private:
    void CheckOnly(QListWidgetItem* chosen);
    QListWidgetItem* CheckedItem() const;
    void UpdateOk();

    const StatementTree& tree;
    int baseAccount;
    QListWidget* rowList = nullptr;
};

class CPlaceraBasKontoDlg : public CPDialog2 {
public:
    enum Control { BaseAccount = 1820, Heading = 8004 };

    CPlaceraBasKontoDlg(StatementTree& tree, const QString& baseAccount, QWidget* parent = nullptr);

    void Build() override;
    void OnInitDialog() override;
    void EndWithOK() override;
    CPCombo& Headings() const { return *headings; }

private:
    StatementTree& tree;
    QString baseAccount;
    CPCombo* headings = nullptr;
};
