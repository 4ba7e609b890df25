/*
 * Replaces the #...# placeholders in the annual report's texts and table formulas with amounts and
 * field values, and keeps references between table cells right when a row's caption changes.
 * EvaluateAmountFormula splits a text with Scan and sends each name to Resolve, which tries the
 * signing date, account terms, key figures, row balances and report fields in that order. The
 * result is a pair of texts, one as shown and one exact, with the operators still in place. The
 * unit, rubric, document id and referred table are state of the context, so they must be right
 * before a text is expanded.
 */
#include "report/annual/compute/AmountFormula.h"

#include "Util/PUtil/print/drawing/MLDC.h"
#include "Util/PUtil/values/StrUtil.h"
#include "closing/model/Books.h"
#include "report/annual/compute/Expression.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/language/ReportText.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "report/statements/Statements.h"

namespace {

struct Placeholder {
    QString textBefore;
    QString name; // empty for "##"
};

struct ScannedText {
    QList<Placeholder> placeholders;
    QString rest;
};

// Cuts the text into names and the text around them, without judging the names. "#B1220#-#B1229#
// kr" gives two placeholders, with "" and "-" before them, and the rest " kr". A '#' without a
// partner stays in the rest.
ScannedText Scan(QStringView text)
{
    if (const qsizetype comment = FindFormulaComment(text); comment >= 0)
        text = text.left(comment);
    ScannedText scanned;
    for (;;) {
        const qsizetype open = text.indexOf(u'#');
        const qsizetype close = open < 0 ? -1 : text.indexOf(u'#', open + 1);
        if (close < 0)
            break;
        scanned.placeholders.append({text.left(open).toString(), text.mid(open + 1, close - open - 1).toString()});
        text = text.mid(close + 1);
    }
    scanned.rest = text.toString();
    return scanned;
}

// The signs are tried in the order given here, not in the order of the text: "-2*" gives '-'. Text
// without any of them gives an empty string.
QString FindOperator(const QString& text)
{
    for (const QChar sign : QStringView(u"+-/*"))
        if (text.contains(sign))
            return sign;
    return {};
}

// Answers whether the name had it.
bool StripAmountSuffix(QString& name)
{
    // remove works on the name itself, so its length has to be kept beforehand to tell whether
    // anything went: "B1910.Belopp" becomes "B1910" and answers true.
    const qsizetype length = name.size();
    return name.remove(QStringLiteral(".Belopp")).size() != length;
}

Expansion Both(const QString& text)
{
    return {text, text};
}

// The first text is rounded to whole units, the second keeps the decimals: 1234.56 is shown as
// 1235. An empty or invalid amount gives its own text for both and is not rounded.
Expansion AmountTexts(const CNum2& amount)
{
    if (amount.IsEmpty() || amount.IsInvalid())
        return Both(amount.ToText());
    return {CNum0Rounded(amount).ToText(NumberMode::Grouped), amount.ToText(NumberMode::Grouped)};
}

QString FieldText(QString value, TextUse use)
{
    // On one line the lines of a value part at a blank, so that the words at a break do not run together.
    if (use != TextUse::SeveralLines)
        value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return use == TextUse::BodyText ? EscapeMarkup(value) : value;
}

bool AnyCellText(const CRepTabell& table, const auto& matches)
{
    return std::ranges::any_of(table.Rows(), [&](const CRepTabellRad& row) {
        return std::ranges::any_of(row.Cells(), [&](const CRepTabellCell& cell) { return matches(cell.text.swedish); });
    });
}

// A sum row of the income statement, as the result before tax, adds the rows above it as printed, and has an amount whenever it has a
// heading to close.
std::optional<CNum6> RowsAsPrinted(const StatementTree& tree, QStringView elements, Year year, bool withSums)
{
    // Has no value until a row counts, so the caller can tell a sum of 0 from a list in which no
    // row was found; an unknown name is passed over.
    std::optional<CNum6> total;
    for (const QStringView element : elements.split(u',')) {
        const StatementRow* row = tree.FindRowByElementName(element.trimmed());
        if (row && (row->hasAmount || (withSums && row->IsSumRow() && !row->amount[year].IsEmpty() && !row->amount[year].IsInvalid())))
            total = total.value_or(CNum6(0)) + CNum6(row->amount[year]);
    }
    return total;
}

} // namespace

