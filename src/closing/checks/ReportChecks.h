#pragma once

// The checks of the annual report and of the Reko/Rex action lists. They add findings, ask nothing and change nothing that is saved:
// the tables of the notes are computed on the way, as printing computes them.

#include "blocks/engine/checks/CheckList.h"
#include "closing/model/ClosingSettings.h"
#include "report/annual/model/RepVisitor.h"
#include "report/statements/PerYear.h"
#include "report/statements/Statements.h"

#include <QHash>

#include <optional>

class CBokfData;
class CRepNotDef;
class FormulaContext;
class Statements;

// Which documents the annual report holds, by the titles of its rubrics; the income statement as the closing's kind of it.
class CRepVisitorRubrikFinder : public CRepVisitorAllData {
public:
    // Tab-separated, in the order of the flags that they set.
    static constexpr QStringView documentTitles =
        u"Försättsblad\tResultaträkning\tBalansräkning\tResultaträkning, funktionsindelad\t"
        u"Fastställelseintyg\tBolagsstämmoprotokoll\tRevisionsberättelse\tFörkortad resultaträkning";

    explicit CRepVisitorRubrikFinder(IncomeStatementType kind) : kind(kind) {}
    void VisitRub(CReportRub& rubric) override;
    void VisitTable(CRepTabell&) override {}
    void VisitText(CRepText&) override {}

    bool frontPage = false;
    bool incomeStatement = false;
    bool abbreviatedIncomeStatement = false;
    bool balanceSheet = false;
    bool functionDividedIncomeStatement = false;
    bool adoptionCertificate = false;
    bool meetingMinutes = false;
    bool auditReport = false;

private:
    IncomeStatementType kind;
};

// The report holds an income statement of any kind.
bool HasIncomeStatement(CBokfData& data);
// The row belongs to a statement that the report holds: the balance sheet when the finder found it, the income statement by its kind.
bool IsIncludedStatementRow(int id, const CRepVisitorRubrikFinder& finder, const CBokfData& data);
// The rows of the income statement by function, under their ids and under "@" and their ids: their text, a tab, this year's amount
// after distribution, a tab and the previous year's.
void FillFunctionDividedRows(QHash<QString, QString>& rows, const Statements& statements);

// An error for an appropriation of the result whose proposal does not add up to what is available, as the report prints the two, and
// one for a proposed dividend that the free equity does not cover after the proposal's other rows.
void CheckAppropriationAddsUp(CCheckList& findings, CBokfData& data);

// A warning for a paper report of a year from 1 July 2024 whose signatures do not give the day that its contents were decided on.
void CheckCompletionDate(CCheckList& findings, CBokfData& data);

// A warning for each note that a larger company must give (the gender split of the management, the auditors' fees, the number of
// shares) while it prints nothing but zeros.
void CheckEmptyStatutoryNotes(CCheckList& findings, CBokfData& data);

// Collects the titles of the rubrics whose tables or texts hold the word, without the exclusion; a rubric of the skipped element
// name is passed over with all below it.
class CRepVisitorFindString : public CRepVisitorAllData {
public:
    explicit CRepVisitorFindString(QString word, QString skipped = {}, QString exclusion = {});
    void VisitRub(CReportRub& rubric) override;
    void VisitTable(CRepTabell& table) override;
    void VisitText(CRepText& text) override;

    bool HasTitles() const { return !titles.isEmpty(); }
    int GetTitleCount() const { return int(titles.size()); }
    const QString& GetTitle(int index) const { return titles.at(index); }

private:
    bool Matches(const QString& text) const;
    void Record();

    QString skippedElement;
    QString exclusion;
    QStringList titles;
    QString word;
    CReportRub* current = nullptr;
};

// Adds a finding for each Swedish text without its English, and each English without its Swedish.
class CRepVisitorCheckTranslation : public CRepVisitorAllData {
public:
    explicit CRepVisitorCheckTranslation(CCheckList& findings) : findings(findings) {}
    void VisitRub(CReportRub& rubric) override;
    void VisitTable(CRepTabell& table) override;
    void VisitText(CRepText& text) override;

private:
    void Check(const QString& swedish, const QString& english);

    CCheckList& findings;
    CReportRub* current = nullptr;
};

// Holds the reconciled cells of each note against the statement rows that it is a note to, as the statements print them.
class CRepVisitorCheckNotBrRr : public CRepVisitorAllData {
public:
    CRepVisitorCheckNotBrRr(CCheckList& findings, CBokfData& data);
    ~CRepVisitorCheckNotBrRr() override;
    void VisitRub(CReportRub& rubric) override;
    void VisitTable(CRepTabell& table) override;

    // The rows named by the comma-separated ids, in whole report units and as positive; none when the statements have none of them.
    std::optional<CNum6> SumReferencedRows(const QString& references, Year year) const;
    // The difference text, or none when they agree or either is invalid.
    std::optional<QString> CompareWithNote(const QString& references, const CNum6& noteSum, Year year) const;

private:
    CCheckList& findings;
    CBokfData& data;
    // The check calculates the closing's statements as the report prints them; the pages that show them keep theirs.
    KeepStatementAmounts kept;
    std::unique_ptr<FormulaContext> formulas;
    CReportRub* note = nullptr;
    QHash<int, YearAmounts> statementRows;
    QHash<QString, QString> functionDividedRows;
};

void CheckNotesWithoutStatementReference(CCheckList& findings, CBokfData& data);
// A warning while the note on shares in group companies names no subsidiary, or one without its organisation number, seat or share of
// capital.
void CheckSubsidiaryDetails(CCheckList& findings, CBokfData& data);
// The reconciled cells of each note against the statement rows that it explains.
void RunNoteDifferenceCheck(CCheckList& findings, CBokfData& data);
void CheckTaxeringText(CCheckList& findings, CBokfData& data);
void CheckAnnualReportTranslation(CCheckList& findings, CBokfData& data);
bool CheckAbbreviatedIncomeStatementTexts(CCheckList& findings, const CBokfData& data);
// Rows of the income statement by function without their English text.
bool CheckFuncIncomeStatementTranslation(CCheckList& findings, const CBokfData& data);

// These say nothing without the bureau product, whose routines the lists serve.
enum class BureauProduct { Absent, Present };
void CheckGeneralActionsRekoRex(CCheckList& findings, const CBokfData& data, BureauProduct bureau);
void CheckAnnualReportActionsRekoRex(CCheckList& findings, const CBokfData& data, BureauProduct bureau);
void CheckAppendixActionsRekoRex(CCheckList& findings, const CBokfData& data, BureauProduct bureau);

struct Translation {
    bool complete = true;
    QString missing{};           // the text that is there, when the other is not
    bool swedishPresent = false; // that text is the Swedish one
};
// A number needs no translation.
Translation IsTextTranslated(const QString& swedish, const QString& english);
bool IsNumberText(const QString& text);
