/*
 * Implements a rubric's titles and the choice among its alternatives. The template's alternatives
 * are only offered: choosing one copies it into the current alternative, which is what gets
 * edited. Choices go through SetCurrentAlt, which saves an edited predecessor as the inactive
 * alternative, and then through InstallCurrentAlt, which sets marks and tracking. The rule set,
 * report kind and company type are read from the books in the shared context at each call, so the
 * default can differ once the closing changes.
 */
#include "report/annual/model/ReportRub.h"

#include "Util/PUtil/values/Format.h"
#include "closing/model/Books.h"
#include "report/annual/model/DocIds.h"

namespace {

// The templates' name of the wording that an årsbokslut takes where a document has one of its own.
constexpr QStringView annualAccountsAlternative = u"Årsbokslut";
constexpr QStringView interimReportAlternative = u"Delårsrapport";
// The templates' name of the table with the place and date of signing and the auditors' statement.
constexpr QStringView boardSigningTable = u"Styrelsens och revisorernas underskrifter";
constexpr QStringView partnersSigningTable = u"Bolagsmännens och revisorernas underskrifter";

RuleSet RulesOf(const RubricParent& element)
{
    return element.GetContext().books.closing.framework;
}

// K2 has no use for an alternative that is not written for it.
bool CanBeChosen(const CReportAlt* alt, RuleSet rules)
{
    // Accepts null, so callers can pass the result of a lookup by index directly.
    return alt && (rules != RuleSet::K2 || alt->kind == AltKind::K2);
}

} // namespace

CReportRub::CReportRub(ReportContext& shared, const QString& rubricName, const RubricAttributes& attributes)
    : RubricParent(shared, rubricName), RubricAttributes(attributes)
{}

CReportRub::CReportRub(const CReportRub& source, SubRubrics subRubrics, const CReportRub* only)
    : RubricParent(source), RubricAttributes(source), noteNumber(source.noteNumber)
{
    // The note definition is bound to its own rubric, so only the row ids are taken over, not the
    // object.
    noteDef.SetRowIds(source.noteDef.GetRowIds());
    if (source.currentAlt)
        currentAlt = std::make_unique<CReportAlt>(*source.currentAlt);
    if (source.inactiveAlt)
        SetInactiveAlt(*source.inactiveAlt);
    for (const CReportAlt& alt : source.Alternatives())
        AddAlternative(std::make_unique<CReportAlt>(alt));
    if (subRubrics == SubRubrics::Without)
        return;
    // The filter applies to this level alone: the chosen sub-rubric is copied with everything
    // below it.
    for (const CReportRub& rubric : source.Rubrics())
        if (!only || only == &rubric)
            AddRubric(std::make_unique<CReportRub>(rubric, SubRubrics::With));
}

void CReportRub::TrackIn(ReportContext& tracking)
{
    RubricParent::TrackIn(tracking);
    // Only the alternative in use is tracked. The offered ones are not, and an inactive one is
    // when it is installed again.
    if (currentAlt)
        currentAlt->TrackIn(tracking);
}

void CReportRub::SetHeadingText(const QString& bilingualText)
{
    heading = SplitBilingualText(bilingualText);
    SetModified();
}

void CReportRub::SetTypography(const RepStyle& newStyle)
{
    style = newStyle;
    SetModified();
}

void CReportRub::SetLevel(int newLevel)
{
    level = newLevel;
    SetModified();
    // Recursive, so a rubric set to level 2 gives its children 3 and their children 4.
    for (CReportRub& rubric : Rubrics())
        rubric.SetLevel(newLevel + 1);
}

QString CReportRub::GetTitle(Title form) const
{
    if (form == Title::Numbered && isNote)
        return GetNoteHeading(name, Language::Swedish);
    // The templates name the signing table for a company with a board. A partnership has none: its partners sign its report, and its
    // årsbokslut.
    const Books& books = GetContext().books;
    const bool partners = HasPartnershipWording(books) ||
                          (books.closing.framework == RuleSet::K2AnnualAccounts && books.company.KundTyp == CompanyType::Partnership);
    if (form == Title::Numbered && name == boardSigningTable && SameId(docId, u"S4308") && partners)
        return partnersSigningTable.toString();
    return name;
}

