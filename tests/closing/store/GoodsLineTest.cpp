// The base chart puts every purchase of goods on raw materials; a trading company's file says by its field code that they are goods
// for resale, and the income statement then shows them on one row with their inventory change.

#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "Util/Platform/CodePage.h"
#include "closing/mapping/MappingTable.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "report/statements/print/StatementPrinter.h"

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;

TEST(GoodsLine, TheFilesFieldCodeChoosesGoodsForResale)
{
    // 4010 with the code of goods for resale, 4000 without a code of its own; the stock of goods rose by 340 000.
    const QString file = u"#FLAGGA 0\n#SIETYP 4\n#FNAMN \"Handelsbolaget\"\n#ORGNR 559999-0016\n#RAR 0 20250101 20251231\n"
                         u"#KONTO 1460 \"Lager av handelsvaror\"\n#KONTO 1930 \"Bank\"\n#KONTO 2091 \"Balanserad vinst\"\n"
                         u"#KONTO 3001 \"Forsaljning\"\n#KONTO 4000 \"Inkop av material\"\n#KONTO 4010 \"Inkop av handelsvaror\"\n"
                         u"#KONTO 4960 \"Lagerforandring handelsvaror\"\n#SRU 4010 7512\n"
                         u"#UB 0 1460 340000.00\n#UB 0 1930 200000.00\n#UB 0 2091 -540000.00\n"
                         u"#RES 0 3001 -7500000.00\n#RES 0 4000 100000.00\n#RES 0 4010 7400000.00\n#RES 0 4960 -340000.00\n"_s;
    const TempFolder folder;
    ExampleClosing data(
        RuleSet::K2, {.sieFile = folder.Write(u"goods.se", EncodeText(file)), .name = u"Handelsbolaget"_s, .orgNumber = u"559999-0016"_s});
    const CKontoHanterare& accounts = data.books.accounts;
    EXPECT_EQ(accounts.FindAccount(4010)->SRU1, 7512);
    EXPECT_EQ(accounts.FindAccount(4000)->SRU1, 7511);

    // The mapping table shows the choice by the field code's label, which differs between the two.
    MappingTable table(data.books, data.GetMappingTable());
    table.LoadRows();
    const auto fieldCodeOf = [&](int account) {
        return table.GetCellText(table.GetRowOfRecord(table.FindRecord(account)), MappingColumn::FieldCode1);
    };
    EXPECT_FALSE(fieldCodeOf(4010).isEmpty());
    EXPECT_NE(fieldCodeOf(4010), fieldCodeOf(4000));

    // By hand: goods for resale 7 400 000 - 340 000, raw materials 100 000.
    StatementPrinter printer(data.statements.incomeStatement);
    QStringList lines;
    for (const RecordedPage& page : PrintedPages(printer, StatementPrint::AnnualReport))
        lines << TextLines(page);
    EXPECT_EQ(lines.filter(u"Handelsvaror | -7 060 000"_s).size(), 1) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.filter(u"Råvaror och förnödenheter | -100 000"_s).size(), 1) << lines.join(u'\n').toStdString();
}

// Without a field code in the file, the stock decides: one of goods for resale alone takes the purchases to its row, beside its
// change, and the mapping table shows the code; a stock of raw materials beside it leaves them on raw materials.
TEST(GoodsLine, TheStockOfGoodsChoosesWhereTheFileGivesNoCode)
{
    const struct {
        const char16_t* otherStock;
        int fieldCode;
        const char16_t* label; // of the field code in the mapping table
        const char16_t* goodsLine;
        const char16_t* rawMaterialsLine;
    } cases[] = {
        {u"", 7512, u"3.6", u"Handelsvaror | -7 160 000", nullptr},
        {u"#KONTO 1410 \"Lager av ravaror\"\n#UB 0 1410 10000.00\n#UB 0 1930 190000.00\n", 7511, u"3.5", u"Handelsvaror | 340 000",
         u"Råvaror och förnödenheter | -7 500 000"},
    };
    for (const auto& [otherStock, fieldCode, label, goodsLine, rawMaterialsLine] : cases) {
        const QString file = u"#FLAGGA 0\n#SIETYP 4\n#FNAMN \"Handelsbolaget\"\n#ORGNR 559999-0016\n#RAR 0 20250101 20251231\n"
                             u"#KONTO 1460 \"Lager av handelsvaror\"\n#KONTO 1930 \"Bank\"\n#KONTO 2091 \"Balanserad vinst\"\n"
                             u"#KONTO 3001 \"Forsaljning\"\n#KONTO 4000 \"Inkop av varor\"\n#KONTO 4010 \"Inkop av varor\"\n"
                             u"#KONTO 4960 \"Lagerforandring handelsvaror\"\n#UB 0 1460 340000.00\n"_s +
                             (QStringView(otherStock).isEmpty() ? u"#UB 0 1930 200000.00\n"_s : QString::fromUtf16(otherStock)) +
                             u"#UB 0 2091 -540000.00\n#RES 0 3001 -7500000.00\n#RES 0 4000 100000.00\n#RES 0 4010 7400000.00\n"
                             u"#RES 0 4960 -340000.00\n"_s;
        const TempFolder folder;
        ExampleClosing data(
            RuleSet::K2,
            {.sieFile = folder.Write(u"goods.se", EncodeText(file)), .name = u"Handelsbolaget"_s, .orgNumber = u"559999-0016"_s});
        for (const int account : {4000, 4010})
            EXPECT_EQ(data.books.accounts.FindAccount(account)->SRU1, fieldCode) << account;
        MappingTable table(data.books, data.GetMappingTable());
        table.LoadRows();
        const QString shown = table.GetCellText(table.GetRowOfRecord(table.FindRecord(4010)), MappingColumn::FieldCode1);
        EXPECT_EQ(shown, QString::fromUtf16(label));

        StatementPrinter printer(data.statements.incomeStatement);
        QStringList lines;
        for (const RecordedPage& page : PrintedPages(printer, StatementPrint::AnnualReport))
            lines << TextLines(page);
        EXPECT_EQ(lines.filter(QString::fromUtf16(goodsLine)).size(), 1) << lines.join(u'\n').toStdString();
        if (rawMaterialsLine)
            EXPECT_EQ(lines.filter(QString::fromUtf16(rawMaterialsLine)).size(), 1) << lines.join(u'\n').toStdString();
        else
            EXPECT_EQ(lines.filter(u"Råvaror och förnödenheter"_s).size(), 0) << lines.join(u'\n').toStdString();
    }
}
