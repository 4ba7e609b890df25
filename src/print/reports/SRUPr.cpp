#include "print/reports/SRUPr.h"

#include "Util/PUtil/values/StrUtil.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/TaxReturnAmounts.h"
#include "closing/mapping/FieldCodeTables.h"
#include "closing/model/AccountNumbers.h"
#include "closing/model/Books.h"
#include "closing/model/CompanyForm.h"
#include "closing/model/PageHeader.h"

namespace {

enum Column { LabelColumn = 0, AccountColumn = 29, AccountEnd = 85, ItemCodeColumn = 80, AmountColumn = 100 };
// A field's total: the rule, the label with the sum and the line that refers to the appendices of the field.
constexpr int codeTotalLines = 3;

QString AmountText(const CNum& amount)
{
    return amount.ToText(NumberMode::Grouped);
}

QString TitleOf(int fieldCodeNumber)
{
    return fieldCodeNumber == 1 ? QStringLiteral("Fältkod 1") : QStringLiteral("Fältkod 2");
}

// The label of a field, with the name of its form where the company's own returns have no such field: an association's return has
// no line for booked costs that are not deductible, so that 4.3.b is not taken for a field of it.
QString FieldLabelText(int code, const FieldCodeTables& tables)
{
    const QString label = tables.GetFieldCodeDescription(code);
    const QString form = IsVatFieldCode(code) ? QString() : tables.GetForeignFormName(code);
    return form.isEmpty() ? label : QStringLiteral("%1 (%2)").arg(label, form);
}

// Digits only, not starting with 0: the code of a field, shown by its label; any other text as it stands.
QString ItemCodeText(const QString& text, const FieldCodeTables& tables)
{
    const bool digits = !text.isEmpty() && std::ranges::all_of(text, [](QChar c) { return c >= u'0' && c <= u'9'; });
    bool ok = false;
    const int code = text.toInt(&ok);
    return digits && ok && text.front() != u'0' ? FieldLabelText(code, tables) : text;
}

} // namespace

std::vector<CSRUHuvudInfo> CollectTaxExportAmounts(const CBlkCollection& blocks)
{
    std::vector<CSRUHuvudInfo> items;
    for (const TaxReturnAppendix& appendix : CollectTaxReturnAmounts(blocks, TaxReturnScope::Audit))
        for (const auto& [code, amount] : appendix.amounts)
            if (!code.startsWith(u'-'))
                items.push_back({appendix.block, InCompanyFormWords(appendix.block->GetBooks().company, appendix.block->GetName()),
                                 appendix.block->GetAppendixNumberText(), code, amount});
    return items;
}

// The number after a part's letters is padded as a part of digits alone is, so that the business form's B9 comes before B10 and B16
// before R1, as the form has them.
QString MakeFieldLabelSortKey(const QString& label)
{
    QStringList parts = label.split(u'.');
    for (QString& part : parts) {
        const qsizetype letters = std::ranges::find_if(part, [](QChar c) { return !c.isLetter(); }) - part.begin();
        qsizetype digits = letters;
        while (digits < part.size() && part[digits].isDigit())
            ++digits;
        part = letters > 0 && digits > letters
                   ? part.left(letters) + part.mid(letters, digits - letters).rightJustified(4, u'0') + part.mid(digits)
                   : part.rightJustified(4, u'0');
    }
    return parts.join(u'.');
}

int CSRUPr::EffectiveFieldCode(const CKonto& account, bool fieldCode1) const
{
    // A post that the balance sheet shows on the other side stands there, as in the exported balances.
    if (fieldCode1)
        return books.accounts.GetFieldCode1(account, OtherSideMoves());
    const CNum2 balance = books.accounts.GetBalanceWithTransactions(account);
    const bool credit = account.BASKONTOKR != 0 && !balance.IsInvalid() && balance < 0;
    int code = credit ? account.SRU2KREDIT : account.SRU2;
    if (const auto pair = SplitFieldCodePair(code))
        code = !balance.IsInvalid() && balance > 0 ? pair->debit : pair->credit;
    return code;
}

FieldCode1Moves CSRUPr::OtherSideMoves() const
{
    return fieldCode1Moves ? *fieldCode1Moves : FieldCode1MovesOf(books);
}

bool CSRUPr::AccountHasFieldCode(const CKonto& account, int code, bool fieldCode1) const
{
    const CNum2 balance = books.accounts.GetBalanceWithTransactions(account);
    const bool zero = !balance.IsInvalid() && balance.IsZero();
    return account.KONTONR != 0 && !zero && EffectiveFieldCode(account, fieldCode1) == code;
}

QList<int> CSRUPr::CollectFieldCodes(bool fieldCode1, const FieldCodeTables& tables) const
{
    QList<int> codes;
    QStringList keys;
    for (const CKonto& account : books.accounts.All()) {
        const int code = EffectiveFieldCode(account, fieldCode1);
        if (codes.contains(code))
            continue;
        const QString key = MakeFieldLabelSortKey(tables.GetFieldCodeDescription(code));
        const auto greater = std::ranges::find_if(keys, [&key](const QString& other) { return CompareTextNoCase(other, key) > 0; });
        const qsizetype at = greater - keys.begin();
        keys.insert(at, key);
        codes.insert(at, code);
    }
    return codes;
}

void CSRUPr::SetReportFont(bool bold)
{
    const ReportFont& font = GetReportFont();
    SetFont(font.face, (font.points * 90 + 50) / 100, bold ? FontStyles(FontStyle::Bold) : FontStyles());
}

