/*
 * Builds a table of income and cost lines from the accounts' balances and prints it with columns
 * for outcome, change and budget. The constructor runs Build, which sets up the lines from
 * lineRows, adds every matching account to a line, rounds the lines to whole kronor and then
 * completes the sums in table order. Where statements are given, ShareIncomeStatementPosts first
 * replaces the balances by parts of the printed posts. Print reads the finished lines:
 * PlaceColumns measures them and sets font size and column ends, which PrintLine then relies on.
 * The rounding and percentage functions serve both stages, so sums and printed texts follow the
 * same rules.
 */
#include "print/reports/ResultatAnalys.h"

#include "closing/model/Books.h"
#include "closing/model/PageHeader.h"
#include "report/statements/BrRrTreeNodePtrList.h"
#include "report/statements/Statements.h"

#include <cmath>

namespace {

// Build turns S into sum, R into a rule above the line, G into extra space after it and P into a
// ratio. P has to go with S: a ratio line holds only zeros, so IsPrinted would otherwise drop it,
// and Complete checks its operands only on sum lines.
enum Flag { S = 1, R = 2, G = 4, P = 8 };

// Operands are indexes into the same table and must point to earlier rows, because the sums are
// completed from the top down. A row with S and accounts but no operands is a sum that collects
// its accounts directly.
struct LineRow {
    QStringView caption;
    QStringView accounts;
    int flags;
    std::initializer_list<int> operands;
};

// The line of value added is captioned with the amount unit.
constexpr int valueAddedLine = 8;

// A row's position is its identity: inserting one shifts the operands of later rows,
// valueAddedLine and lineCount. The ranges run from 3000 to 8499 without overlapping, so an
// account can match one line at most. Costs are held as negative amounts, which is why value added
// (row 8) simply adds rows 3 and 7.
const LineRow lineRows[CResultatAnalys::lineCount] = {
    {u"Intäkter utfört arbete", u"3000-3499", 0, {}},
    {u"Övriga intäkter", u"3500-3979,3990-3999", 0, {}},
    {u"Erhållna bidrag", u"3980-3989", 0, {}},
    {u"Summa intäkter", {}, S | R, {0, 1, 2}},
    {u"Materialkostnader", u"4000-4599,4700-4899", 0, {}},
    {u"Legoarbeten", u"4600-4699", 0, {}},
    {u"Lagerförändring", u"4900-4999", 0, {}},
    {u"Summa varukostnader", {}, S | R | G, {4, 5, 6}},
    {u"Förädlingsvärde (%1)", {}, S, {3, 7}},
    {u"Förädlingsvärde (%)", {}, S | G | P, {8, 3}},
    {u"Löner arbetare", u"7000-7199", 0, {}},
    {u"Löner FTG/tjänstemän", u"7200-7299", 0, {}},
    {u"Kostnadsersättningar", u"7300-7399", 0, {}},
    {u"Sociala avgifter", u"7500-7599", 0, {}},
    {u"Pensioner", u"7400-7499", 0, {}},
    {u"Övriga personalkostnader", u"7600-7699", 0, {}},
    {u"Summa personalkostnader", {}, S | R, {10, 11, 12, 13, 14, 15}},
    {u"Summa lokalkostnader", u"5000-5099", S, {}},
    {u"Summa fastighetskostnader", u"5100-5199", S, {}},
    {u"Hyra/leasing av anläggningstillgångar", u"5200-5299", 0, {}},
    {u"Bränsle, energi, vatten", u"5300-5399", 0, {}},
    {u"Förbrukningsinv. och material", u"5400-5499", 0, {}},
    {u"Reparationer och underhåll", u"5500-5599", 0, {}},
    {u"Summa driftskostnader", {}, S | R, {19, 20, 21, 22}},
    {u"Kontorsmaterial", u"6100-6199", 0, {}},
    {u"Diverse främmande tjänster", u"6500-6599", 0, {}},
    {u"Telefon och post", u"6200-6299", 0, {}},
    {u"Summa adm. kostnader", {}, S | R, {24, 25, 26}},
    {u"Transportmedel", u"5600-5699", 0, {}},
    {u"Frakter", u"5700-5799", 0, {}},
    {u"Resor", u"5800-5899", 0, {}},
    {u"Summa transportkostnader", {}, S | R, {28, 29, 30}},
    {u"Försäljningskostnader", u"6000-6099", 0, {}},
    {u"Reklam och PR", u"5900-5999", 0, {}},
    {u"Summa försäljningskostnader", {}, S | R, {32, 33}},
    {u"Företagsförsäkringar/risk", u"6300-6399", 0, {}},
    {u"Förvaltningskostnader", u"6400-6499", 0, {}},
    {u"Diverse", u"6600-6999", 0, {}},
    {u"Summa övriga kostnader", {}, S | R, {35, 36, 37}},
    {u"Summa div res.påv poster", u"7900-7999", S, {}},
    {u"Resultat före avskrivningar", {}, S | R, {8, 16, 17, 18, 23, 27, 31, 34, 38, 39}},
    {u"Nedskrivningar/återf av nedskr", u"7700-7799", 0, {}},
    {u"Avskrivningar enligt plan", u"7800-7899", 0, {}},
    {u"Resultat före finansiella poster", {}, S | R, {40, 41, 42}},
    {u"Resultat från finansiella tillgångar", u"8000-8299", 0, {}},
    {u"Ränteintäkter och liknande", u"8300-8399", 0, {}},
    {u"Räntekostnader och liknande", u"8400-8499", 0, {}},
    {u"Resultat före bokslutsdisp och skatt", {}, S | R, {43, 44, 45, 46}},
};

// Half away from zero to whole kronor; a value that is not valid keeps its state with the amount 0.
CNum0 WholeKronor(const CNum& amount)
{
    CNum0 whole;
    whole.AssignRounded(amount, Rounding::HalfAwayFromZero, 0);
    return whole;
}

// An invalid number falls on the same side as a negative one, so the sign comparison in the
// percentage functions gives "*" when an invalid number meets a zero or positive one.
bool IsValidAndNotNegative(const CNum& number)
{
    return !number.IsInvalid() && number.Millionths() >= 0;
}

// One decimal, half away from zero, from millionths rounded the same way; invalid when out of range.
CNum1 OneDecimalFromDouble(double x)
{
    CNum1 result;
    // Rounding to millionths first absorbs the noise of binary fractions: 12.2499999999 becomes 12
    // 250 000 and so ends as 12.3, not 12.2.
    const double millionths = std::round(x * 1e6);
    // The negated comparison also catches NaN, for which every comparison is false. The limit lies
    // just below the largest qint64, so that the cast is defined and the 50 000 added below cannot
    // overflow.
    if (!(std::abs(millionths) < 9.2e18)) {
        result.SetInvalidNoNotify();
        return result;
    }
    qint64 value = qint64(millionths);
    // Integer division cuts towards zero, so half a tenth is added with the value's own sign: 12
    // 250 000 becomes 12 300 000, and -12 250 000 becomes -12 300 000.
    value = (value >= 0 ? value + 50'000 : value - 50'000) / 100'000 * 100'000;
    result.SetRawRounded(value, Rounding::HalfAwayFromZero, 1);
    return result;
}

QString Bounded(const CNum& number, int limit)
{
    if (number.IsInvalid())
        return QStringLiteral("#");
    // The limits themselves are already out of bounds: exactly 10 000 gives ">>". The cast keeps
    // the product in 64 bits, as 10 000 units in millionths do not fit in 32.
    if (number.Millionths() >= qint64(limit) * CNum::millionthsPerUnit)
        return QStringLiteral(">>");
    if (number.Millionths() <= -qint64(limit) * CNum::millionthsPerUnit)
        return QStringLiteral("<<");
    return number.ToText(NumberMode::Grouped);
}

constexpr int percentLimit = 10000;

qint64 RoundedUnits(qint64 millionths)
{
    const qint64 half = CNum::millionthsPerUnit / 2;
    return (millionths >= 0 ? millionths + half : millionths - half) / CNum::millionthsPerUnit;
}

// Both amounts count in the report unit, not in kronor: with thousands, 1 234 kronor is an exact
// value of 1 234 000 and 1 unit.
struct AccountPart {
    int account = 0;
    qint64 exact = 0; // millionths of the report unit
    qint64 units = 0;
};

// Each account takes its own rounding; what the post then lacks goes a unit at a time to the account that its rounding moved furthest
// the other way, as the statement chooses the post for a difference.
void SharePost(std::vector<AccountPart>& parts, qint64 printed)
{
    // Three accounts of 0.4 in a post printed as 1 each round to 0, so 1 is lacking, and the first
    // account gets it: 1, 0, 0. Three of 0.6 printed as 2 each round to 1, so -1 is lacking, and
    // the result is 0, 1, 1.
    qint64 lacking = printed;
    for (AccountPart& part : parts) {
        part.units = RoundedUnits(part.exact);
        lacking -= part.units;
    }
    // Each turn moves the remainder one unit closer to zero, so the loop ends. The test for empty
    // parts matters because max_element would then return the end, which must not be dereferenced.
    while (lacking != 0 && !parts.empty()) {
        const qint64 step = lacking > 0 ? 1 : -1;
        // Measures how far rounding moved the account against the direction now needed. An
        // adjusted account drops a whole unit in this measure, so further units tend to go to
        // other accounts; on a tie the first one is taken.
        const auto lost = [step](const AccountPart& part) { return step * (part.exact - part.units * CNum::millionthsPerUnit); };
        std::ranges::max_element(parts, {}, lost)->units += step;
        lacking -= step;
    }
}

} // namespace

