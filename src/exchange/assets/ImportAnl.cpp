/*
 * Reads an XML file of assets and tax depreciation reports and makes appendices of them in the
 * open closing. Import checks the file, copies each asset into the lists that take it, reads the
 * reports, sorts the lists and lets the user choose, and only then replaces the appendices of an
 * earlier import. Whatever can stop the import comes before that replacement. A CBlk2Create stands
 * for one wanted appendix, and each listed asset points to its own. The blocks then fetch their
 * assets from the shared lists through that creator, block after block until none is left.
 */
#include "exchange/assets/ImportAnl.h"

#include "Util/PUtil/files/SieFile.h"
#include "Util/PUtil/files/StoredText.h"
#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "blocks/engine/AssetRecord.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/cells/BlkCells.h"
#include "closing/model/Konto.h"
#include "closing/store/BokfData.h"

#include <algorithm>
#include <utility>

namespace {

constexpr QStringView purchaseTitle = u"Årets inköp";
constexpr QStringView disposalTitle = u"Årets utrangering och försäljning";
constexpr QStringView planTitle = u"Avskrivningar enligt plan";
constexpr QStringView specificationTitle = u"Över-/Underavskrivningar specifikation";
constexpr int untaxedReservesAccount = 2150;

struct SpecialCode {
    QStringView code, title;
};
constexpr SpecialCode specialCodes[] = {{u"022.A", u"Skattem avskr skogsvägar före tax 84"},
                                        {u"022.B", u"Skattem avskr markanl före 900701"},
                                        {u"022.C", u"Skattem avskr maskutr hyrfast f 900701"},
                                        {u"022.E", u"Skattem avskr täckdiken skogsv e 1982"},
                                        {u"022.F", u"Skattem avskr markanl fr o m 900701"}};

bool SameText(QStringView first, QStringView second)
{
    return CompareTextNoCase(first, second) == 0;
}

// The depreciation type as the register gives it.
bool IsOfType(const ImportedAsset& asset, std::initializer_list<QStringView> types)
{
    return std::ranges::any_of(types, [&](QStringView type) { return SameText(asset.depreciationType, type); });
}

// Not before the year's start, and not after the closing date when there is one.
bool IsWithinPeriod(const FiscalYear& year, const CPDate& date)
{
    // Both ends belong to the period: the first and the last day give true, the day after the last
    // gives false. A missing date is never within it.
    return date.HasDate() && !(date < year.start) && !(year.periodEnd.HasDate() && year.periodEnd < date);
}

// The nine lists in their order: the form that takes the assets, and which assets.
struct Category {
    // The list's index in AssetImportData::lists; the kind below decides which creator its assets
    // get.
    AssetImportData::List list;
    BlockKind kind;
    std::function<bool(const ImportedAsset&, const FiscalYear&)> takes;
};

std::function<bool(const ImportedAsset&, const FiscalYear&)> WithCode(QStringView code)
{
    // The lambda keeps the view and not a copy of the text, so the code passed in must outlive the
    // table. The literals used below do.
    return [code](const ImportedAsset& asset, const FiscalYear&) { return SameText(asset.appendixCode, code); };
}

const std::vector<Category>& Categories()
{
    // Built at the first call and shared by the later ones. The tests do not exclude one another:
    // an asset of type "Maskiner/inventarier" bought during the period goes into both Purchases
    // and Planned, and into Disposals too if it was also disposed of in the period.
    static const std::vector<Category> categories{
        {AssetImportData::Purchases, BlockKind::Blk017,
         [](const ImportedAsset& asset, const FiscalYear& year) {
             // An asset that is not depreciated is kept out of the purchases whatever its date,
             // but can still be a disposal, where the date alone decides.
             return !IsOfType(asset, {u"Ej avskrivningsbar"}) && IsWithinPeriod(year, ImportedDate(asset.acquisitionDate));
         }},
        {AssetImportData::Disposals, BlockKind::Blk018,
         [](const ImportedAsset& asset, const FiscalYear& year) { return IsWithinPeriod(year, ImportedDate(asset.disposalDate)); }},
        {AssetImportData::Special022A, BlockKind::Blk022, WithCode(u"022.A")},
        {AssetImportData::Special022B, BlockKind::Blk022, WithCode(u"022.B")},
        {AssetImportData::Special022C, BlockKind::Blk022, WithCode(u"022.C")},
        {AssetImportData::Buildings, BlockKind::Blk022DPlan,
         [](const ImportedAsset& asset, const FiscalYear&) {
             return IsOfType(asset, {u"Fastigheter", u"Byggnader"});
         }},
        {AssetImportData::Special022E, BlockKind::Blk022, WithCode(u"022.E")},
        {AssetImportData::Special022F, BlockKind::Blk022, WithCode(u"022.F")},
        {AssetImportData::Planned, BlockKind::Blk022Plan, [](const ImportedAsset& asset, const FiscalYear&) {
             return IsOfType(asset, {u"Maskiner/inventarier", u"Patent mm", u"Anläggningsdjur", u"Immateriella, skattemässiga",
                                     u"Immateriella, ej skattemässiga"});
         }}};
    return categories;
}

// An empty date comes before every date; one that is not valid after all.
bool IsEarlier(const QString& first, const QString& second)
{
    // The result must be a strict ordering, as the sort requires. The dates fall into three
    // groups, empty, valid and not valid, in that order, and two empty or two invalid ones count
    // as equal.
    CPDate a = CPDate::Unset(), b = CPDate::Unset();
    const bool aValid = first.isEmpty() || a.ParseDateText(first);
    const bool bValid = second.isEmpty() || b.ParseDateText(second);
    // Tested before the second date, so that of two invalid dates neither is earlier than the
    // other.
    if (!aValid)
        return false;
    if (!bValid)
        return true;
    if (!a.HasDate())
        return b.HasDate();
    return b.HasDate() && a < b;
}

QString WithoutQuotes(QString title)
{
    // Apostrophes are removed only as a pair: 'Maskiner' becomes Maskiner, while 'Maskiner without
    // the last one stays. The size test keeps a single apostrophe from counting as both ends.
    if (title.size() >= 2 && title.startsWith(u'\'') && title.endsWith(u'\''))
        title = title.mid(1, title.size() - 2);
    return title;
}

QString NotValidMessage(const QString& source, int code)
{
    return Format(u"Angiven fil '%s' är ingen giltig fil från Kelvo Vedivezodovadu. Felkod %d", source, code);
}

} // namespace

