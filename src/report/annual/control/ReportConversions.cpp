#include "report/annual/control/ReportConversions.h"

#include "Util/PUtil/files/SieFields.h"
#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/StrUtil.h"
#include "closing/model/Books.h"
#include "report/annual/compute/AmountFormula.h"
#include "report/annual/compute/Expression.h"
#include "report/annual/control/ArRubMan.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/control/ReportFile.h"
#include "report/annual/control/ReportTranslation.h"
#include "report/annual/model/DocIds.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportAlt.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "report/annual/print/Signatures.h"

namespace {

constexpr int current = 0, previous = 1;
constexpr int firstYearOfRevisedK2 = 2016;

bool IsOneOfNoCase(QStringView text, std::initializer_list<QStringView> markers)
{
    return std::ranges::any_of(markers, [&](QStringView marker) { return text.compare(marker, Qt::CaseInsensitive) == 0; });
}

QString YearText(int yearsBack)
{
    return columnYearTexts[yearsBack].toString();
}

void SetColumnYear(CRepTabell& table, int column, int yearsBack)
{
    if (CRepTabellKol* kol = table.GetColumn(column)) {
        kol->year = YearText(yearsBack);
        kol->SetModified();
        table.SetModified();
    }
}

bool HasColumnOfYear(const CRepTabell& table, int yearsBack)
{
    return CRepVisitorConvertYear2::FindColumnByYear(table, 0, yearsBack) >= 0;
}

// The three note documents of K2, with their headings before 2016 and today.
struct K2NoteHeading {
    QStringView docId;
    QStringView oldText;
    QStringView newText;
    QStringView english;
};
constexpr K2NoteHeading k2NoteHeadings[] = {
    {u"S2010", u"Upplysningar till balansräkning", u"Noter till balansräkning", u"Notes to the Balance Sheet"},
    {u"S1000", u"Upplysningar till resultaträkning", u"Noter till resultaträkning", u"Notes to the Income Statement"},
    {u"S0720", u"Tilläggsupplysningar", u"Noter", u"Notes"}};

bool StartsBefore(const CPDate& start, int year)
{
    return start.HasDate() && start.GetYear() < year;
}

// Saves what a conversion changed, and reads the report again, so that it is compared with the template anew.
bool Reopen(CReportCtrl& report)
{
    if (report.IsDataModified() && !report.SaveIfModified())
        return false;
    report.DeleteData();
    return report.Open();
}

} // namespace

bool IsCurrentYearMarker(QStringView heading)
{
    return IsOneOfNoCase(TrimmedView(heading), {u"#AKTÅR#", u"#AKTÅRRR#", u"#AKTÅRBR#"});
}

bool IsPreviousYearMarker(QStringView heading)
{
    return IsOneOfNoCase(TrimmedView(heading), {u"#FGÅR#", u"#FGÅRRR#", u"#FGÅRBR#"});
}

void SetDocIdChecked(CReportRub& rubric, const QString& docId, const ClosingSettings& closing)
{
    if (SameId(rubric.docId, docId) || (closing.digitalSubmission && !rubric.docId.isEmpty() && !docId.isEmpty()))
        return;
    rubric.docId = docId;
    rubric.SetModified();
}

void CRepVisitorUpdateVersionAktAR2AR::VisitRub(CReportRub& rubric)
{
    CRepVisitorAllData::VisitRub(rubric);
    Forget();
}

void CRepVisitorUpdateVersionAktAR2AR::VisitTable(CRepTabell& table)
{
    const bool remembers = currentColumn >= 0 || previousColumn >= 0;
    const bool noHeadings =
        std::ranges::all_of(table.Columns(), [](const CRepTabellKol& column) { return column.heading.swedish.isEmpty(); });
    if (remembers && table.GetColumnCount() == columnCount && noHeadings) {
        SetColumnYear(table, currentColumn, current);
        SetColumnYear(table, previousColumn, previous);
    }
    for (int column = 0; column < table.GetColumnCount(); ++column) {
        const QString& heading = table.GetColumn(column)->heading.swedish;
        const bool isCurrent = IsCurrentYearMarker(heading);
        if (!isCurrent && !IsPreviousYearMarker(heading))
            continue;
        SetColumnYear(table, column, isCurrent ? current : previous);
        (isCurrent ? currentColumn : previousColumn) = column;
        columnCount = table.GetColumnCount();
    }
}