void CSRUPr::PrintPageHeader(int fieldCodeNumber, int page)
{
    const QString title = TitleOf(fieldCodeNumber);
    ::PrintPageHeader(*this, books.closing, title, page);
    LineFeed();
    SetReportFont();
    PrintTextAt(LabelColumn, title);
    PrintTextAt(AccountColumn, QStringLiteral("Konto"));
    PrintTextRight(AmountColumn, QStringLiteral("Utgående saldo"));
    LineFeed();
    PrintHorizontalLine(0, 100);
    LineFeed(50);
}

void CSRUPr::PrintAppendixItems(const FieldCodeTables& tables)
{
    const CBlkData2* previous = nullptr;
    for (const CSRUHuvudInfo& item : items) {
        if (&item == &items.front()) {
            SetReportFont(true);
            PrintTextAt(LabelColumn, QStringLiteral("ENLIGT BILAGA:"), NewLine::Yes);
            SetReportFont();
        }
        if (item.block != previous || &item == &items.front())
            PrintTextAt(LabelColumn, QStringLiteral("%1 %2").arg(item.heading1, item.heading2), NewLine::Yes);
        previous = item.block;
        PrintTextRight(ItemCodeColumn, ItemCodeText(item.fieldCode, tables));
        PrintTextRight(AmountColumn, AmountText(item.amount), NewLine::Yes);
    }
}

// The account's name ends a blank before its balance, also where a large company's balance is wider than the usual column.
void CSRUPr::PrintAccountRow(const CKonto& account)
{
    const QString amount = AmountText(books.accounts.GetBalanceWithTransactions(account));
    const int end = amount.isEmpty() ? AccountEnd : std::min<int>(AccountEnd, GetTextStartColumn(u' ' + amount, AmountColumn));
    PrintFittedTextAt(AccountColumn, end, QStringLiteral("%1 %2").arg(account.KONTONR).arg(account.KONTONAMN));
    PrintTextRight(AmountColumn, amount, NewLine::Yes);
}

bool CSRUPr::Print(int fieldCodeNumber)
{
    const bool fieldCode1 = fieldCodeNumber == 1;
    const FieldCodeTables tables(books);
    RestartPageNumbering();
    EnsureLinesFit(wholePage);
    SetReportFont();
    items = !fieldCode1 && appendices ? CollectTaxExportAmounts(*appendices) : std::vector<CSRUHuvudInfo>();
    fieldCode1Moves = FieldCode1MovesOf(books);
    PrintAppendixItems(tables);

    struct ListedAccount {
        QString label;
        const CKonto* account;
    };
    std::vector<ListedAccount> listed;
    for (const int code : CollectFieldCodes(fieldCode1, tables)) {
        for (const CKonto& account : books.accounts.All()) {
            if (!AccountHasFieldCode(account, code, fieldCode1))
                continue;
            const QString label = FieldLabelText(code, tables);
            if (!label.isEmpty() && label != u"0")
                listed.push_back({label, &account});
        }
    }
    std::optional<QString> group;
    CNum2 sum;
    for (auto entry = listed.begin(); entry != listed.end(); ++entry) {
        const auto& [label, account] = *entry;
        if (label != group) {
            if (group)
                PrintCodeTotal(*group, sum, fieldCode1, tables);
            EnsureLinesFit(4);
            if (!group) {
                SetReportFont(true);
                PrintTextAt(LabelColumn, QStringLiteral("ENLIGT KOPPLINGSTABELL:"), NewLine::Yes);
                SetReportFont();
            }
            PrintTextAt(LabelColumn, label, NewLine::Yes);
            group = label;
            sum = CNum2(0);
        }
        // A field's total never opens a page: the group's last row goes with it.
        if (std::next(entry) == listed.end() || std::next(entry)->label != label)
            EnsureLinesFit(1 + codeTotalLines);
        PrintAccountRow(*account);
        sum = sum + books.accounts.GetBalanceWithTransactions(*account);
    }
    if (group)
        PrintCodeTotal(*group, sum, fieldCode1, tables);

    if (fieldCode1) {
        bool first = true;
        for (const CKonto& account : books.accounts.All()) {
            if (account.SRU1 != 0)
                continue;
            if (std::exchange(first, false)) {
                SetReportFont(true);
                PrintTextAt(LabelColumn, QStringLiteral("SRU-kod saknas"), NewLine::Yes);
                SetReportFont();
            }
            PrintAccountRow(account);
        }
    }
    items.clear();
    fieldCode1Moves.reset();
    NewPage();
    return true;
}

void CSRUPr::PrintCodeTotal(const QString& label, const CNum& sum, bool fieldCode1, const FieldCodeTables& tables)
{
    PrintHorizontalLine(85, 100);
    LineFeed(10);
    SetReportFont(true);
    PrintTextAt(LabelColumn, label + QStringLiteral(" Summa"));
    PrintTextRight(AmountColumn, AmountText(sum));
    SetReportFont();
    LineFeed();
    if (!fieldCode1) {
        // An appendix sends its amounts under the field's code, which the list above shows as the field's label.
        QStringList appendices;
        for (const CSRUHuvudInfo& item : items)
            if (CompareTextNoCase(ItemCodeText(item.fieldCode, tables), label) == 0)
                appendices << item.heading2;
        if (!appendices.isEmpty())
            PrintTextAt(LabelColumn,
                        (appendices.size() == 1 ? QStringLiteral("Se även bilaga:") : QStringLiteral("Se även bilagorna:")) +
                            appendices.join(u", "),
                        NewLine::Yes);
    }
    LineFeed();
}
