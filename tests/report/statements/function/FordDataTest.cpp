/*
 * Checks the keys that distribute costs over functions: how a key splits an amount by its
 * percentages, which percentages are accepted, and how the table assigns accounts to its keys when
 * it recalculates. Percentages are entered as cell texts or set directly, and results are compared
 * as joined texts. The table edits a copy of the keys until GetKeys writes them back.
 */
#include "report/statements/function/FordData.h"
#include "Util/PUtil/values/fixtures/NumPrinter.h"
#include "closing/model/fixtures/TestBooks.h"
#include "support/ScriptedUser.h"

namespace {

QString Spread(const QString& amount, const QStringList& percentages)
{
    CFordRad key;
    // Percent columns alternate with amount columns, hence the step of two.
    for (int function = 0; function < percentages.size(); ++function)
        key.SetCellText(KeyColumn(int(KeyColumn::GoodsPercent) + 2 * function), percentages[function]);
    QStringList parts;
    for (const CNum2& part : key.Spread(CNum2::FromText(amount)))
        parts << part.ToText();
    return parts.join(u'|');
}

QString RowText(const CFordData& data, int row)
{
    QStringList cells;
    for (int column = 0; column < CFordData::columnCount; ++column)
        cells << data.GetCellText(row, KeyColumn(column));
    return cells.join(u'|');
}

TEST(FordRad, SpreadsAnAmountWithoutLosingAnyOre)
{
    // The rounded parts 33,33, 33,33 and 33,34 make 100,00, so the first part takes the missing
    // 0,01. A function with 0 % is passed over, as the next line shows.
    EXPECT_EQ(Spread("100,01", {"33,33", "33,33", "33,34"}), "33,34|33,33|33,34|");
    EXPECT_EQ(Spread("-100,01", {"0", "33,33", "33,33", "33,34"}), "|-33,34|-33,33|-33,34");
    EXPECT_EQ(Spread("0,05", {"45", "45"}), "0,03|0,02||"); // 90 % of the amount is 0,05
    EXPECT_EQ(Spread("0,01", {"60", "60"}), "0,01|0,01||");
    EXPECT_EQ(Spread("0", {"100"}), "|||");
}

TEST(FordRad, RefusesWhatIsNoPercentage)
{
    EXPECT_EQ(ParsePercentText("12,5%"), 12.50_kr);
    // Five texts but three messages: the empty text and the lone % are refused silently.
    for (const char* text : {"", "%", "tio", "-1", "100,01"})
        EXPECT_TRUE(ParsePercentText(text).IsEmpty()) << text;
    EXPECT_EQ(User().Texts(),
              (QStringList{"Procenten ska vara ett tal.", "Procenten får inte vara negativa.", "Procenten får inte överstiga 100."}));
}

TEST(FordData, GivesEachAccountToItsFirstKeyAndEditsACopy)
{
    TestBooks books;
    books.AddAccount(7010, 100);
    books.AddAccount(7210, 50);
    // Its five digits put it outside the keys' intervals, so the 900 stay out of the total of 150.
    books.AddAccount(70101, 900);
    CFordelningsNyckelArray& keys = books.distributionKeys;
    keys.clear();
    CFordData data(books.accounts, keys);
    EXPECT_EQ(RowText(data, 0), "|0,00|0,00||0,00||0,00||0,00|");

    // The reference is used after another AddRow and a MoveRow, so the table must keep its rows at
    // fixed addresses.
    CFordRad& wages = data.AddRow({"Löner", "7000..7099", data.GetNextFreeIdentifier()});
    wages.goods = 60;
    wages.other = 27.50_kr;
    data.AddRow({"Personal", "7000..7699", data.GetNextFreeIdentifier()});
    data.Recalculate();
    EXPECT_EQ(RowText(data, 0), "Löner (7000..7099)|100,00|60,00|60%|0,00|%|0,00|%|27,50|27,5%");
    EXPECT_EQ(RowText(data, 2), "|150,00|60,00||0,00||0,00||27,50|");

    EXPECT_FALSE(data.MoveRow(0, -1));
    EXPECT_TRUE(data.MoveRow(0, 1));
    data.Recalculate();
    EXPECT_TRUE(wages.assignedAccounts.isEmpty());
    // Löner, now second and counted from 1, adds up to 87,5 %.
    EXPECT_EQ(data.FindBadPercentSum().value().rowNumber, 2);

    data.RemoveRow(1);
    EXPECT_TRUE(keys.isEmpty());
    data.GetKeys();
    ASSERT_EQ(keys.size(), 1);
    EXPECT_EQ(keys[0].goods, 60);
}

} // namespace