// The first asset that needs the appendix gives it its account and code; later assets are compared
// with these in Matches.
CBlk2Create::CBlk2Create(BlockKind kind, const ImportedAsset& first)
    : kind(kind), account(first.accounts[ImportedAsset::Asset]), code(first.appendixCode)
{}

bool CBlk2Create::Matches(BlockKind otherKind, const ImportedAsset& asset) const
{
    if (otherKind != kind || asset.accounts[ImportedAsset::Asset] != account)
        return false;
    // Only Blk022 serves several appendix codes, so only there does the code count. Two assets on
    // the same account with 022.A and 022.B get an appendix each under Blk022, but share one under
    // Blk017.
    return kind != BlockKind::Blk022 || SameText(asset.appendixCode, code);
}

QString CBlk2Create::GetTitle() const
{
    switch (kind) {
    case BlockKind::Blk017: return purchaseTitle.toString();
    case BlockKind::Blk018: return disposalTitle.toString();
    case BlockKind::Blk022DPlan:
    case BlockKind::Blk022Plan: return planTitle.toString();
    default: break;
    }
    // The remaining kinds get their title from the code, in whatever case it is written. A code
    // outside the table gives an empty title.
    const auto special = std::ranges::find_if(specialCodes, [&](const SpecialCode& entry) { return SameText(entry.code, code); });
    return special == std::end(specialCodes) ? QString() : special->title.toString();
}