FormulaContext::FormulaContext(CReportCtrl& ctrl, Statements& statements)
    : report(ctrl), closing(ctrl.GetBooks().closing), statements(statements), accounts(ctrl.GetBooks().accounts), rows(statements)
{
    report.RefreshFields();
    report.RefreshNotes();
}

std::optional<CNum6> FormulaContext::GetNoteRowsAsPrinted(Year year)
{
    return SumNoteRows([&](const StatementRow& row) { return CNum6(row.amount[year]); });
}

std::optional<CNum6> FormulaContext::GetNoteRowsExact(Year year)
{
    return SumNoteRows([&](const StatementRow& row) { return row.exact[year]; });
}

// Adds what amountOf takes from the rows of the current rubric's note. No value comes back when
// the rubric is no note or none of its rows counts, which is different from a sum of 0.
std::optional<CNum6> FormulaContext::SumNoteRows(const std::function<CNum6(const StatementRow&)>& amountOf)
{
    if (!rubric || !rubric->isNote)
        return std::nullopt;
    CalculateStatementsInUnit();
    std::optional<CNum6> total;
    for (const int id : rubric->noteDef.GetRowIds())
        // A note may belong to the sum of its part of the statement, as the untaxed reserves' note to their total.
        if (const StatementRow* row = statements.FindRowById(id); row && (row->hasAmount || row->IsSumRow()))
            total = total.value_or(CNum6(0)) + amountOf(*row);
    return total;
}

std::optional<CNum6> FormulaContext::GetBalanceRowsAsPrinted(QStringView elements, Year year)
{
    CalculateStatementsInUnit();
    return RowsAsPrinted(statements.balanceSheet, elements, year, false);
}

std::optional<CNum6> FormulaContext::GetIncomeRowsAsPrinted(QStringView elements, Year year)
{
    CalculateStatementsInUnit();
    return RowsAsPrinted(statements.incomeStatement, elements, year, true);
}

std::optional<CNum6> FormulaContext::GetStatementFigureAsPrinted(QStringView figure, Year year)
{
    const StatementRow* row = nullptr;
    if (SameId(figure, u"Balansomslutning"))
        row = statements.balanceSheet.FindAssetTotalRow();
    else if (IsOneOfIds(figure, {u"Nettoomsättning", u"Resultat efter finansiella poster"}) &&
             closing.incomeStatementType == IncomeStatementType::ByNature)
        row = statements.incomeStatement.FindRowByText(figure);
    if (!row)
        return std::nullopt;
    CalculateStatementsInUnit();
    const CNum2E& amount = row->amount[year];
    return amount.IsEmpty() || amount.IsInvalid() ? std::nullopt : std::optional(CNum6(amount));
}

// Sets the table and column from which the formulas expanded next refer to cells; a null table
// ends the references. The table is kept as a pointer and must live as long as it is referred to.
void FormulaContext::ReferToCells(const CRepTabell* table, int column)
{
    referringColumn = column;
    // The callback reads the column through the context, so moving to another column of the same
    // table needs no new one.
    if (table == referredTable)
        return;
    referredTable = table;
    accounts.cellAmount = nullptr;
    if (table)
        accounts.cellAmount = [this](QStringView caption, bool previousYear) { return GetCellAmount(caption, previousYear); };
}

