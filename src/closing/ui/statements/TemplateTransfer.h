// Statement templates to and from a file, so that one closing's templates can be used in another. A file is taken only when it was
// written for the closing's rule set and law and holds rows; anything else is refused with a message and changes nothing.
#pragma once

#include "report/statements/Statements.h"

class QWidget;

// "MAL-filer (*.mal)|*.mal|Alla filer (*.*)|*.*||": the choice of files of every template export and import.
QString GetTemplateFileFilter();
// The name proposed for an export, such as "K2BR_RR_mall_Björkängen Bygg AB.mal".
QString GetTemplateExportName(const Books& books, StatementSet which);
// The program's own file of both templates for the closing's rule set, in the template folder.
QString GetStandardTemplateFile(const Books& books);

struct TemplateFileContent {
    bool balanceSheet = false, incomeStatement = false;
};
// What the file holds, by the keywords of its lines.
TemplateFileContent ScanTemplateFile(const QString& path);
// Empty when the file may be imported into the closing, else why not.
QString CheckTemplateFile(const Books& books, const QString& path);

// Asks what to export and where; true when a file was written.
bool ExportBrRrTemplates(const Books& books, const Statements& statements, QWidget* parent = nullptr);
// Reads the chosen statements of a checked file. A section without rows refuses the whole file, and the statements stay as they were.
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
