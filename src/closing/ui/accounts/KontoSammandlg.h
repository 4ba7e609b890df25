// "Kontosammanställning": every account with its opening balance, the movements of the imported vouchers, the balance before the
// closing transactions, their movements, the closing balance and last year's, and whether it is ready. Accounts are marked ready,
// created and changed here, and the list can be copied.
#pragma once

#include "Util/PUtil/lists/PList.h"
#include "Util/PUtil/values/DInt.h"
#include "app/base/dialogs/VallkorBaseDialog.h"
#include "closing/model/Konto.h"

#include <functional>

/// Sorts the account column by its first four digits and the others as amounts. The account number of a row is a link to the
/// account analysis.
class CPKontoSammanList : public CPList {
public:
    explicit CPKontoSammanList(QWidget* parent = nullptr);
    int readyColumn = -1;
    /// Set by the page: Enter, or a click on an account number, after the row is selected.
    std::function<void()> openAccountAnalysis;

    /// The point, in the list's viewport, lies on the account number of a row: left of its text width plus 4 pixels.
    bool IsOverAccountNumber(QPoint point) const;

protected:
    int CompareCells(int column, const QString& first, const QString& second) const override;
    // The ready column as a picture, and the account number underlined as a link.
    void DrawCellText(QPainter& painter, const ListCell& cell) const override;
    // "Visa kontoanalys ..." and "Kopiera allt innehåll", at the click or, from the keyboard, at the current row.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The hand over an account number, the arrow elsewhere.
    void mouseMoveEvent(QMouseEvent* event) override;
};

class CKontoSammandlg : public CVallkorBaseDialog {
public:
    enum Control { Accounts = 9714, All = 2002, UsedOnly = 1689, Unbooked = 2653, DebitAndCredit = 8151 };
    enum Filter { ShowUsed = 0, ShowAll = 1 };

    explicit CKontoSammandlg(QWidget* parent = nullptr);

    void FillAccountList();
    /// -1 without a current account.
    int GetCurrentAccount() const;
    void ToggleReady();
    void CopyAll();
    /// The appendix that specifies the current account.
    void OpenMainAppendix();
    /// Opens the account analysis when it is not open, on the current account.
    void ShowAccountAnalysis() const;
    void ShowUnbookedResult();
    /// The ready column, which moves with the debit and credit columns.
    int ReadyColumn() const;

    void OnCtrlCommitted(int id) override;
    bool OnCtrlQueryChange(int id, ChangeKind kind) override;
    void OnRefresh() override;
    HeaderButtons GetHeaderButtons() const override;
    void FillSearchList(CPComboDialogList& list, const QString& filter, ComboFill fill) override;
    void OnSearchChosen(int number, const QString& key) override;

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    bool ShowsDebitAndCredit() const { return debitAndCredit.GetValue() != 0; }
    bool IsUsed(const CKonto& account) const;
    QString RowText(const CKonto& account) const;
    QString WidestAmount() const;
    void SetColumns();
    void SelectAccount(int number);
    // An open account analysis follows the current account; a closed one opens on it next time.
    void TellAccountAnalysis() const;

    CPKontoSammanList* list = nullptr;
    CDInt filter;
    CDInt debitAndCredit;
};

void RegisterAccountSummary(FrameServices& frame);