// Finds the amount for a reference by the row's caption and the column's year. From a column one
// year back, a reference to the previous year looks for the column two years back.
std::optional<CNum2> FormulaContext::GetCellAmount(QStringView caption, bool previousYear) const
{
    const CRepTabell& table = *referredTable;
    const CRepTabellKol* own = table.GetColumn(referringColumn);
    const std::optional<int> yearsBack = own ? own->GetYearsBack() : std::nullopt;
    if (!yearsBack)
        return std::nullopt;
    const int wanted = *yearsBack + (previousYear ? 1 : 0);
    int column = -1;
    for (int other = 1; other < table.GetColumnCount() && column < 0; ++other)
        if (table.GetColumn(other)->GetYearsBack() == wanted)
            column = other;
    for (int row = 0; column >= 0 && row < table.GetRowCount(); ++row) {
        // The first row with the caption is the one that counts; CheckCaptionChange and
        // FollowRenamedRow rely on this.
        if (!SameId(TrimmedView(table.GetCellText(0, row)), caption))
            continue;
        const CNum6 shown = EvaluateExpression(table.GetCellValue(column, row));
        if (shown.IsInvalid() || shown.IsEmpty())
            return CNum2(0);
        // The cell is in the report's unit, so it is taken back to whole units: 12 in a report
        // with the divisor 1000 gives 12000.
        return CNum2(CNum2Rounded(CNum6Product(shown, CNum6(GetReportUnit().GetAmountUnitDivisor()))));
    }
    // A row that the user took out of the note, as the revaluations of a company that has none, adds nothing to it; only a year
    // that the table has no column for is unknown.
    return column >= 0 ? std::optional(CNum2(0)) : std::nullopt;
}

// The amounts lie in the statements' own rows, so the unit they were last calculated in is
// remembered; a change of unit makes the next call recalculate both trees.
void FormulaContext::CalculateStatementsInUnit()
{
    if (statementsUnit == unit)
        return;
    for (const StatementKind kind : {StatementKind::BalanceSheet, StatementKind::IncomeStatement})
        statements.GetTree(kind).CalculateAmounts(AmountMode::ReportUnit, unit);
    statementsUnit = unit;
}

AmountUnit FormulaContext::GetAmountUnit() const
{
    switch (unit) {
    case UnitChoice::Disposition: return closing.dispositionUnit;
    case UnitChoice::Overview: return closing.overviewUnit;
    case UnitChoice::Whole: return AmountUnit::Kr;
    case UnitChoice::Report: break;
    }
    return closing.amountUnit;
}

// Replaces the placeholders and calculates nothing: two names that give 100 and 40, with a '-'
// between them, become "100-40". A given trace gets one record for each named placeholder, but
// none for a carried-forward text.
Expansion FormulaContext::EvaluateAmountFormula(const QString& text, TextUse use, QList<CARSparaInfo>* trace)
{
    if (const std::optional<QString> amount = GetCarriedForward(text))
        return Both(*amount);
    const ScannedText scanned = Scan(text);
    Expansion whole;
    for (const auto& [textBefore, name] : scanned.placeholders) {
        CARSparaInfo* record = nullptr;
        if (trace && !name.isEmpty()) {
            record = &trace->emplace_back();
            record->operatorBefore = FindOperator(textBefore);
        }
        // An empty name is "##", the way to write a single '#'.
        const Expansion value = name.isEmpty() ? Both("#") : Resolve(name, use, record);
        whole.shown += textBefore + value.shown;
        whole.exact += textBefore + value.exact;
    }
    return {whole.shown + scanned.rest, whole.exact + scanned.rest};
}

std::optional<QString> FormulaContext::GetCarriedForward(const QString& text) const
{
    if (closing.digitalClosing && SameId(text, u"#Balanseras i ny räkning#"))
        return carriedForward;
    // Without an amount the text stays empty, as a minus sign alone would be no amount; 120 gives
    // "-120".
    if (closing.digitalClosing && SameId(text, u"#-Balanseras i ny räkning#"))
        return carriedForward.isEmpty() ? QString() : u'-' + carriedForward;
    return {};
}