StatementShares ShareIncomeStatementPosts(const Statements& statements)
{
    StatementTree income(statements, StatementKind::IncomeStatement);
    // The amounts are calculated in a local copy of the tree, so the caller's statements stay as
    // they are.
    income.CopyFrom(statements.incomeStatement);
    StatementShares shares;
    // With empty shares Build finds no account in them and uses the balances from the books
    // throughout.
    if (!income.CalculateAmounts(AmountMode::ReportUnit))
        return shares;
    const qint64 divisor = ReportUnit(statements.books.closing).GetAmountUnitDivisor();
    for (const StatementRow& post : income.Nodes()) {
        if (!post.IsHeading())
            continue;
        for (const Year year : bothYears) {
            std::vector<AccountPart> parts;
            // The level test keeps only the accounts directly below this heading. One further down
            // is shared out under its own subheading; without the test it would be counted again
            // at every heading above. Zero and invalid amounts get no share.
            for (const StatementRow& row : income.Descendants(&post))
                if (row.IsAccountRow() && row.level == post.level + 1 && income.GetAmountForText(row, year) &&
                    !row.amount[year].IsInvalid() && !row.amount[year].IsZero())
                    parts.push_back({.account = row.GetAccountNumber(), .exact = row.amount[year].Millionths()});
            if (parts.empty())
                continue;
            // A heading with headings below it prints their sum; its own accounts are rounded together.
            const CNum2 own = income.SumChildren(post)[year];
            const qint64 printed =
                income.HasSubheading(post) ? RoundedUnits(own.Millionths()) : RoundedUnits(post.amount[year].Millionths());
            // The parts are turned into kronor only after sharing, so 3 units in thousands become
            // 3 000. They are added rather than assigned, so an account standing under several
            // headings collects all its parts.
            SharePost(parts, printed);
            for (const AccountPart& part : parts)
                shares.kronor[year == Year::Current ? 0 : 1][part.account] += part.units * divisor;
        }
    }
    return shares;
}

