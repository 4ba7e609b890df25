// The accounts' section of the closing file, and the account table of old closings.

#include "Util/PUtil/files/DbfFile.h"
#include "Util/Platform/CodePage.h"
#include "closing/model/Books.h"

namespace {

constexpr int firstVersionWithAccounts = 75;
constexpr int firstVersionWithMovedFieldCodes = 152;

// In bytes, with every text empty.
constexpr int smallestTextEntry = 6;
constexpr int smallestAccount = 51;

// A missing column reads as the empty text.
CKonto ReadDbfAccount(CDbfFile& table, int record)
{
    const auto text = [&](QByteArrayView column) {
        return DecodeText(table.GetFieldValue(record, column).value_or(DbfValue{}).text, CodePage::Oem437);
    };
    const auto number = [&](QByteArrayView column) { return LeadingNumber(text(column)); };
    const auto amount = [&](QByteArrayView column) { return CNum2::FromText(text(column), u'.'); };
    const QString ready = text("KLAR");
    return {.KONTONR = number("KONTONR"),
            .KONTONAMN = text("KONTONAMN"),
            .BASKONTO = number("BASKONTO"),
            .SRU1 = number("SRU1"),
            .SRU2 = number("SRU2"),
            .BOKSALDO = amount("BOKSALDO"),
            .BUDGET = amount("BUDGET"),
            .FGSALDO = amount("FGSALDO"),
            .BILAGA = text("BILAGA"),
            .INGARBRRR = text("INGARBRRR") == "1",
            .KLAR = ready == "1"   ? ReadyState::Ready
                    : ready == "2" ? ReadyState::Changed
                                   : ReadyState::NotReviewed,
            .BASKONTOKR = number("BASKONTOKR"),
            .SRU1KREDIT = number("SRU1KREDIT"),
            .SRU2KREDIT = number("SRU2KREDIT")};
}

} // namespace

bool CKontoHanterare::Write(CPCacheFile& file) const
{
    file.WriteInt32(static_cast<int>(specificationTexts.size()));
    for (const auto& [number, text] : specificationTexts) {
        file.WriteString16(number);
        file.WriteString16(text);
    }
    file.WriteInt32(GetCount());
    for (const CKonto& account : All())
        account.Write(file);
    return file.IsOk();
}

bool CKontoHanterare::Read(CPCacheFile& file)
{
    std::map<QString, QString> texts;
    for (int left = file.ReadCount(smallestTextEntry); left > 0; --left) {
        const QString number = file.ReadString16();
        texts[number] = file.ReadString16();
    }

    const bool hasAccounts = file.GetFormatVersion() >= firstVersionWithAccounts;
    std::vector<CKonto> read(hasAccounts ? static_cast<size_t>(file.ReadCount(smallestAccount)) : 0);
    for (CKonto& account : read) {
        account.Read(file);
        if (file.GetFormatVersion() < firstVersionWithMovedFieldCodes)
            account.SRU1 = AdjustOldFieldCode1(account.KONTONR, account.SRU1, books.company.KundTyp, books.closing.GetTaxPeriodCode());
    }
    if (!file.IsOk() || file.HasReadPastEnd())
        return false;

    specificationTexts = std::move(texts);
    if (hasAccounts)
        CopyAccountsFrom(read);
    DropCachedSums();
    return true;
}

void CKontoHanterare::ReadKontoDbf()
{
    std::vector<CKonto> read;
    CDbfFile table;
    if (table.Open(books.closing.GetClosingFolderPath("KONTO.DBF"))) {
        for (int record = 0; table.GetFieldValue(record, "KONTONR"); ++record)
            read.push_back(ReadDbfAccount(table, record));
    }
    CopyAccountsFrom(read);
}