// Takes the date from the second column of the signing table. A missing document, rubric or table,
// like a blank cell, ends in the line of underscores.
QString FormulaContext::GetSigningDate()
{
    const CReportDoc* doc = report.GetDataDoc();
    const CReportRub* signing = doc ? doc->FindRubricByDocId(signingTableDocId) : nullptr;
    const CReportAlt* alt = signing ? signing->PeekCurrentAlt() : nullptr;
    const CRepTabell* table = alt ? alt->GetTable(0) : nullptr;
    QString date;
    for (int row = 0; table && row < table->GetRowCount(); ++row)
        if (SameId(table->GetRow(row)->GetKey(), u"UndertecknandeAvArsredovisningDatum"))
            date = Trimmed(table->GetCellText(1, row));
    // A date cell that holds the signing date's own field is left unexpanded, since Resolve would
    // call this method again without end.
    if (!date.contains(u'#' + signingDateField.toString() + u'#', Qt::CaseInsensitive))
        date = Trimmed(ExpandFields(date));
    return IsSigningDateBlank(date) ? QString(20, u'_') : date;
}

// The first source that knows the name wins, so the order of the lookups is part of the rules. An
// unknown name comes back between its '#' signs and stays visible in the text.
Expansion FormulaContext::Resolve(QString name, TextUse use, CARSparaInfo* record)
{
    if (SameId(name, signingDateField))
        return Both(FieldText(GetSigningDate(), use));
    // The suffix is taken off before the lookups, and in body text alone; it asks for a key figure
    // to be written as an amount in the report's unit.
    const bool asAmount = use == TextUse::BodyText && StripAmountSuffix(name);
    const QString placeholder = u'#' + name + u'#';
    CNum2E amount;
    const bool isAccountTerm = accounts.GetAmount(name, amount, SignFilter::All, record);
    if (record) {
        record->placeholder = placeholder;
        record->name = name;
        record->isAccountTerm = isAccountTerm;
    }
    // In the paper report's changes in equity, a movement between accounts that did not move shows nothing, as a movement that the
    // row does not have, where the table written with one term for each account would expand to "0-0".
    if (isAccountTerm && name.startsWith(u'=') && IsOneOfIds(docId, {u"S0120", u"S1650"}) && !accounts.HasFormulaAmounts(name))
        return Both(QString());
    // A note's cell states a nil where the accounts of its term hold nothing, as a formula over them does, so that it prints the zero
    // text as the rows and the year beside it do. An opening balance that the books do not know stays empty for the user to fill in.
    if (isAccountTerm && amount.IsEmpty() && StatesNil(name))
        amount = CNum2(0);
    if (isAccountTerm)
        return AmountTexts(amount);
    if (const std::optional<QString> figure = rows.GetKeyFigureText(name))
        return {asAmount ? GetReportUnit().FormatAmountText(*figure, AmountScale::WholeUnits) : *figure, *figure};
    if (rows.GetRowBalance(name, amount))
        return AmountTexts(amount);
    const std::optional<QString> field = report.GetFieldManager().GetFieldValueByName(name, GetAmountUnit());
    return Both(field ? FieldText(*field, use) : placeholder);
}

bool FormulaContext::StatesNil(QStringView term)
{
    // A formula ("=B1220-BFI1220") is empty only where it takes what is not known.
    return referredTable && rubric && rubric->isNote && !term.startsWith(u'=') && !IsOneOfIds(docId, {u"S0120", u"S1650"}) &&
           !accounts.TakesUnknownOpening(term);
}

// Leaves out the clauses about the seat before expanding, as the placeholder that marks them is
// gone afterwards. This happens when the field is known and blank; a field without a value at all
// keeps its clause.
QString FormulaContext::ExpandBodyText(const QString& text)
{
    constexpr QStringView seatField = u"Styrelsens säte";
    QString wording = KeepLoneAtSigns(text);
    if (const std::optional<QString> seat = report.GetFieldManager().GetFieldValueByName(seatField.toString());
        seat && Trimmed(*seat).isEmpty())
        wording = LeaveOutClausesOfField(wording, u'#' + seatField.toString() + u'#');
    return ExpandFields(wording, TextUse::BodyText);
}