CNum0 RoundToAmountUnit(const CNum& amount, bool inUnits, const ReportUnit& unit)
{
    const int divisor = unit.GetAmountUnitDivisor();
    // With kronor as the unit, or a unit that is none of the three handled here, the amount is
    // passed on without rounding to a unit.
    if (unit.IsAmountUnitOne() || !(unit.IsAmountUnitHundreds() || unit.IsAmountUnitThousands() || unit.IsAmountUnitMillions()))
        return CNum0(amount);
    const qint64 kronor = std::clamp<qint64>(amount.Millionths() / CNum::millionthsPerUnit, INT_MIN, INT_MAX);
    const qint64 half = divisor / 2;
    // In thousands, 1 500 gives (1 500 + 500) / 1 000 = 2, returned as 2 or 2 000, and -1 500
    // gives -2. Zero takes the minus branch and still comes out as 0.
    const qint64 quotient = (kronor > 0 ? kronor + half : kronor - half) / divisor;
    return CNum0(int(inUnits ? quotient : quotient * divisor));
}

QString AmountInUnitText(const CNum& amount, const ReportUnit& unit)
{
    return RoundToAmountUnit(amount, true, unit).ToText(NumberMode::Grouped);
}

QString PercentText(const CNum& a, const CNum& b)
{
    // A zero denominator is settled before the division: nothing of nothing is left blank,
    // anything else gets "*".
    if (!b.IsInvalid() && b.IsZero())
        return !a.IsInvalid() && a.IsZero() ? QString() : QStringLiteral("*");
    // Two negative numbers do make a share: -50 of -200 is 25 percent.
    if (IsValidAndNotNegative(a) != IsValidAndNotNegative(b))
        return QStringLiteral("*");
    CNum2 p;
    p.AssignDoubleRounded(Rounding::HalfAwayFromZero, 2, a.ToDouble() / b.ToDouble() * 100);
    return Bounded(p, percentLimit);
}