CRepVisitorUpdateVersionAktAR2ARSPECIAL::CRepVisitorUpdateVersionAktAR2ARSPECIAL()
{
    const QStringList twoYears{YearText(0), YearText(1)};
    layouts.insert("Ekonomisk översikt", {YearText(0), YearText(1), YearText(2), YearText(3), YearText(4)});
    layouts.insert("Medelantalet anställda, tabell", {YearText(0), YearText(0), YearText(1), YearText(1)});
    layouts.insert("Noterade andelar", {YearText(0), YearText(0)});
    layouts.insert("Kortfristiga placeringar", {YearText(0), YearText(0)});
    for (const char* name :
         {"Medelantalet anställda, nystartat bolag", "Justering för poster som inte ingår i kassaflödet mm",
          "Transaktioner som inte medför betalning", "Kassaflöden i löpande verksamhet per rörelsegren",
          "Förvärv av dotterföretag och andra affärsenheter", "Avyttring av dotterföretag och andra affärsenheter", "Operativt kassaflöde",
          "Nettolåneskuldens förändring", "Likvida medel", "Övriga ställda panter och säkerheter",
          "Övriga ställda panter och säkerheter, inga", "Ansvarsförbindelser, med koncern- o intresseföretag",
          "Ansvarsförbindelser, utan koncern- o intresseföretag", "Ansvarsförbindelser, inga", "Ansvarsförbindelser enl SRF"})
        layouts.insert(name, twoYears);
}

void CRepVisitorUpdateVersionAktAR2ARSPECIAL::VisitAlt(CReportAlt& alt)
{
    const auto found = layouts.constFind(alt.name);
    if (found == layouts.cend())
        return;
    layout = &*found;
    CRepVisitorAllData::VisitAlt(alt);
    layout = nullptr;
}

void CRepVisitorUpdateVersionAktAR2ARSPECIAL::VisitTable(CRepTabell& table)
{
    if (!layout || table.GetColumnCount() != layout->size() + 1)
        return;
    for (qsizetype index = 0; index < layout->size(); ++index)
        if (CRepTabellKol* column = table.GetColumn(int(index) + 1)) {
            column->year = (*layout)[index];
            column->SetModified();
            table.SetModified();
        }
}

CRepVisitorConvertDocId::CRepVisitorConvertDocId(const QString& conversionFile, const ClosingSettings& settings) : closing(settings)
{
    LoadDocIdTable(conversionFile);
}

bool CRepVisitorConvertDocId::LoadDocIdTable(const QString& path)
{
    if (path.isEmpty())
        return false;
    const std::optional<QString> text = ReadTemplateTable(path, u"Kan ej läsa '%s'.");
    if (!text)
        return false;
    for (const QStringView untrimmed : QStringView(*text).split(u'\n')) {
        const QStringView line = TrimmedView(untrimmed);
        if (SieGetToken(line, 0).compare(u"#ID", Qt::CaseInsensitive) != 0)
            continue;
        const QString id = Trimmed(SieGetField(line, 1));
        const QString heading = Trimmed(SieGetField(line, 3));
        if (!id.isEmpty() && !heading.isEmpty())
            idsByName.insert(heading, id);
    }
    return true;
}

void CRepVisitorConvertDocId::VisitRub(CReportRub& rubric)
{
    if (const QString name = Trimmed(rubric.name); !name.isEmpty())
        if (const auto found = idsByName.constFind(name); found != idsByName.cend())
            SetDocIdChecked(rubric, *found, closing);
    CRepVisitorAllData::VisitRub(rubric);
}

