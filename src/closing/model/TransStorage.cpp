// The transactions' sections of the closing file, and the voucher tables of old closings.

#include "Util/PUtil/files/PCacheFile.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/PUtil/values/Tokens.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/Prompt.h"
#include "closing/model/Books.h"
#include "closing/model/LegacyTable.h"

#include <QThread>

#include <algorithm>
#include <array>
#include <deque>
#include <future>
#include <span>

namespace {

constexpr int firstVersionWithTransactions = 79;
constexpr int firstVersionWithEmployee = 115;
constexpr int lastVersionWithEarlyRowText = 119;
constexpr int firstVersionWithRowKind = 122;
constexpr int firstVersionWithSieFields = 124;
constexpr int firstVersionWithDimensions = 125;
constexpr int lastVersionWithSpareRowText = 126;
constexpr int firstVersionWithSeriesNamesSet = 129;

// In bytes, in the oldest version and with every text empty.
constexpr int smallestTransaction = 38;
constexpr int smallestRow = 33;
constexpr int smallestDimension = 11;
constexpr int smallestObject = 10;

constexpr int reservedFields = 2;

} // namespace

void CTransRad::PackedAmount::WriteTo(CPRecordBytes& record, int decimals) const
{
    if (millionths == empty)
        record.Number(ValueState::Empty, 0, decimals);
    else
        record.Number(millionths == invalid ? ValueState::Invalid : ValueState::Valid, millionths == invalid ? 0 : millionths, decimals);
}

namespace {

constexpr int amountDecimals = 2;

// A date's text, as a file of the closing holds it.
void WriteDate(CPRecordBytes& record, const PackedDate& date)
{
    std::array<char, PackedDate::fileTextRoom> room;
    if (const std::optional<std::string_view> text = date.ToFileText(room))
        record.AsciiString16(*text);
    else
        record.String16(date.ToStringFullYear());
}

} // namespace

void CTransRad::Write(CPCacheFile& file, WrittenDetails* kept) const
{
    // Put together first, as a closing writes a million rows; a text that the file refuses is refused as the file writes it.
    CPRecordBytes record;
    Encode(record, kept);
    if (record.IsComplete())
        return file.WriteRecord(record);
    for (const int value : {voucherNumber, rowNumber, account})
        file.WriteInt32(value);
    for (const RowText text : {RowText::CostCentre, RowText::Project, RowText::Employee, RowText::SubAccount})
        file.WriteString16(GetDetailText(text));
    for (const PackedAmount amount : {debit, credit, balanceAfter})
        file.WriteNumber(amount.Get());
    file.WriteInt32(static_cast<int>(kind));
    file.WriteString16(GetDetailText(RowText::ObjectList));
    file.WriteString16(GetPackedDate().ToStringFullYear());
    file.WriteString16(GetText());
    file.WriteNumber(GetQuantity());
    file.WriteString16(GetDetailText(RowText::Signature));
}

void CTransRad::Encode(CPRecordBytes& record, WrittenDetails* kept) const
{
    for (const int value : {voucherNumber, rowNumber, account})
        record.Int32(value);
    // Without details every text, the date and the quantity are empty, as in most rows of a plain file.
    const bool bare = !details.Get();
    const bool known = !bare && kept && kept->details == details.Get();
    const auto keep = [&](std::string* into, qsizetype from) {
        if (kept && !known)
            into->assign(record.Bytes().sliced(from).data(), size_t(record.Bytes().size() - from));
    };
    if (bare) {
        record.EmptyString16s(4);
    } else if (known) {
        record.Copied(kept->texts);
    } else {
        const qsizetype from = record.Bytes().size();
        for (const RowText text : {RowText::CostCentre, RowText::Project, RowText::Employee, RowText::SubAccount})
            record.String16(GetDetailText(text));
        keep(kept ? &kept->texts : nullptr, from);
    }
    debit.WriteTo(record, amountDecimals);
    credit.WriteTo(record, amountDecimals);
    balanceAfter.WriteTo(record, amountDecimals);
    record.Int32(static_cast<int>(kind));
    if (bare) {
        record.EmptyString16s(5);
    } else if (known) {
        record.Copied(kept->rest);
    } else {
        const qsizetype from = record.Bytes().size();
        record.String16(GetDetailText(RowText::ObjectList));
        WriteDate(record, GetPackedDate());
        record.String16(GetText());
        record.Number(GetQuantity());
        record.String16(GetDetailText(RowText::Signature));
        keep(kept ? &kept->rest : nullptr, from);
    }
    // Only the bytes of a whole record are known to be the details'.
    if (kept && !bare)
        kept->details = record.IsComplete() ? details.Get() : nullptr;
}

