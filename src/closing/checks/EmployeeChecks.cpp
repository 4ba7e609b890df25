#include "closing/checks/EmployeeChecks.h"

#include "Util/PUtil/values/Num.h"
#include "closing/model/AccountNumbers.h"
#include "closing/store/BokfData.h"
#include "report/annual/compute/TableComputation.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"

#include <span>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr int employeesCheck = 82;
constexpr int employeesGroup = 60;
constexpr int employeesAdvice = 61806;
constexpr int employeesSmallAdvice = 61807;
constexpr int employeesNoteCheck = 120;
constexpr int employeesNoteAdvice = 61840;
// The note's id in the paper templates of K2 and K3 and its element in the digital ones: K3 states the employees in its note on the
// personnel.
constexpr QStringView employeesNoteIds[] = {u"S1091", u"S1280", u"NotMedelantaletAnstallda", u"NotPersonal"};
// The notes as a whole, under which the missing note is added.
constexpr QStringView notesIds[] = {u"S1000", u"NoterAbstract"};

const CReportRub* FindRubric(const CReportDoc& doc, std::span<const QStringView> ids)
{
    const auto rubrics = doc.GetAllRubrics();
    const auto found = std::ranges::find_if(
        rubrics, [ids](const CReportRub* rubric) { return std::ranges::find(ids, QStringView(rubric->docId)) != ids.end(); });
    return found == rubrics.end() ? nullptr : *found;
}

// The fields of "Grunduppgifter årsredovisning" that "Gå till" puts the cursor in: the women of this year and of the previous one.
constexpr int womenControl = 8066;
constexpr int womenPreviousControl = 8068;
// Wages and other remunerations, and the board's fees.
constexpr AccountInterval wageAccounts{7000, 7399};

bool BooksWages(const CBokfData& data)
{
    for (const CKonto& account : data.books.accounts.All())
        if (wageAccounts.Contains(account.GetEffectiveBaseAccount()) && !data.books.accounts.GetBalanceWithTransactions(account).IsZero())
            return true;
    return false;
}

// A closing carried over to a new year holds "0" until the user enters the year's numbers. A larger company states women and men
// apart; a smaller one the average number alone, in either field.
bool IsEntered(const QString& women, const QString& men, bool split)
{
    const CNum6 sum = CNum6::FromText(women) + CNum6::FromText(men);
    if (sum.IsInvalid())
        return true;
    if (split && (women.trimmed().isEmpty() || men.trimmed().isEmpty()))
        return false;
    return !sum.IsEmpty() && !sum.IsZero();
}

} // namespace

void CRepVisitorFindEmployees::VisitRub(CReportRub& rubric)
{
    const CReportRub* outer = std::exchange(current, &rubric);
    CRepVisitorAllData::VisitRub(rubric);
    current = outer;
}

void CRepVisitorFindEmployees::VisitTable(CRepTabell& table)
{
    if (found)
        return;
    for (const CRepTabellRad& row : table.Rows())
        for (int column = 0; column < table.GetColumnCount(); ++column)
            if (const CRepTabellCell* cell = row.GetCell(column); cell && ShowsEmployeeCount(cell->text.swedish)) {
                found = current;
                return;
            }
}

void CheckEmployeeNumbers(CCheckList& findings, CBokfData& data)
{
    CReportDoc* doc = data.GetReport().GetDataDoc();
    if (!doc)
        return;
    // An aktiebolag's annual report holds the note whether or not the company had employees; its report is one unless chosen otherwise.
    const ReportKind kind = data.books.closing.reportKind;
    const bool required = data.books.company.KundTyp == CompanyType::LimitedCompany && kind != ReportKind::AnnualAccounts &&
                          kind != ReportKind::InterimReport;
    // A note that shows the number is there under any id; "Gå till" leads to the notes, where the missing one is added.
    CRepVisitorFindEmployees visitor;
    visitor.VisitDoc(*doc);
    if (required && !visitor.found && !FindRubric(*doc, employeesNoteIds)) {
        const CReportRub* notes = FindRubric(*doc, notesIds);
        findings.AddCheck(CDigitalARCheck(Severity::Warning, employeesNoteCheck,
                                          {u"\tÅrsredovisning - Noten Medelantal anställda saknas."_s,
                                           u"Årsredovisningen ska ange medelantalet anställda (ÅRL 5 kap. 18 §), också när det är 0."_s,
                                           employeesNoteAdvice},
                                          employeesGroup, notes ? notes->docId : QString()));
    }
    if (!visitor.found)
        return;
    const CKHAppData& company = data.books.company;
    const bool split = data.books.closing.largerCompany.GetValue() == 1;
    const bool wages = BooksWages(data);
    QStringList missing;
    if (!IsEntered(company.KvinnorNuv, company.ManNuv, split))
        missing << u"räkenskapsåret"_s;
    const bool previousMissing = data.books.closing.years[1].end.HasDate() && !IsEntered(company.KvinnorFg, company.ManFg, split);
    if (previousMissing)
        missing << u"föregående år"_s;
    if (missing.isEmpty())
        return;
    const QString what = split ? u"antalet kvinnor och män"_s : u"medelantalet anställda"_s;
    const QString title = visitor.found->GetTitle(CReportRub::Title::Numbered);
    const QString detail =
        wages && missing.first() == u"räkenskapsåret"
            ? u"Lön är bokförd, men %1 är inte angivet för %2. '%3' visar annars 0."_s.arg(what, missing.join(u" och "), title)
            : u"'%1' visar medelantalet anställda, men %2 är inte angivet för %3."_s.arg(title, what, missing.join(u" och "));
    const bool thisYear = missing.first() == u"räkenskapsåret";
    CCheck finding = CDigitalGrunduppgifterCheck(
        employeesCheck,
        {u"\tGrunduppgifter årsredovisning - Medelantal anställda saknas."_s, detail, split ? employeesAdvice : employeesSmallAdvice},
        employeesGroup, thisYear ? womenControl : womenPreviousControl);
    finding.severity = wages && thisYear ? Severity::Error : Severity::Warning;
    findings.AddCheck(std::move(finding));
}