void CRepVisitorConvertDocId2::VisitRub(CReportRub& rubric)
{
    if (rubric.isNote && rubric.docId.isEmpty())
        SetDocIdChecked(rubric, Format(u"E%d", GetMaxId(ctrl.GetDataDoc()) + 1), ctrl.GetBooks().closing);
    CRepVisitorAllData::VisitRub(rubric);
}

CRepVisitorConvertYear2::CRepVisitorConvertYear2(CReportCtrl& report, Statements& statements)
    : formulas(report, statements), firstYear(report.GetBooks().closing.HasNoPreviousYear())
{}

void CRepVisitorConvertYear2::VisitRub(CReportRub& rubric)
{
    if (rubric.status.GetValue() != CStatus::None) {
        rubric.status.SetNone();
        rubric.SetModified();
    }
    formulas.docId = rubric.docId;
    formulas.unit = GetUnitOf(rubric.docId, formulas.closing);
    CRepVisitorAllData::VisitRub(rubric);
    formulas.unit = UnitChoice::Report;
    formulas.docId.clear();
}

// A cell that refers to another, as an opening balance to last year's closing balance, moves what it shows this year, and so does
// the multi-year overview, whose figures print as the statements do: the table is computed before its cells take next year's texts.
void CRepVisitorConvertYear2::VisitTable(CRepTabell& table)
{
    if (table.RefersToCells() || formulas.unit == UnitChoice::Overview)
        table.Recalculate(formulas);
    takesAmountAsPrinted.clear();
    ReplaceByYear2Text(table);
    ShiftTableYears(table);
}

// Both languages print the amount that moved in, and neither keeps a formula that the Swedish side has let go of, as where a
// typed figure leaves this year's cell empty.
void CRepVisitorConvertYear2::SetText(CRepTabell& table, int column, int row, const QString& text)
{
    table.SetCellTextInBothLanguages(column, row, text, formulas.closing);
}

void CRepVisitorConvertYear2::ReplaceByYear2Text(CRepTabell& table)
{
    for (int row = 0; row < table.GetRowCount(); ++row)
        for (int column = 0; column < table.GetRow(row)->GetCellCount(); ++column) {
            const QString text = table.GetCellText(column, row);
            // The "//" of a web address is no mark of next year's text.
            const qsizetype comment = FindFormulaComment(text);
            if (comment < 0)
                continue;
            const QString next = TrimmedLeft(QStringView(text).mid(comment + 2));
            if (next == u"=") {
                // Empty, as no number, until this year's amount moves in.
                takesAmountAsPrinted.emplace(column, row);
                SetText(table, column, row, {});
            } else if (!next.isEmpty()) {
                SetText(table, column, row, next);
            }
        }
}

int CRepVisitorConvertYear2::FindColumnByYear(const CRepTabell& table, int first, int yearsBack)
{
    if (yearsBack < 0 || yearsBack >= int(std::size(columnYearTexts)))
        return -1;
    for (int column = std::max(first, 0); column < table.GetColumnCount(); ++column)
        if (TrimmedView(table.GetColumn(column)->year) == columnYearTexts[yearsBack])
            return column;
    return -1;
}

void CRepVisitorConvertYear2::ShiftTableYears(CRepTabell& table)
{
    for (int later = 4; later >= 1; --later) {
        // A first year's column of the year before it holds no year: moved on, the zero of a figure that the overview gives in every
        // year would print a column of dashes under no year.
        if (firstYear && later == 2)
            continue;
        int from = FindColumnByYear(table, 0, later - 1);
        int to = FindColumnByYear(table, 0, later);
        for (; from >= 0 && to >= 0; from = FindColumnByYear(table, from + 1, later - 1), to = FindColumnByYear(table, to + 1, later))
            MoveColumnValues(table, from, to);
    }
    if (HasColumnOfYear(table, current) && !HasColumnOfYear(table, 1) && !HasColumnOfYear(table, 2))
        ClearCurrentYearValues(table);
    if (table.xbrlPeriod == u"0" || table.xbrlPeriod == u"-1")
        for (int row = 0; row < table.GetRowCount(); ++row)
            for (int column = 1; column < table.GetRow(row)->GetCellCount(); ++column)
                if (IsNumberText(table.GetCellText(column, row)))
                    SetText(table, column, row, {});
}

