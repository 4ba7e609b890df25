/*
 * Warns when a form computes with percentage rates that the rate file lacks. MissingRates narrows
 * the rates a form has read to those without a value, and that list is worded either for a message
 * box at once or for a finding of the closing check. Two further checks start from amounts
 * instead: they take the caller's word that the rate is missing, and report only where there is an
 * amount for it to act on. The findings share one check id and have no group, so each stands by
 * itself in the list and keeps no done mark.
 */
#include "blocks/engine/checks/MissingRates.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Prompt.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "blocks/engine/checks/CheckList.h"
#include "closing/model/Books.h"

#include <algorithm>

namespace {

constexpr int missingRateCheckId = 91, missingRateAdvice = 59745;

// What the form computes with in place of the missing rates: 0, the lowest rates that the law sets, or for some the one and for
// others the other.
enum class Fallback { Zero, Floor, ZeroOrFloor };

// A rate counts as floored when its floorPercent is above 0. Floors of 0.5 and 0 give ZeroOrFloor,
// 0.5 alone gives Floor, and an empty list gives Zero.
Fallback FallbackOf(const std::vector<RateOfYear>& missing)
{
    const bool floored = std::ranges::any_of(missing, [](const RateOfYear& rate) { return rate.floorPercent > 0; });
    const bool zero = std::ranges::any_of(missing, [](const RateOfYear& rate) { return rate.floorPercent <= 0; });
    return !floored ? Fallback::Zero : zero ? Fallback::ZeroOrFloor : Fallback::Floor;
}

// The texts start with a tab because a finding's text is a reference, a tab and a description, and
// these have no reference. Zero leaves the switch for the last return, so every path returns a
// text.
QString CheckHeading(Fallback fallback)
{
    switch (fallback) {
    case Fallback::Zero: break;
    case Fallback::Floor: return QStringLiteral("\tProcentsats saknas i procentfilen, blanketten räknar med lägsta räntan.");
    case Fallback::ZeroOrFloor: return QStringLiteral("\tProcentsats saknas i procentfilen, blanketten räknar med 0 eller lägsta räntan.");
    }
    return QStringLiteral("\tProcentsats saknas i procentfilen, blanketten räknar med 0.");
}

QString BoxSentence(Fallback fallback)
{
    switch (fallback) {
    case Fallback::Zero: break;
    case Fallback::Floor: return QStringLiteral("Blanketten räknar med lägsta räntan för det som saknas.");
    case Fallback::ZeroOrFloor: return QStringLiteral("Blanketten räknar med 0 för det som saknas, och med lägsta räntan där den anges.");
    }
    return QStringLiteral("Blanketten räknar med 0 för det som saknas.");
}

} // namespace

// Keeps the order in which the rates were read and names each constant and year once: a rate read
// twice for 2023 and once for 2024 gives two entries.
std::vector<RateOfYear> MissingRates(const Books& books, const std::vector<RateOfYear>& read)
{
    std::vector<RateOfYear> missing;
    for (const RateOfYear& rate : read) {
        // The floor is not compared, so if the same rate was read with different floors, the first
        // one read stands.
        const auto same = [&rate](const RateOfYear& other) { return other.constant == rate.constant && other.year == rate.year; };
        if (!books.rates.HasValue(rate.constant, rate.year) && std::ranges::none_of(missing, same))
            missing.push_back(rate);
    }
    return missing;
}

// Gives one part for each rate, such as "X (12) för 2023; Y för 2024", where the number in
// brackets appears only if the constant has a worksheet row.
QString DescribeMissingRates(const Books& books, const std::vector<RateOfYear>& missing)
{
    QStringList parts;
    for (const auto& [constant, year, floorPercent] : missing) {
        const QString description = books.rates.GetText(int(constant));
        QString part = description.isEmpty() ? CConstantHandler::GetConstantName(constant) : description;
        // The number is that of the worksheet's row, where the user types the rate.
        if (const std::optional<int> row = RateWorksheetRow(constant))
            part += Format(u" (%d)", *row);
        part += Format(u" för %d", year);
        // The same limit as in FallbackOf, so the rates marked here agree with the sentence or
        // heading that goes with them.
        if (floorPercent > 0)
            part += Format(u" (blanketten räknar med lägsta räntan %s %%)", CNum2FromDouble(floorPercent).ToText());
        parts << part;
    }
    return parts.join(u"; ");
}

