/*
 * Gives a new closing its initial values and derives from the stored settings what others ask for:
 * untyped fiscal years, declaration period, tax rate, auditor and chart names. The derived answers
 * are computed at each call from years and the stored choices, so a changed date needs no refresh.
 * The tax rate goes by a year's start, the declaration period by its end.
 */
#include "closing/model/ClosingSettings.h"

FiscalYear::FiscalYear()
{
    for (CDDate* date : {&start, &periodEnd, &end})
        *date = CPDate::Unset();
}

ClosingFunctionRows DefaultFunctionRows()
{
    const char* const texts[] = {
        "Nettoomsättning^^Net sales", "Kostnad för sålda varor^^Costs of goods sold", "Bruttoresultat^^Gross profit",
        "Försäljningskostnader^^Selling expenses", "Administrationskostnader^^Administrative expenses",
        "Forsknings- och utvecklingskostnader^^Research and development costs", "Jämförelsestörande poster^^Items affecting comparability",
        "Övriga rörelseintäkter^^Other operating income", "Övriga rörelsekostnader^^Other operating expenses",
        "Rörelseresultat^^Operating profit ", "Resultat från finansiella poster^^Profit from financial items",
        "Resultat från andelar i koncernföretag^^Profit from participations in group companies",
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): a long text in two halves.
        "Resultat från andelar i intresseföretag och gemensamt styrda företag^^"
        "Income from participations in associated companies and jointly controlled entities",
        "Resultat från övriga värdepapper och fordringar som är anläggningstillgångar^^"
        "Profit from other securities and receivables accounted for as non-current assets",
        "Övriga ränteintäkter och liknande resultatposter^^Other interest income and similar profit items",
        "Räntekostnader och liknande resultatposter^^Interest expense and similar profit items",
        "Resultat efter finansiella poster^^Profit after financial items",
        "Extraordinära intäkter och kostnader^^Extraordinary income and expenses ", "Bokslutsdispositioner^^Appropriations",
        "Resultat före skatt^^Profit before tax", "Skatt på årets resultat^^Tax on profit for the year", "Övriga skatter^^Other taxes",
        "Årets resultat^^Net profit for the year",
        "Resultat från övriga företag som det finns ett ägarintresse i^^Results from other companies with participating interest"};
    // The position of a text is the index of its row. A comma lost between two texts would join
    // them and shorten the list, and one text too many would make the transform write past the end
    // of rows; both stop the build here.
    static_assert(std::size(texts) == std::tuple_size_v<ClosingFunctionRows>);

    ClosingFunctionRows rows;
    std::ranges::transform(texts, rows.begin(), [](const char* text) { return FunctionRow{.Text = text}; });
    return rows;
}

StandardGroups DefaultStandardGroups()
{
    // Only the first group names its kind; the others get BalanceSheet from the member's initial
    // value. Pension provisions are a group of their own, so the intervals of the ordinary
    // provisions stop at 2209 and go on at 2219.
    return {{{"Bruttovinst\tBruttoförlust", "Gross profit\tGross loss",
              "3000-3799,4940-4959,4970-4979,4990-4999,3800-3899,3900-3999,4000-4599,4910-4939,4960-4969,4980-4989,4600-4799,5000-6999",
              StandardGroup::Kind::IncomeStatement},
             {"Immateriella anläggningstillgångar", "Intangible assets", "1020-1099"},
             {"Materiella anläggningstillgångar", "Tangible assets", "1100-1299"},
             {"Finansiella anläggningstillgångar", "Financial assets", "1310-1369,1371-1399"},
             {"Varulager", "Inventories", "1410-1499"},
             {"Kortfristiga fordringar", "Current receivables", "1510-1599,1610-1689,1691-1799"},
             {"Kortfristiga placeringar", "Investment in securities etc.", "1800-1899"},
             {"Kassa och bank", "Cash and bank balances", "1900-1989,1991-1999"},
             {"Obeskattade reserver", "Untaxed reserves", "2100-2199"},
             {"Avsättningar", "Provisions", "2200-2209,2219-2250,2252-2299"},
             {"Avsättningar för pensioner och liknande förpliktelser enligt\rlagen (1967:531) om tryggande av pensionsutfästelse m.m.",
              "Provisions for pensions and similar obligations\raccording to regulation of pension commitment etc.", "2210-2218"},
             {"Långfristiga skulder", "Non-current liabilities", "2300-2339,2341-2399"},
             {"Kortfristiga skulder", "Current liabilities", "2410-2999"}}};
}

ClosingSettings::ClosingSettings()
{
    // Closing transactions start at A 1, and those that are not to be booked at BE 1 in a separate
    // series.
    voucherSeries = QStringLiteral("A");
    unbookedSeries = QStringLiteral("BE");
    for (CDInt* value : {&voucherStartNumber, &separateUnbookedSeries, &unbookedStartNumber, &mainAppendicesNumbered})
        value->SetValue(1);
    agmDate = CPDate::Unset();
}

bool ClosingSettings::HasNoPreviousYear() const
{
    // Either date is enough for a previous year to exist; its end is not looked at.
    return !PreviousYear().start.HasDate() && !PreviousYear().periodEnd.HasDate();
}