void CRepVisitorConvertYear2::MoveColumnValues(CRepTabell& table, int from, int to)
{
    if (from < 0 || to < 0 || from == to)
        return;
    formulas.ReferToCells(&table, from);
    for (int row = 0; row < table.GetRowCount(); ++row) {
        const QString source = table.GetCellText(from, row);
        const QString target = table.GetCellText(to, row);
        const bool sourceIsFormula = source.contains(u'#'), targetIsFormula = target.contains(u'#');
        if (source.isEmpty()) {
            // Last year's amount must not stand as the year before's.
            if (!targetIsFormula && !target.isEmpty())
                SetText(table, to, row, {});
        } else if (!sourceIsFormula) {
            // A typed zero, as the template gives a row that is printed also while it is zero, stays in this year's column: the row
            // goes on printing the zero text in both years until another amount is typed.
            if (source != u"0" || TrimmedView(table.GetColumn(from)->year) != columnYearTexts[current])
                SetText(table, from, row, {});
            SetText(table, to, row, source);
        } else if (!targetIsFormula) {
            const std::optional<CellKind> kind = table.GetCellKind(from, row);
            QString value = formulas.ExpandFields(source);
            if (kind != CellKind::Text && kind != CellKind::NumberText)
                value = EvaluateExpressionText(value);
            // A zero leaves the cell empty, but one whose text for the next year is "=" takes the amount as printed, its zero as the
            // zero text, as the formula that it takes the place of printed it: "0,00" prints so, and does not by itself keep a row
            // that shows nothing else, as the typed "0" of a row that the law asks for does.
            // A figure that the multi-year overview gives in every year moves on as the typed zero of such a row, which goes on
            // printing as the year printed it where an empty cell would leave the year blank.
            const QString zero = takesAmountAsPrinted.contains({to, row}) ? QStringLiteral("0,00")
                                 : NamesRequiredOverviewFigure(source)    ? QStringLiteral("0")
                                                                          : QString();
            if (formulas.unit == UnitChoice::Overview && (kind == CellKind::Amount || kind == CellKind::AmountSum))
                value = OverviewFigureAsPrinted(value, table.GetCellValue(from, row));
            SetText(table, to, row, value == u"0" ? zero : value);
            if (IsPictureReference(source))
                SetText(table, from, row, {});
        }
    }
    formulas.ReferToCells(nullptr);
}

// A figure of the overview moves on as the year's report printed it: where the statement put a rounding difference on its row, the
// figure in the unit differs from the amount's own rounding, and the amount that moves is the printed one in whole units, so that each
// later report prints that year as its own report did.
QString CRepVisitorConvertYear2::OverviewFigureAsPrinted(const QString& amount, const QString& printed) const
{
    const ReportUnit unit(formulas.closing, UnitChoice::Overview);
    const CNum0 whole = CNum0Rounded(CNum6::FromText(amount)), shown = CNum0::FromText(printed);
    if (unit.IsAmountUnitOne() || whole.IsInvalid() || whole.IsEmpty() || shown.IsInvalid() || shown.IsEmpty() ||
        unit.ToReportUnit0(whole) == shown)
        return amount;
    return unit.FromReportUnit0(shown).ToText(NumberMode::Plain);
}

void CRepVisitorConvertYear2::ClearCurrentYearValues(CRepTabell& table)
{
    for (int column = 0; column < table.GetColumnCount(); ++column) {
        if (TrimmedView(table.GetColumn(column)->year) != columnYearTexts[current])
            continue;
        for (int row = 0; row < table.GetRowCount(); ++row)
            if (const QString text = table.GetCellText(column, row); !text.isEmpty() && !text.contains(u'#'))
                SetText(table, column, row, {});
    }
}