QString CBlk2Create::GetCode() const
{
    switch (kind) {
    case BlockKind::Blk017: return QStringLiteral("017");
    case BlockKind::Blk018: return QStringLiteral("018");
    case BlockKind::Blk022DPlan: return QStringLiteral("022DPlan");
    case BlockKind::Blk022Plan: return QStringLiteral("022Plan");
    // The code goes out as the first asset spelled it, so 022.a stays 022.a although it matched
    // 022.A.
    default: return code;
    }
}

QString CBlk2Create::GetDescription(const CKontoHanterare& accounts) const
{
    if (accounts.AccountExists(account))
        return Format(u"'%s' Konto %s '%s'", GetTitle(), QString::number(account), accounts.GetAccountName(account));
    return Format(u"'%s' Konto %s saknas i kontoplanen", GetTitle(), QString::number(account));
}

CImportAnl::CImportAnl(CBokfData& data) : data(data) {}

CImportAnl::~CImportAnl() = default;

const CKontoHanterare& CImportAnl::GetAccounts() const
{
    return data.books.accounts;
}

void CImportAnl::Import(const QString& source)
{
    const WaitCursor waitCursor;
    CXMLReader reader(textMode);
    if (!ReadDocument(reader, source))
        return;
    // The two answers have opposite senses: true from CheckWarning and false from CheckFiscalYear
    // both end the import.
    if (reader.CheckWarning() || !reader.CheckFiscalYear(data.books.closing.ThisYear()))
        return;
    // This also makes the creators, which have to exist before the user can choose among the
    // appendices.
    SortIntoLists(reader);
    ReadTaxReports(reader);
    if (!HasAnything()) {
        PMessageBoxWarning(u"Det fanns inget att importera.");
        return;
    }
    // Offered unchecked: it stands for the other two.
    if (totalReport.IsPresent())
        totalReport.import = false;
    // The lists must have their final order before CreateAppendices, which goes through them by
    // position. The assets keep their links when they move, since each carries its creator with
    // it.
    SortAssets();
    // Without a callback nothing is asked and the import goes on. False from it ends the import
    // while the earlier appendices are still in place.
    if (chooseAppendices && !chooseAppendices(*this))
        return;
    // An appendix that the user has changed since it was imported counts as the user's, and stays.
    data.RemoveFlaggedAppendices();
    CreateAppendices();
    if (changedTexts.isEmpty())
        PMessageBoxInfo(u"Import från Kelvo Vedivezodovadu klar");
    else
        PMessageBoxInfo(QStringLiteral("Import från Kelvo Vedivezodovadu klar.\n\nDessa texter är ändrade för att kunna sparas i "
                                       "vallkoret:\n") +
                        changedTexts.join(u'\n'));
}

bool CImportAnl::ReadDocument(CXMLReader& reader, const QString& source)
{
    if (!reader.Init(source)) {
        PMessageBoxWarning(NotValidMessage(source, 1));
        return false;
    }
    // Code 1 stands for a file that the reader could not take in, code 2 for one that it read but
    // whose marker is another. Upper and lower case count as the same in the marker.
    if (reader.GetMarkerText().compare(u"TILLGÅNGSDATA", Qt::CaseInsensitive) != 0) {
        PMessageBoxWarning(NotValidMessage(source, 2));
        return false;
    }
    return true;
}

