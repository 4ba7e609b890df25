// Reading a SIE file into an import.

#include "Util/PUtil/files/PCacheFile.h"
#include "Util/PUtil/files/SieFile.h"
#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "closing/model/AccountNumbers.h"
#include "closing/model/Books.h"
#include "closing/model/CompanyForm.h"
#include "exchange/sie/ImportSIEKonto.h"
#include "exchange/sie/VoucherReader.h"

#include <QThread>

#include <algorithm>
#include <latch>
#include <memory>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

constexpr int thisYear = 0;
constexpr int lastYear = -1;
constexpr int voucherType = 4;

// A chart's name is one of these followed by a number, usually the year. BAS and NE carry a new year's name every year or two, each
// a revision of the same chart, so their later names have no end here.
constexpr int latestChartYear = 2099;

constexpr struct {
    QStringView family;
    int first;
    int last;
    ChartType type;
} chartNames[] = {{u"BAS", 95, 96, ChartType::Bas95},
                  {u"EUBAS", 97, 97, ChartType::EuBas},
                  {u"EUBAS", 99, 99, ChartType::EuBas},
                  {u"BAS", 2000, 2000, ChartType::EuBas},
                  {u"EUBAS", 2003, 2017, ChartType::EuBas},
                  {u"BAS", 2003, latestChartYear, ChartType::EuBas},
                  {u"NE", 2007, latestChartYear, ChartType::Ne2007}};

std::optional<ChartType> ChartTypeOfName(const QString& name)
{
    for (const auto& [family, first, last, type] : chartNames) {
        const int number = name.mid(family.size()).toInt();
        if (first <= number && number <= last && name.toUpper() == family.toString() + QString::number(number))
            return type;
    }
    return std::nullopt;
}

ChartType AskForChartType()
{
    // The buttons are numbered as the chart types.
    constexpr int closeBox = 4;
    const int button = PMessageBoxQuestion(u"Vilken baskontoplan baserar sig kontoplanen på?", u"BAS95/96;BAS2019;NE2019 (K1)",
                                           static_cast<int>(ChartType::EuBas), closeBox);
    return button == closeBox ? ChartType::None : static_cast<ChartType>(button);
}

bool ConfirmFiscalYear(const QString& start, const QString& end, const FiscalYear& expected, const QString& whichYear)
{
    if (IsSameDate(CPDate(start), expected.start) && IsSameDate(CPDate(end), expected.end))
        return true;
    const QString question = Format(u"Räkenskapsåret i filen stämmer inte överens med räkenskapsåret angivet under grunduppgifter.\r\n\r\n"
                                    u"Filens period är %s-%s för %s år.\r\n\r\nVill du ändå importera?",
                                    start, end, whichYear);
    return QuestionBox(question, BoxButtons::OkCancel) != BoxAnswer::Cancel;
}

// What "{}" became in programs that took it for letters of the Swedish seven-bit set.
bool IsEmptyObjectMarker(const QString& field)
{
    return field == "äå" || field == SieTextFromOem("\xE4\xE5");
}

PeriodRange PeriodsOf(const QString& start, const QString& end, const FiscalYear& year)
{
    return {PeriodFromDateText(start, year.start), PeriodFromDateText(end, year.periodEnd)};
}

enum class Encoding { AsMarked, Windows1252, Cancelled };

// SIE files are to be written in code page 437, but some programs write Windows-1252 under that mark.
Encoding AskForEncoding(const CSieFile& file)
{
    if (!file.LooksLikeWindows1252())
        return Encoding::AsMarked;
    enum Button { Windows1252 = 1, AsMarked, Cancel };
    switch (PMessageBoxQuestion(u"SIE-filer ska vara skrivna med teckentabellen PC8 (kodsida 437), men de svenska tecknen i den här filen "
                                u"ser ut att vara skrivna med Windows-1252.\r\n\r\nSka filen läsas som Windows-1252? Läses den som PC8 "
                                u"blir till exempel \"ö\" \"÷\" och \"å\" \"σ\".",
                                u"&Ja, Windows-1252;&Nej, PC8;Avbryt", Windows1252, Cancel)) {
    case Windows1252: return Encoding::Windows1252;
    case AsMarked: return Encoding::AsMarked;
    default: return Encoding::Cancelled;
    }
}

bool IsBalanceSheetAccount(int number)
{
    constexpr int firstIncomeAccount = 3000;
    return FourDigitAccountNumber(number) < firstIncomeAccount;
}

// What is amiss in a line as it was read and split, in the remarks with its number: the lines of a file or of a piece of it.
template <class Lines>
void RemarkLine(const Lines& file, const SieLine& line, int lineNumber, LineRemarks& remarks)
{
    if (file.WasLastLineWindows1252())
        remarks.Add(lineNumber, u"raden är inte skriven med UTF-8 som resten av filen och är läst som Windows-1252."_s);
    if (const auto page = file.WasLastLineUtf8In())
        remarks.Add(lineNumber, Format(u"raden är skriven med UTF-8, inte med %s som resten av filen, och är läst som UTF-8.",
                                       *page == CodePage::Oem437 ? u"PC8"_s : u"Windows-1252"_s));
    // The closing stores Windows-1252 only: a character beyond it is read as its look-alike, and the user told which.
    if (const QString& replaced = file.LastLineReplacedCharacters(); !replaced.isEmpty())
        remarks.Add(
            lineNumber,
            replaced.toUcs4().size() == 1
                ? Format(u"tecknet %s kan inte sparas i vallkoret och är läst som närmaste liknande tecken, eller som ?.", replaced)
                : Format(u"tecknen %s kan inte sparas i vallkoret och är lästa som närmaste liknande tecken, eller som ?.", replaced));
    if (file.LastLineHadNul())
        remarks.Add(
            lineNumber,
            u"raden innehåller tecknet NUL, som ingen text kan ha: inom citattecken är det läst som ett blanksteg, annars som ?."_s);
    // The closing stores no longer text, so the line's fields are cut (SieLine::SetLongestText) and the user is told.
    for (const int field : line.LongFields()) {
        const QString keyword = line.Field(0);
        if (line.IsGroup(field))
            remarks.Add(lineNumber, Format(u"objektlistan i %s har %d tecken, fler än de %d som kan sparas, och är inte inläst.", keyword,
                                           line.FieldLength(field), CPCacheFile::longestStoredText));
        else
            remarks.Add(lineNumber, Format(u"en text i %s har %d tecken och är kortad till de %d som kan sparas.", keyword,
                                           line.FieldLength(field), CPCacheFile::longestStoredText));
    }
    if (line.HasOpenQuote())
        remarks.Add(lineNumber, Format(u"en text i %s saknar sitt avslutande citattecken, så att resten av raden är läst som en del av "
                                       u"texten.",
                                       line.Field(0)));
}

// Whether a voucher begins at `start` after one that has ended: a line of "#VER" after a line of "}", as programs write them.
bool IsVoucherStart(QByteArrayView bytes, qsizetype start)
{
    constexpr QByteArrayView keyword = "#VER";
    if (start < 2 || start + keyword.size() >= bytes.size() || bytes.sliced(start, keyword.size()) != keyword ||
        (bytes[start + keyword.size()] != ' ' && bytes[start + keyword.size()] != '\t') || bytes[start - 1] != '\n')
        return false;
    const qsizetype brace = bytes[start - 2] == '\r' ? start - 3 : start - 2;
    return brace >= 0 && bytes[brace] == '}' && (brace == 0 || bytes[brace - 1] == '\n');
}

// The first such start from `from` on, and the last before `before`; -1 where there is none.
qsizetype NextVoucherStart(QByteArrayView bytes, qsizetype from)
{
    for (qsizetype at = bytes.indexOf("\n#VER", std::max<qsizetype>(from - 1, 0)); at >= 0; at = bytes.indexOf("\n#VER", at + 1))
        if (IsVoucherStart(bytes, at + 1))
            return at + 1;
    return -1;
}

