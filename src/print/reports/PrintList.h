#pragma once

// The whole choice of the print centre: for each kind of printout whether it is chosen ("Vald") and its options, with the page range
// and copies. The tab pages bind their controls to the options, the print run reads them, and a print list file keeps the part of
// them that a file can keep. The program has one print list, reset before every opening of the print centre.

#include "Util/PUtil/print/layout/PageSettings.h"
#include "Util/PUtil/values/DInt.h"
#include "print/reports/PrintKinds.h"

#include <vector>

class CPXMLReader;
class CPXMLWriter;

// The record of one kind. Its options are numbered by the enum of its class and laid down in the kinds' table.
class CPrintInfoData : public CPrintInfoStruct {
public:
    explicit CPrintInfoData(PrintKind kind);

    PrintKind GetKind() const { return kind; }
    CDInt& operator[](int option) { return options[option]; }
    const CDInt& operator[](int option) const { return options[option]; }
    // The value, with an empty option as 0.
    int Value(int option) const;
    bool IsOn(int option) const { return Value(option) != 0; }

    // Chosen, with something to print: the rule of the print centre's output buttons.
    virtual bool IsChosen() const;
    virtual void Reset();

    void Write(CPXMLWriter& xml) const;
    // `element` is the XPath of the element, such as "Utskriftslista/Konto". Keys that are missing keep their defaults.
    virtual void Read(CPXMLReader& xml, const QString& element);

    bool Vald = false;

protected:
    // True when one of the options that choose a printout of the kind is on.
    bool AnyOn(std::initializer_list<int> choices) const;
    // What a file holds for the option; by default its value.
    virtual int FileValue(int option) const { return Value(option); }
    // The options in the order in which a file holds their keys; by default the record's own order.
    virtual std::vector<int> FileKeyOrder() const;

private:
    PrintKind kind;
    std::vector<CDInt> options;
};

class CKontoPrintInfoData : public CPrintInfoData {
public:
    enum Option { OnlyUsed, DebitCreditColumns };
    CKontoPrintInfoData() : CPrintInfoData(PrintKind::AccountSummary) {}
};

class CBokForPrintInfoData : public CPrintInfoData {
public:
    enum Option { Selection, OnePerPage, ExternalFrom, ExternalTo, InternalFrom, InternalTo };
    enum SelectionValue { All = 0, Internal = 1, External = 2 };
    CBokForPrintInfoData() : CPrintInfoData(PrintKind::ClosingTransactions) {}
    void Read(CPXMLReader& xml, const QString& element) override;

protected:
    // "EnPerSida" before "Urval".
    std::vector<int> FileKeyOrder() const override { return {OnePerPage, Selection}; }
};

class CVerListPrintInfoData : public CPrintInfoData {
public:
    CVerListPrintInfoData() : CPrintInfoData(PrintKind::VoucherList) {}
};

class CHuvudBokPrintInfoData : public CPrintInfoData {
public:
    enum Option { OnlyClosingTransactions, LeaveOutNotToBeBooked, AccountFrom, AccountTo };
    CHuvudBokPrintInfoData() : CPrintInfoData(PrintKind::GeneralLedger) {}
    void Read(CPXMLReader& xml, const QString& element) override;
};

class CRapportPrintInfoData : public CPrintInfoData {
public:
    // The English record has the first four.
    enum Option {
        BalanceReport,
        IncomeReport,
        WithAccounts,
        ByFunction,
        ResultAnalysis,
        WithBudget,
        BalanceTemplate,
        IncomeTemplate,
        TemplatesOnlyUsedRows
    };
    CRapportPrintInfoData() : CPrintInfoData(PrintKind::Reports) {}
    bool IsChosen() const override;

protected:
    explicit CRapportPrintInfoData(PrintKind kind) : CPrintInfoData(kind) {}
};

class CRapportEngPrintInfoData : public CRapportPrintInfoData {
public:
    CRapportEngPrintInfoData() : CRapportPrintInfoData(PrintKind::ReportsEnglish) {}
    bool IsChosen() const override;
};

class CKontrollBalansInfoData : public CPrintInfoData {
public:
    CKontrollBalansInfoData() : CPrintInfoData(PrintKind::ControlBalanceSheet) {}
};

class CBlkSel;

