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

} // namespace

std::vector<RateOfYear> MissingRates(const Books& books, const std::vector<RateOfYear>& read)
{
    std::vector<RateOfYear> missing;
    for (const RateOfYear& rate : read) {
        const auto same = [&rate](const RateOfYear& other) { return other.constant == rate.constant && other.year == rate.year; };
        if (!books.rates.HasValue(rate.constant, rate.year) && std::ranges::none_of(missing, same))
            missing.push_back(rate);
    }
    return missing;
}

QString DescribeMissingRates(const Books& books, const std::vector<RateOfYear>& missing)
{
    QStringList parts;
    for (const auto& [constant, year] : missing) {
        const QString name = books.rates.GetText(int(constant));
        parts << Format(u"%s (%d) för %d", name.isEmpty() ? CConstantHandler::GetConstantName(constant) : name, int(constant), year);
    }
    return parts.join(u"; ");
}

void TellMissingRates(const CBlkData2& block, const std::vector<RateOfYear>& read, QStringView remedy)
{
    const std::vector<RateOfYear> missing = MissingRates(block.GetBooks(), read);
    if (missing.empty())
        return;
    // A new form has neither number nor title before it is placed in the appendix tree.
    const QString form = !block.GetAppendixNumberText().isEmpty() ? DescribeAppendix(block)
                         : !block.GetName().isEmpty()             ? block.GetName()
                                                                  : QStringLiteral("Blankett ") + block.GetBlockCode();
    PMessageBoxInfo(Format(u"%s: Procentfilen saknar %s.\n\nBlanketten räknar med 0 för det som saknas. %s", form,
                           DescribeMissingRates(block.GetBooks(), missing), remedy));
}

void CheckMissingRates(CCheckList& findings, const CBlkData2& block, const std::vector<RateOfYear>& read)
{
    const std::vector<RateOfYear> missing = MissingRates(block.GetBooks(), read);
    if (missing.empty())
        return;
    findings.AddCheck(
        CBilageCheck(Severity::Warning, missingRateCheckId,
                     {QStringLiteral("\tProcentsats saknas i procentfilen, blanketten räknar med 0."),
                      Format(u"%s: Procentfilen saknar %s.", DescribeAppendix(block), DescribeMissingRates(block.GetBooks(), missing)),
                      missingRateAdvice},
                     noGroup, {block.GetRef()}));
}