namespace {

// Where the sentence that holds the position begins: after the last end of a sentence or line before it.
qsizetype SentenceStart(const QString& text, qsizetype at)
{
    // A full stop counts only with a blank after it, so "1.5" does not split a sentence. The start
    // returned is then that blank: in "Hej. Vi" it is 4.
    for (qsizetype index = at - 1; index >= 0; --index) {
        const QChar character = text[index];
        if (character == u'\n' || character == u'\r')
            return index + 1;
        if ((character == u'.' || character == u'!' || character == u'?') && index + 1 < text.size() && text[index + 1] == u' ')
            return index + 1;
    }
    return 0;
}

// Where the clause that ends at the position begins, at its joining word or comma; -1 when the sentence has none.
qsizetype ClauseStart(const QString& text, qsizetype sentence, qsizetype at)
{
    qsizetype found = -1;
    for (const QStringView joiner : {u" och ", u" and ", u", "}) {
        const qsizetype index = text.lastIndexOf(joiner, at - 1, Qt::CaseInsensitive);
        if (index >= sentence && index > found)
            found = index;
    }
    return found;
}

} // namespace

// Cuts as little as reads well. "Bolaget säljer varor och har sitt säte i #Ort#." becomes "Bolaget
// säljer varor.", while a sentence with no joining word or comma before the field goes as a whole.
QString LeaveOutClausesOfField(const QString& text, QStringView placeholder)
{
    QString result = text;
    for (qsizetype at = result.indexOf(placeholder, 0, Qt::CaseInsensitive); at >= 0;
         at = result.indexOf(placeholder, 0, Qt::CaseInsensitive)) {
        const qsizetype end = at + placeholder.size();
        const qsizetype sentence = SentenceStart(result, at);
        // A clause can be cut off only when the field ends the sentence; with words after it they
        // would be left hanging.
        const bool endsSentence = end >= result.size() || result[end] == u'.' || result[end] == u'\r' || result[end] == u'\n';
        const qsizetype clause = endsSentence ? ClauseStart(result, sentence, at) : -1;
        if (clause >= 0) {
            result.remove(clause, end - clause);
            continue;
        }
        // The whole sentence, its full stop and the blank before it.
        qsizetype stop = end;
        while (stop < result.size() && result[stop] != u'.' && result[stop] != u'\r' && result[stop] != u'\n')
            ++stop;
        if (stop < result.size() && result[stop] == u'.')
            ++stop;
        qsizetype from = sentence;
        while (from > 0 && result[from - 1] == u' ')
            --from;
        // At the start of the text there is no blank in front to take, so those after the sentence
        // go and the text does not begin with one.
        if (from == 0)
            while (stop < result.size() && result[stop] == u' ')
                ++stop;
        result.remove(from, stop - from);
    }
    return result;
}

bool IsSigningDateBlank(QStringView date)
{
    return std::ranges::all_of(date, [](QChar character) { return character == u'_' || character.isSpace(); });
}

// The slashes after "http:" or "https:" belong to an address and do not start a comment. Gives -1
// when there is none from the start position on.
qsizetype FindFormulaComment(QStringView text, qsizetype start)
{
    for (qsizetype at = text.indexOf(u"//", start); at >= 0; at = text.indexOf(u"//", at + 1)) {
        const QStringView before = text.left(at);
        if (!before.endsWith(u"http:", Qt::CaseInsensitive) && !before.endsWith(u"https:", Qt::CaseInsensitive))
            return at;
    }
    return -1;
}