void CTransRad::Read(CPCacheFile& file, const CTransRad* previous, ObjectListPool* pool)
{
    const int version = file.GetFormatVersion();
    RowDetails more;
    for (int* value : {&voucherNumber, &rowNumber, &account})
        *value = file.ReadInt32();
    if (previous && previous->details.Get() && version > lastVersionWithSpareRowText && version >= firstVersionWithSieFields) {
        // A row mostly has the details of the one before: each text that its bytes show to be the same is taken from those, and
        // only one that differs is made. What is read is the same as below, field by field.
        const auto read = [&](QString& text, RowText which) {
            const QByteArrayView bytes = file.ReadStringBytes16();
            const QString& held = previous->GetDetailText(which);
            text = DecodesTo(bytes, held) ? held : DecodeText(bytes);
        };
        read(more.costCentre, RowText::CostCentre);
        read(more.project, RowText::Project);
        read(more.employee, RowText::Employee);
        read(more.subAccount, RowText::SubAccount);
        for (PackedAmount* amount : {&debit, &credit, &balanceAfter})
            amount->Set(file.ReadNum2());
        kind = static_cast<RowKind>(file.ReadInt32());
        read(more.objectList, RowText::ObjectList);
        // A date's text is short, and read from a room of its own.
        const QByteArrayView date = file.ReadStringBytes16();
        std::array<char16_t, 16> room;
        if (date.size() <= std::ssize(room)) {
            std::ranges::transform(date, room.begin(), [](char byte) { return DecodeChar(byte).unicode(); });
            more.date.ParseDateText(QStringView(room.data(), date.size()));
        } else {
            more.date.ParseDateText(DecodeText(date));
        }
        read(more.text, RowText::Text);
        more.quantity = file.ReadNum6();
        read(more.signature, RowText::Signature);
        return TakeReadDetails(more, previous, pool);
    }
    more.costCentre = file.ReadString16();
    more.project = file.ReadString16();
    if (version >= firstVersionWithEmployee)
        more.employee = file.ReadString16();
    more.subAccount = file.ReadString16();
    for (PackedAmount* amount : {&debit, &credit, &balanceAfter})
        amount->Set(file.ReadNum2());
    if (version <= lastVersionWithEarlyRowText)
        more.text = file.ReadString16();
    else if (version <= lastVersionWithSpareRowText)
        file.ReadString16();
    if (version >= firstVersionWithRowKind)
        kind = static_cast<RowKind>(file.ReadInt32());
    if (version >= firstVersionWithSieFields) {
        more.objectList = file.ReadString16();
        more.date.ParseDateText(file.ReadString16());
        more.text = file.ReadString16();
        more.quantity = file.ReadNum6();
        more.signature = file.ReadString16();
    }
    TakeReadDetails(more, previous, pool);
}

void CTrans::Write(CPCacheFile& file) const
{
    // The head as one record, as the rows are written.
    CPRecordBytes record;
    EncodeHead(record);
    if (record.IsComplete())
        file.WriteRecord(record);
    else
        WriteHeadFields(file);
    CTransRad::WrittenDetails kept;
    for (const CTransRad& row : rows)
        row.Write(file, &kept);
}

bool CTrans::AppendRecords(std::string& bytes, std::vector<quint32>& ends) const
{
    const size_t bytesBefore = bytes.size();
    const size_t recordsBefore = ends.size();
    const auto append = [&](const CPRecordBytes& record) {
        if (!record.IsComplete())
            return false;
        bytes.append(record.Bytes().data(), size_t(record.Bytes().size()));
        ends.push_back(quint32(bytes.size()));
        return true;
    };
    CPRecordBytes head;
    EncodeHead(head);
    bool complete = append(head);
    CTransRad::WrittenDetails kept;
    for (auto row = rows.begin(); complete && row != rows.end(); ++row) {
        CPRecordBytes record;
        row->Encode(record, &kept);
        complete = append(record);
    }
    if (!complete) {
        bytes.resize(bytesBefore);
        ends.resize(recordsBefore);
    }
    return complete;
}

