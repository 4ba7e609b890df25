#include "closing/model/CompanyForm.h"

#include "Util/PUtil/values/StrUtil.h"
#include "closing/model/KHAppData.h"

#include <QRegularExpression>

namespace {

// The group digit that the registration office gives economic associations, housing cooperatives among them.
constexpr QChar associationGroupDigit = u'7';

// In order: a longer phrase before the shorter one that it holds.
constexpr std::pair<QStringView, QStringView> associationWords[] = {
    {u"Aktie-\r\nkapital", u"Medlems-\r\ninsatser"},
    {u"Share\r\ncapital", u"Member\r\ncontributions"},
    {u"Ej registrerat aktiekapital", u"Ej registrerade medlemsinsatser"},
    {u"Unregistered share capital", u"Unregistered member contributions"},
    {u"Minskning av aktiekapital", u"Återbetalning av insatser"},
    {u"Reduction of share capital", u"Repayment of contributions"},
    {u"registrerade aktiekapitalet", u"registrerade insatskapitalet"},
    {u"Antal aktier", u"Antal insatser"},
    {u"Number of shares", u"Number of contributions"},
    {u"Aktiekapital", u"Medlemsinsatser"},
    {u"aktiekapital", u"medlemsinsatser"},
    {u"Share capital", u"Member contributions"},
    {u"share capital", u"member contributions"},
    {u"Nyemission", u"Inbetalda insatser"},
    {u"New share issue", u"Contributions paid in"},
    {u"Aktieägartillskott", u"Kapitaltillskott"},
    {u"aktieägartillskott", u"kapitaltillskott"},
    {u"Shareholder contributions", u"Capital contributions"},
    {u"aktieägarna", u"medlemmarna"},
    {u"aktieägare", u"medlemmar"},
    {u"shareholders", u"members"},
    {u"årsstämma/bolagsstämma", u"föreningsstämma"},
    {u"Årsstämman", u"Föreningsstämman"},
    {u"årsstämman", u"föreningsstämman"},
    {u"årsstämmans", u"föreningsstämmans"},
    {u"årsstämma", u"föreningsstämma"},
    {u"bolagsstämman", u"föreningsstämman"},
    {u"annual general meeting", u"annual meeting of the association"},
    {u"Annual General Meeting", u"Annual Meeting of the Association"},
    {u"bolagsordningen", u"stadgarna"},
    {u"articles of association", u"statutes"},
    {u"aktiebolagslagen", u"lagen om ekonomiska föreningar"},
    // The form of the tax adjustments on INK2, the return of both.
    {u"justeringar aktiebolag (dekl)", u"justeringar ekonomisk förening (dekl)"},
    {u"Företaget bedriver", u"Föreningen bedriver"},
    {u"Företaget har", u"Föreningen har"},
    {u"The company carries on", u"The association carries on"},
    {u"The company did not carry on", u"The association did not carry on"},
    {u"bolagets", u"föreningens"},
    {u"bolaget", u"föreningen"},
};

// A non-profit association has neither shares nor a general meeting of shareholders: its members meet at the annual meeting, and it
// carries on what its statutes say. Its share capital has no counterpart, so those words stay where they stand.
constexpr std::pair<QStringView, QStringView> nonProfitWords[] = {
    {u"Årsstämman", u"Årsmötet"},
    {u"årsstämman", u"årsmötet"},
    {u"årsstämmans", u"årsmötets"},
    {u"årsstämma", u"årsmöte"},
    {u"bolagsstämman", u"årsmötet"},
    {u"annual general meeting", u"annual meeting"},
    {u"general meeting", u"annual meeting"},
    {u"bolagsordningen", u"stadgarna"},
    {u"articles of association", u"statutes"},
    {u"aktieägarna", u"medlemmarna"},
    {u"aktieägare", u"medlemmar"},
    {u"shareholders", u"members"},
    {u"Företaget bedriver", u"Föreningen bedriver"},
    {u"Företaget har", u"Föreningen har"},
    {u"The company carries on", u"The association carries on"},
    {u"The company did not carry on", u"The association did not carry on"},
    {u"bolagets", u"föreningens"},
    {u"bolaget", u"föreningen"},
};

// A foundation has neither members nor owners nor a meeting: its board runs it, adopts its report and decides on its result, and it
// pursues the purpose that its statutes give. Like a non-profit association it has no share capital, so those words stand.
constexpr std::pair<QStringView, QStringView> foundationWords[] = {
    {u"Årsstämman", u"Styrelsen"},
    {u"årsstämman", u"styrelsen"},
    {u"årsstämmans", u"styrelsens"},
    {u"årsstämma", u"styrelsemöte"},
    {u"bolagsstämman", u"styrelsen"},
    {u"annual general meeting", u"board"},
    {u"general meeting", u"board"},
    {u"bolagsordningen", u"stadgarna"},
    {u"articles of association", u"statutes"},
    {u"Företaget bedriver", u"Stiftelsen bedriver"},
    {u"Företaget har", u"Stiftelsen har"},
    {u"The company carries on", u"The foundation carries on"},
    {u"The company did not carry on", u"The foundation did not carry on"},
    {u"bolagets", u"stiftelsens"},
    {u"bolaget", u"stiftelsen"},
};

// A partnership's owners and a sole trader take money out of the business and put it in, where a company pays a dividend.
constexpr std::pair<QStringView, QStringView> ownersWords[] = {
    {u"Utbetald utdelning", u"Insättningar och uttag"},
    {u"Dividend paid", u"Deposits and withdrawals"},
};

constexpr QStringView associationSieTypes[] = {u"EK", u"BRF", u"BF", u"KHF", u"SF", u"EKF", u"MB", u"OFB"};
constexpr QStringView limitedCompanySieTypes[] = {u"AB", u"BAB", u"FAB", u"EGTS"};
constexpr QStringView foundationSieType = u"S";

bool IsOneOf(std::span<const QStringView> codes, const QString& form)
{
    return std::ranges::any_of(codes, [&form](QStringView code) { return form.compare(code, Qt::CaseInsensitive) == 0; });
}

// A form as a bureau product words it, in full or by the SIE file's code.
bool NamesAssociation(const QString& form)
{
    return (form.contains(u"förening", Qt::CaseInsensitive) && !form.contains(u"ideell", Qt::CaseInsensitive)) ||
           IsOneOf(associationSieTypes, form);
}

bool NamesLimitedCompany(const QString& form)
{
    return form.contains(u"aktiebolag", Qt::CaseInsensitive) || IsOneOf(limitedCompanySieTypes, form);
}

bool NamesFoundation(const QString& form)
{
    return form.contains(u"stiftelse", Qt::CaseInsensitive) || form.compare(foundationSieType, Qt::CaseInsensitive) == 0;
}

using WordPatterns = std::vector<std::pair<QRegularExpression, QString>>;

// Whole words only: "moderbolaget" is no "bolaget".
WordPatterns MakeWordPatterns(std::span<const std::pair<QStringView, QStringView>> words)
{
    WordPatterns made;
    for (const auto& [company, own] : words)
        made.emplace_back(QRegularExpression(QStringLiteral("(?<!\\p{L})%1(?!\\p{L})").arg(QRegularExpression::escape(company))),
                          own.toString());
    return made;
}

QString InWords(const WordPatterns& patterns, QString text)
{
    for (const auto& [pattern, own] : patterns)
        text.replace(pattern, own);
    return text;
}

} // namespace