// Chooses by document id, and the ids depend on the rule set and on whether the closing is
// digital. On paper "S1998" gives the disposition's unit under K2 but the report's unit under K3.
UnitChoice GetUnitOf(QStringView docId, const ClosingSettings& closing)
{
    const auto is = [docId](std::initializer_list<QStringView> ids) { return IsOneOfIds(docId, ids); };
    const bool k2 = closing.framework == RuleSet::K2;
    bool disposition = false, overview = false;
    if (!k2 && closing.framework != RuleSet::K3) {
        disposition = is({u"S0260"});
    } else if (closing.digitalClosing) {
        disposition = is({u"MedelDisponeraAbstract", u"ForslagDispositionAbstract"});
        // The digital templates of both rule sets call the overview "Flerarsoversikt", as the submission takes it; a K3 report read
        // from another program's file calls it "Flerarsoversikt2".
        overview = is({u"Flerarsoversikt", u"Flerarsoversikt2"});
    } else {
        // The meeting decides on the appropriation in kronor, whatever the unit of the report.
        disposition = is({k2 ? u"S1998" : u"S0260"});
        overview = is({k2 ? u"S1997" : u"S0110"});
    }
    return disposition ? UnitChoice::Disposition : overview ? UnitChoice::Overview : UnitChoice::Report;
}

bool NamesRequiredOverviewFigure(QStringView cellText)
{
    return std::ranges::any_of(std::initializer_list<QStringView>{u"#Nettoomsättning", u"#Resultat efter finansiella poster"},
                               [&](QStringView field) { return cellText.contains(field, Qt::CaseInsensitive); });
}

// Works in a context of its own, so that the caller's keeps its unit and rubric; making it
// refreshes the fields and notes on every call. A doubled "@@" ends as one "@".
QString ExpandTextWithOwnBuffers(CReportCtrl& report, Statements& statements, const QString& text)
{
    return FormulaContext(report, statements).ExpandFields(TrimmedRight(text)).replace("@@", "@");
}

bool FormulaUsesCellReference(QStringView text)
{
    return std::ranges::any_of(Scan(text).placeholders, [](const Placeholder& placeholder) {
        return placeholder.name.startsWith(u'=') && placeholder.name.contains(u'[');
    });
}

bool FormulaUsesAnyName(const QString& text, const QStringList& names)
{
    return std::ranges::any_of(Scan(text).placeholders, [&](Placeholder placeholder) {
        StripAmountSuffix(placeholder.name);
        return !placeholder.name.isEmpty() && names.contains(placeholder.name, Qt::CaseInsensitive);
    });
}

// GetAmount is called for its trace alone and the amount is dropped. The trace says whether the
// term counted base accounts or accounts, and the numbers are compared with that kind.
bool FormulaUsesAnyAccount(const QString& text, const QList<int>& numbers, CKontoBuf& accounts)
{
    return std::ranges::any_of(Scan(text).placeholders, [&](const Placeholder& placeholder) {
        AccountTermTrace trace;
        CNum2E amount;
        accounts.GetAmount(placeholder.name, amount, SignFilter::All, &trace);
        return std::ranges::any_of(trace.accounts, [&](const CARSparaKontoInfo& used) {
            return numbers.contains(trace.baseAccounts ? used.baseAccount : used.account);
        });
    });
}

bool CRepTabell::UsesAnyName(const QStringList& names) const
{
    return AnyCellText(*this, [&](const QString& text) { return FormulaUsesAnyName(text, names); });
}

bool CRepTabell::UsesAnyAccount(const QList<int>& numbers, CKontoBuf& accounts) const
{
    return AnyCellText(*this, [&](const QString& text) { return FormulaUsesAnyAccount(text, numbers, accounts); });
}

bool CRepTabell::RefersToCells() const
{
    return AnyCellText(*this, [](const QString& text) { return FormulaUsesCellReference(text); });
}