QString ChangePercentText(const CNum& current, const CNum& previous)
{
    if (!previous.IsInvalid() && previous.IsZero())
        return !current.IsInvalid() && current.IsZero() ? QString() : QStringLiteral("*");
    if (IsValidAndNotNegative(current) != IsValidAndNotNegative(previous))
        return QStringLiteral("*");
    const double p = current.ToDouble(), q = previous.ToDouble();
    // For a negative previous value the difference is turned round, so that a positive percentage
    // means the amount went up. From 100 to 120 gives 20; a loss going from -100 to -50 gives 50,
    // and one going to -150 gives -50.
    return Bounded(OneDecimalFromDouble((q > 0 ? p - q : q - p) / q * 100), percentLimit);
}

QString AppendPercentSign(const QString& text)
{
    static const QStringList bare{"", "<<", ">>", "#", "+", "-", "*"};
    return bare.contains(text) ? text : text + QStringLiteral(" %");
}

// Leaves ratio and operands alone; Build fills them in afterwards.
void CResultatAnalysRad::Set(const QString& caption, QStringView intervals, bool isSum, bool hasRule, bool hasGap)
{
    text = caption;
    accounts = ParseAccountIntervals(intervals.toString());
    sum = isSum;
    rule = hasRule;
    gap = hasGap;
}

void CResultatAnalysRad::AddValues(const CNum& current, const CNum& previous, const CNum& budget)
{
    values[0].Add(current, values[0]);
    values[1].Add(previous, values[1]);
    values[2].Add(budget, values[2]);
}