void CRepVisitorConvertYear2UpdateNames::VisitRub(CReportRub& rubric)
{
    const bool intoRevisedK2 = closing.framework == RuleSet::K2 && !StartsBefore(closing.ThisYear().start, firstYearOfRevisedK2) &&
                               StartsBefore(closing.PreviousYear().start, firstYearOfRevisedK2);
    if (intoRevisedK2)
        for (const K2NoteHeading& note : k2NoteHeadings)
            RenameRubricHeading(rubric, note.docId, note.oldText, note.newText.toString(), note.english.toString());
    CRepVisitorAllData::VisitRub(rubric);
}

bool CRepVisitorConvertYear2UpdateNames::RenameRubricHeading(CReportRub& rubric, QStringView docId, QStringView oldText,
                                                             const QString& newText, const QString& english)
{
    if (!SameId(rubric.docId, docId) || rubric.name.compare(oldText, Qt::CaseInsensitive) != 0)
        return false;
    rubric.name = newText;
    rubric.heading = {newText, english};
    rubric.SetModified();
    changed = true;
    return true;
}

void CRepVisitorConvertYear2UpdateNamesVERSION148::VisitRub(CReportRub& rubric)
{
    if (closing.framework == RuleSet::K2)
        for (const K2NoteHeading& note : k2NoteHeadings)
            RepairRubricTexts(rubric, note.docId, note.newText.toString(), note.english.toString());
    CRepVisitorAllData::VisitRub(rubric);
}

bool CRepVisitorConvertYear2UpdateNamesVERSION148::RepairRubricTexts(CReportRub& rubric, QStringView docId, const QString& swedish,
                                                                     const QString& english)
{
    if (!SameId(rubric.docId, docId) || rubric.heading.swedish.compare(english, Qt::CaseInsensitive) != 0)
        return false;
    rubric.heading = {swedish, english};
    rubric.SetModified();
    changed = true;
    return true;
}

bool ConvertReportFromVersion(CReportCtrl& report, int fileVersion)
{
    if (!report.GetDataDoc())
        return true;
    CReportDoc& doc = *report.GetDataDoc();
    const ClosingSettings& closing = report.GetBooks().closing;
    if (fileVersion <= ReportVersion::swedishOnly)
        TranslateAnnualReport(report, false);
    if (fileVersion < ReportVersion::yearTexts)
        CRepVisitorUpdateVersionAktAR2AR().VisitCtrl(report);
    if (fileVersion < ReportVersion::fixedYearLayouts)
        CRepVisitorUpdateVersionAktAR2ARSPECIAL().VisitCtrl(report);
    if (fileVersion <= ReportVersion::docIdsByHeading)
        CRepVisitorConvertDocId(FindTemplateTable(docIdConversionFileName), closing).VisitDoc(doc);
    if (fileVersion <= ReportVersion::ownNoteIds)
        CRepVisitorConvertDocId2(report).VisitDoc(doc);
    if (fileVersion < ReportVersion::k2NoteHeadings) {
        CRepVisitorConvertYear2UpdateNames names(closing);
        names.VisitCtrl(report);
        if (names.changed)
            return Reopen(report);
    } else if (fileVersion == ReportVersion::k2NoteHeadings) {
        CRepVisitorConvertYear2UpdateNamesVERSION148 repair(closing);
        repair.VisitCtrl(report);
        if (repair.changed)
            return Reopen(report);
    }
    return true;
}