FiscalYear ClosingSettings::ReportYear(size_t yearsBack) const
{
    // An index above 3 makes at() throw.
    FiscalYear year = years.at(yearsBack);
    // One typed date, start or end, is enough for the year to be returned as it stands, without
    // filling in the other.
    if (yearsBack < 2 || year.start.HasDate() || year.end.HasDate())
        return year;
    // The year after may itself be derived, so three years back builds on two years back; the
    // recursion ends at last year, which is returned as typed. If last year starts 2020-07-01 and
    // nothing earlier is typed, two years back becomes 2019-07-01 to 2020-06-30, and three years
    // back 2018-07-01 to 2019-06-30.
    const FiscalYear following = ReportYear(yearsBack - 1);
    if (!following.start.HasDate())
        return year;
    constexpr int monthsOfYear = 12;
    const CPDate start = CPDate(following.start).AddMonths(DateDirection::Backward, monthsOfYear);
    const CPDate end = CPDate(following.start) - 1;
    year.start.CopyDateValue(start);
    year.end.CopyDateValue(end);
    year.periodEnd.CopyDateValue(end);
    return year;
}

void ClosingSettings::SetDigitalClosing(bool digital)
{
    digitalClosing = digital;
    // Turning it off leaves the submission flag and the statement types as they are; the choices
    // made before it was turned on are not kept.
    if (!digital)
        return;
    digitalSubmission = true;
    incomeStatementType = IncomeStatementType::ByNature;
    balanceSheetType = BalanceSheetType::Full;
}

void ClosingSettings::AddRecentAppendix(RecentAppendix appendix)
{
    const RecentAppendix none;
    if (appendix.kind == none.kind || appendix.index == none.index)
        return;
    // Removing before prepending keeps each appendix in the list once: adding C to A, B, C gives
    // C, A, B. The parameter is a copy, so a caller may pass an entry of this very list.
    recentAppendices.removeAll(appendix);
    recentAppendices.prepend(appendix);
}

bool ClosingSettings::HasAuditor() const
{
    return hasAuditor.GetValue() == 1;
}

bool ClosingSettings::IsAuditorAFirm() const
{
    return auditorChoice.GetValue() == 1;
}

bool ClosingSettings::IsAuditFirmChosen() const
{
    // auditorChoice can still say firm when there is no auditor, so both are asked. HasAuditor is
    // virtual, and an override's answer counts here too.
    return HasAuditor() && IsAuditorAFirm();
}

QString ClosingSettings::GetChartTypeName() const
{
    // Indexed by the stored number of ChartType, so the order must follow the enumeration; a
    // number outside the list gives an empty name. These names are not interchangeable with those
    // of GetChartFileBase: Bas95 is "BAS96" here and "BAS95" there.
    return QStringList{"", "BAS96", "EUBAS97", "NE2007"}.value(static_cast<int>(chartVersion));
}

QString ClosingSettings::GetChartFileBase() const
{
    return QStringList{"", "BAS95", "EUBAS", "NE2007"}.value(static_cast<int>(chartVersion));
}

int ClosingSettings::GetTaxPeriodCode() const
{
    // An end in June 2021 gives 2021 * 10 + 2 = 20212; 0 stands for a year without an end date.
    return ThisYear().end.HasDate() ? ThisYear().end.GetYear() * 10 + GetDeclarationPeriod() : 0;
}

int ClosingSettings::GetDeclarationPeriod() const
{
    return DeclarationPeriodOfMonth(ThisYear().end.GetMonth());
}

CNum2 ClosingSettings::GetCorporateTaxRate() const
{
    return CorporateTaxRateForDate(ThisYear().start);
}

CNum2 ClosingSettings::GetPreviousYearCorporateTaxRate() const
{
    return CorporateTaxRateForDate(PreviousYear().start);
}

int DeclarationPeriodOfMonth(int month)
{
    static constexpr int firstMonths[] = {5, 7, 9}; // of the periods 2, 3 and 4
    // Each first month that has been reached adds one to period 1. June has reached only 5 and
    // gives 2; December has reached all three and gives 4; January to April give 1.
    return 1 + static_cast<int>(std::ranges::count_if(firstMonths, [month](int first) { return month >= first; }));
}

CNum2 CorporateTaxRateForDate(const CPDate& date)
{
    if (!date.HasDate())
        return 0;
    // The latest year must come first, since the first row that the date reaches decides. A fiscal
    // year that starts 2020-07-01 passes 2021 and stops at 2019, so 21.4 applies to all of it,
    // also the part in 2021. Starts before 2009 reach no row and get 28.
    const std::pair<int, CNum2> ratesFromYear[] = {{2021, 20.6_kr}, {2019, 21.4_kr}, {2013, 22_kr}, {2009, 26.3_kr}};
    for (const auto& [firstYear, rate] : ratesFromYear) {
        if (date.GetYear() >= firstYear)
            return rate;
    }
    return 28_kr;
}

bool FiscalYear::IsBroken() const
{
    // Both ends are compared within the start's calendar year, so a year from 2020-01-01 to
    // 2021-12-31 counts as broken too. periodEnd plays no part, and an interim balance date does
    // not change the answer.
    return !(start == CPDate(start.GetYear(), 1, 1) && end == CPDate(start.GetYear(), 12, 31));
}