class CBilagePrintInfoData : public CPrintInfoData {
public:
    enum Option {
        Appendices,
        Index,
        IndexWithSubAppendices,
        WithoutActions,
        WithActions,
        WithStatus,
        Selection,
        ExternalDocuments,
        WithSignatureAndDate,
        CurrentBlockKind,
        CurrentBlockIndex
    };
    enum SelectionValue { Current = 0, Chosen = 1, AllUsed = 2, AllAppendices = 3 };
    CBilagePrintInfoData() : CPrintInfoData(PrintKind::Appendices) {}
    bool IsChosen() const override;
    void Reset() override;
    void Read(CPXMLReader& xml, const QString& element) override;

    // Set by the opener from the appendix that the user stands on.
    QString currentAppendixText;
    // The opener's selection, in which the user marks appendices; not owned, null while there is none.
    CBlkSel* selection = nullptr;

protected:
    int FileValue(int option) const override;
};

class CReportRub;

// A document of the annual report, with the user's mark in the tab page's document list.
struct DocumentChoice {
    const CReportRub* rubric = nullptr;
    bool chosen = true;
};

class CArsRedovisningPrintInfoData : public CPrintInfoData {
public:
    enum Option { KeepDocumentMarks, OnlyDocument };
    explicit CArsRedovisningPrintInfoData(PrintKind kind = PrintKind::AnnualReport) : CPrintInfoData(kind) {}
    // Chosen, with at least one document marked.
    bool IsChosen() const override;
    bool AllDocumentsMarked() const;
    void Read(CPXMLReader& xml, const QString& element) override;

    // The opener's list of the annual report's documents, which the tab page shows; not owned, null while there is none.
    std::vector<DocumentChoice>* documentSelection = nullptr;
};

class CArsRedovisningEngPrintInfoData : public CArsRedovisningPrintInfoData {
public:
    CArsRedovisningEngPrintInfoData() : CArsRedovisningPrintInfoData(PrintKind::AnnualReportEnglish) {}
};

class CAtgarderPrintInfoData : public CPrintInfoData {
public:
    enum Option { Selection };
    enum SelectionValue { All = 0, NotReady = 1, Ready = 2 };
    explicit CAtgarderPrintInfoData(PrintKind kind) : CPrintInfoData(kind) {}
};

class CKopplingsTabellPrintInfoData : public CPrintInfoData {
public:
    enum Option { ByAccount, ByBaseAccount, FieldCode1, FieldCode2 };
    CKopplingsTabellPrintInfoData() : CPrintInfoData(PrintKind::MappingTable) {}
    bool IsChosen() const override;
};

class CKontrollPrintInfoData : public CPrintInfoData {
public:
    CKontrollPrintInfoData() : CPrintInfoData(PrintKind::ClosingCheck) {}
};

class CPrintList {
public:
    CPrintList() = default;
    Q_DISABLE_COPY_MOVE(CPrintList)

    // Every record to its defaults; the page range and copies stay.
    void Reset();
    bool IsAnythingChosen() const;
    // The titles of the kinds that are ticked while their options choose nothing, so that they print nothing; the English kinds only
    // while English output is on, as only then are they listed.
    QStringList TickedWithNothingChosen(bool englishOn) const;

    CPrintInfoData& Get(PrintKind kind);
    const CPrintInfoData& Get(PrintKind kind) const;

    // False when the file could not be written; an older file is then left as it was.
    [[nodiscard]] bool Write(const QString& path) const;
    // False, and nothing changed, when the file cannot be read as XML.
    [[nodiscard]] bool Read(const QString& path);
    // The file's text before it is encoded, for tests and for the digital signing's own list.
    QString WriteText() const;

    bool allPages = true;
    int fromPage = 1;
    int toPage = 1;
    int copies = 1;

    CKontoPrintInfoData accountSummary;
    CBokForPrintInfoData closingTransactions;
    CVerListPrintInfoData voucherList;
    CHuvudBokPrintInfoData generalLedger;
    CRapportPrintInfoData reports;
    CRapportEngPrintInfoData reportsEnglish;
    CKontrollBalansInfoData controlBalanceSheet;
    CBilagePrintInfoData appendices;
    CArsRedovisningPrintInfoData annualReport;
    CArsRedovisningEngPrintInfoData annualReportEnglish;
    CAtgarderPrintInfoData generalActions{PrintKind::GeneralActions};
    CAtgarderPrintInfoData annualReportActions{PrintKind::AnnualReportActions};
    CKopplingsTabellPrintInfoData mappingTable;
    CKontrollPrintInfoData closingCheck;
};

// The settings of the print list that a file cannot keep, each as a line for the warning that refuses to save; empty when none.
QString SettingsThatFilesCannotKeep(const CPrintList& list);