void CResultatAnalysRad::Complete(const ReportUnit& unit)
{
    // CellTexts reads operands 0 and 1 of a ratio line without checking, so the flag survives only
    // when there are exactly two.
    if (ratio) {
        ratio = operands.size() == 2;
    } else {
        // Each operand is rounded to the unit before it is added, so that a printed sum agrees
        // with the printed lines above it. In thousands, 1 400 and 1 400 print as 1 and 1 and sum
        // to 2, where 2 800 would have rounded to 3. The operands must therefore be complete
        // already.
        for (const CResultatAnalysRad* operand : operands)
            for (size_t i = 0; i < values.size(); ++i)
                values[i] = values[i] + RoundToAmountUnit(operand->values[i], false, unit);
    }
    changeText = ChangePercentText(values[0], values[1]);
}

CResultatAnalys::CResultatAnalys(Books& books, bool withBudget, const Statements* statements)
    : books(books), withBudget(withBudget), statements(statements), unit(books.closing)
{
    // The amounts are fixed here, but Print and the page header still read the closing through the
    // reference, so books must outlive this object.
    Build();
}

void CResultatAnalys::Build()
{
    for (int i = 0; i < lineCount; ++i) {
        const LineRow& row = lineRows[i];
        QString caption = row.caption.toString();
        if (i == valueAddedLine)
            caption = caption.arg(unit.GetAmountUnitText());
        lines[size_t(i)].Set(caption, row.accounts, row.flags & S, row.flags & R, row.flags & G);
        lines[size_t(i)].ratio = row.flags & P;
        // The pointers lead into this object's own array, so a copy of the object would still
        // refer to the lines of the one it was copied from.
        for (const int operand : row.operands)
            lines[size_t(i)].operands.push_back(&lines[size_t(operand)]);
    }
    // An account that the income statement counts brings its part of the printed post; any other is rounded with the rest of its line,
    // as the statement rounds a post as a whole.
    const StatementShares shares = statements ? ShareIncomeStatementPosts(*statements) : StatementShares();
    // Shares carry the statement's sign and balances the ledger's, so a share is negated here and
    // turned back when it is added to its line: a share of 3 000 becomes a balance of -3 000 and
    // again 3 000. An invalid balance is passed on so that a share does not hide it.
    const auto shared = [&](const CKonto& account, int year, const CNum2& balance) {
        const auto found = shares.kronor[size_t(year)].constFind(account.KONTONR);
        return found == shares.kronor[size_t(year)].cend() || balance.IsInvalid()
                   ? balance
                   : CNum2::FromMillionths(-*found * CNum::millionthsPerUnit);
    };
    for (const CKonto& account : books.accounts.All()) {
        const CNum2 current = shared(account, 0, books.accounts.GetBalanceWithTransactions(account));
        const CNum2 previous = shared(account, 1, account.FGSALDO), budget = account.BUDGET;
        const auto counts = [](const CNum& amount) { return !amount.IsInvalid() && !amount.IsZero(); };
        // An account is skipped only if none of its three amounts counts. As soon as one does, the
        // other two go along, even an invalid one.
        if (!counts(current) && !counts(previous) && !counts(budget))
            continue;
        const int base = account.BASKONTO;
        if (base < 1000 || base > 9999)
            continue;
        // The line is chosen by BASKONTO, while the shares above are looked up by KONTONR.
        // Accounts outside the table's ranges find no line and are left out.
        const auto line =
            std::ranges::find_if(lines, [base](const CResultatAnalysRad& candidate) { return candidate.accounts.Contains(base); });
        // Credit balances are negative in the books, so the sign is changed: sales of -1 000 enter
        // as 1 000 and costs of 400 as -400, and plain addition gives 600.
        if (line != lines.end())
            line->AddValues(-current, -previous, -budget);
    }
    // Has to come after the last account and before the first sum, since Complete reads the values
    // of its operands.
    for (CResultatAnalysRad& line : lines)
        for (CNum0& value : line.values)
            value = WholeKronor(value);
    for (CResultatAnalysRad& line : lines)
        if (line.sum)
            line.Complete(unit);
}

// The qualified call below is needed, because the bare name would find this member instead of the
// free function.
void CResultatAnalys::PrintPageHeader(int, int page)
{
    ::PrintPageHeader(*this, books.closing, QStringLiteral("Resultatanalys"), page);
    LineFeed();
    LineFeed();
}

