// What every appendix asks of the page layout: scale, offsets, hidden groups and the wording of tax years.

#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/IniFile.h"
#include "Util/Platform/Settings.h"
#include "blocks/engine/BlkData2.h"
#include "closing/model/Books.h"

namespace {

// Both limits are themselves allowed.
constexpr int smallestScale = 5;
constexpr int largestScale = 199;
constexpr int templateGapMm = 8;
constexpr int tenthsPerMm = 10;
// Print codes from 1000 to 1999 keep the elements that are otherwise for the screen only.
constexpr int printCodesPerGroup = 1000;

// From this year on, tax is assessed by "beskattningsår" and no longer by "taxeringsår".
constexpr int firstYearOfNewWording = 2013;
constexpr int firstAutumnDeclarationPeriod = 3;

// One placeholder with its text for closings that end before firstYearOfNewWording and for those
// from that year on.
struct Wording {
    QStringView placeholder, before, after;
};

// Names are compared without regard to case, so the lower-case wordings need names of their own,
// and an empty text makes the placeholder vanish from the page.
constexpr Wording wordings[] = {
    {u"Taxeringsår", u"Taxeringsår", u"Beskattningsår"},
    {u"taxeringsår_gemen", u"taxeringsår", u"beskattningsår"},
    {u"taxeringsåret_gemen", u"taxeringsåret", u"beskattningsåret"},
    {u"Taxår", u"Taxår", u"Besk år"},
    {u"Fotnot_beskattningsår", u"", u"*) Beskattningsår avser det år då räkenskapsårets sista dag infaller."},
    {u"Beskattningsårsasterisk", u"", u"*"},
    {u"taxyearbeskyear", u"taxyear", u"taxyear"},
    {u"taxyearNOBESKYEAR", u"taxyear", u"taxyear"},
    {u"Skatteverket.NOBESKYEAR", u"Skatteverket.", u"Skatteverket."},
};

// "taxyearbeskyear-1" to "-6" are other names for "taxyear-1" to "-6".
constexpr int earlierTaxYears = 6;

// A setting such as "x90".
std::optional<int> ReadScale(Medium medium, const QString& key)
{
    const QStringView section = medium == Medium::Printer ? QStringView(u"PrAdj") : QStringView(u"ScrAdj");
    const QString text = ReadIniString(section, key, {}, SettingsFilePath());
    // "x90" gives 90. A missing setting, "90" without the x, or "x200" gives no value, so that the
    // caller falls back on the next source.
    const int scale = text.startsWith(u'x') ? LeadingNumber(text.sliced(1)) : 0;
    return smallestScale <= scale && scale <= largestScale ? std::optional(scale) : std::nullopt;
}

} // namespace

int CBlkData2::GetScalePercent(Medium medium) const
{
    // The setting for the block's own kind wins over the general one, which wins over the base's
    // scale.
    const int general = ReadScale(medium, QStringLiteral("Scale*")).value_or(CBlkData::GetScalePercent(medium));
    return ReadScale(medium, QStringLiteral("Scale%1").arg(int(GetKind()))).value_or(general);
}

std::vector<QPoint> CBlkData2::GetTemplateOffsets(Medium medium) const
{
    std::vector<int> templateIds = GetTemplateList(medium);
    // Page markers are no templates; left in, they would shift the offsets of all templates after
    // them.
    std::erase(templateIds, nextPageMarker);
    // In tenths of a millimetre: a page offset of 0 gives a y of 80. Every template starts from
    // the same point, and the form may then move each one.
    std::vector<QPoint> offsets(templateIds.size(), (GetContext().pageOffset + QPoint(0, templateGapMm)) * tenthsPerMm);
    AdjustTemplateOffsets(offsets);
    return offsets;
}

QByteArray CBlkData2::GetHeaderElementFlags(Medium medium) const
{
    return medium == Medium::Printer && GetContext().hideFooterDate ? QByteArray(1, footerDateTag) + endOfFlagRun : QByteArray();
}

bool PrintsStatus(int printCode)
{
    // Whole-number division: 1000 and 1999 give 1, while 999 gives 0 and 2000 gives 2.
    return printCode / printCodesPerGroup == 1;
}

QByteArray CBlkData2::GetElementFlags(Medium medium, int printCode) const
{
    // Tested before the medium, so a print with status keeps its screen elements and loses at most
    // the footer date. Other prints lose the screen elements too, and the screen hides nothing.
    if (PrintsStatus(printCode))
        return GetHeaderElementFlags(medium);
    if (medium == Medium::Screen)
        return {};
    QByteArray flags(1, screenOnlyTag);
    if (GetContext().hideFooterDate)
        flags += footerDateTag;
    return flags + endOfFlagRun;
}

QString CBlkData2::SubstitutePlaceholders(const QString& placeholder) const
{
    const auto is = [&](QStringView known) { return CompareTextNoCase(placeholder, known) == 0; };
    const CBaseBokfData& closing = GetBooks().closing;
    const int year = closing.ThisYear().end.GetYear();
    const bool newWording = year >= firstYearOfNewWording;
    // A year ending in 2012 gives "taxeringsår 2013", the year after it, but one ending in 2013
    // gives "beskattningsår 2013", the year itself.
    if (is(u"taxeringsår+år"))
        return newWording ? QStringLiteral("beskattningsår %1").arg(year) : QStringLiteral("taxeringsår %1").arg(year + 1);
    if (is(u"kalenderåringång"))
        return QStringLiteral("%1-01-01").arg(closing.GetDeclarationPeriod() < firstAutumnDeclarationPeriod ? year - 1 : year);
    for (const Wording& wording : wordings)
        if (is(wording.placeholder))
            return (newWording ? wording.after : wording.before).toString();
    for (int back = 1; back <= earlierTaxYears; ++back)
        if (is(QStringLiteral("taxyearbeskyear-%1").arg(back)))
            return QStringLiteral("taxyear-%1").arg(back);
    // An unknown name comes back unchanged, as does "taxyearbeskyear-7", which is past the last
    // earlier year.
    return placeholder;
}