qsizetype LastVoucherStart(QByteArrayView bytes, qsizetype before)
{
    for (qsizetype at = bytes.lastIndexOf("\n#VER", before - 2); at >= 0; at = at > 0 ? bytes.lastIndexOf("\n#VER", at - 1) : -1)
        if (IsVoucherStart(bytes, at + 1))
            return at + 1;
    return -1;
}

constexpr int mostPartThreads = 16;

int PartThreads()
{
    const int threads = CImportSIEKonto::voucherParts.threads;
    return std::clamp(threads > 0 ? threads : QThread::idealThreadCount(), 1, mostPartThreads);
}

} // namespace

class CImportSIEKonto::FileReader {
public:
    FileReader(CImportSIEKonto& target, PreviousYearValues previousYear, const ImportPeriods& dates, bool importFile)
        : target(target), closing(target.books.closing), previousYear(previousYear), importFile(importFile),
          periods(PeriodsOf(dates.start, dates.end, closing.ThisYear())),
          previousPeriods(PeriodsOf(dates.previousStart, dates.previousEnd, closing.PreviousYear())),
          voucherReader(target.vouchers, periods, problems.lines)
    {
        fileYears[0] = WholeYear(closing.ThisYear());
        fileYears[1] = WholeYear(closing.PreviousYear());
    }

    // False when the user refuses a fiscal year, or the file is refused.
    bool Read(CSieFile& file)
    {
        line.SetLongestText(CPCacheFile::longestStoredText);
        int lastLine = 0;
        bool inParts = false;
        while (!inParts && file.ReadLine(line)) {
            lineNumber = file.GetLineNumber();
            if (!TakeLine(file))
                return false;
            // From the first voucher on, a large file is read in parts, each from a voucher's start.
            inParts = line.KeywordIndex("VER") == 0 && file.CanHandOverLines() && PartThreads() > 1 &&
                      file.GetBytesLeft() >= 2 * voucherParts.smallest;
        }
        if (inParts && !ReadInParts(file, lastLine))
            return false;
        if (!inParts)
            lastLine = file.GetLineNumber();
        voucherReader.EndOfFile();
        RemarkRowsOutsideTheChart();
        RemarkFormatRules();
        target.vouchersOutsidePeriods = voucherReader.GetPassedOverCount();
        target.firstVoucherOutsidePeriods = voucherReader.GetFirstPassedOver();
        target.vouchersLeftOut = voucherReader.GetLeftOutCount();
        target.vouchersNumbered = voucherReader.GetNumbered();
        target.voucherDates = {voucherReader.GetFirstDate(), voucherReader.GetLastDate()};
        LeaveOutVouchersOfBalanceFile();
        // A file in another encoding, or no SIE file at all, would otherwise read as one without accounts, and an update would take
        // every balance to 0.
        if (!recordSeen) {
            PMessageBoxWarning(u"Filen innehåller inga SIE-poster som kan läsas in, som #RAR, #KONTO, #UB eller #VER.\r\n\r\n"
                               u"Den kan vara skadad, skriven med en annan teckentabell än PC8, Windows-1252 eller UTF-8 (till exempel "
                               u"UTF-16), eller inte vara någon SIE-fil. Ingenting är inläst."_s);
            refused = true;
            return false;
        }
        if (file.HasTextAfterEndMark())
            problems.lines.Add(lastLine,
                               u"filen slutar här med ett filslutstecken (Ctrl+Z), men efter tecknet står mer, som inte är inläst."_s);
        if (target.sieType == voucherType && !closingBalanceSeen && target.vouchers.GetCount() > 0)
            TakeBalancesFromVouchers();
        const PeriodRange& thisYear = fileYears[0].first;
        const PeriodRange& lastYear = fileYears[1].first;
        target.periodsEndBeforeYear = EndsBeforeYear(closing.ThisYear()) && !thisYear.last.empty() && periods.last < thisYear.last;
        target.previousPeriodsEndBeforeYear =
            EndsBeforeYear(closing.PreviousYear()) && !lastYear.last.empty() && previousPeriods.last < lastYear.last;
        TakeBalancesAtThePeriodsEnd();
        TakeTheYearsBalancesThatThePeriodsLeaveOut();
        NameAccountsOutsideStatements();
        return true;
    }

    std::optional<ChartType> chartType;
    ImportProblems problems;
    bool refused = false; // rather than declined by the user

private:
    // The line read last, whose number is `lineNumber`; false when the user refuses a fiscal year, or the file is refused.
    template <class Lines>
    bool TakeLine(const Lines& file)
    {
        RemarkLine(file, line, lineNumber, problems.lines);
        const SieRowOfLine row = SieRowOfLine::Of(line);
        if (row.kind == RowKind::Ordinary)
            NoteRowAccount(row.account);
        return voucherReader.Take(line, lineNumber, row) || ReadRecord(row.kind);
    }

    // A place in the pieces of a file handed over.
    struct Place {
        size_t piece = 0;
        qsizetype at = 0;
        auto operator<=>(const Place&) const = default;
    };

    // The lines from one place to another, each piece's by itself: `lines` are those before the first, and then those before the
    // second.
    template <class TakeOne>
    static bool ForEachLine(std::vector<SieLinePiece>& pieces, Place from, Place to, int& lines, SieLine& into, TakeOne take)
    {
        for (size_t piece = from.piece; piece <= to.piece && piece < pieces.size(); ++piece) {
            SiePieceLines read(pieces[piece], piece == from.piece ? from.at : 0, piece == to.piece ? to.at : pieces[piece].bytes.size(),
                               lines);
            while (read.ReadLine(into)) {
                if (!take(read, piece))
                    return false;
            }
            lines = read.GetLineNumber();
        }
        return true;
    }

    static int CountLines(const std::vector<SieLinePiece>& pieces, Place from, Place to)
    {
        int lines = 0;
        for (size_t piece = from.piece; piece <= to.piece && piece < pieces.size(); ++piece) {
            const QByteArrayView bytes(pieces[piece].bytes);
            const qsizetype end = piece == to.piece ? to.at : bytes.size();
            const qsizetype start = piece == from.piece ? from.at : 0;
            lines += SieCountLines(bytes.sliced(start, end - start));
        }
        return lines;
    }

    // The lines between two places, as the file's own are read.
    bool ReadInOrder(std::vector<SieLinePiece>& pieces, Place from, Place to, int& lines)
    {
        return ForEachLine(pieces, from, to, lines, line, [this](const SiePieceLines& read, size_t) {
            lineNumber = read.GetLineNumber();
            return TakeLine(read);
        });
    }

    // A part of the vouchers, from a voucher's start to another's, read on a thread of its own as the file's reader reads them, up to
    // a line that is no part of a voucher. Its remarks keep one more than are shown, for one that is left out as it is taken over.
    struct Part {
        Part(CTransHanterare& all, const PeriodRange& periods)
            : vouchers(all.GetBooks(), all.GetKind()), remarks(21), reader(vouchers, periods, remarks)
        {
            reader.ReadAsPart();
            line.SetLongestText(CPCacheFile::longestStoredText);
        }

        CTransHanterare vouchers;
        LineRemarks remarks;
        VoucherReader reader;
        SieLine line;
        // The rows' accounts that the file's chart lacked when the part began, with their lines.
        std::vector<std::pair<int, int>> rowAccounts;
        bool lastPassedOver = false; // the voucher begun last
        // The line that is no part of a voucher, taken by the voucher reader but not yet by the file's reader, and the place after it.
        struct Stop {
            Place after;
            int line = 0;
            std::string text;
            std::optional<RowKind> rowKind;
        };
        std::optional<Stop> stop;
    };

