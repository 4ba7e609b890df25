#pragma once

// The control balance sheet as it is printed, previewed and exported as RTF: the balance sheet with its adjustment and control
// columns, the notes, the board's signatures and the auditor's endorsement, one printable part each, and CPrintKBR, which prints them
// as one job. Also its five checks.

#include "Util/PUtil/print/rtf/PrintDataRTF.h"
#include "report/statements/BrRrTreeNodePtrList.h"

#include <array>
#include <memory>

class CBokfData;
class CPrintHandler;
class CKontrollBalansData;
struct CKontrollBalansStyrelseKontakt;

// Three copies of the balance sheet whose rows correspond by position: the amounts in whole kronor, the adjustments, and the control
// values (amount plus adjustment). The adjustment of equity follows from the others, so that the sheet stays in balance.
class CKBBRHandler : public CPrintDataRTF {
public:
    static constexpr int noRow = -1;

    explicit CKBBRHandler(CBokfData& data);

    void Init();
    // The adjustment row at the position, when all three trees have one.
    StatementRow* RecalcRow(int position);
    // Answers the position of the equity total ("Summa eget kapital", an owner's "Eget kapital vid räkenskapsårets slut"), or noRow.
    int BalanceAdjustments();
    // The adjustments of the rows that the heading's sums add up, written into those sums.
    CNum2E SumAdjustments(StatementRow& heading, const std::array<const StatementRow*, 3>& totals);
    // After an adjustment of the row has changed, or with noRow after Init.
    int Recalculate(int position = noRow);
    static StatementRow* GetRowAt(const StatementTree& tree, int position) { return tree.GetAt(position); }

    bool Print(int flags) override;

    // Where the captions and the columns of amounts end, in per cent of the line, and where the sums' rules begin.
    struct Columns {
        int caption = 68, balance = 68, adjustment = 80, note = 85, balanceRule = 57, controlRule = 89;
    };
    // As the last print placed them.
    const Columns& GetColumns() const { return columns; }

    StatementTree balance;
    StatementTree adjustment;
    StatementTree control;

private:
    std::vector<const StatementRow*> CollectShownRows(int flags);
    void PlaceColumns(const std::vector<const StatementRow*>& shown);
    QStringList CaptionLines(const QStringList& lines) const;
    void PrintRow(const StatementRow& row, int position, bool hasChildren, int flags);

    Columns columns;

    CBokfData& data;
};

class CKBNoterHandler : public CPrintDataRTF {
public:
    explicit CKBNoterHandler(const CKontrollBalansData& controlData) : data(controlData) {}
    bool Print(int flags) override;

private:
    const CKontrollBalansData& data;
};

// Who signs, two to a row, under a title and a closing text.
class CKBUnderSkriftHandlerBASE : public CPrintDataRTF {
public:
    explicit CKBUnderSkriftHandlerBASE(CKontrollBalansData& controlData) : data(controlData) {}
    bool Print(int flags) override;
    virtual QString GetTitle() const = 0;
    virtual void PrintClosingText() = 0;
    virtual const QList<CKontrollBalansStyrelseKontakt>& GetPersonList() const = 0;

protected:
    CKontrollBalansData& data;
};

class CKBUnderSkriftHandler : public CKBUnderSkriftHandlerBASE {
public:
    using CKBUnderSkriftHandlerBASE::CKBUnderSkriftHandlerBASE;
    QString GetTitle() const override { return QStringLiteral("Underskrifter"); }
    void PrintClosingText() override;
    const QList<CKontrollBalansStyrelseKontakt>& GetPersonList() const override;
};

class CKBRevisionsHandler : public CKBUnderSkriftHandlerBASE {
public:
    // A digital report whose auditor is a firm names that firm.
    explicit CKBRevisionsHandler(CBokfData& data);
    QString GetTitle() const override { return QStringLiteral("Revisorspåteckning"); }
    void PrintClosingText() override;
    const QList<CKontrollBalansStyrelseKontakt>& GetPersonList() const override;
};

// The whole control balance sheet, with the company on every page.
class CPrintKBR : public CPrintDataRTF {
public:
    CPrintKBR(CBokfData& data, CKBBRHandler& balanceSheet, CKBNoterHandler& notes, CKBUnderSkriftHandler& board,
              CKBRevisionsHandler& auditors);

    bool Print(int flags) override;
    /// The print centre's settings change nothing in the printout.
    bool PrintWithSettings(CPrintInfoStruct* /*settings*/) override { return Print(0); }
    void PrintPageHeader(int flags, int page) override;
    void PrintColumnHeadings(int page);

private:
    CBokfData& data;
    CKBBRHandler& balanceSheet;
    CKBNoterHandler& notes;
    CKBUnderSkriftHandler& board;
    CKBRevisionsHandler& auditors;
    bool printColumnHeadings = false;
};

// The four parts of one printout, over the open closing.
struct ControlBalanceParts {
    explicit ControlBalanceParts(CBokfData& data);

    CKBBRHandler balanceSheet;
    CKBNoterHandler notes;
    CKBUnderSkriftHandler board;
    CKBRevisionsHandler auditors;
    CPrintKBR whole;
};

class CKontrollBalansChecks {
public:
    explicit CKontrollBalansChecks(CBokfData& data) : data(data) {}

    void Clear() { texts.clear(); }
    void Add(const QString& text) { texts.push_back(text); }
    // What is missing, and whether the ordinary balance sheet balances.
    void Run();
    // Line by line.
    QString GetText() const { return texts.join(u"\r\n"); }
    const QStringList& GetTexts() const { return texts; }

private:
    CBokfData& data;
    QStringList texts;
};

// The preview's and the printer's job: the whole control balance sheet under its page header, the company and the column headings.
std::unique_ptr<CPrintHandler> MakeControlBalancePrintJob(ControlBalanceParts& parts);

// Asks for the file in the closing's documents folder. False when nothing was written; the user has been told.
bool ExportControlBalanceRtf(CBokfData& data, ControlBalanceParts& parts);
// The main window's export.
bool ExportControlBalanceSheet(CBokfData& data);