namespace {

// The date typed for the board's signing is that year's: the next year's report waits for its own, as it does for the meeting's and
// the audit report's. A date that the template takes from a field stays, and so does the place. On paper the date goes back to the
// template's blank line, on which the board writes place and date when it signs; the digital section starts empty. The paper
// report's date of the auditor's report goes back to the template's empty value, under which the endorsement leaves a line to date.
void ClearDateOfSigning(CReportDoc& doc, const ClosingSettings& closing)
{
    constexpr int dateColumn = 1, digitalPlaceAndDateRow = 1;
    const QString blank = closing.digitalClosing ? QString() : QString(20, u'_');
    const auto clear = [&closing, &blank](CRepTabell& table, int row) {
        if (row < table.GetRowCount() && !table.GetCellText(dateColumn, row).contains(u'#'))
            table.SetCellText(dateColumn, row, blank, closing);
    };
    const QString docId = closing.digitalClosing ? GetSigningSectionDocId(closing) : signingTableDocId.toString();
    const CReportRub* signing = doc.FindRubricByDocId(docId);
    CReportAlt* alt = signing ? signing->PeekCurrentAlt() : nullptr;
    for (int item = 0; alt && item < alt->GetItemCount(); ++item) {
        CRepTabell* table = alt->GetTable(item);
        if (!table)
            continue;
        if (closing.digitalClosing) {
            clear(*table, digitalPlaceAndDateRow);
            return;
        }
        for (int row = 0; row < table->GetRowCount(); ++row) {
            const QString key = table->GetRow(row)->GetKey();
            if (SameId(key, u"UndertecknandeAvArsredovisningDatum"))
                clear(*table, row);
            else if (IsOneOfIds(key, {u"RevisorspateckningRevisionsberattelseLamnatsEnligtStandardutformning",
                                      u"RevisorspateckningRevisionsberattelseLamnatsAvvikerStandardutformning"}) &&
                     !table->GetCellText(dateColumn, row).contains(u'#'))
                table->SetCellText(dateColumn, row, QString(), closing);
        }
    }
}

// What the meeting decided about the result is that year's meeting's. A certificate that tells of a decision other than the board's
// proposal starts the next year from the template's choice again, as it waits for its own meeting's date; what was typed into the
// other decision is kept as the rubric's inactive alternative. A certificate worded by hand stays as it is.
void ResetMeetingDecision(CReportDoc& doc, const ClosingSettings& closing)
{
    constexpr QStringView otherDecisions[] = {u"Annat beslut än styrelsens förslag",
                                              u"Fastställelseintyg - godkänner inte styrelsens förslag"};
    CReportRub* certificate = doc.FindRubricByDocId(GetAdoptionCertificateDocId(closing));
    const CReportAlt* alt = certificate ? certificate->PeekCurrentAlt() : nullptr;
    if (!alt || std::ranges::none_of(otherDecisions, [alt](QStringView name) { return SameId(alt->name, name); }))
        return;
    if (const int index = certificate->GetDefaultAltIndex(); index >= 0)
        certificate->SelectAlternative(index);
}

// An auditor's note that turned against the report is that year's audit's, as the date of the audit report is: digital signatures
// chosen for such a deviation start the next year from the template's choice again, and the deviation typed stays with the closing
// for a year that needs it again.
void ResetAuditorsDeviation(CReportDoc& doc, const ClosingSettings& closing)
{
    CReportRub* signing = doc.FindRubricByDocId(GetSigningSectionDocId(closing));
    if (!signing || !IsDissentSignatureAlt(signing->PeekCurrentAlt()))
        return;
    if (const int index = signing->GetDefaultAltIndex(); index >= 0)
        signing->SelectAlternative(index);
}

} // namespace

bool ShiftReportToNextYear(CReportCtrl& report, Statements& statements)
{
    if (!report.GetDataDoc())
        return true;
    CRepVisitorConvertYear2(report, statements).VisitCtrl(report);
    ClearDateOfSigning(*report.GetDataDoc(), report.GetBooks().closing);
    ResetMeetingDecision(*report.GetDataDoc(), report.GetBooks().closing);
    ResetAuditorsDeviation(*report.GetDataDoc(), report.GetBooks().closing);
    return UpdateReportYearNames(report);
}

bool UpdateReportYearNames(CReportCtrl& report)
{
    if (!report.GetDataDoc())
        return true;
    CRepVisitorConvertYear2UpdateNames names(report.GetBooks().closing);
    names.VisitCtrl(report);
    return !names.changed || Reopen(report);
}