    static void ReadPart(Part& part, std::vector<SieLinePiece>& pieces, Place from, Place to, int lines, const std::vector<bool>& chart)
    {
        ForEachLine(pieces, from, to, lines, part.line, [&part, &chart](const SiePieceLines& read, size_t piece) {
            const int number = read.GetLineNumber();
            RemarkLine(read, part.line, number, part.remarks);
            const SieRowOfLine row = SieRowOfLine::Of(part.line);
            if (row.kind == RowKind::Ordinary && row.account != 0 && !(size_t(row.account) < chart.size() && chart[size_t(row.account)]))
                part.rowAccounts.emplace_back(number, row.account);
            if (part.reader.Take(part.line, number, row))
                return true;
            if (part.line.KeywordIndex("VER") == 0) {
                const int before = part.vouchers.GetCount();
                part.reader.Begin(part.line, number);
                part.lastPassedOver = part.vouchers.GetCount() == before;
                return true;
            }
            part.stop = Part::Stop{{piece, read.GetPosition()}, number, std::string(part.line.Text()), row.kind};
            return false;
        });
    }

    // What a part read, in its place after what was read before it, and the lines after its stop up to its end; false as TakeLine.
    bool TakeOverPart(Part& part, std::vector<SieLinePiece>& pieces, Place to, int& lines)
    {
        voucherReader.TakeOver(part.reader);
        rowAccounts.insert(rowAccounts.end(), part.rowAccounts.begin(), part.rowAccounts.end());
        recordSeen = true;
        inPassedOverVoucher = part.lastPassedOver;
        if (!part.stop)
            return true;
        line.Assign(part.stop->text);
        lineNumber = part.stop->line;
        if (!ReadRecord(part.stop->rowKind))
            return false;
        lines = part.stop->line;
        return ReadInOrder(pieces, part.stop->after, to, lines);
    }

    // The chart's accounts as the file has named them so far, by number.
    std::vector<bool> ChartSoFar() const
    {
        std::vector<bool> chart;
        for (const CImpKonto& account : target.Accounts()) {
            if (account.number <= 0)
                continue;
            if (size_t(account.number) >= chart.size())
                chart.resize(size_t(account.number) + 1);
            chart[size_t(account.number)] = true;
        }
        return chart;
    }

    // The place so many bytes after `from`, or the end.
    static Place PlaceAfter(const std::vector<SieLinePiece>& pieces, Place from, qsizetype bytes)
    {
        for (Place place = from; place.piece < pieces.size(); ++place.piece, place.at = 0) {
            const qsizetype left = pieces[place.piece].bytes.size() - place.at;
            if (bytes < left)
                return {place.piece, place.at + bytes};
            bytes -= left;
        }
        return {pieces.size() - 1, pieces.back().bytes.size()};
    }

    static std::optional<Place> NextStart(const std::vector<SieLinePiece>& pieces, Place from)
    {
        for (Place place = from; place.piece < pieces.size(); ++place.piece, place.at = 0)
            if (const qsizetype at = NextVoucherStart(pieces[place.piece].bytes, place.at); at >= 0)
                return Place{place.piece, at};
        return std::nullopt;
    }

    static std::optional<Place> LastStart(const std::vector<SieLinePiece>& pieces, Place after)
    {
        for (size_t piece = pieces.size(); piece-- > after.piece;)
            if (const qsizetype at = LastVoucherStart(pieces[piece].bytes, pieces[piece].bytes.size()); at >= 0)
                return Place{piece, at} > after ? std::optional(Place{piece, at}) : std::nullopt;
        return std::nullopt;
    }

    // Hands pieces of the file over until they hold so many bytes; false once the file has no more.
    static bool HandOver(CSieFile& file, std::vector<SieLinePiece>& pieces, std::vector<SieLinePiece>& spare, qsizetype bytes)
    {
        for (qsizetype held = 0; held < bytes;) {
            SieLinePiece piece = spare.empty() ? SieLinePiece() : std::move(spare.back());
            if (!spare.empty())
                spare.pop_back();
            if (!file.HandOverLines(piece))
                return false;
            held += piece.bytes.size();
            pieces.push_back(std::move(piece));
        }
        return true;
    }

    // The rest of the file, from the line after a #VER on. Its bytes are taken a few mebibytes for each processor at a time: from the
    // first voucher's start among them to the last one's, in parts, one for each processor, each from a voucher's start, read by
    // threads of their own while the next bytes are handed over; then taken over in the file's order. What stands before the first
    // start, and after the last one of the file, is read here in order, as is the rest of a part after a line that is no part of a
    // voucher, as a record between vouchers. `lastLine` gets the number of the file's last line.
    bool ReadInParts(CSieFile& file, int& lastLine)
    {
        const int threads = PartThreads();
        std::vector<SieLinePiece> pieces;
        std::vector<SieLinePiece> spare;
        bool more = HandOver(file, pieces, spare, threads * voucherParts.handedOver);
        Place start;
        int lines = lineNumber; // before `start`
        while (!pieces.empty()) {
            const Place end{pieces.size() - 1, pieces.back().bytes.size()};
            std::vector<Place> bounds;
            if (const std::optional<Place> first = NextStart(pieces, start)) {
                const std::optional<Place> last = LastStart(pieces, *first);
                qsizetype bytes = 0;
                for (size_t piece = first->piece; last && piece <= last->piece; ++piece)
                    bytes += (piece == last->piece ? last->at : pieces[piece].bytes.size()) - (piece == first->piece ? first->at : 0);
                const int parts = int(std::clamp<qsizetype>(bytes / voucherParts.smallest, 1, threads));
                bounds.push_back(*first);
                for (int part = 1; last && part < parts; ++part) {
                    const std::optional<Place> next = NextStart(pieces, PlaceAfter(pieces, *first, bytes * part / parts));
                    if (next && bounds.back() < *next && *next < *last)
                        bounds.push_back(*next);
                }
                if (last)
                    bounds.push_back(*last);
            }
            // Without two starts, the pieces are read in order, and the next ones from their beginning.
            const Place readTo = bounds.size() >= 2 ? bounds.front() : end;
            const int linesBefore = lines + CountLines(pieces, start, readTo);
            std::vector<std::unique_ptr<Part>> parts;
            std::vector<int> partLines(bounds.empty() ? 0 : bounds.size() - 1);
            std::latch counted(std::ssize(partLines));
            const std::vector<bool> chart = ChartSoFar();
            std::vector<std::jthread> readers;
            for (size_t part = 0; part + 1 < bounds.size(); ++part) {
                parts.push_back(std::make_unique<Part>(target.vouchers, periods));
                readers.emplace_back([&, part, reading = parts.back().get()] {
                    partLines[part] = CountLines(pieces, bounds[part], bounds[part + 1]);
                    counted.count_down();
                    counted.wait();
                    int before = linesBefore;
                    for (size_t earlier = 0; earlier < part; ++earlier)
                        before += partLines[earlier];
                    ReadPart(*reading, pieces, bounds[part], bounds[part + 1], before, chart);
                });
            }
            bool read = ReadInOrder(pieces, start, readTo, lines);
            std::vector<SieLinePiece> ahead;
            if (read && more)
                more = HandOver(file, ahead, spare, threads * voucherParts.handedOver);
            readers.clear();
            if (!read)
                return false;
            for (size_t part = 0; part < parts.size(); ++part) {
                lines += partLines[part];
                int after = lines;
                if (!TakeOverPart(*parts[part], pieces, bounds[part + 1], after))
                    return false;
            }
            parts.clear();
            // The last voucher and what follows it begin the next bytes, or end the file.
            start = bounds.size() >= 2 ? bounds.back() : end;
            for (size_t piece = 0; piece < start.piece; ++piece)
                spare.push_back(std::move(pieces[piece]));
            pieces.erase(pieces.begin(), pieces.begin() + std::ptrdiff_t(start.piece));
            start.piece = 0;
            if (!more && ahead.empty()) {
                if (!ReadInOrder(pieces, start, {pieces.size() - 1, pieces.back().bytes.size()}, lines))
                    return false;
                break;
            }
            std::ranges::move(ahead, std::back_inserter(pieces));
        }
        lastLine = lines;
        return true;
    }

