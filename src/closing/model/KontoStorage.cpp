// The accounts' section of the closing file, and the account table of old closings.

#include "closing/model/Books.h"
#include "closing/model/LegacyTable.h"

namespace {

// Writes and reads the section in one fixed order: the count of specification texts, the pairs of
// number and text, the count of accounts, the accounts. Write and Read must change together, with
// a new format version where the layout differs. Read and ReadKontoDbf collect everything in local
// containers before they replace the list through CopyAccountsFrom, and neither sends a notice.
constexpr int firstVersionWithAccounts = 75;
constexpr int firstVersionWithMovedFieldCodes = 152;

// In bytes, with every text empty.
constexpr int smallestTextEntry = 6;
constexpr int smallestAccount = 51;

// The initializers must follow the order in which CKonto declares its fields. A KLAR other than 1
// or 2, an empty one included, becomes NotReviewed.
CKonto ReadDbfAccount(LegacyTable& table)
{
    const QString ready = table.Text("KLAR");
    return {.KONTONR = table.Number("KONTONR"),
            .KONTONAMN = table.Text("KONTONAMN"),
            .BASKONTO = table.Number("BASKONTO"),
            .SRU1 = table.Number("SRU1"),
            .SRU2 = table.Number("SRU2"),
            .BOKSALDO = table.Amount("BOKSALDO"),
            .BUDGET = table.Amount("BUDGET"),
            .FGSALDO = table.Amount("FGSALDO"),
            .BILAGA = table.Text("BILAGA"),
            .INGARBRRR = table.Text("INGARBRRR") == "1",
            .KLAR = ready == "1"   ? ReadyState::Ready
                    : ready == "2" ? ReadyState::Changed
                                   : ReadyState::NotReviewed,
            .BASKONTOKR = table.Number("BASKONTOKR"),
            .SRU1KREDIT = table.Number("SRU1KREDIT"),
            .SRU2KREDIT = table.Number("SRU2KREDIT")};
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

    // A file of version 74 holds texts only; its accounts are then not read, and those in memory
    // stay.
    const bool hasAccounts = file.GetFormatVersion() >= firstVersionWithAccounts;
    std::vector<CKonto> read(hasAccounts ? static_cast<size_t>(file.ReadCount(smallestAccount)) : 0);
    for (CKonto& account : read) {
        account.Read(file);
        // Applies to versions 75 to 151. The conversion depends on the company type and the tax
        // period, so both must be in place before this section is read.
        if (file.GetFormatVersion() < firstVersionWithMovedFieldCodes)
            account.SRU1 = AdjustOldFieldCode1(account.KONTONR, account.SRU1, books.company.KundTyp, books.closing.GetTaxPeriodCode());
    }
    if (!file.IsOk() || file.HasReadPastEnd())
        return false;

    specificationTexts = std::move(texts);
    if (hasAccounts)
        CopyAccountsFrom(read);
    // CopyAccountsFrom has dropped the sums already, but it is skipped for files without accounts.
    DropCachedSums();
    return true;
}

void CKontoHanterare::ReadKontoDbf()
{
    std::vector<CKonto> read;
    for (LegacyTable table(books.closing.GetClosingFolderPath("KONTO"), "KONTONR"); table.NextRecord();)
        read.push_back(ReadDbfAccount(table));
    // A table without records leaves the list empty.
    CopyAccountsFrom(read);
}