namespace {

enum AnalysisColumn { ThisYear, Change, PreviousYear, Budget };
// In per cent of the printable width: the least width of a column of figures, what a figure keeps free of the column to its left,
// and the least length of a sum's rule.
constexpr int usualColumnWidth = 17, columnGap = 2, ruleLength = 12;

} // namespace

// The texts of a line's columns; empty where it prints nothing.
std::array<QString, 4> CResultatAnalys::CellTexts(const CResultatAnalysRad& line) const
{
    if (line.ratio) {
        const CResultatAnalysRad& numerator = *line.operands[0];
        const CResultatAnalysRad& denominator = *line.operands[1];
        // Values are numbered without the change column, so values 0, 1 and 2 go to columns 0, 2
        // and 3. Revenue of 1 000 and value added of 600 give 60 percent.
        const auto share = [&](int value) {
            return AppendPercentSign(PercentText(numerator.values[size_t(value)], denominator.values[size_t(value)]));
        };
        return {share(0), QString(), share(1), withBudget ? share(2) : QString()};
    }
    // Only Complete sets changeText, so other lines have no change to show.
    return {AmountInUnitText(line.values[0], unit), line.sum ? AppendPercentSign(line.changeText) : QString(),
            AmountInUnitText(line.values[1], unit), withBudget ? AmountInUnitText(line.values[2], unit) : QString()};
}

// The test is made in kronor and includes the budget even when it is not shown, so a line of 400
// kronor is printed in a report in thousands although it rounds to 0 units. An invalid value also
// keeps its line.
bool CResultatAnalys::IsPrinted(const CResultatAnalysRad& line)
{
    const auto isZero = [](const CNum& value) { return !value.IsInvalid() && value.IsZero(); };
    return line.sum || !std::ranges::all_of(line.values, isZero);
}

// Each column of figures is as wide as its widest figure or heading needs, or the usual width: a large company's amounts of hundreds
// of billions, as "-195 795 059 740", would otherwise run into the change beside them, in a larger report font or between wide
// margins sooner still. Where the labels then have too little room, the columns give up their usual width, and then the whole
// analysis is set a point smaller at a time, down to the smallest size that stays readable beside the other printouts; only a label
// that still reaches the figures is cut.
void CResultatAnalys::PlaceColumns(const std::array<QString, 4>& headings)
{
    constexpr int smallestPoints = 7;
    const ReportFont& font = GetReportFont();
    // Nine tenths of the report font, rounded to the nearest point: 10 gives 9 and 8 gives 7.
    const int reportPoints = (font.points * 90 + 50) / 100;
    const int shown = withBudget ? 4 : 3;
    // Measures in percent of the printable width: a text set to end at 100 that starts at 88 is 12
    // wide. It depends on the current points, so every change of size calls for a new placement.
    const auto width = [&](const QString& text, FontStyles style) {
        SetFont(font.face, points, style);
        return 100 - GetTextStartColumn(text, 100);
    };
    // Works out widths, column ends and labelEnd afresh and tells whether the longest label fits.
    // The result of the last call is what gets printed, even if it did not fit.
    const auto place = [&](int least) {
        widths = {};
        int labels = 0;
        for (int column = 0; column < shown; ++column)
            widths[size_t(column)] = std::max(least, width(headings[size_t(column)], FontStyle::Italic) + columnGap);
        // Lines that will not be printed take no room, and each text is measured in the style
        // PrintLine gives it.
        for (const CResultatAnalysRad& line : lines) {
            if (!IsPrinted(line))
                continue;
            labels = std::max(labels, width(line.text, line.sum ? FontStyles(FontStyle::Bold) : FontStyles()));
            const std::array<QString, 4> texts = CellTexts(line);
            for (int column = 0; column < shown; ++column)
                widths[size_t(column)] = std::max(widths[size_t(column)], width(texts[size_t(column)], FontStyles()) + columnGap);
        }
        // The columns end from the right margin leftwards: with the budget last, else with the previous year.
        int end = 100;
        // With three columns of 17 the ends are 66, 83 and 100 and the labels have up to 49; a
        // fourth column leaves them 32.
        for (int column = shown - 1; column >= 0; --column) {
            columns[size_t(column)] = end;
            end -= widths[size_t(column)];
        }
        labelEnd = end;
        return labels <= labelEnd;
    };
    points = reportPoints;
    if (place(usualColumnWidth))
        return;
    // The placement is tried before the size is tested, so the columns belong to the final size
    // even when the smallest one is reached. From 9 points it tries 9, 8 and 7.
    for (; !place(0) && points > std::min(smallestPoints, reportPoints); --points) {
    }
}

