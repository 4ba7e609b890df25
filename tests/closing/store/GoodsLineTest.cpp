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