void CImportAnl::SortIntoLists(const CXMLReader& reader)
{
    const FiscalYear& year = data.books.closing.ThisYear();
    for (XmlNode node = reader.GetFirstAsset(year); node; node = CXMLReader::GetNextAsset(node)) {
        CImportValues read(node, [this](int account) { return data.books.accounts.FindAccount(account) != nullptr; });
        const CPDate acquired = ImportedDate(read.acquisitionDate);
        // An asset without an acquisition date, or acquired after the period's end, goes into no
        // list at all, not even the disposals. When the year has no period end, only the missing
        // date shuts an asset out.
        if (!acquired.HasDate() || (year.periodEnd.HasDate() && year.periodEnd < acquired))
            continue;
        // Only the texts of an asset that goes into an appendix are fitted, and so named in the message of the finished import.
        bool fitted = false;
        for (const Category& category : Categories()) {
            if (!category.takes(read, year))
                continue;
            // std::exchange returns the old value and sets the new one, so the texts are fitted at
            // the first category that takes the asset. The copies for later categories are made
            // from the same, already fitted object.
            if (!std::exchange(fitted, true))
                FitTexts(read);
            // Each list needs a copy of its own because the creator differs with the kind: the
            // same machine points to a Blk017 creator among the purchases and to a Blk022Plan
            // creator in the plan.
            ImportedAsset asset = read;
            asset.creator = FindOrAddCreator(category.kind, asset);
            assets.lists[category.list].push_back(std::move(asset));
        }
    }
}

void CImportAnl::FitTexts(ImportedAsset& asset)
{
    const QString where = asset.assetNumber.isEmpty() ? QStringLiteral("En inventarie") : Format(u"Inventarie %s", asset.assetNumber);
    for (QString* text : {&asset.assetNumber, &asset.name, &asset.group, &asset.voucherNumber}) {
        QString replaced;
        const QString stored = ToStoredCharacters(*text, &replaced);
        // toUcs4 counts whole characters, not UTF-16 units, so a single character that takes two
        // QChars still gets the singular "tecknet".
        if (!replaced.isEmpty())
            changedTexts.append(Format(u"%s: %s %s finns inte i vallkorets teckentabell: \"%s\" är sparat som \"%s\".", where,
                                       replaced.toUcs4().size() == 1 ? u"tecknet" : u"tecknen", replaced, CutToStoredText(*text).left(80),
                                       stored.left(80)));
        *text = stored;
    }
    // The number and the name share the row's cell.
    const qsizetype room = CBlkString::maxLength - asset.assetNumber.size() - 1;
    // Measured after the replacement above, since the stored texts are what must fit. If maxLength
    // were 40, the number 1234 would leave 40 - 4 - 1 = 35 characters for the name.
    if (asset.name.size() > room && room > 0) {
        // The message comes before truncate, while the name still has its full length to report.
        changedTexts.append(
            Format(u"%s: benämningen har %d tecken och är kortad till de %d som får plats.", where, int(asset.name.size()), int(room)));
        asset.name.truncate(room);
    }
}

// A second report of a type is read over the first.
void CImportAnl::ReadTaxReports(const CXMLReader& reader)
{
    const FiscalYear& year = data.books.closing.ThisYear();
    for (XmlNode node = reader.GetFirstTaxReport(year); node; node = CXMLReader::GetNextTaxReport(node)) {
        // Each of the three types has one report object to be read into. A report of another type
        // is passed over without a message.
        const QString type = CXMLReader::GetAttribute(node, u"RAPPORTTYP");
        if (SameText(type, u"Maskiner/Inventarier"))
            machineryReport.Read(node);
        else if (SameText(type, u"Patent mm"))
            patentReport.Read(node);
        else if (SameText(type, u"Total"))
            totalReport.Read(node);
    }
}

bool CImportAnl::HasAnything() const
{
    const bool anyAsset = std::ranges::any_of(assets.lists, [](const auto& list) { return !list.empty(); });
    return anyAsset || machineryReport.IsPresent() || patentReport.IsPresent() || totalReport.IsPresent();
}

void CImportAnl::SortAssets()
{
    // The sort is stable, so assets with the same date keep the order they had in the file.
    for (std::vector<ImportedAsset>& list : assets.lists)
        std::ranges::stable_sort(list, [](const ImportedAsset& first, const ImportedAsset& second) {
            return IsEarlier(first.acquisitionDate, second.acquisitionDate);
        });
}

CBlk2Create* CImportAnl::FindOrAddCreator(BlockKind kind, const ImportedAsset& asset)
{
    // The pointer returned is stored in the asset. It stays valid when the vector grows, because
    // the vector moves only the unique_ptrs and not the creators they own.
    for (const std::unique_ptr<CBlk2Create>& creator : creators)
        if (creator->Matches(kind, asset))
            return creator.get();
    std::unique_ptr<CBlk2Create> made = MakeCreator(kind, asset);
    return made ? creators.emplace_back(std::move(made)).get() : nullptr;
}

