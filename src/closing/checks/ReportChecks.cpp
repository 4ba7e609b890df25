#include "closing/checks/ReportChecks.h"

#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/StrUtil.h"
#include "closing/checks/CheckValues.h"
#include "closing/store/BokfData.h"
#include "report/annual/compute/AmountFormula.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/RepVisitor.h"
#include "report/statements/function/RRFunkData.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int firstFunctionRow = 2000000001;
constexpr int lastFunctionRow = 2000000100;

// A note whose element name lies in one of these is no note to a statement row.
constexpr QStringView alwaysExempt = u"S0208";
constexpr QStringView exemptUnderK3 =
    u"S0161-S0175-S0176-S0177-S0183-S0200-S0208-S0210-S0211-S0212-S0540-s1280-S3085-S3098-S3191-S3192-S3193-S3194-S3195-S3197-S3298-S7001";
constexpr QStringView exemptUnderDigitalK3 = u"RedovisningsprinciperAbstract";
constexpr QStringView exemptUnderK2 = u"Redovisningsprinciper-S1091-S0740-s0540-S1770-S1841-S1842-S1843-S1870-S1999-S3098-S3298";

bool LiesIn(const QString& elementName, QStringView list)
{
    return !elementName.isEmpty() && list.contains(elementName, Qt::CaseInsensitive);
}

bool IsExemptNote(const CReportRub& note, const ClosingSettings& closing)
{
    const QString& name = note.docId; // the element name of a digital report
    if (LiesIn(name, alwaysExempt))
        return true;
    if (closing.framework == RuleSet::K3)
        return LiesIn(name, exemptUnderK3) || (closing.digitalClosing && LiesIn(name, exemptUnderDigitalK3));
    return LiesIn(name, exemptUnderK2);
}

// Which statements the report holds, by the titles of its rubrics.
struct IncludedStatements {
    bool balanceSheet = false;
    bool incomeStatement = false;
};

IncludedStatements FindIncludedStatements(CReportDoc& doc)
{
    IncludedStatements found;
    for (const CReportRub* rubric : doc.GetAllRubrics()) {
        if (CompareTextNoCase(rubric->name, u"Balansräkning") == 0)
            found.balanceSheet = true;
        for (const QStringView title : {u"Resultaträkning", u"Resultaträkning, funktionsindelad", u"Förkortad resultaträkning"})
            if (CompareTextNoCase(rubric->name, title) == 0)
                found.incomeStatement = true;
    }
    return found;
}

bool NamesIncludedRow(int id, const CBokfData& data, const IncludedStatements& included)
{
    if (included.balanceSheet && data.statements.balanceSheet.HasRowId(id))
        return true;
    if (!included.incomeStatement)
        return false;
    if (data.books.closing.incomeStatementType == IncomeStatementType::ByFunction)
        return id >= firstFunctionRow && id <= lastFunctionRow;
    return data.statements.incomeStatement.HasRowId(id);
}

// A valid negative amount counts as positive: notes and rows may be signed either way.
CNum6 Unsigned(const CNum6& amount)
{
    return amount.IsInvalid() ? amount : Abs(amount);
}

// The difference text, or none when they agree or either is invalid.
std::optional<QString> CompareWithNote(FormulaContext& formulas, const CNum6& noteSum, Year year)
{
    const std::optional<CNum6> rows = formulas.GetNoteRowsAsPrinted(year);
    if (!rows)
        return std::nullopt;
    CNum6 rowSum = Unsigned(*rows);
    rowSum.Round(0);
    const CNum6 note = Unsigned(noteSum);
    if (!Differ(rowSum, note))
        return std::nullopt;
    return TrimmedAmountText(Abs(CNum6(rowSum - note)));
}

void CheckNoteTable(CCheckList& findings, FormulaContext& formulas, CReportRub& note, CRepTabell& table)
{
    formulas.rubric = &note;
    table.Recalculate(formulas);
    CNum6 thisYear, previousYear;
    bool anyThisYear = false, anyPreviousYear = false;
    for (const CRepTabellRad& row : table.Rows())
        for (int column = 0; column < table.GetColumnCount(); ++column) {
            const CRepTabellCell* cell = row.GetCell(column);
            if (!cell)
                continue;
            const CNum6 value = CNum6::FromText(cell->value);
            if (cell->checkAgainstNote)
                thisYear += value, anyThisYear = true;
            if (cell->checkPreviousYearAgainstNote)
                previousYear += value, anyPreviousYear = true;
        }
    const QString heading = note.GetTitle(CReportRub::Title::Numbered);
    const QString unit = AmountUnitText(formulas.GetAmountUnit(), formulas.closing.amountUnit, Language::Swedish);
    QString message;
    if (anyThisYear)
        if (const auto difference = CompareWithNote(formulas, thisYear, Year::Current))
            message = Format(u"'%s' differens : %s %s. ", heading, *difference, unit);
    if (anyPreviousYear)
        if (const auto difference = CompareWithNote(formulas, previousYear, Year::Previous))
            message += message.isEmpty() ? Format(u"'%s' fg års differens : %s %s.", heading, *difference, unit)
                                         : Format(u" Fg års differens : %s %s.", *difference, unit);
    if (!message.isEmpty())
        findings.AddCheck(CNotCheck(Severity::Warning, 4,
                                    {u"\tDet finns en differens mellan balans-/resultaträkningsrad och tillhörande not."_s, message, 61162}, 9,
                                    heading, {}));
}

