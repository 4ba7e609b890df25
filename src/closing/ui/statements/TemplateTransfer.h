// Statement templates to and from a file, so that one closing's templates can be used in another. A file is taken only when it was
// written for the closing's rule set and holds rows; anything else is refused with a message and changes nothing.
#pragma once

#include "report/statements/Statements.h"

// The name proposed for an export, such as "K2BR_RR_mall_Björkängen Bygg AB.mal".
QString GetTemplateExportName(const Books& books, StatementSet which);
// Empty when the file may be imported into the closing, else why not.
QString CheckTemplateFile(const Books& books, const QString& path);

bool ExportStatementTemplates(const Books& books, const Statements& statements);
// `page` is the statement whose page asks; its rounding marks are cleared when it is imported.
bool ImportStatementTemplates(const Books& books, Statements& statements, StatementKind page);
// The same, once the file and the statements are chosen.
bool ImportStatementTemplateFile(Statements& statements, const QString& path, StatementSet which);

#include "Util/PUtil/values/DInt.h"
#include "app/base/dialogs/BaseDialog2.h"

enum class TransferMode { Import = 0, Export = 1 };

// Which statements to export or import.
class CBrRrValDlg : public CBaseDialog2 {
public:
    enum Control { Caption = 2913, BalanceSheet = 1752, IncomeStatement = 1735 };

    explicit CBrRrValDlg(TransferMode mode, QWidget* parent = nullptr);

    void Build() override;
    void OnCtrlChanged(int id) override;
    void OnInitDialog() override;
    StatementSet GetChoice() const;

    CDInt balanceSheet{0};
    CDInt incomeStatement{0};

private:
    TransferMode mode;
};