bool IsTaxedThroughOwners(const CKHAppData& company)
{
    return company.KundTyp == CompanyType::Partnership || company.KundTyp == CompanyType::SoleTrader;
}

bool HasControlBalanceSheet(const CKHAppData& company)
{
    return company.KundTyp == CompanyType::None || (company.KundTyp == CompanyType::LimitedCompany && !IsEconomicAssociation(company));
}

bool IsEconomicAssociation(const CKHAppData& company)
{
    if (company.KundTyp != CompanyType::LimitedCompany)
        return false;
    const QString form = Trimmed(company.FtgTyp.GetText());
    if (NamesAssociation(form))
        return true;
    if (NamesLimitedCompany(form))
        return false;
    const QString number = company.OrgNr.ToText(OrgNoStyle::Short);
    return number.size() >= 1 && number.front() == associationGroupDigit;
}

bool IsFoundation(const CKHAppData& company)
{
    return company.KundTyp == CompanyType::NonProfit && NamesFoundation(Trimmed(company.FtgTyp.GetText()));
}

int BasicDeductionOf(const CKHAppData& company)
{
    constexpr int associationBasicDeduction = 15'000;
    return company.KundTyp == CompanyType::NonProfit && !IsFoundation(company) ? associationBasicDeduction : 0;
}

QString CompanyFormOfSieType(QStringView code)
{
    const QString trimmed = Trimmed(code);
    if (IsOneOf(associationSieTypes, trimmed))
        return associationFormText.toString();
    if (IsOneOf(limitedCompanySieTypes, trimmed))
        return limitedCompanyFormText.toString();
    if (trimmed.compare(foundationSieType, Qt::CaseInsensitive) == 0)
        return foundationFormText.toString();
    return {};
}

QString InAssociationWords(QString text)
{
    static const WordPatterns patterns = MakeWordPatterns(associationWords);
    return InWords(patterns, std::move(text));
}

QString InNonProfitWords(QString text)
{
    static const WordPatterns patterns = MakeWordPatterns(nonProfitWords);
    return InWords(patterns, std::move(text));
}

QString InFoundationWords(QString text)
{
    static const WordPatterns patterns = MakeWordPatterns(foundationWords);
    return InWords(patterns, std::move(text));
}

QString InOwnersWords(QString text)
{
    static const WordPatterns patterns = MakeWordPatterns(ownersWords);
    return InWords(patterns, std::move(text));
}

QString InCompanyFormWords(const CKHAppData& company, QString text)
{
    return IsEconomicAssociation(company) ? InAssociationWords(std::move(text)) : text;
}

QString InReportWords(const CKHAppData& company, QString text)
{
    if (IsEconomicAssociation(company))
        return InAssociationWords(std::move(text));
    if (IsFoundation(company))
        return InFoundationWords(std::move(text));
    if (company.KundTyp == CompanyType::NonProfit)
        return InNonProfitWords(std::move(text));
    return text;
}
