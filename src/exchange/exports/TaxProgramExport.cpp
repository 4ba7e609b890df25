#include "exchange/exports/TaxProgramExport.h"

#include "Util/PUtil/files/SieFile.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/TaxReturnAmounts.h"
#include "closing/model/AccountNumbers.h"
#include "closing/model/CompanyForm.h"
#include "closing/store/BokfData.h"
#include "exchange/exports/ExportFiles.h"
#include "exchange/sie/ExpSIE.h"

#include <span>

namespace {

constexpr QStringView unusedDeficitText = u"Tidigare års outnyttjade underskott";

bool KeepsSignInAppendix(QStringView code)
{
    return std::ranges::any_of(std::initializer_list<QStringView>{u"7754", u"7652", u"7653", u"48"},
                               [code](QStringView kept) { return code.compare(kept, Qt::CaseInsensitive) == 0; });
}

// The codes of a pair stand for themselves: the sum under a code takes each account by the side that its balance is on, so an
// account whose pair no other account shares a code with would otherwise be left out of the tax program's figures.
QList<int> SingleFieldCodes(const QList<int>& codes)
{
    QList<int> single;
    const auto add = [&single](int code) {
        if (!single.contains(code))
            single.append(code);
    };
    for (const int code : codes) {
        if (const std::optional<FieldCodePair> pair = SplitFieldCodePair(code)) {
            add(pair->debit);
            add(pair->credit);
        } else {
            add(code);
        }
    }
    return single;
}

QString SchemaBalanceText(const CNum2& balance)
{
    if (balance.IsInvalid())
        return QStringLiteral("#");
    return balance.IsEmpty() ? QStringLiteral("0") : balance.ToText(NumberMode::Plain, u'.');
}

// The export folder is the program's own, so the user is told what the disk said of a file that it did not take, as a full disk.
QString WithDiskReason(const QString& failure)
{
    const int error = TakeLastWriteError();
    return error > 0 ? Format(u"%s\n\n%s", failure, SystemErrorText(error)) : failure;
}

class TaxFileWriter {
public:
    TaxFileWriter(const CBokfData& data, CSieFile* file) : data(data), file(file) {}

    void WriteAppendixSections(TaxExportScope scope, std::vector<TaxExportItem>* items)
    {
        const TaxReturnScope kinds = scope == TaxExportScope::Audit ? TaxReturnScope::Audit : TaxReturnScope::OtherPrograms;
        for (const TaxReturnAppendix& appendix : CollectTaxReturnAmounts(data.blocks, kinds))
            WriteAppendixSection(appendix, items);
    }

    void WriteFieldCodeSection()
    {
        const QList<int> codes = data.books.accounts.ListFieldCodes2();
        if (codes.isEmpty())
            return;
        Record(u"SEKTION", {QStringLiteral("SRUHBLK"), QStringLiteral("SRU/Hblk-kodade uppgifter")});
        for (const int code : SingleFieldCodes(codes)) {
            if (IsVatFieldCode(code))
                continue;
            Record(u"SRUSALDO", {QStringLiteral("0"), QString::number(code),
                                 FieldCodeAmountText(code, data.books.accounts.SumBalanceByFieldCode2(code))});
        }
        Record(u"SLUT", {QStringLiteral("SEKTION")});
    }

    // The companion SIE file, with vouchers or balances only, and the section that names it. False, with nothing more written, when
    // the companion could not be written; its writer has said why. The writer marks what it exports in the books.
    bool WriteSieFileSection(Books& books, TaxSieFile sie)
    {
        const QString siePath = GetTaxExportSieFilePath(data);
        const bool withVouchers = sie == TaxSieFile::WithVouchers;
        CExpSIE writer(books);
        if (!writer.WriteFile(siePath, withVouchers ? SieExportKind::BalancesAndVouchers : SieExportKind::Balances, nullptr,
                              withVouchers ? UnbookedTransactions::LeaveOut : UnbookedTransactions::Include)) {
            // A file that was begun but not written whole, as on a full disk, is not told of by its writer.
            if (writer.BeganFile())
                PMessageBoxWarning(WithDiskReason(Format(u"Kan ej spara '%s'.", siePath)));
            return false;
        }
        Record(u"SEKTION", {QStringLiteral("RSCHEMA"), QStringLiteral("Räkenskapsschema")});
        Record(u"SIEFIL", {GetFileNameOfPath(siePath)});
        Record(u"SLUT", {QStringLiteral("SEKTION")});
        return true;
    }