bool Contains(const QString& text, QStringView word, QStringView exclusion)
{
    return !word.isEmpty() && text.contains(word, Qt::CaseInsensitive) && (exclusion.isEmpty() || !text.contains(exclusion, Qt::CaseInsensitive));
}

} // namespace

void RunNoteDifferenceCheck(CCheckList& findings, CBokfData& data)
{
    CReportDoc* doc = data.GetReport().GetDataDoc();
    if (!doc)
        return;
    FormulaContext formulas(data.GetReport(), data.statements);
    WalkReport(*doc, {.table = [&](CReportRub& rubric, CRepTabell& table) {
                          if (rubric.isNote && rubric.noteNumber > 0)
                              CheckNoteTable(findings, formulas, rubric, table);
                      }});
}

void CheckNotesWithoutStatementReference(CCheckList& findings, CBokfData& data)
{
    if (!data.books.closing.digitalSubmission)
        RunNoteDifferenceCheck(findings, data);
    CReportDoc* doc = data.GetReport().GetDataDoc();
    if (!doc)
        return;
    const IncludedStatements included = FindIncludedStatements(*doc);
    for (CReportRub* note : data.GetReport().RefreshNotes().GetNotes()) {
        if (IsExemptNote(*note, data.books.closing))
            continue;
        if (std::ranges::any_of(note->noteDef.GetRowIds(), [&](int id) { return NamesIncludedRow(id, data, included); }))
            continue;
        const QString title = note->GetTitle(CReportRub::Title::Numbered);
        findings.AddCheck(CNotCheck(Severity::Warning, 5, {u"\tNot saknar referens till balans-/resultaträkningen"_s, title, 61157}, 5, title, {}));
    }
}

void CheckTaxeringText(CCheckList& findings, CBokfData& data)
{
    CReportDoc* doc = data.GetReport().GetDataDoc();
    const CPDate& end = data.books.closing.ThisYear().end;
    if (!doc || !end.HasDate() || end < CPDate(2013, 1, 31))
        return;
    constexpr QStringView word = u"taxering", exclusion = u"taxeringsvärde", skipped = u"S1370";
    QStringList titles;
    CReportRub* current = nullptr;
    const auto record = [&] {
        if (current)
            titles.push_back(current->GetTitle(CReportRub::Title::Numbered));
        current = nullptr;
    };
    WalkReport(*doc, {.rubric =
                          [&](CReportRub& rubric) {
                              current = &rubric;
                              return CompareTextNoCase(rubric.docId, skipped) != 0;
                          },
                      .table =
                          [&](CReportRub& rubric, CRepTabell& table) {
                              current = current == &rubric ? current : nullptr;
                              bool found = std::ranges::any_of(table.Columns(), [&](const CRepTabellKol& column) {
                                  return Contains(column.heading.swedish, word, exclusion);
                              });
                              for (int row = 0; !found && row < table.GetRowCount(); ++row)
                                  for (int column = 0; !found && column < table.GetColumnCount(); ++column)
                                      found = Contains(table.GetCellText(column, row), word, exclusion)
                                              || Contains(table.GetCellEnglishText(column, row), word, exclusion);
                              if (found)
                                  record();
                          },
                      .text =
                          [&](CReportRub& rubric, CRepText& text) {
                              if (current == &rubric && Contains(text.text.swedish, word, exclusion))
                                  record();
                          }});
    for (const QString& title : titles)
        findings.AddCheck(CARTaxeringCheck({u"\tDokument innehåller texten taxering."_s, title, 61820}, 32, title));
}

bool IsNumberText(const QString& text)
{
    if (text.isEmpty())
        return false;
    return !CNum6::FromText(text).IsInvalid() || !CNum6::FromText(text, u'-').IsInvalid();
}

Translation IsTextTranslated(const QString& swedish, const QString& english)
{
    const QString sv = swedish.trimmed(), en = english.trimmed();
    if (sv.isEmpty())
        return en.isEmpty() ? Translation{} : Translation{false, en, false};
    if (en.isEmpty() && !IsNumberText(sv))
        return {false, sv, true};
    return {};
}