// Shows nothing when no rate is missing, so a form can call it after any reading of rates. The
// remedy is the caller's own sentence and ends the message.
void TellMissingRates(const CBlkData2& block, const std::vector<RateOfYear>& read, QStringView remedy)
{
    const std::vector<RateOfYear> missing = MissingRates(block.GetBooks(), read);
    if (missing.empty())
        return;
    // A new form has neither number nor title before it is placed in the appendix tree.
    const QString form = !block.GetAppendixNumberText().isEmpty() ? DescribeAppendix(block)
                         : !block.GetName().isEmpty()             ? block.GetName()
                                                                  : QStringLiteral("Blankett ") + block.GetBlockCode();
    PMessageBoxInfo(Format(u"%s: Procentfilen saknar %s.\n\n%s %s", form, DescribeMissingRates(block.GetBooks(), missing),
                           BoxSentence(FallbackOf(missing)), remedy));
}

// The closing check's counterpart of TellMissingRates. The jump names the block but no cell, so
// the form opens without moving the focus.
void CheckMissingRates(CCheckList& findings, const CBlkData2& block, const std::vector<RateOfYear>& read)
{
    const std::vector<RateOfYear> missing = MissingRates(block.GetBooks(), read);
    if (missing.empty())
        return;
    findings.AddCheck(
        CBilageCheck(Severity::Warning, missingRateCheckId,
                     {CheckHeading(FallbackOf(missing)),
                      Format(u"%s: Procentfilen saknar %s.", DescribeAppendix(block), DescribeMissingRates(block.GetBooks(), missing)),
                      missingRateAdvice},
                     noGroup, {block.GetRef()}));
}

// Does not look the rate up itself; call it only when the rate is known to be missing. The fee is
// then counted as 0, hence the fixed heading.
void CheckBasisWithoutRate(CCheckList& findings, const CBlkData2& block, QStringView label, const CNum& basis, QStringView remedy)
{
    // Without a valid amount other than zero, the missing rate changes nothing. A negative basis
    // is reported.
    if (basis.GetState() != ValueState::Valid || basis.IsZero())
        return;
    findings.AddCheck(CBilageCheck(
        Severity::Warning, missingRateCheckId,
        {CheckHeading(Fallback::Zero),
         Format(u"%s: Procentfilen har ingen sats för \"%s\", så avgiften på underlag om %s kr räknas som 0. %s", DescribeAppendix(block),
                label.toString(), CNum0Rounded(basis).ToText(NumberMode::Grouped, usualSeparator, usualSeparator), remedy),
         missingRateAdvice},
        noGroup, {block.GetRef()}));
}

// Gathers the rows into one finding with their labels and total: amounts of 120 000, 0 and 30 000
// name two rows and 150 000 kr.
void CheckRowsWithoutRate(CCheckList& findings, const CBlkData2& block, std::span<const RowWithoutRate> rows)
{
    QStringList labels;
    CNum2 wages = 0;
    for (const auto& [cell, label] : rows) {
        const CNum& amount = block.Num(cell);
        // Skipped before the addition, so that an invalid cell neither is named nor reaches the
        // total.
        if (amount.GetState() != ValueState::Valid || amount.IsZero())
            continue;
        labels.append(Format(u"\"%s\"", label.trimmed()));
        wages += amount;
    }
    // Tests the labels and not the total, since amounts of opposite sign can add up to zero and
    // still lack their rates.
    if (labels.isEmpty())
        return;
    findings.AddCheck(CBilageCheck(
        Severity::Warning, missingRateCheckId,
        {CheckHeading(Fallback::Zero),
         Format(u"%s: Procentfilen har ingen premiesats för %s, så premien på lönesummor om %s kr räknas som 0. Ta bort markeringen vid "
                u"\"Uppdatera procentsatser\" och ange satsen enligt fakturan eller avtalet.",
                DescribeAppendix(block), labels.join(u", "),
                CNum0Rounded(wages).ToText(NumberMode::Grouped, usualSeparator, usualSeparator)),
         missingRateAdvice},
        noGroup, {block.GetRef()}));
}