    // The balance records: #UB year account amount, and #PSALDO year period account objects amount.
    enum BalanceField { YearIndex = 1, BalanceAccount, BalanceAmount };
    enum PeriodField { Period = 2, PeriodAccount, PeriodObjects, PeriodAmount };

    // The records that the reader takes, each with what it does of its line. A keyword is matched without regard to case, and a
    // record of a voucher's rows goes to the voucher reader before this table is asked.
    struct RecordReader {
        std::string_view keyword;
        void (FileReader::*read)();
    };

    // False when the user refuses the fiscal year of a #RAR.
    bool ReadRecord(std::optional<RowKind> rowKind)
    {
        static constexpr RecordReader readers[] = {
            {"VER", &FileReader::BeginVoucher},
            {"KONTO", &FileReader::ReadAccountName},
            {"SRU", &FileReader::ReadFieldCode},
            // #UB and #RES both give the closing balance.
            {"UB", &FileReader::ReadClosingRecord},
            {"RES", &FileReader::ReadResultRecord},
            {"IB", &FileReader::ReadOpeningRecord},
            {"PSALDO", &FileReader::ReadPeriodBalance},
            {"PBUDGET", &FileReader::ReadPeriodBudget},
            {"KPTYP", &FileReader::ReadChartType},
            {"RAR", &FileReader::ReadFiscalYearRecord},
            {"SIETYP", &FileReader::ReadSieType},
            {"DIM", &FileReader::ReadDimension},
            {"UNDERDIM", &FileReader::ReadSubdimension},
            {"OBJEKT", &FileReader::ReadObject},
            {"ORGNR", &FileReader::ReadOrgNumber},
            {"FTYP", &FileReader::ReadCompanyForm},
            {"OIB", &FileReader::ReadObjectOpening},
            {"OUB", &FileReader::ReadObjectClosing},
            {"FLAGGA", &FileReader::ReadFlag},
            {"OMFATTN", &FileReader::ReadExtent},
        };
        const auto reader = std::ranges::find_if(readers, [&](const RecordReader& r) { return line.KeywordIndex(r.keyword) == 0; });
        const bool known = reader != std::end(readers);
        // The flag and the extent say nothing of the books: a file of them alone is no SIE file that can be read.
        recordSeen = recordSeen || (known && reader->read != &FileReader::ReadFlag && reader->read != &FileReader::ReadExtent);
        // Any record, or the "}" of a voucher, ends one that was passed over.
        if (known || line.KeywordIndex("") == SieBlockEnd)
            inPassedOverVoucher = false;
        if (known) {
            NoteEarlierYear(reader->read);
            (this->*reader->read)();
            return !yearRefused;
        }
        // A voucher's row where no voucher is begun, as where the disk changed the #VER before it, would be lost without a word.
        if (!inPassedOverVoucher && rowKind)
            problems.lines.Add(lineNumber, u"raden är en verifikationsrad som inte står i någon verifikation och är inte inläst."_s);
        return true;
    }

    // A year before the file's own, or a balance of one, tells that the books did not begin with this year.
    void NoteEarlierYear(void (FileReader::*read)())
    {
        static constexpr void (FileReader::*yearRecords[])() = {&FileReader::ReadFiscalYearRecord, &FileReader::ReadClosingRecord,
                                                                &FileReader::ReadResultRecord,     &FileReader::ReadOpeningRecord,
                                                                &FileReader::ReadPeriodBalance,    &FileReader::ReadObjectOpening,
                                                                &FileReader::ReadObjectClosing};
        if (std::ranges::find(yearRecords, read) != std::end(yearRecords) && Int(YearIndex) < thisYear)
            target.earlierYearGiven = true;
    }

    void BeginVoucher()
    {
        if (firstVoucherLine == 0)
            firstVoucherLine = lineNumber;
        const int before = target.vouchers.GetCount();
        voucherReader.Begin(line, lineNumber);
        // One that is passed over is named or counted already, with its rows.
        inPassedOverVoucher = target.vouchers.GetCount() == before;
    }

    void ReadClosingRecord()
    {
        if (IsFirstBalanceRecord(BalanceRecord::Closing, 0))
            ReadClosingBalance(LastYearsFigure::Balance);
    }

    void ReadResultRecord()
    {
        if (IsFirstBalanceRecord(BalanceRecord::Closing, 0))
            ReadClosingBalance(LastYearsFigure::Result);
    }

    void ReadOpeningRecord()
    {
        if (IsFirstBalanceRecord(BalanceRecord::Opening, 0))
            ReadOpeningBalance();
    }

    // An object's balances are parts of the account's, which the closing keeps without them; a second one is named all the same.
    void ReadObjectOpening() { IsFirstBalanceRecord(BalanceRecord::ObjectOpening, 1); }
    void ReadObjectClosing() { IsFirstBalanceRecord(BalanceRecord::ObjectClosing, 1); }

    void ReadFiscalYearRecord() { yearRefused = !ReadFiscalYear(); }
    void ReadSieType()
    {
        target.sieType = Int(1);
        sieTypeLine = lineNumber;
    }

    void ReadFlag()
    {
        if (Int(1) == 1)
            flaggedLine = lineNumber;
    }

    void ReadExtent()
    {
        extentSeen = true;
        extentLine = lineNumber;
        extent = CPDate(line.Field(1));
        voucherReader.dateForms.Check(line.Bytes(1), CPDate(line.Field(1)), u"#OMFATTN", lineNumber);
    }

    // What the SIE format asks of a file, which the import takes all the same, is named once, with its line.
    void RemarkFormatRules()
    {
        voucherReader.dateForms.Remark(problems.lines);
        if (flaggedLine != 0 && importFile)
            problems.lines.Add(flaggedLine, u"filen har #FLAGGA 1, som enligt SIE-formatet betyder att den redan är inläst i det program "
                                            u"som den skrevs för. Kontrollera att dess verifikationer inte redan finns i bokföringen."_s);
        constexpr int firstPeriodType = 2;
        if ((target.sieType == firstPeriodType || target.sieType == voucherType - 1) && !extentSeen)
            problems.lines.Add(sieTypeLine, Format(u"filen är av SIE-typ %d men saknar #OMFATTN, det datum som saldona gäller till, som "
                                                   u"SIE-formatet kräver av typ 2 och 3.",
                                                   target.sieType));
        RemarkExtentBeforePeriodEnd();
        if (periodsOutsideYear.count > 0) {
            const int others = periodsOutsideYear.count - 1;
            problems.lines.Add(periodsOutsideYear.firstLine,
                               Format(u"#PSALDO för period %s ligger utanför räkenskapsåret %s och är inte inläst.%s",
                                      periodsOutsideYear.period, periodsOutsideYear.year,
                                      others == 0   ? QString()
                                      : others == 1 ? u" Så är en rad #PSALDO till."_s
                                                    : Format(u" Så är %d rader #PSALDO till.", others)));
        }
    }
    // The balances of a file of type 2 or 3 run to its #OMFATTN. One of the closing's year that ends before the closing's period
    // does would give the closing the balances of that date as its own at the period's end.
    void RemarkExtentBeforePeriodEnd()
    {
        constexpr int firstPeriodType = 2;
        const FiscalYear& year = closing.ThisYear();
        if ((target.sieType != firstPeriodType && target.sieType != voucherType - 1) || !extent.HasDate() || !year.periodEnd.HasDate() ||
            !(extent < year.periodEnd) || (year.start.HasDate() && extent < year.start))
            return;
        const QString date = extent.ToString();
        problems.lines.Add(extentLine, Format(u"filens saldon gäller till och med %s (#OMFATTN), men bokslutets period slutar %s. "
                                              u"Saldona vid periodens slut blir de per %s.",
                                              date, year.periodEnd.ToString(), date));
    }
    void ReadOrgNumber()
    {
        target.orgNumberText = line.Field(1);
        target.orgNumber.SetText(target.orgNumberText);
    }
    void ReadCompanyForm() { target.companyForm = CompanyFormOfSieType(line.Field(1)); }
    void ReadDimension() { AddDimension(CLong(CSieDim::noParent)); }
    void ReadSubdimension() { AddDimension(line.FieldLong(3)); }