void CTrans::EncodeHead(CPRecordBytes& record) const
{
    record.String16(series);
    record.Int32(number);
    WriteDate(record, date);
    record.String16(signature);
    WriteDate(record, savedDate);
    WriteDate(record, exportedDate);
    record.String16(comment);
    record.String16(text);
    record.Int32(static_cast<int>(status));
    for (int field = 0; field < reservedFields; ++field)
        record.Int32(0);
    record.Int32(static_cast<int>(rows.size()));
}

void CTrans::WriteHeadFields(CPCacheFile& file) const
{
    file.WriteString16(series);
    file.WriteInt32(number);
    file.WriteString16(date.ToStringFullYear());
    file.WriteString16(signature);
    file.WriteString16(savedDate.ToStringFullYear());
    file.WriteString16(exportedDate.ToStringFullYear());
    file.WriteString16(comment);
    file.WriteString16(text);
    file.WriteInt32(static_cast<int>(status));
    for (int field = 0; field < reservedFields; ++field)
        file.WriteInt32(0);
    file.WriteInt32(static_cast<int>(rows.size()));
}

void CTrans::Read(CPCacheFile& file, const CTrans* before, ObjectListPool* pool)
{
    stored = true;
    if (file.GetFormatVersion() < firstVersionWithTransactions)
        return;
    if (file.GetFormatVersion() >= firstVersionWithSieFields) {
        series = file.ReadString16();
        if (before && series == before->series)
            series = before->series;
    }
    number = file.ReadInt32();
    date.ParseDateText(file.ReadString16());
    signature = file.ReadString16();
    savedDate.ParseDateText(file.ReadString16());
    exportedDate.ParseDateText(file.ReadString16());
    comment = file.ReadString16();
    text = file.ReadString16();
    status = static_cast<TransStatus>(file.ReadInt32());
    for (int field = 0; field < reservedFields; ++field)
        file.ReadInt32();
    rows.assign(static_cast<size_t>(file.ReadCount(smallestRow)), {});
    const CTransRad* rowBefore = before && !before->rows.empty() ? &before->rows.back() : nullptr;
    for (CTransRad& row : rows) {
        row.Read(file, rowBefore, pool);
        rowBefore = &row;
    }
}

