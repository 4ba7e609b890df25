/*
 * Checks a typed number in two stages and returns the Swedish message for the first fault found:
 * first whether it is a number at all, then whether its kind, person or organisation, suits the
 * company form. For CompanyType::None only the first stage can find a fault.
 */
#include "closing/model/OrgNumberFault.h"

#include "Util/PUtil/values/PMod10String.h"
#include "Util/PUtil/values/POrgNo.h"
#include "Util/PUtil/values/StrUtil.h"

namespace {

constexpr int shortLength = 10;
constexpr int longLength = 12;

QString CompanyForm(CompanyType type)
{
    switch (type) {
    case CompanyType::LimitedCompany: return QStringLiteral("Ett aktiebolag eller en ekonomisk förening");
    case CompanyType::NonProfit: return QStringLiteral("En ideell förening eller en stiftelse");
    case CompanyType::Partnership: return QStringLiteral("Ett handels- eller kommanditbolag");
    default: return QStringLiteral("Ett företag");
    }
}

} // namespace

QString OrgNumberFault(QStringView number, CompanyType type)
{
    const QString text = Trimmed(number);
    if (text.isEmpty())
        return {};
    const CPOrgNo parsed(text);
    if (!parsed.IsValid()) {
        QString digits = text;
        // Separators are taken away so that 559999-0016 counts as ten digits. Of twelve digits
        // only the last ten are checked, since the century takes no part in the check digit; any
        // other length gets the general message below.
        digits.remove(u'-').remove(u'+');
        if (CPMod10String::IsDigitsOnly(digits) && (digits.size() == shortLength || digits.size() == longLength) &&
            !CheckMod10(digits.right(shortLength), shortLength))
            return QStringLiteral("Organisationsnumret %1 har fel kontrollsiffra: den sista siffran stämmer inte med siffrorna före. "
                                  "Kontrollera numret mot registreringsbeviset.")
                .arg(text);
        return QStringLiteral("%1 är inget giltigt organisations- eller personnummer. Ange det som tio siffror, till exempel 559999-0016.")
            .arg(text);
    }
    // A person's number is kept with its century, an organisation's as ten digits.
    const bool person = parsed.IsTwelveDigits();
    if (type == CompanyType::SoleTrader && !person)
        return QStringLiteral("%1 är ett organisationsnummer. En enskild firma redovisas under ägarens personnummer.").arg(text);
    // CompanyForm is asked only here, so it never gets a sole trader or None.
    if (type != CompanyType::SoleTrader && type != CompanyType::None && person)
        return QStringLiteral("%1 är ett personnummer. %2 har ett organisationsnummer, med 20 eller mer i tredje och fjärde siffran.")
            .arg(text, CompanyForm(type));
    return {};
}