    // The whole chart in the file itself: number, name, the two field codes, and this and last year's booked balances.
    void WriteCompleteSchemaSection()
    {
        Record(u"SEKTION", {QStringLiteral("RSCHEMAKOMPL"), QStringLiteral("Räkenskapsschema/komplett")});
        for (const CKonto& account : data.books.accounts.All()) {
            Record(u"KONTO", {QString::number(account.KONTONR), account.KONTONAMN, QString::number(account.SRU1),
                              QString::number(account.SRU2), SchemaBalanceText(account.BOKSALDO), SchemaBalanceText(account.FGSALDO)});
        }
        Record(u"SLUT", {QStringLiteral("SEKTION")});
    }

    void Record(QStringView keyword, const QStringList& fields = {})
    {
        if (file)
            written &= file->WriteRecord(keyword, fields);
    }

    bool written = true;

private:
    void WriteAppendixSection(const TaxReturnAppendix& appendix, std::vector<TaxExportItem>* items)
    {
        const CBlkData2& block = *appendix.block;
        // The tax program shows the name as it stands, so an economic association's appendix is named in its own words there too.
        const QString name = appendix.kind == u"015" ? ownAppendixTextMark.toString().append(unusedDeficitText)
                                                     : InCompanyFormWords(data.books.company, block.GetName());
        Record(u"SEKTION", {QStringLiteral("BILAGA"), name, block.GetAppendixNumberText()});
        for (const auto& [code, amount] : appendix.amounts) {
            Record(u"SRUSALDO", {QStringLiteral("0"), code, AppendixAmountText(code, amount)});
            if (items && !code.startsWith(u'-'))
                items->push_back({&block, block.GetName(), block.GetAppendixNumberText(), code, amount});
        }
        Record(u"SLUT", {QStringLiteral("SEKTION")});
    }

    const CBokfData& data;
    CSieFile* file;
};

} // namespace

QString AppendixAmountText(QStringView fieldCode, const CNum2& amount)
{
    if (amount.IsInvalid())
        return QStringLiteral("#");
    const CNum2 signedAmount = amount < 0 && !KeepsSignInAppendix(fieldCode) ? CNum2(-amount) : amount;
    return signedAmount.ToText(NumberMode::Trimmed, u'.');
}

QString FieldCodeAmountText(int fieldCode, const CNum2& amount)
{
    if (amount.IsInvalid())
        return QStringLiteral("#");
    if (amount.IsEmpty())
        return {};
    const bool negate = fieldCode == 7754 || (amount < 0 && fieldCode != 7652 && fieldCode != 7653);
    return (negate ? CNum2(-amount) : amount).ToText(NumberMode::Plain, u'.');
}

QString GetTaxExportFilePath(const CBokfData& data)
{
    return GetExportFolder(data.books) + GetTaxExportTitle(data.books) + ".xse";
}

QString GetTaxExportSieFilePath(const CBokfData& data)
{
    return GetExportFolder(data.books) + GetTaxExportTitle(data.books) + ".se";
}

bool ExportTaxProgramFile(CBokfData& data, TaxExportScope scope, TaxSieFile sie, Progress* progress)
{
    if (progress)
        progress->SetText(u"Export till Kelvo darove");
    const QString path = GetTaxExportFilePath(data);
    TakeLastWriteError();
    CSieFile file(SieEncoding::Ansi);
    if (!file.OpenForWrite(path)) {
        PMessageBoxWarning(Format(u"Kan ej skapa '%s'.", path));
        return false;
    }
    TaxFileWriter writer(data, &file);
    writer.written = WriteExportFileHeader(file, data.books, TaggedExportFile::TaxProgram);
    writer.WriteAppendixSections(scope, nullptr);
    const CompanyType type = data.books.company.KundTyp;
    if (scope == TaxExportScope::Audit || type == CompanyType::LimitedCompany || type == CompanyType::NonProfit ||
        type == CompanyType::Partnership)
        writer.WriteFieldCodeSection();

    if (!writer.WriteSieFileSection(data.books, sie)) {
        file.Abort();
        return false;
    }
    writer.Record(u"SLUT");
    if (!file.CloseFile() || !writer.written) {
        PMessageBoxWarning(WithDiskReason(Format(u"Kan ej spara '%s'.", path)));
        return false;
    }
    return true;
}

bool WriteCompleteSchemaFile(const CBokfData& data, const QString& path)
{
    CSieFile file(SieEncoding::Ansi);
    if (!file.OpenForWrite(path))
        return false;
    TaxFileWriter writer(data, &file);
    writer.WriteCompleteSchemaSection();
    return file.CloseFile() && writer.written;
}

std::vector<TaxExportItem> CollectTaxExportItems(const CBokfData& data)
{
    std::vector<TaxExportItem> items;
    TaxFileWriter(data, nullptr).WriteAppendixSections(TaxExportScope::Audit, &items);
    return items;
}