bool CResultatAnalys::Print(int)
{
    RestartPageNumbering();
    const ReportFont& font = GetReportFont();
    const CPDate& end = books.closing.ThisYear().periodEnd;
    // Without an end date the headings are printed without a year.
    const int year = end.IsEmpty() ? 0 : end.GetYear();
    const QString yearText = year > 0 ? QString::number(year) : QString();
    const QString previousText = year > 0 ? QString::number(year - 1) : QString();
    const std::array<QString, 4> headings = {QStringLiteral("Utfall ") + yearText, QStringLiteral("Förändring %"),
                                             QStringLiteral("Utfall ") + previousText, QStringLiteral("Budget ") + yearText};
    PlaceColumns(headings);
    // Must follow PlaceColumns, which both decides points and leaves the font as its last
    // measurement set it.
    SetFont(font.face, points, FontStyle::Italic);
    PrintTextAt(0, QStringLiteral("Belopp i %1").arg(unit.GetAmountUnitText()));
    for (int column = 0; column < (withBudget ? 4 : 3); ++column)
        PrintTextRight(columns[size_t(column)], headings[size_t(column)]);
    LineFeed();
    PrintHorizontalLine(0, 100);
    LineFeed();
    for (int i = 0; i < lineCount; ++i)
        PrintLine(i);
    NewPage();
    return true;
}

void CResultatAnalys::PrintLine(int index)
{
    const CResultatAnalysRad& line = lines[size_t(index)];
    if (!IsPrinted(line))
        return;
    const ReportFont& font = GetReportFont();
    const int shown = withBudget ? 4 : 3;
    if (line.rule) {
        // The rule spans the column without its gap, but at least ruleLength: a width of 17 gives
        // a rule from 85 to 100 in the last column, and a width of 9 still gives 12.
        for (int column = 0; column < shown; ++column)
            PrintHorizontalLine(columns[size_t(column)] - std::max(ruleLength, widths[size_t(column)] - columnGap),
                                columns[size_t(column)]);
        LineFeed(10);
    }
    // The bold font is set before FitText, so that a sum's label is cut by its real width; the
    // figures go back to regular.
    SetFont(font.face, points, line.sum ? FontStyles(FontStyle::Bold) : FontStyles());
    // A label ends before the widest figure of the first column, cut where it would reach it.
    PrintTextAt(0, FitText(line.text, 0, labelEnd));
    SetFont(font.face, points);
    const std::array<QString, 4> texts = CellTexts(line);
    for (int column = 0; column < shown; ++column)
        if (!texts[size_t(column)].isEmpty())
            PrintTextRight(columns[size_t(column)], texts[size_t(column)]);
    // A line just above a ruled sum feeds less, since the sum adds a feed of its own after the
    // rule.
    const bool nextHasRule = index + 1 < lineCount && lines[size_t(index) + 1].rule;
    LineFeed(nextHasRule ? 85 : 100);
    if (line.sum)
        LineFeed(20);
    // Comes on top of the sum's own extra space, so a sum with a gap is followed by both.
    if (line.gap)
        LineFeed(60);
}