    int Int(int field) const { return line.FieldLong(field).GetValue(); }

    // A voucher row on an account that the file's chart lacks, where the file names accounts, that has no balance in it either, and
    // that neither the closing nor the base chart knows, is read as it stands, and named: a number mistyped in the other program would
    // otherwise open an account of its own unseen. A file of vouchers alone names no accounts, and its rows make them. The chart is known
    // once the whole file is read.
    void RemarkRowsOutsideTheChart()
    {
        // A table over the range of the chart's numbers, which lie close, and at most from 1 to 999999, for the rows' accounts.
        std::vector<bool> chart;
        int first = 0;
        bool named = false;
        for (const CImpKonto& account : target.Accounts()) {
            if (chart.empty())
                first = account.number;
            chart.resize(size_t(account.number - first) + 1);
            chart[size_t(account.number - first)] = true;
            named = named || !account.name.isEmpty();
        }
        const auto inChart = [&](int account) {
            return account >= first && account - first < std::ssize(chart) && chart[size_t(account - first)];
        };
        if (named)
            for (const auto& [rowLine, account] : rowAccounts)
                if (account != 0 && !inChart(account) && !target.books.accounts.FindAccount(account) &&
                    !target.mapping.FindBaseAccount(account))
                    problems.lines.Add(rowLine, Format(u"verifikationsraden är på konto %d, som inte finns i filens kontoplan.", account));
        rowAccounts.clear();
        accountsInChart.clear();
    }

    // The file's chart only grows as the file is read, so a row on an account that it has already is in it at the end too, and
    // only the others are kept for the look then: in a file that names its accounts before its vouchers, none.
    void NoteRowAccount(int account)
    {
        if (account == 0)
            return;
        const auto index = size_t(account);
        if (index < accountsInChart.size() && accountsInChart[index])
            return;
        if (target.FindImportedAccount(account)) {
            // The chart holds no number above 999999, so the table stays within 125 KB.
            if (index >= accountsInChart.size())
                accountsInChart.resize(index + 1);
            accountsInChart[index] = true;
            return;
        }
        rowAccounts.emplace_back(lineNumber, account);
    }

    // The line and account of each voucher row of the file on an account that its chart lacked when the row was read.
    std::vector<std::pair<int, int>> rowAccounts;
    // The accounts of the rows read so far that the file's chart has, by number.
    std::vector<bool> accountsInChart;

    // Between a voucher that the reader passed over and the end of its rows.
    bool inPassedOverVoucher = false;

    // An amount that is no number is taken as the file has it, empty, and remarked on; so is one rounded to öre.
    CNum2 Amount(int field)
    {
        CNum2 amount = line.FieldNum2(field);
        if (!amount.IsInvalid() && HasDecimalsBeyondOre(SieAmountInPlainForm(line.Bytes(field)).value_or(std::string(line.Bytes(field)))))
            problems.lines.Add(lineNumber, Format(u"beloppet \"%s\" i %s har fler än två decimaler och är avrundat till %E.",
                                                  line.Field(field), line.Field(0), amount));
        if (!amount.IsInvalid())
            return amount;
        if (SieAmountTooLarge(line.Bytes(field)))
            problems.lines.Add(lineNumber, Format(u"beloppet \"%s\" i %s har fler än tolv siffror före decimalpunkten, fler än programmet "
                                                  u"tar emot (högst %E), och är inte inläst.",
                                                  ReadableField(line, field), line.Field(0), LargestReadAmount()));
        else
            problems.lines.Add(
                lineNumber, Format(u"beloppet \"%s\" i %s är inget belopp och är inte inläst.", ReadableField(line, field), line.Field(0)));
        return CNum2::Empty();
    }

    // 0, and a remark, for a field that is no account number: read as far as it goes, "19A0" would be mixed up with "19B0".
    int AccountNumber(int field)
    {
        const int number = SieAccountNumber(line, field);
        if (number == 0 && !line.Bytes(field).empty())
            problems.notImportable.Add(line.Field(field));
        return number;
    }

    CImpKonto* FindOrCreateAccount(int field)
    {
        const int number = AccountNumber(field);
        if (number != 0 && !target.FindImportedAccount(number))
            target.AddAccount({.number = number}, problems.notImportable);
        return target.FindImportedAccount(number);
    }

    void ReadAccountName()
    {
        if (line.Bytes(1).empty())
            problems.lines.Add(lineNumber, u"#KONTO saknar kontonummer och är inte inläst."_s);
        if (const int number = AccountNumber(1)) {
            NameRenamedAccount(number);
            target.NameAccount(number, line.Field(2), problems);
        }
    }

    // An account that a later #KONTO gives another name keeps its first one, and both lines are named: the list of accounts given
    // twice tells nothing of which name the chart got.
    void NameRenamedAccount(int number)
    {
        const QString name = TrimmedRight(line.Field(2));
        const auto [first, added] = accountNames.try_emplace(number, lineNumber, name);
        if (added)
            return;
        auto& [firstLine, firstName] = first->second;
        if (firstName.isEmpty()) {
            first->second = {lineNumber, name};
        } else if (!name.isEmpty() && name != firstName) {
            problems.lines.Add(lineNumber, Format(u"#KONTO %s står redan på rad %d, med namnet \"%s\". Det första namnet är inläst, och "
                                                  u"\"%s\" här är inte inläst.",
                                                  line.Field(1), firstLine, firstName, name));
        }
    }

    // The last of two field codes of one account is taken, and where they differ both lines are named: the balance would go to
    // another field of the tax return without a word.
    void ReadFieldCode()
    {
        CImpKonto* account = FindOrCreateAccount(1);
        if (!account)
            return;
        const QString code = line.Field(2);
        const auto [first, added] = fieldCodeLines.try_emplace(account->number, lineNumber, code);
        if (!added) {
            if (first->second.second != code)
                problems.lines.Add(lineNumber, Format(u"#SRU för konto %s står redan på rad %d, med koden %s. Koden %s här är inläst i "
                                                      u"stället.",
                                                      line.Field(1), first->second.first, first->second.second, code));
            first->second = {lineNumber, code};
        }
        account->debit.fieldCodes.first = Int(2);
    }

    enum class BalanceRecord { Closing, Opening, ObjectOpening, ObjectClosing };

    // A balance of an account, year and object that the file gave before is named with both lines, and the first one is kept: the
    // import goes on only when the user says so. #UB and #RES both give the closing balance.
    bool IsFirstBalanceRecord(BalanceRecord kind, int objectFields)
    {
        const int accountField = BalanceAccount;
        const int amountField = BalanceAmount + objectFields;
        // An account is one account however many zeros lead it.
        const int account = SieAccountNumber(line, accountField);
        const auto key = std::tuple(static_cast<int>(kind), Int(YearIndex),
                                    account != 0 ? QString::number(account) : QString::fromUtf8(line.Bytes(accountField)),
                                    objectFields > 0 ? line.Field(accountField + 1) : QString());
        const auto [first, added] = balanceRecords.try_emplace(key, lineNumber, line.Field(amountField));
        if (added)
            return true;
        const auto& [firstLine, firstAmount] = first->second;
        const QString object = objectFields > 0 ? Format(u" och objekt {%s}", line.Field(accountField + 1)) : QString();
        problems.lines.Add(lineNumber, Format(u"%s för konto %s år %d%s står redan på rad %d, med beloppet %s. Det första beloppet är "
                                              u"inläst, och %s här är inte inläst.",
                                              line.Field(0), line.Field(accountField), Int(YearIndex), object, firstLine, firstAmount,
                                              line.Field(amountField)));
        return false;
    }