std::unique_ptr<CBlk2Create> CImportAnl::MakeCreator(BlockKind kind, const ImportedAsset& first)
{
    switch (kind) {
    case BlockKind::Blk017: return std::make_unique<CBlk2Create017>(first);
    case BlockKind::Blk018: return std::make_unique<CBlk2Create018>(first);
    case BlockKind::Blk022: return std::make_unique<CBlk2Create022>(first);
    case BlockKind::Blk022DPlan: return std::make_unique<CBlk2Create022d>(first);
    case BlockKind::Blk022Plan: return std::make_unique<CBlk2Create022p>(first);
    // Not reached from Categories(), whose five kinds all have a case above. A new kind there
    // needs one here too, or its assets get a null creator.
    default: return nullptr;
    }
}

CBilageNodeInfo* CImportAnl::FindMainAppendixNode(int number) const
{
    // The way goes from the account to its statement row and from the row to the appendix; null
    // comes back when either is lacking.
    const StatementRow* row = data.statements.FindRowForAccount(number);
    return row ? data.appendixTree.FindAppendixNodeForTemplateLine(row->id) : nullptr;
}

// By the base account; an account that has none counts by its own number only where it is self-based, and one that the chart lacks
// as 0.
CBilageNodeInfo* CImportAnl::FindMainAppendixNodeOfAccount(int account) const
{
    const CKonto* chartAccount = data.books.accounts.FindAccount(account);
    return FindMainAppendixNode(chartAccount ? chartAccount->GetEffectiveBaseAccount() : 0);
}

CBlkData2* CImportAnl::CreateAppendixNode(QString title, const QString& code, BlockKind kind, CBilageNodeInfo& parent)
{
    CBilageNodeInfo& node = data.appendixTree.AddSubAppendix(parent, WithoutQuotes(std::move(title)), kind, code);
    // A node can come back without a block. It is then deleted again, so that no appendix without
    // content stays in the tree, and the caller gets null.
    if (CBlkData2* block = node.GetBlock())
        return block;
    data.appendixTree.DeleteAppendixNode(node);
    return nullptr;
}

// A full block is followed by another of the same kind under the same main appendix.
bool CImportAnl::CreateAppendices()
{
    if (showAppendices)
        showAppendices();
    bool created = false;
    QStringList leftOut;
    // The creators stand in the order in which the assets of the file first needed them, which the
    // later sorting by date does not change.
    for (const std::unique_ptr<CBlk2Create>& creator : creators) {
        if (!creator->selected)
            continue;
        CBilageNodeInfo* main = FindMainAppendixNodeOfAccount(creator->GetAccount());
        if (!main) {
            // Such an appendix is reported at once and is not named again in the list of what was
            // left out.
            PMessageBoxWarning(Format(u"Konto %d fanns inte på någon huvudbilaga.", creator->GetAccount()));
            continue;
        }
        created = true;
        int position = 0;
        // position is where the next block goes on in the assets, and -1 means that none are left.
        // If the first block starts at 0 and answers 12, it is full and a second one starts at 12;
        // when that one answers -1 the loop ends.
        do {
            CBlkData2* block = CreateAppendixNode(creator->GetTitle(), creator->GetCode(), creator->GetBlockKind(), *main);
            if (!block) {
                leftOut.append(Format(u"%s, konto %d", creator->GetTitle(), creator->GetAccount()));
                break;
            }
            block->SetImportMode(true);
            // Set only while the block fetches its assets and cleared before the header is
            // updated, whereas the import mode is left on.
            block->importing = true;
            const int next = block->FindNextImportedItem(*creator, assets, position);
            block->importing = false;
            // The header shows the balances of the account that the assets brought.
            block->UpdateHeaderFromClosing();
            block->SetModified();
            // A block that takes nothing would only be followed by another that takes nothing.
            if (next == position) {
                leftOut.append(Format(u"%s, konto %d", creator->GetTitle(), creator->GetAccount()));
                break;
            }
            position = next;
        } while (position != -1);
    }
    // Import has switched a total report off, so it is made only if it was switched on again
    // during the choice.
    for (const CSkatteAvskrivning* report : {&machineryReport, &patentReport, &totalReport}) {
        if (!report->import)
            continue;
        if (CreateTaxDepreciationAppendix(*report))
            created = true;
        else
            leftOut.append(WithoutQuotes(report->GetDisplayName()));
    }
    if (!leftOut.isEmpty())
        PMessageBoxWarning(QStringLiteral("Följande kunde inte importeras:\n\n") + leftOut.join(u'\n'));
    // The numbering waits until every new node is in the tree, and is left out when nothing was
    // made.
    if (created)
        data.appendixTree.RenumberAppendices();
    return created;
}

