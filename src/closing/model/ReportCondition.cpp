// The conditions with which a report template ties its parts to a kind of company and report, such as "ÅR STORT".

#include "Util/PUtil/values/StrUtil.h"
#include "closing/model/BaseBokfData.h"
#include "closing/model/BooksLinks.h"

namespace {

// Words are compared exactly, case included, and a word outside the table never matches. KTRE is
// not in it, as the caller handles that word.
bool WordMatches(const ClosingSettings& closing, const QString& word)
{
    const bool annualReport = closing.reportKind == ReportKind::AnnualReport;
    const int size = closing.largerCompany.GetValue();
    const bool parent = closing.groupParent.GetValue() != 0;
    const bool subsidiary = closing.groupSubsidiary.GetValue() != 0;
    const std::pair<QStringView, bool> words[] = {{u"ÅR", annualReport},
                                                  {u"TIOTJUGOFYRA", annualReport && size == 0},
                                                  {u"LITET", annualReport && size == 0},
                                                  {u"STORT", annualReport && size == 1},
                                                  {u"ÅB", closing.reportKind == ReportKind::AnnualAccounts},
                                                  {u"DELÅR", closing.reportKind == ReportKind::InterimReport},
                                                  {u"KONCERNMODER", parent},
                                                  {u"KONCERNDOTTER", subsidiary},
                                                  {u"KONCERNBOLAG", parent || subsidiary},
                                                  {u"KTVÅ", closing.framework == RuleSet::K2},
                                                  {u"FÖRSTAÅR", closing.HasNoPreviousYear()}};
    return std::ranges::any_of(words, [&word](const auto& known) { return known.second && known.first == word; });
}

bool NamesTheOtherSize(const ClosingSettings& closing, const QString& word)
{
    return word == (closing.largerCompany.GetValue() == 0 ? u"STORT" : u"LITET");
}

} // namespace

// Words are read from left to right and one match is enough: outside K3, "ÅR STORT" holds for any
// annual report. The first word with a digit is taken as an account or row and settles the answer;
// words after it are not read.
bool CBaseBokfData::MatchesReportCondition(const IConditionTerms* rows, const IConditionTerms* accounts, const QString& condition) const
{
    if (!reportTypeChosen || condition.isEmpty())
        return true;

    const QStringList words = Trimmed(condition).split(u' ');
    const bool k3 = framework == RuleSet::K3;
    bool matched = false;
    for (const QString& word : words) {
        if (std::ranges::any_of(word, IsAsciiDigit)) {
            // Under K2 and K3 the word for the rule set may come before an account or row without counting.
            const int mostUnmatchedWords = k3 || framework == RuleSet::K2 ? 2 : 1;
            // The number itself is counted: outside K2 and K3 a lone "1930" goes on to the lists,
            // but "STORT 1930" needs STORT to match first.
            if (!matched && words.size() > mostUnmatchedWords)
                return false;
            // One of the two lists is enough to know the number, and a list that is not given lets
            // it pass.
            return !accounts || accounts->Knows(word) || !rows || rows->Knows(word);
        }
        // Unless it starts with a number, a condition under K3 must begin with KTRE, and KTRE
        // alone is enough.
        if (k3 && (words.first() != u"KTRE" || words.size() == 1))
            return words.first() == u"KTRE";
        // Under K3 a word for the other size takes back an earlier match: in an annual report of
        // size 1, "KTRE ÅR LITET" is true after ÅR and false after LITET.
        matched = (matched || WordMatches(*this, word)) && !(k3 && NamesTheOtherSize(*this, word));
    }
    return matched;
}