    enum class LastYearsFigure { Balance, Result, None };

    // Both last year's closing balance and this year's opening balance give it. Last year's own record counts, and where the two
    // differ the account is named. Last year's result (#RES -1) of a result account is no balance that the year carries over: the
    // account opens the year at 0, as programs that give every account an opening balance write it.
    void TakePreviousBalance(CImpKonto& account, const CNum2& amount, LastYearsFigure figure)
    {
        const auto isZero = [](const CNum& number) { return !number.IsEmpty() && !number.IsInvalid() && number.IsZero(); };
        const bool fromLastYear = figure != LastYearsFigure::None;
        const bool resultOpenedAtZero =
            !IsBalanceSheetAccount(account.number) && (fromLastYear ? figure == LastYearsFigure::Result && isZero(account.openingBalance)
                                                                    : account.lastYearsResult && isZero(amount));
        account.lastYearsResult = account.lastYearsResult || figure == LastYearsFigure::Result;
        if (account.previousYearSeen && account.previousClosingBalance != amount && !resultOpenedAtZero)
            problems.differing.Add(account.number);
        if (account.previousYearSeen && !(fromLastYear && !account.closedLastYear))
            return;
        account.previousClosingBalance = amount;
        account.previousYearSeen = true;
        account.closedLastYear = account.closedLastYear || fromLastYear;
    }

    void ReadClosingBalance(LastYearsFigure figure)
    {
        closingBalanceSeen = closingBalanceSeen || Int(YearIndex) == thisYear;
        CImpKonto* account = FindOrCreateAccount(BalanceAccount);
        if (account && Int(YearIndex) == thisYear)
            account->closingBalance = Amount(BalanceAmount);
        else if (account && Int(YearIndex) == lastYear)
            TakePreviousBalance(*account, Amount(BalanceAmount), figure);
    }

    // This year's opening balance begins the year's period balances whatever last year's closing balance was.
    void ReadOpeningBalance()
    {
        CImpKonto* account = FindOrCreateAccount(BalanceAccount);
        if (!account)
            return;
        const CNum2 amount = Amount(BalanceAmount);
        if (Int(YearIndex) == lastYear) {
            account->previousPeriodBalance += amount;
            account->previousOpeningBalance += amount;
            target.hasPreviousOpening = true;
        } else if (Int(YearIndex) == thisYear) {
            TakePreviousBalance(*account, amount, LastYearsFigure::None);
            account->periodBalance += amount;
            account->openingBalance = amount;
        }
    }

    void AddToPreviousPeriods(CImpKonto& account, const CNum2& amount)
    {
        account.previousPeriodBalance += amount;
        target.hasPreviousPeriods = true;
    }

    // Null unless the record is of that year and lies in its periods.
    CImpKonto* AccountOfPeriodRecord(int year)
    {
        const PeriodRange& range = year == thisYear ? periods : previousPeriods;
        return Int(YearIndex) == year && range.Contains(line.Bytes(Period)) ? FindOrCreateAccount(PeriodAccount) : nullptr;
    }

    void ReadPeriodBalance()
    {
        target.hasPeriods = target.hasPeriods || Int(YearIndex) == thisYear;
        RemarkPeriodOutsideYear();
        // An object's amount is a part of the account's own.
        if (const QString objects = TrimmedLeft(line.Field(PeriodObjects)); !objects.isEmpty() && !IsEmptyObjectMarker(objects))
            return;
        if (CImpKonto* account = AccountOfPeriodRecord(thisYear)) {
            account->periodBalance += Amount(PeriodAmount);
            account->hasOwnPeriods = true;
        }
        if (CImpKonto* account = AccountOfPeriodRecord(lastYear))
            AddToPreviousPeriods(*account, Amount(PeriodAmount));
    }

    // A period of the file's own year that the closing's periods leave out, as an interim report does, is left out as chosen; one
    // outside that year is a fault of the file.
    void RemarkPeriodOutsideYear()
    {
        const bool previous = Int(YearIndex) == lastYear;
        if (Int(YearIndex) != thisYear && !(previous && previousYear == PreviousYearValues::Import))
            return;
        const auto& [range, yearText] = fileYears[previous ? 1 : 0];
        if (range.first.empty() || range.last.empty() || range.Contains(line.Bytes(Period)) || periodsOutsideYear.count++ > 0)
            return;
        periodsOutsideYear.firstLine = lineNumber;
        periodsOutsideYear.period = line.Field(Period);
        periodsOutsideYear.year = yearText;
    }

    // The months of a year, "YYYYMM" to "YYYYMM", and the year as a text.
    static std::pair<PeriodRange, QString> WholeYear(const FiscalYear& year)
    {
        return WholeYear(year.start.HasDate() ? year.start.ToString() : QString(), year.end.HasDate() ? year.end.ToString() : QString());
    }
    static std::pair<PeriodRange, QString> WholeYear(const QString& start, const QString& end)
    {
        return {{PeriodFromDateText(start, CPDate(start)), PeriodFromDateText(end, CPDate(end))}, start + u" - "_s + end};
    }

    void ReadPeriodBudget()
    {
        if (!IsBlank(line.Field(PeriodObjects)))
            return;
        if (CImpKonto* account = AccountOfPeriodRecord(thisYear))
            account->budget += line.FieldNum2(PeriodAmount);
    }

    void ReadChartType()
    {
        if (const auto named = ChartTypeOfName(line.Field(1)))
            chartType = named;
    }

    bool ReadFiscalYear()
    {
        const QString start = line.Field(2);
        const QString end = line.Field(3);
        const bool isRead = Int(YearIndex) == thisYear || (Int(YearIndex) == lastYear && previousYear == PreviousYearValues::Import);
        const auto impossible = [](const QString& date) { return !date.isEmpty() && !CPDate(date).HasDate(); };
        // A year that ends before it begins holds no month, and every voucher of the file would be passed over as outside it.
        const bool backwards = !start.isEmpty() && !end.isEmpty() && CPDate(end) < CPDate(start);
        if (isRead && (impossible(start) || impossible(end) || backwards)) {
            PMessageBoxWarning(Format(u"Räkenskapsåret på rad %d i SIE-filen, %s-%s, %s.\r\n\r\nFilen kan inte läsas in. Rätta "
                                      u"räkenskapsåret i bokföringsprogrammet och ta ut filen på nytt.",
                                      lineNumber, start, end, backwards ? u"slutar innan det börjar" : u"har ett datum som inte finns"));
            refused = true;
            return false;
        }
        if (isRead) {
            voucherReader.dateForms.Check(line.Bytes(2), CPDate(start), u"#RAR", lineNumber);
            voucherReader.dateForms.Check(line.Bytes(3), CPDate(end), u"#RAR", lineNumber);
        }
        if (Int(YearIndex) == thisYear || Int(YearIndex) == lastYear)
            fileYears[Int(YearIndex) == thisYear ? 0 : 1] = WholeYear(CPDate(start).ToString(), CPDate(end).ToString());
        if (Int(YearIndex) == thisYear) {
            target.fiscalYearText = start + u'-' + end;
            return ConfirmFiscalYear(start, end, closing.ThisYear(), "innevarande");
        }
        if (Int(YearIndex) == lastYear && previousYear == PreviousYearValues::Import)
            return ConfirmFiscalYear(start, end, closing.PreviousYear(), "föregående");
        return true;
    }

