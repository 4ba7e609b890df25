#pragma once

// The annual report as a printable item: it walks the data document and lays it out on pages, or writes it through ExportRtf.
// In a print job it is also the provider of the page header, and must live until the pages are recorded.

#include "report/annual/model/RepVisitor.h"
#include "report/annual/print/RepTableOfContents.h"
#include "report/annual/print/ReportPen.h"
#include "report/statements/Statements.h"
#include "report/statements/print/ColumnHeading.h"

class StatementPrinter;
class TablePrinter;

// Whether a rubric is to be printed. One that is not listed is.
using RubricSelection = QHash<const CReportRub*, bool>;

class CRepVisitorPrint : public CRepVisitorAllData, public CPrintDataRTF {
public:
    CRepVisitorPrint(CReportCtrl& report, Statements& statements);
    // For a part of the report, whose contents are to show the pages of an earlier layout.
    CRepVisitorPrint(CReportCtrl& report, Statements& statements, CRepTableOfContents earlier);

    Language language = Language::Swedish;
    // When set, only this rubric and those below it are printed.
    CReportRub* singleRubric = nullptr;
    RubricSelection selection;
    bool printingForSubmission = false;
    int headerXMm = 22;
    // Until the first top-level rubric says otherwise.
    bool noPageNumber = false;
    bool noCompanyHeader = false;

    const CRepTableOfContents& GetContents() const { return contents; }
    void RemoveUnselectedFromContents(const RubricSelection& chosen);
    void RemoveFromContents(const CReportRub& rubric) { contents.RemoveRubric(rubric); }

    bool Print(int parameter) override;
    void EndPrint() override;
    void PrintPageHeader(int parameter, int page) override;

    void VisitRub(CReportRub& rubric) override;
    void VisitAlt(CReportAlt& alt) override;
    void VisitTable(CRepTabell& table) override;
    void VisitText(CRepText& text) override;

private:
    enum class Document;

    struct StatementHeads {
        int flags;
        PeriodTexts texts;
        QString title;
        ColumnEdges edges; // where the statement's columns stand
    };

    // The state of one pass over the report.
    struct Run {
        int rubricsSeen = 0;
        bool numberingRestarted = false;
        // A rubric with content is begun by its first item, which knows how much room it needs.
        CReportRub* pendingHeading = nullptr;
        CReportAlt* currentAlt = nullptr;
        std::optional<int> firstPage;                 // of the top-level rubric being printed
        std::optional<StatementHeads> statementHeads; // repeated in the page header
        TablePrinter* continuedTable = nullptr;       // a table not kept on one page, whose column heads the page header repeats
        std::optional<StatementFonts> statementFonts; // read from the settings at the first statement's heading
        // A table that fits on a page is kept on one, with its heading: the heading that it begins opens the block.
        bool keepTableWhole = false;
        const CPCBlock* tableBlock = nullptr;
        int tableBlockPage = 0; // the index of the page where the block was opened
    };

    // The walk, in RepVisitorPrint.cpp.
    bool IsSkipped(const CReportRub& rubric) const;
    void PrintAnyTable(CRepTabell& table);
    void PrintSplitTable(const CRepTabell& table, int splitColumn);
    void PrintTable(const CRepTabell& table);
    bool FitsOnAPage(int lines);
    void OpenTableBlock();
    void CloseTableBlock(bool beginsTopLevelRubric);
    void PrintRoundingNotes();
    void PrintCommentLabel(const CRepText& text, CArTextStyle style);

    // The start of a rubric, in RubricHeadings.cpp. The lines are those to keep on one page with the heading.
    static Document GetDocumentKind(CReportRub& rubric);
    void BeginHeadingOnlyRubric(CReportRub& rubric);
    void BeginPendingRubric(int keepLines);
    void BeginRubric(CReportRub& rubric, int keepLines);
    void BeginTopLevelRubric(const CReportRub& rubric);
    void MarkRubricStart(CReportRub& rubric);
    void PrintDocument(CReportRub& rubric, Document kind);
    // A statement tree's printer gives its fitted columns to the heading as fitted.
    void PrintStatement(const CReportRub& rubric, CPrintDataRTF& statement, int flags, PeriodTexts texts,
                        StatementPrinter* fitted = nullptr);
    void PrintStatementHeads(const StatementHeads& heads);
    QString GetHeadingText(const CReportRub& rubric);
    CArTextStyle GetHeadingStyle(const CReportRub& rubric) const;
    QString BreakToPageWidth(const CArTextStyle& style, const QString& text);
    void PrintRubricHeading(const CReportRub& rubric);
    void PrintAmountUnitNotice(const CArTextStyle& headingStyle);
    void PrintAmountColumnCaption(const CArTextStyle& headingStyle);

    CReportCtrl& report;
    Statements& statements;
    const ClosingSettings& closing;
    CRepTableOfContents contents;
    std::optional<ReportPen> pen; // a new one for each pass, so that the balances are read afresh
    Run run;
};