QString CReportRub::GetNoteHeading(const QString& title, Language language) const
{
    const bool swedish = language == Language::Swedish;
    if (SameId(docId, u"_NotRapportOmArsredovisningen"))
        return Format(swedish ? u"Not %d - %s" : u"Note %d - %s", noteNumber, title);
    const QString prefix = swedish ? QStringLiteral("Not ") : QStringLiteral("Note ");
    // A title that already begins with the prefix loses it first: with number 3, both "Varulager"
    // and "Not Varulager" become "Not 3  Varulager".
    return Format(u"%s%d  %s", prefix, noteNumber, title.startsWith(prefix, Qt::CaseInsensitive) ? title.mid(prefix.size()) : title);
}

bool CReportRub::IsContentsRubric() const
{
    return IsOneOfIds(docId, {u"S0040", u"S0042"}) || IsAnnualAccountsContentsName(name);
}

bool IsAnnualAccountsContentsName(QStringView name)
{
    return IsOneOfIds(name, {u"Innehållsförteckning årsbokslut", u"Innehållsförteckning årsvallkor"});
}

bool CReportRub::IsAutomaticContents()
{
    // The order matters: GetCurrentAlt may choose an alternative and so change the rubric, which
    // must not happen to rubrics that are not contents.
    return IsContentsRubric() && GetCurrentAlt() && currentAlt->name.contains(u"automatisk", Qt::CaseInsensitive);
}

CReportAlt* CReportRub::FindAlternative(QStringView altName) const
{
    const RuleSet rules = RulesOf(*this);
    // K2 and K3 each accept only alternatives of their own kind; other rule sets accept every
    // kind. When none fits, index -1 becomes null.
    return GetAlternative(alternatives.IndexWhere([=](const CReportAlt& alt) {
        return alt.IsNamed(altName) && CanBeChosen(&alt, rules) && (rules != RuleSet::K3 || alt.kind == AltKind::K3);
    }));
}

bool CReportRub::DeleteAlternativeByName(QStringView altName)
{
    // Searches by name alone, without the rule set filter of FindAlternative, and removes the
    // first match.
    return DeleteAlternativeAt(alternatives.IndexWhere([altName](const CReportAlt& alt) { return alt.IsNamed(altName); }));
}

bool CReportRub::HasXbrlAlternative() const
{
    return std::ranges::any_of(Alternatives(), &CReportAlt::xbrl);
}

bool CReportRub::HasK2Alternative() const
{
    return std::ranges::count(Alternatives(), AltKind::K2, &CReportAlt::kind) > 0;
}

bool CReportRub::HasK3Alternative() const
{
    return std::ranges::count(Alternatives(), AltKind::K3, &CReportAlt::kind) > 0;
}

bool CReportRub::IsXbrlOnly() const
{
    // The count is tested because all_of is true for an empty list.
    return GetAltCount() > 0 && std::ranges::all_of(Alternatives(), [](const CReportAlt& alt) { return alt.xbrl && !alt.xbrlNoExport; });
}

bool CReportRub::IsRuleSetOnly() const
{
    return GetAltCount() > 0 && std::ranges::all_of(Alternatives(), [](const CReportAlt& alt) { return alt.k2Only || alt.k3Only; });
}

CReportAlt* CReportRub::GetCurrentAlt()
{
    // If no alternative qualifies, the selection fails and the current one stays null, so the next
    // call tries again.
    if (!currentAlt)
        SelectAlternative(GetDefaultAltIndex());
    return currentAlt.get();
}

void CReportRub::MarkCurrentAltModified()
{
    if (currentAlt)
        currentAlt->MarkModified();
}