    // Files of types 1 to 3 hold balances alone. Vouchers in one are no part of what it says, and would stand in the ledger as if
    // they explained its balances.
    void LeaveOutVouchersOfBalanceFile()
    {
        const int count = target.vouchers.GetCount() + target.vouchersOutsidePeriods;
        if (target.sieType < 1 || target.sieType >= voucherType || count == 0)
            return;
        const QString which =
            count == 1 ? u"Filens verifikation är inte inläst."_s : Format(u"Filens %d verifikationer är inte inlästa.", count);
        problems.lines.Add(firstVoucherLine,
                           Format(u"filen är av SIE-typ %d, som inte har några verifikationer. %s", target.sieType, which));
        target.vouchersLeftOut += count;
        target.vouchersOutsidePeriods = 0;
        target.firstVoucherOutsidePeriods.clear();
        target.vouchersNumbered = {};
        target.vouchers.RemoveAll();
    }

    // An account whose number is shorter than four digits has no base account of its own, and no row of the statements takes it
    // until it is mapped: its balance would fall out of the report without a word.
    void NameAccountsOutsideStatements()
    {
        for (const CImpKonto& account : target.Accounts()) {
            const CNum2 balance = target.GetBalance(account);
            const CNum2 previous = target.GetPreviousBalance(account);
            if (account.number >= lowestFourDigitAccount || (!IsNonZeroAmount(balance) && !IsNonZeroAmount(previous)))
                continue;
            problems.outsideStatements.Add(Format(u"%d (%E)", account.number, IsNonZeroAmount(balance) ? balance : previous));
        }
    }

    // A file of type 2 or 3 is read by its opening balances and periods. Many programs write periods for the result accounts alone:
    // where the closing takes the file's whole year, an account without periods of its own takes the file's own #UB or #RES of the
    // year, which its opening balance alone is not. Where an account's periods do not make that record, the closing would show
    // another balance than the file without a word: it is named. A closing of fewer months takes its own, of which such a file says
    // nothing for an account without periods.
    void TakeTheYearsBalancesThatThePeriodsLeaveOut()
    {
        const PeriodRange& year = fileYears[0].first;
        if (!target.UsesPeriodBalances() || !target.hasPeriods || periods.first > year.first || periods.last < year.last)
            return;
        for (CImpKonto& account : target.accounts | std::views::values) {
            if (account.closingBalance.IsEmpty() || account.closingBalance.IsInvalid() || account.periodBalance.IsInvalid())
                continue;
            if (!account.hasOwnPeriods)
                account.periodBalance = account.closingBalance;
            else if (ZeroIfEmpty(account.periodBalance) != CNum2(account.closingBalance))
                problems.notMadeByPeriods.Add(account.number);
        }
    }

    // The closing's period of the year ends before the year does, as an interim report's does.
    static bool EndsBeforeYear(const FiscalYear& year)
    {
        return year.periodEnd.HasDate() && year.end.HasDate() && CPDate(year.periodEnd) < CPDate(year.end);
    }

    // An interim report covers the year's first months, and a file's own #UB and #RES are those of its whole year. A file of type 2
    // or 3 gives the months by its periods; another gives them by its periods where it has them, else by its opening balances and the
    // vouchers of those months. What the file cannot give is named, as its whole year would stand under the months' heading.
    void TakeBalancesAtThePeriodsEnd()
    {
        if (target.periodsEndBeforeYear && !target.UsesPeriodBalances() && closingBalanceSeen && !target.hasPeriods) {
            if (target.vouchers.GetCount() > 0) {
                // As the periods' balances, so that the file's own closing records stay what it wrote.
                TakeBalancesFromVouchers(&CImpKonto::periodBalance);
                target.balancesFromVouchers = CImportSIEKonto::BalancesFromVouchers::No;
                target.hasPeriods = true;
                if (!target.forVouchersOnly)
                    problems.lines.Add(std::max(sieTypeLine, 1),
                                       u"filens #UB och #RES gäller hela räkenskapsåret och den har inga periodsaldon (#PSALDO). "
                                       u"Saldona vid periodens slut är räknade fram ur de ingående balanserna och "
                                       u"verifikationerna till och med periodens slut."_s);
            } else if (!target.forVouchersOnly) {
                problems.lines.Add(std::max(sieTypeLine, 1),
                                   u"filens #UB och #RES gäller hela räkenskapsåret, och den har varken periodsaldon "
                                   u"(#PSALDO) eller verifikationer för periodens månader. Saldona är hela årets, inte "
                                   u"periodens."_s);
            }
        }
        const bool lastYearClosed = std::ranges::any_of(target.Accounts(), &CImpKonto::closedLastYear);
        if (target.previousPeriodsEndBeforeYear && !target.hasPreviousPeriods && lastYearClosed && !target.forVouchersOnly &&
            !target.lastYearFromClosing && previousYear == PreviousYearValues::Import)
            problems.lines.Add(std::max(sieTypeLine, 1),
                               u"filen har inga periodsaldon (#PSALDO) för föregående år. Föregående års belopp är hela "
                               u"föregående årets (#UB och #RES), inte samma månader som i år."_s);
    }

    static bool IsNonZeroAmount(const CNum2& amount) { return !amount.IsInvalid() && !amount.IsEmpty() && !amount.IsZero(); }

    // A file of vouchers for import into another program's books gives no closing balances, only the opening ones, if any: the
    // balances at the end of the year are then those and the year's rows. Without this the closing would get nothing but zeros.
    void TakeBalancesFromVouchers(CNum2E CImpKonto::*balance = &CImpKonto::closingBalance)
    {
        std::map<int, CNum2> changes;
        for (const CTrans& voucher : target.vouchers.All()) {
            for (const CTransRad& row : voucher.rows) {
                if (row.kind != RowKind::Removed && row.account != 0 && !row.GetAmount().IsInvalid())
                    changes[row.account] += row.GetAmount();
            }
        }
        for (const auto& [number, change] : changes) {
            if (!target.FindImportedAccount(number))
                target.AddAccount({.number = number}, problems.notImportable);
        }
        bool hasOpening = false;
        for (auto& [number, account] : target.accounts) {
            const bool opens = IsBalanceSheetAccount(number) && account.previousYearSeen;
            hasOpening = hasOpening || opens;
            // The file's own opening balance, where it gives one, which its vouchers go on from.
            const CNum2 opening = !opens                              ? CNum2()
                                  : !account.openingBalance.IsEmpty() ? CNum2(account.openingBalance)
                                                                      : ZeroIfEmpty(account.previousClosingBalance);
            const auto change = changes.find(number);
            account.*balance = opening + (change == changes.end() ? CNum2() : change->second);
        }
        using enum CImportSIEKonto::BalancesFromVouchers;
        target.balancesFromVouchers = hasOpening ? WithOpening : WithoutOpening;
    }

    void AddDimension(const CLong& parent)
    {
        if (line.FieldLong(1).HasValue() && parent.HasValue())
            target.vouchers.AddSieDim(Int(1), parent.GetValue(), line.Field(2));
    }

    // An object keeps the name that it is first given, as its code is compared without regard to case; another is named.
    void ReadObject()
    {
        if (!line.FieldLong(1).HasValue())
            return;
        const QString code = line.Field(2);
        const QString name = line.Field(3);
        const auto [first, added] = objectNames.try_emplace({Int(1), code.toCaseFolded()}, lineNumber, name);
        if (!added && first->second.second != name)
            problems.lines.Add(lineNumber,
                               Format(u"objekt %s i dimension %d har redan namnet \"%s\" på rad %d. Namnet \"%s\" är inte inläst.", code,
                                      Int(1), first->second.second, first->second.first, name));
        target.vouchers.AddSieObjekt(Int(1), code, name);
    }