namespace {

// The vouchers of a large set are put together in parts on worker threads, each part's records in bytes of its own, and written
// in their order by the thread that writes the file: a voucher's records depend on nothing written before it. A part ends with the
// voucher that brings its rows to so many.
constexpr size_t rowsInPart = 8192;
// How many vouchers ahead a pass through them asks for the next one's memory.
constexpr size_t prefetchDistance = 32;
constexpr int mostWriteThreads = 4;
int writeThreads = 0;

struct EncodedPart {
    size_t begin = 0;
    size_t end = 0;
    std::string bytes;
    std::vector<quint32> ends;
    // The vouchers that the file writes itself, each with the number of the part's records before it.
    std::vector<std::pair<size_t, size_t>> byFile;
};

void Encode(EncodedPart& part, std::span<const std::unique_ptr<CTrans>> transactions)
{
    for (size_t at = part.begin; at < part.end; ++at) {
        if (!transactions[at]->AppendRecords(part.bytes, part.ends))
            part.byFile.emplace_back(at, part.ends.size());
    }
}

void WriteInParts(CPCacheFile& file, std::span<const std::unique_ptr<CTrans>> transactions, int threads)
{
    // The parts' memory is this thread's, taken again for the parts after them, so that the workers' copies come back to one heap.
    std::vector<std::unique_ptr<EncodedPart>> spare;
    // The future is the pair's second, and so waited for before its part goes.
    std::deque<std::pair<std::unique_ptr<EncodedPart>, std::future<void>>> running;
    size_t next = 0;
    const auto start = [&] {
        std::unique_ptr<EncodedPart> part;
        if (spare.empty()) {
            part = std::make_unique<EncodedPart>();
            part->bytes.reserve(rowsInPart * 96);
            part->ends.reserve(rowsInPart * 5 / 4);
        } else {
            part = std::move(spare.back());
            spare.pop_back();
            part->bytes.clear();
            part->ends.clear();
            part->byFile.clear();
        }
        part->begin = next;
        // The vouchers lie apart in the heap, and the count would wait for each in turn while the workers wait for the part: the
        // list of rows of a voucher some way ahead is asked for meanwhile.
        for (size_t rows = 0; next < transactions.size() && rows < rowsInPart; ++next) {
            if (const size_t ahead = next + prefetchDistance; ahead < transactions.size())
                __builtin_prefetch(&transactions[ahead]->rows);
            rows += transactions[next]->rows.size();
        }
        part->end = next;
        EncodedPart* const made = part.get();
        // Where no thread can be started, the part is put together here, as it is waited for.
        running.emplace_back(std::move(part),
                             std::async(std::launch::async | std::launch::deferred, [made, transactions] { Encode(*made, transactions); }));
    };
    while (next < transactions.size() && running.size() < size_t(threads))
        start();
    while (!running.empty()) {
        // A worker's exception comes here, and the parts still running are waited for as they go.
        running.front().second.get();
        std::unique_ptr<EncodedPart> part = std::move(running.front().first);
        running.pop_front();
        if (next < transactions.size())
            start();
        const auto written = [&](size_t from, size_t to) {
            if (from == to)
                return;
            file.WriteRecords(part->bytes, from == 0 ? 0 : qsizetype(part->ends[from - 1]), std::span(part->ends).subspan(from, to - from));
        };
        size_t records = 0;
        for (const auto& [at, before] : part->byFile) {
            written(records, before);
            records = before;
            transactions[at]->Write(file);
        }
        written(records, part->ends.size());
        spare.push_back(std::move(part));
    }
}

} // namespace

void CTransHanterare::SetWriteThreads(int threads)
{
    writeThreads = threads;
}

bool CTransHanterare::Write(CPCacheFile& file) const
{
    // A closing transaction that was begun and never saved (no rows, no comment, no saved date) is the page's, not the closing's: an
    // autosave while it is open, or a program ended before the page let it go, writes the closing without it.
    const auto isKept = [this](const CTrans& transaction) { return kind != TransKind::Closing || !transaction.IsEmpty(); };
    const auto kept = std::ranges::count_if(transactions, [&](const std::unique_ptr<CTrans>& transaction) { return isKept(*transaction); });
    file.WriteInt32(int(kept));
    // Whether the set is large enough for parts is known from its first vouchers: a count through all of them would wait for each.
    constexpr size_t rowsForParts = 2 * rowsInPart;
    size_t rows = 0;
    for (auto at = transactions.begin(); at != transactions.end() && rows < rowsForParts; ++at)
        rows += (*at)->rows.size();
    const int threads = writeThreads > 0 ? writeThreads : std::min(QThread::idealThreadCount(), mostWriteThreads);
    if (threads > 1 && rows >= rowsForParts && kept == GetCount()) {
        WriteInParts(file, transactions, threads);
    } else {
        for (const CTrans& transaction : All())
            if (isKept(transaction))
                transaction.Write(file);
    }
    file.WriteInt32(static_cast<int>(dimensions.size()));
    for (const auto& [number, parent, name] : dimensions) {
        file.WriteInt32(number);
        file.WriteInt32(parent);
        file.WriteString16(name);
    }
    file.WriteInt32(static_cast<int>(objects.size()));
    for (const auto& [dimension, code, name] : objects) {
        file.WriteInt32(dimension);
        file.WriteString16(code);
        file.WriteString16(name);
    }
    return file.IsOk();
}