int CReportRub::GetDefaultAltIndex() const
{
    const Books& books = GetContext().books;
    const RuleSet rules = books.closing.framework;
    const auto holds = [&books](const CReportAlt& alt) {
        return books.closing.MatchesReportCondition(nullptr, nullptr, alt.defaultCondition);
    };

    // The searches below run from the most specific to the most general, and the later ones only
    // while the index is still negative. A report kind whose wording is absent thus falls through
    // to the ordinary choice.
    int index = -1;
    // An årsbokslut speaks of itself as one under every rule set, also where its statements follow K2 or K3.
    if (books.closing.reportKind == ReportKind::AnnualAccounts)
        index = alternatives.IndexWhere([&](const CReportAlt& alt) { return alt.IsNamed(annualAccountsAlternative) && holds(alt); });
    // An interim report, likewise, speaks of its period where the template has its words for one.
    if (books.closing.reportKind == ReportKind::InterimReport)
        index = alternatives.IndexWhere([&](const CReportAlt& alt) { return alt.IsNamed(interimReportAlternative) && holds(alt); });
    const CompanyType company = books.company.KundTyp;
    // Here the company type decides: partnership wording, or a sole trader under K2 or K3, looks
    // for an alternative written for that type before the general default.
    const bool owners =
        HasPartnershipWording(books) || ((rules == RuleSet::K2 || rules == RuleSet::K3) && company == CompanyType::SoleTrader);
    if (index < 0 && owners)
        index = alternatives.IndexWhere([&](const CReportAlt& alt) { return alt.companyType == company && holds(alt); });
    if (index < 0)
        index = alternatives.IndexWhere([&](const CReportAlt& alt) {
            // An alternative reserved for K2 or K3 is passed over under other rule sets, even if
            // it is marked as default.
            return (!alt.k3Only || rules == RuleSet::K3) && (!alt.k2Only || rules == RuleSet::K2) && alt.hasDefault && holds(alt);
        });
    // Last resort is the first alternative, whatever its condition. Under K2 this needs at least
    // one K2 alternative; otherwise -1 is answered. The index is no promise: SelectAlternative
    // still checks that it exists and can be chosen.
    if (index < 0 && (rules != RuleSet::K2 || HasK2Alternative()))
        index = 0;
    return index;
}

CReportAlt& CReportRub::SetCurrentAlt(std::unique_ptr<CReportAlt> alt)
{
    // Must come before the installation, which destroys the current alternative. An unedited one
    // is not kept, and then an earlier inactive alternative stays in place.
    if (IsCurrentAltModified())
        SetInactiveAlt(*currentAlt);
    InstallCurrentAlt(std::move(alt));
    return *currentAlt;
}

bool CReportRub::SelectAlternative(int index)
{
    const CReportAlt* alt = GetAlternative(index);
    if (!CanBeChosen(alt, RulesOf(*this)))
        return false;
    // A copy, so that edits leave the template's alternative as it was and it can be chosen again.
    SetCurrentAlt(std::make_unique<CReportAlt>(*alt));
    return true;
}

bool CReportRub::SelectAlternativeByName(QStringView altName)
{
    const CReportAlt* alt = FindAlternative(altName);
    if (alt)
        SetCurrentAlt(std::make_unique<CReportAlt>(*alt));
    return alt != nullptr;
}

CReportAlt& CReportRub::SetInactiveAlt(const CReportAlt& alt)
{
    inactiveAlt = std::make_unique<CReportAlt>(alt);
    return *inactiveAlt;
}

void CReportRub::RestoreInactiveAlt()
{
    // Bypasses SetCurrentAlt, so the replaced alternative is not stored, even if edited. The move
    // leaves no inactive alternative behind.
    if (inactiveAlt)
        InstallCurrentAlt(std::move(inactiveAlt));
}

void CReportRub::InstallCurrentAlt(std::unique_ptr<CReportAlt> alt)
{
    currentAlt = std::move(alt);
    // The alternative in use counts as data even in a template's rubric, so its own changes flag
    // the data file. The SetModified below follows the rubric's mark instead.
    currentAlt->SetDataElement();
    if (IsTracking())
        currentAlt->TrackIn(GetContext());
    // Does nothing while the rubric is not tracking, so installing during loading or copying
    // leaves it unmarked.
    SetModified();
}