    CImportSIEKonto& target;
    const CBaseBokfData& closing;
    PreviousYearValues previousYear;
    bool importFile = false; // a file for import into books, ".si"
    PeriodRange periods;
    PeriodRange previousPeriods;
    VoucherReader voucherReader;
    SieLine line;
    int lineNumber = 0;
    bool closingBalanceSeen = false; // a #UB or #RES of this year
    bool recordSeen = false;         // of those that the import reads
    bool yearRefused = false;        // a #RAR whose fiscal year the user did not take
    int firstVoucherLine = 0;
    int sieTypeLine = 0;
    int flaggedLine = 0; // of a #FLAGGA 1
    bool extentSeen = false;
    int extentLine = 0;
    CPDate extent; // the file's #OMFATTN
    // The file's own years, this and last, by their #RAR, else the closing's.
    std::array<std::pair<PeriodRange, QString>, 2> fileYears;
    struct {
        int count = 0;
        int firstLine = 0;
        QString period;
        QString year;
    } periodsOutsideYear;
    // By kind, year, account and object as written: the line and the amount of the first balance record.
    std::map<std::tuple<int, int, QString, QString>, std::pair<int, QString>> balanceRecords;
    // By dimension and code: the line and the name that an object was first given.
    std::map<std::pair<int, QString>, std::pair<int, QString>> objectNames;
    // By account: the line and the name of its first #KONTO, and the line and the code of its last #SRU.
    std::map<int, std::pair<int, QString>> accountNames;
    std::map<int, std::pair<int, QString>> fieldCodeLines;
};

// A file that gives the year's opening balances gives none of an account that opened at nothing: one whose last year closed at
// something else differs as much as one whose #IB says so, as a sole trader's bookkeeping that moves the withdrawals to the capital
// account on the year's first day writes it.
void CImportSIEKonto::NameOpeningsLeftOut(NumberList& differing) const
{
    const auto opens = [](const CImpKonto& account) { return !account.openingBalance.IsEmpty(); };
    if (!std::ranges::any_of(Accounts(), opens))
        return;
    for (const CImpKonto& account : Accounts()) {
        const CNum2 previous = ZeroIfEmpty(account.previousClosingBalance);
        if (account.closedLastYear && !opens(account) && IsBalanceSheetAccount(account.number) && !previous.IsInvalid() &&
            !previous.IsZero())
            differing.Add(account.number);
    }
}

bool CImportSIEKonto::ReadSieFile(const QString& path, ChartType* chartType, PreviousYearValues previousYear, const ImportPeriods& periods)
{
    const WaitCursor wait;
    fiscalYearText.clear();
    orgNumber.SetText({});
    orgNumberText.clear();
    companyForm.clear();
    declined = false;
    hasPeriods = false;
    vouchersOutsidePeriods = 0;
    firstVoucherOutsidePeriods.clear();
    balancesFromVouchers = BalancesFromVouchers::No;
    std::optional<CSieFile> file(std::in_place, SieEncoding::Oem);
    if (!file->OpenForRead(path)) {
        PMessageBoxWarning(Format(u"Kan inte läsa '%s'.", path));
        return false;
    }
    switch (AskForEncoding(*file)) {
    case Encoding::AsMarked: break;
    case Encoding::Windows1252:
        file.emplace(SieEncoding::AnsiUnderOemMark);
        if (!file->OpenForRead(path)) {
            PMessageBoxWarning(Format(u"Kan inte läsa '%s'.", path));
            return false;
        }
        break;
    case Encoding::Cancelled: declined = true; return false;
    }
    // The lines are read and split here, on the reader's own thread: handed over from a thread that read them ahead, each line's
    // record and fields cross between two processors, which on a busy machine costs the reader more than the thread spares it.
    importFile = path.endsWith(u".si", Qt::CaseInsensitive);
    earlierYearGiven = false;
    FileReader reader(*this, previousYear, periods, importFile);
    if (!reader.Read(*file)) {
        declined = !reader.refused;
        return false;
    }

    NameOpeningsLeftOut(reader.problems.differing);
    ChartType chart = reader.chartType.value_or(chartType ? *chartType : ChartType::None);
    if (chartType && chart == ChartType::None)
        chart = AskForChartType();
    const QString unbookedSeries = books.closing.unbookedSeries;
    if (sieType == voucherType && vouchers.GetLastNumberInSeries(unbookedSeries) >= 0) {
        PMessageBoxWarning(Format(u"Nummerserien för vallkorstransaktioner som inte ska bokföras (%s) förekommer även som serie i den "
                                  u"importerade SIE4-filen. Ändra namnet på serien under Grunduppgifter och försök igen.",
                                  unbookedSeries));
        return false;
    }
    // Last, as this may be the closing's own setting, which a refused file must leave alone.
    if (chartType)
        *chartType = chart;
    ListNameless(reader.problems.nameless);
    // An account is named only where last year's own record is one of the two, and that is what last year takes, unless the user
    // chose to keep last year's values: the closing check then holds the file's opening balances to the closing's own.
    reader.problems.differingTaken =
        previousYear == PreviousYearValues::Import
            ? u"Föregående år får UB fg. år, och vallkorskontrollen nämner kontona så länge deras ingående balans skiljer sig från "
              u"filens IB akt. år"_s
            : u"Föregående år behåller vallkorets UB fg. år, och vallkorskontrollen nämner de konton vars UB fg. år i vallkoret "
              u"skiljer sig från filens IB akt. år"_s;
    if (!reader.problems.Warn(u"Kontoplanen och dess saldon bör kontrolleras!")) {
        declined = true;
        return false;
    }
    return true;
}

bool CImportSIEKonto::BeginsTheBooks() const
{
    if (importFile || earlierYearGiven || fiscalYearText.isEmpty())
        return false;
    const auto isZero = [](const CNum& amount) { return amount.IsEmpty() || (!amount.IsInvalid() && amount.IsZero()); };
    return std::ranges::all_of(Accounts(), [&](const CImpKonto& account) { return isZero(account.openingBalance); });
}

bool CImportSIEKonto::ConfirmUnbalanced(PreviousYearValues previousYear) const
{
    CNum2 opening;
    CNum2 previousWithResult;
    CNum2 closing;
    CNum2 closingBalanceSheet;
    bool hasOpening = false;
    for (const CImpKonto& account : Accounts()) {
        if (account.previousYearSeen)
            previousWithResult += ZeroIfEmpty(account.previousClosingBalance);
        if (account.previousYearSeen && IsBalanceSheetAccount(account.number)) {
            opening += ZeroIfEmpty(account.previousClosingBalance);
            hasOpening = true;
        }
        closing += ZeroIfEmpty(GetBalance(account));
        if (IsBalanceSheetAccount(account.number))
            closingBalanceSheet += ZeroIfEmpty(GetBalance(account));
    }
    QString differences;
    // Last year's closing balances may leave its result out, as a sole trader's bookkeeping does that moves it to equity only at the
    // new year's start: with last year's result accounts they balance, and last year's column shows that result.
    if (hasOpening && previousYear == PreviousYearValues::Import && !opening.IsZero() && !previousWithResult.IsZero())
        differences += Format(u"De ingående balanserna balanserar inte: summan är %E kr, inte 0.\r\n", opening);
    // Closing balances that balance by themselves hold the year's result already, as a file taken after the bookkeeping's year-end
    // entry does without a booking on 8999: the result accounts then add up to it, and the closing takes it as booked.
    if (!closing.IsZero() && !closingBalanceSheet.IsZero())
        differences += Format(u"De utgående balanserna med årets resultat balanserar inte: summan är %E kr, inte 0.\r\n", closing);
    if (differences.isEmpty())
        return true;
    enum Button { GoOn = 1, Stop };
    return PMessageBoxWarning(
               QString(u"Saldona i SIE-filen balanserar inte.\r\n\r\n"_s + differences +
                       u"\r\nBalansräkningen kommer inte att balansera förrän bokföringen är rättad och filen är inläst på nytt. "
                       u"Vill du ändå fortsätta importen?"_s),
               u"&Fortsätt;&Avbryt", GoOn, Stop) == GoOn;
}