bool CTransHanterare::Read(CPCacheFile& file)
{
    const auto isSound = [&file] { return file.IsOk() && !file.HasReadPastEnd(); };
    const bool hasDimensions = file.GetFormatVersion() >= firstVersionWithDimensions;
    CTransHanterare read(books, kind);
    if (file.GetFormatVersion() >= firstVersionWithTransactions) {
        const CTrans* before = nullptr;
        ObjectListPool objectLists;
        for (int left = file.ReadCount(smallestTransaction); left > 0 && isSound(); --left) {
            CTrans& transaction = *read.transactions.emplace_back(std::make_unique<CTrans>(*this));
            transaction.Read(file, before, &objectLists);
            before = &transaction;
        }
    }
    if (hasDimensions) {
        for (int left = file.ReadCount(smallestDimension); left > 0; --left)
            read.dimensions.push_back({file.ReadInt32(), file.ReadInt32(), file.ReadString16()});
        for (int left = file.ReadCount(smallestObject); left > 0; --left)
            read.objects.push_back({file.ReadInt32(), file.ReadString16(), file.ReadString16()});
    }
    if (!isSound())
        return false;

    std::ranges::move(read.transactions, std::back_inserter(transactions));
    if (hasDimensions) {
        CopySieDims(read);
        CopySieObjekts(read);
    }
    ForgetTotals();
    BuildSortedIndex();
    return true;
}

void CTransHanterare::CheckSeriesAfterReading(int formatVersion)
{
    CDString& booked = books.closing.voucherSeries;
    CDString& unbooked = books.closing.unbookedSeries;
    if (booked.isEmpty() || unbooked.isEmpty()) {
        if (booked.isEmpty())
            booked = u"A";
        if (unbooked.isEmpty())
            unbooked = u"BE";
        RenumberTransactions();
    }
    if (CompareTextNoCase(booked, unbooked) == 0) {
        PMessageBoxWarning(u"Vallkorstransaktioner som ska bokföras och de som inte ska det måste ha olika nummerserier under "
                           u"Grunduppgifter. För att kunna öppna vallkoret kommer de att tilldelas standardvärden.");
        unbooked = QString(CompareTextNoCase(unbooked, u"BE") == 0 ? "BEJ" : "BE");
        RenumberTransactions();
    } else if (formatVersion < firstVersionWithSeriesNamesSet) {
        SetSeriesNames();
    }
}

void CTransHanterare::ImportLegacyVoucherFiles()
{
    if (kind == TransKind::Imported)
        return;
    RemoveAll();
    ImportLegacyVouchers();
    ImportLegacyRows();
    RenumberTransactions();
}

void CTransHanterare::ImportLegacyVouchers()
{
    for (LegacyTable table(books.closing.GetClosingFolderPath("VERIF"), "VERNR"); table.NextRecord();) {
        CTrans& transaction = *transactions.emplace_back(std::make_unique<CTrans>(*this));
        transaction.stored = true;
        transaction.number = table.Number("VERNR");
        if (table.HasColumn("DATUM"))
            transaction.date.ParseDateText(table.Text("DATUM"));
        if (table.HasColumn("SIGNATUR"))
            transaction.signature = table.Text("SIGNATUR");
        transaction.savedDate.ParseDateText(table.Text("SPARADDAT"));
        transaction.exportedDate.ParseDateText(table.Text("EXPORTDAT"));
        const QString memo = table.Memo(ReadMemoTextTrimmed);
        transaction.text = GetTokenByChar(memo, 0);
        transaction.comment = GetTokenByChar(memo, 1);
        if (transaction.exportedDate.HasDate())
            transaction.status = TransStatus::Exported;
        else if (table.Text("BOKASEJ").toUpper() == "T")
            transaction.status = TransStatus::NotToBeBooked;
    }
}

void CTransHanterare::ImportLegacyRows()
{
    for (LegacyTable table(books.closing.GetClosingFolderPath("VERRAD"), "VERNR"); table.NextRecord();) {
        const auto transaction = std::ranges::find(transactions, table.Number("VERNR"), &CTrans::number);
        if (transaction == transactions.end())
            continue;
        CTransRad& row = (*transaction)->rows.emplace_back();
        row.voucherNumber = (*transaction)->number;
        row.rowNumber = table.Number("RAD");
        row.account = table.Number("KONTO");
        row.SetDebit(table.Amount("DEBET"));
        row.SetCredit(table.Amount("KREDIT"));
        row.SetBalanceAfter(table.Amount("SALDOEFT"));
        row.SetDetails({.costCentre = table.Text("RESENH"),
                        .project = table.Text("PROJ"),
                        .subAccount = table.Text("SUBKONTO"),
                        .text = table.Text("INFO")});
    }
}