namespace {

// Each reference to a row's caption in a formula ("[Ingående uppskrivningar]", "FG[...]"): the positions of its brackets.
std::vector<std::pair<qsizetype, qsizetype>> CaptionReferences(QStringView text)
{
    // Gives pairs in the order of the text: "=[Köp]-[Sälj]" gives 1,5 and 7,12. An opening bracket
    // without a closing one ends the search.
    std::vector<std::pair<qsizetype, qsizetype>> found;
    for (qsizetype open = text.indexOf(u'['); open >= 0; open = text.indexOf(u'[', found.back().second)) {
        const qsizetype close = text.indexOf(u']', open + 1);
        if (close < 0)
            break;
        found.emplace_back(open, close);
    }
    return found;
}

QStringView CaptionAt(QStringView text, std::pair<qsizetype, qsizetype> reference)
{
    return TrimmedView(text.sliced(reference.first + 1, reference.second - reference.first - 1));
}

// The text with every reference to the caption made to the other caption.
QString RenameCellReference(const QString& text, QStringView from, QStringView to)
{
    // Copies the stretches between references unchanged, and done is the end of what is copied.
    // "=[Köp]-[Sälj]" with Köp renamed to Inköp gives "=[Inköp]-[Sälj]"; a reference to another
    // caption keeps its own blanks.
    QString renamed;
    qsizetype done = 0;
    for (const auto& [open, close] : CaptionReferences(text)) {
        renamed += text.sliced(done, open - done);
        renamed += SameId(CaptionAt(text, {open, close}), from) ? u'[' + to.toString() + u']' : text.sliced(open, close - open + 1);
        done = close + 1;
    }
    return renamed + text.sliced(done);
}

} // namespace

bool CRepTabell::RefersToCaption(QStringView caption) const
{
    const QStringView wanted = TrimmedView(caption);
    return !wanted.isEmpty() && AnyCellText(*this, [&](const QString& text) {
        return FormulaUsesCellReference(text) && std::ranges::any_of(CaptionReferences(text), [&](const auto& reference) {
                   return SameId(CaptionAt(text, reference), wanted);
               });
    });
}

int CRepTabell::FindCaptionRow(QStringView caption, int except) const
{
    for (int row = 0; row < GetRowCount(); ++row)
        if (row != except && SameId(TrimmedView(GetCellText(0, row)), TrimmedView(caption)))
            return row;
    return -1;
}

CaptionChange CRepTabell::CheckCaptionChange(int row, QStringView caption) const
{
    const QString before = GetCellText(0, row);
    const QStringView after = TrimmedView(caption);
    if (SameId(TrimmedView(before), after))
        return CaptionChange::Allowed;
    // A reference finds the first row with its caption.
    if (RefersToCaption(before) && FindCaptionRow(before) == row) {
        // A reference ends at its bracket and its formula at a '#'.
        const bool readable = !after.isEmpty() && !after.contains(u'[') && !after.contains(u']') && !after.contains(u'#');
        // A caption that cannot stand in a reference, or that another row already has, would no
        // longer single out this row.
        if (!readable || FindCaptionRow(after, row) >= 0)
            return CaptionChange::LosesReferences;
    }
    // A row that comes before the present holder becomes the first with the caption: row 2 renamed
    // to the caption of row 5 takes over its references. Without a holder, -1 makes the change
    // allowed.
    const int holder = FindCaptionRow(after, row);
    return RefersToCaption(after) && holder > row ? CaptionChange::TakesReferences : CaptionChange::Allowed;
}

// Called when the row already has its new caption, with the old one in before. Gives the number of
// texts changed, Swedish and English counted apart.
int CRepTabell::FollowRenamedRow(int row, QStringView before)
{
    const QStringView from = TrimmedView(before), to = TrimmedView(GetCellText(0, row));
    // The formulas found another row where one above this had the old caption too.
    const int other = FindCaptionRow(from, row);
    if (from.isEmpty() || to.isEmpty() || SameId(from, to) || (other >= 0 && other < row))
        return 0;
    int renamed = 0;
    for (CRepTabellRad& each : Rows())
        for (CRepTabellCell& cell : each.Cells())
            for (QString* text : {&cell.text.swedish, &cell.text.english})
                if (FormulaUsesCellReference(*text))
                    if (QString changed = RenameCellReference(*text, from, to); changed != *text) {
                        *text = std::move(changed);
                        each.SetModified();
                        ++renamed;
                    }
    if (renamed > 0)
        SetModified();
    return renamed;
}
