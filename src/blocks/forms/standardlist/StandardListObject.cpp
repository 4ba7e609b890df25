/*
 * Turns the lines of a template file into a list of appendix entries and decides whether one more
 * appendix of an entry's form may be created. The reader drops forms that do not fit the company,
 * together with what nests under them, and adapts names to the fiscal year. An entry keeps the
 * account ranges parsed from its line, which later tell whether an account belongs to it. The
 * creation check works from the entry's code and the blocks already in the collection.
 */
#include "blocks/forms/standardlist/StandardListObject.h"

#include "Util/PUtil/files/SieFile.h"
#include "Util/PUtil/files/StoredText.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Progress.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/BlockRegistry.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "closing/model/AccountNumbers.h"
#include "closing/model/Books.h"

#include <algorithm>

namespace {

constexpr QStringView keywords = u"TREE_DOC";
enum Field { Keyword, Level, Name, Code, Ranges };

constexpr int lastRegistryKind = 137;
constexpr int lastYearOfOldName = 2015;

// The text "1510-1519,1600" gives the ranges 1510 to 1519 and 1600 to 1600; blank parts between
// commas are skipped.
std::vector<CStandardListObject::Range> ParseRanges(QStringView text)
{
    std::vector<CStandardListObject::Range> ranges;
    for (const QStringView part : text.split(u',')) {
        if (part.trimmed().isEmpty())
            continue;
        const qsizetype dash = part.indexOf(u'-');
        const int from = LeadingNumber(dash < 0 ? part : part.first(dash));
        ranges.push_back({.from = from, .to = dash < 0 ? from : LeadingNumber(part.sliced(dash + 1))});
    }
    return ranges;
}

// The property categories of the real-estate forms, by the letter of the code's parameter.
int PropertyCategory(BlockKind kind, QStringView parameter)
{
    if (parameter.isEmpty())
        return -1;
    const char16_t letter = parameter.front().toUpper().unicode();
    if (kind == BlockKind::Blk127) {
        // The numbers 3 and 4 are left out because the other kind uses them for A and B, so D
        // gives 5 here.
        constexpr int categories[] = {0, 1, 2, 5, 6, 7, 8, 9, 10, 11};
        return letter >= u'A' && letter <= u'J' ? categories[letter - u'A'] : -1;
    }
    return letter == u'A' ? 3 : letter == u'B' ? 4 : -1;
}

QStringView ParameterOf(QStringView code)
{
    const qsizetype dot = code.indexOf(u'.');
    return dot < 0 ? QStringView() : code.sliced(dot + 1);
}

} // namespace

bool CStandardListObject::ContainsAccount(const QString& account) const
{
    const int number = LeadingNumber(account);
    return std::ranges::any_of(ranges, [number](const Range& range) { return range.from <= number && number <= range.to; });
}

bool ReadStandardAppendixList(StandardAppendixList& list, const QString& path, const Books& books)
{
    const WaitCursor waiting;
    CSieFile file(SieEncoding::Ansi);
    if (!file.OpenForRead(path))
        return false;
    const FiscalYear& year = books.closing.years.at(0);
    const int firstYear = year.start.GetYear();
    // The names become the titles of appendices, which the closing's data file holds.
    StoredTextCuts cuts;
    // A form that does not fit the company type is not offered, nor what nests under it.
    int skippedLevel = 0;
    for (QString line; file.ReadLine(line);) {
        // A line without ranges is passed over before the level test, so it neither starts nor
        // ends a skip.
        if (SieKeywordIndex(line, keywords) != 0 || SieGetField(line, Ranges).trimmed().isEmpty())
            continue;
        CStandardListObject entry{.level = SieGetField(line, Level).toInt(),
                                  .name = cuts.Fit(SieGetField(line, Name), GetFileNameOfPath(path)),
                                  .code = SieGetField(line, Code),
                                  .ranges = ParseRanges(SieGetField(line, Ranges))};
        // After a refused form on level 3, entries on levels 4 and 5 are dropped until one
        // numbered 3 or lower ends the skip; 0 means that nothing is being skipped.
        if (skippedLevel != 0 && entry.level > skippedLevel)
            continue;
        skippedLevel = 0;
        if (!FormFitsCompany(FindBlockKindByCode(entry.code), books.company)) {
            skippedLevel = entry.level;
            continue;
        }
        if (firstYear <= lastYearOfOldName && entry.name.compare(u"Eventualförpliktelser specifikation", Qt::CaseInsensitive) == 0)
            entry.name = QStringLiteral("Ansvarsförbindelser specifikation");
        // A fiscal year that runs from 2022 into 2023 gets an extra entry for 2022, placed before
        // the ordinary one; a year within one calendar year gets none.
        if (entry.name.compare(u"Avstämning arbetsgivaravgifter", Qt::CaseInsensitive) == 0 && firstYear < year.end.GetYear())
            list.push_back({.level = CStandardListObject::topLevel,
                            .name = QStringLiteral("Avstämning arbetsgivaravgifter %1").arg(firstYear),
                            .code = QStringLiteral("070_2019.startDatum"),
                            .ranges = {{2900, 2999}}});
        list.push_back(std::move(entry));
    }
    cuts.Tell();
    return true;
}

StandardAppendixList ReadStandardAppendixList(const Books& books)
{
    StandardAppendixList list;
    // The result is ignored, since a file that cannot be opened leaves the list empty, as a
    // missing one does.
    if (const QString path = FindTemplateFile(standardAppendixListName); !path.isEmpty())
        ReadStandardAppendixList(list, path, books);
    return list;
}

bool CanCreateStandardEntry(const CStandardListObject& entry, const CBlkCollection& blocks, QStringList& refusedNames)
{
    const BlockKind kind = FindBlockKindByCode(entry.code);
    if (kind == BlockKind::None)
        return false;
    const BlockRegistryEntry* registered = FindBlockKind(kind);
    // These kinds have no maximum to hold the count against, so the entry is accepted at once.
    if (int(kind) > lastRegistryKind || !registered || registered->maxPerClosing == 0)
        return true;
    bool refused = false;
    if (kind == BlockKind::Blk127 || kind == BlockKind::Blk129) {
        const int category = PropertyCategory(kind, ParameterOf(entry.code));
        // Here the limit is one block per category, not the registered maximum. Codes without a
        // known letter share -1, so they also refuse each other.
        for (int index = 0; index < blocks.GetBlockCount(kind) && !refused; ++index)
            if (const CBlkData2* existing = blocks.GetBlock(kind, index))
                refused = PropertyCategory(kind, ParameterOf(existing->GetBlockCode())) == category;
    } else {
        refused = blocks.GetBlockCount(kind) >= registered->maxPerClosing;
    }
    if (refused)
        refusedNames << entry.name;
    return !refused;
}