void CheckAnnualReportTranslation(CCheckList& findings, CBokfData& data)
{
    CReportDoc* doc = data.GetReport().GetDataDoc();
    if (!doc || !TranslationApplies(data.books.closing))
        return;
    const auto check = [&](const CReportRub* rubric, const QString& swedish, const QString& english) {
        const Translation translation = IsTextTranslated(swedish, english);
        if (translation.complete)
            return;
        QString shown = translation.missing;
        for (const QStringView mark : {u"@n", u"@U", u"@u", u"@f", u"@k"})
            shown.remove(mark.toString());
        if (shown.size() > 70)
            shown = Format(u"%s...", shown.left(70));
        const QString title = rubric ? rubric->GetTitle(CReportRub::Title::Numbered) : QString();
        findings.AddCheck(CARTranslationCheck(translation.swedishPresent ? 53 : 54,
                                              {u"\tTexten saknar översättning."_s, Format(u"'%s'.", shown), 61170}, 34, title));
    };
    WalkReport(*doc, {.rubric =
                          [&](CReportRub& rubric) {
                              check(&rubric, rubric.heading.swedish, rubric.heading.english);
                              return true;
                          },
                      .table =
                          [&](CReportRub& rubric, CRepTabell& table) {
                              for (const CRepTabellKol& column : table.Columns())
                                  check(&rubric, column.heading.swedish, column.heading.english);
                              for (int row = 0; row < table.GetRowCount(); ++row)
                                  for (int column = 0; column < table.GetColumnCount(); ++column) {
                                      const CRepTabellCell* cell = table.GetCell(column, row);
                                      if (!cell)
                                          continue;
                                      const CellKind kind = cell->kind.value_or(table.GetColumn(column)->kind);
                                      if (kind == CellKind::Text || kind == CellKind::NumberText)
                                          check(&rubric, cell->text.swedish, cell->text.english);
                                  }
                          },
                      .text = [&](CReportRub& rubric, CRepText& text) { check(&rubric, text.text.swedish, text.text.english); }});
}

bool CheckAbbreviatedIncomeStatementTexts(CCheckList& findings, const CBokfData& data)
{
    const ClosingSettings& closing = data.books.closing;
    if (!TranslationApplies(closing))
        return true;
    const StandardGroup& gross = closing.standardGroups[0];
    const auto incomplete = [](const QString& captions) {
        const QStringList parts = captions.split(u'\t');
        return parts.value(0).isEmpty() || parts.value(1).isEmpty();
    };
    if (incomplete(gross.caption))
        findings.AddCheck(CBrRrCheck(Severity::Warning, 56, {u"\tDet saknas svensk text i den förkortade resultaträkningen"_s, {}, 61173}, 33));
    if (incomplete(gross.englishCaption))
        findings.AddCheck(CBrRrCheck(Severity::Warning, 55, {u"\tDet saknas engelsk text i den förkortade resultaträkningen"_s, {}, 61173}, 33));
    return true;
}

bool CheckFuncIncomeStatementTranslation(CCheckList& findings, const CBokfData& data)
{
    if (!TranslationApplies(data.books.closing))
        return true;
    CRRFunkData byFunction(data.statements);
    byFunction.CreateDefaultRows();
    byFunction.Recalculate(FunctionMode::Rounded);
    for (int index = 0; index < byFunction.GetRowCount(); ++index) {
        const Bilingual texts = byFunction.GetRowTexts(index);
        if (!texts.swedish.isEmpty() && texts.english.isEmpty())
            findings.AddCheck(CFuncRRCheck(
                {Format(u"\t'%s' är inte översatt i den funktionsindelade resultaträkningen", texts.swedish), {}, 61174}, 33));
    }
    return true;
}

namespace {

constexpr QStringView noCheckChosen = u"\tKontroll ej vald";

} // namespace

void CheckGeneralActionsRekoRex(CCheckList& findings, const CBokfData& data, BureauProduct bureau)
{
    if (bureau == BureauProduct::Present && data.books.generalActions.GetCount() == 0)
        findings.AddCheck(CGenerellaAtgarderCheck(
            {noCheckChosen.toString(), u"Kontroller under generella åtgärder enligt Reko/Rex har ej valts."_s, 61564}));
}

void CheckAnnualReportActionsRekoRex(CCheckList& findings, const CBokfData& data, BureauProduct bureau)
{
    if (bureau == BureauProduct::Present && data.books.annualReportActions.GetCount() == 0)
        findings.AddCheck(CAtgarderArsredovisningCheck(
            {noCheckChosen.toString(), u"Kontroller under åtgärder årsredovisning enligt Reko/Rex har ej valts."_s, 61565}));
}

void CheckAppendixActionsRekoRex(CCheckList& findings, const CBokfData& data, BureauProduct bureau)
{
    if (bureau == BureauProduct::Absent)
        return;
    const CBilageTreeNodePtrList& tree = data.appendixTree;
    for (CBilageNodeInfo* node = tree.GetFirst(); node; node = tree.GetNext(node))
        if (node->kind == NodeKind::Document && node->IsMainAppendix() && node->GetBlock() && node->IsInUse(&tree, UseScope::Selection)
            && data.books.appendixActions.HasPostsForCode(node->appendixNumber))
            return;
    findings.AddCheck(CAtgarderBilagorCheck({noCheckChosen.toString(), u"Kontroller enligt Reko/Rex är inte vald för någon bilaga."_s, 61566}, 25));
}