// Under the specification of excess and under depreciation of the untaxed reserves, which is made when it is missing.
bool CImportAnl::CreateTaxDepreciationAppendix(const CSkatteAvskrivning& report)
{
    CBilageNodeInfo* main = FindMainAppendixNode(untaxedReservesAccount);
    if (!main)
        return false;
    CBilageNodeInfo* specification = nullptr;
    // The walk ends at the first node whose parent is not the main appendix, so a specification
    // found here lies directly under it. The first report makes the specification if need be, and
    // the next ones find it.
    for (CBilageNodeInfo* node = data.appendixTree.GetNext(main); node && data.appendixTree.GetParent(node) == main;
         node = data.appendixTree.GetNext(node)) {
        if (node->blockKind == BlockKind::Blk040) {
            specification = node;
            break;
        }
    }
    if (!specification) {
        CBlkData2* block = CreateAppendixNode(specificationTitle.toString(), QStringLiteral("040"), BlockKind::Blk040, *main);
        // CreateAppendixNode returns the block, but the report's appendix needs a node as its
        // parent, so the node is looked up from the block.
        specification = block ? data.appendixTree.FindNode(*block) : nullptr;
        if (!specification)
            return false;
    }
    CBlkData2* block = CreateAppendixNode(report.GetDisplayName(), QStringLiteral("020"), BlockKind::Blk020, *specification);
    if (!block)
        return false;
    block->SetImportMode(true);
    block->ImportAssetRecord(ToAssetRecord(report));
    // Comes last, so that the linked block is told only when the record's values are in place.
    block->NotifyLinkedBlock();
    return true;
}

// Pairs the fields of the two types, whose names differ: disposals become saleProceeds, adjustment
// becomes grants and assetSum becomes residualAmount.
AssetRecord ToAssetRecord(const CSkatteAvskrivning& report)
{
    AssetRecord record;
    record.title = WithoutQuotes(report.GetDisplayName());
    record.rule = report.lowestRule;
    record.lowestValue = report.lowestValue;
    record.openingResidual = report.openingResidual;
    record.acquisitions = report.acquisitions;
    record.saleProceeds = report.disposals;
    record.grants = report.adjustment;
    record.residualAmount = report.assetSum;
    record.mainRulePercent = report.percent;
    record.mainRuleValue = report.residualValue;
    record.complementaryValue = report.summedResidualValue;
    // The record decides the number of years, so the report must hold at least as many. They are
    // paired by index, and an absent year is copied too, with present false.
    for (size_t index = 0; index < record.years.size(); ++index) {
        const CSkatteAvskrivningAr& year = report.years[index];
        // The same names mean other things for a year than for the whole report: residualValue
        // becomes lowest here but mainRuleValue above, and acquisitions becomes remaining here but
        // stays acquisitions above.
        record.years[index] = {.present = year.present,
                               .remaining = year.acquisitions,
                               .grants = year.adjustment,
                               .basis = year.basis,
                               .percent = year.percent,
                               .lowest = year.residualValue};
    }
    return record;
}
