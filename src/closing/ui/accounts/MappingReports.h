// The printouts of the mapping table: by account, by base account, and the accounts under each field code 1 or 2, and "Skriv ut", the
// dialog that chooses among them.
#pragma once

#include "Util/PUtil/print/PrintData.h"
#include "app/base/dialogs/BaseDialog.h"

class Books;
class CPrintHandler;

/// A report of the mapping table, whose column titles head every page.
class MappingReport : public CPrintData {
public:
    struct Title {
        int column;
        QString text;
    };
    explicit MappingReport(QList<Title> titles) : titles(std::move(titles)) {}
    void PrintPageHeader(int parameter, int page) override;

private:
    QList<Title> titles;
};

/// The accounts with their base accounts and field codes, a credit side on a line of its own.
class CKopplingPr : public MappingReport {
public:
    CKopplingPr();
    bool Print(int parameter) override;
};

/// The base accounts in use, each with the accounts mapped to it.
class CKopplingPrBasNummer : public MappingReport {
public:
    CKopplingPrBasNummer();
    bool Print(int parameter) override;
};

/// The accounts under each field code: parameter 1 for field code 1, 0 for field code 2.
class CSRUPr : public MappingReport {
public:
    CSRUPr();
    bool Print(int parameter) override;
};

struct MappingReportChoice {
    bool byAccount = false;
    bool fieldCode1 = false;
    bool fieldCode2 = false;
    bool byBaseAccount = false;

    bool Any() const { return byAccount || fieldCode1 || fieldCode2 || byBaseAccount; }
};

/// Adds the chosen reports to the job, or without one prints or previews them in one of its own. 0 when nothing was chosen.
int PrintMappingReports(CPrintHandler* job, bool addOnly, bool preview, const MappingReportChoice& choice);

class CKopplingPrintDlg : public CBaseDialog {
public:
    enum Control { ByAccount = 2612, ByBaseAccount = 2613, FieldCode1 = 2746, FieldCode2 = 2745, Print = 1000, Preview = 9840 };

    explicit CKopplingPrintDlg(QWidget* parent = nullptr);

    MappingReportChoice GetChoice() const;
    void OnCtrlCommitted(int id) override;
    void EndWithOK() override;
    void OnPreview();

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    void Run(bool preview);
};
